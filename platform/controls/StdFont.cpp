/*
 * Holds font attributes, reports each setter call by property name, and converts to and from
 * QFont. fontOf reads a font object through its Qt property names rather than a cast, and shares
 * withAttributes with toQFont.
 */
#include "platform/controls/StdFont.h"

namespace controls {

StdFont::StdFont(QObject* parent) : QObject(parent) {}

void StdFont::setName(const QString& v) {
  name_ = v;
  emit FontChanged(QStringLiteral("Name"));
}
void StdFont::setSize(double v) {
  size_ = v;
  emit FontChanged(QStringLiteral("Size"));
}
void StdFont::setBold(bool v) {
  // Bold has no field of its own: this overwrites any finer weight from setWeight, and Bold()
  // reads 550 or more as true.
  weight_ = v ? 700 : 400;
  emit FontChanged(QStringLiteral("Bold"));
}
void StdFont::setItalic(bool v) {
  italic_ = v;
  emit FontChanged(QStringLiteral("Italic"));
}
void StdFont::setUnderline(bool v) {
  underline_ = v;
  emit FontChanged(QStringLiteral("Underline"));
}
void StdFont::setStrikethrough(bool v) {
  strike_ = v;
  emit FontChanged(QStringLiteral("Strikethrough"));
}
void StdFont::setWeight(int v) {
  weight_ = v;
  emit FontChanged(QStringLiteral("Weight"));
}
void StdFont::setCharset(int v) {
  charset_ = v;
  emit FontChanged(QStringLiteral("Charset"));
}

QFont StdFont::toQFont() const {
  QFont f = withAttributes(QFont(), name_, Bold(), italic_, size_);
  f.setUnderline(underline_);
  f.setStrikeOut(strike_);
  return f;
}

void StdFont::assignQuietly(const QFont& f) {
  name_ = f.family();
  // A font sized in pixels reports -1 here; the previous size is then kept.
  if (f.pointSizeF() > 0) size_ = f.pointSizeF();
  weight_ = f.bold() ? 700 : 400;
  italic_ = f.italic();
  underline_ = f.underline();
  strike_ = f.strikeOut();
}

std::optional<QFont> fontOf(const QVariant& v) {
  if (v.typeId() == QMetaType::QFont) return v.value<QFont>();
  if (v.canConvert<QObject*>()) {
    const QObject* o = v.value<QObject*>();
    if (!o) return std::nullopt;
    const QVariant name = o->property("Name"), size = o->property("Size");
    // Name and Size decide whether the object counts as a font; the other attributes read as false
    // when absent.
    if (!name.isValid() || !size.isValid()) return std::nullopt;
    QFont f = withAttributes(QFont(), name.toString(), o->property("Bold").toBool(), o->property("Italic").toBool(),
                             size.toDouble());
    f.setUnderline(o->property("Underline").toBool());
    f.setStrikeOut(o->property("Strikethrough").toBool());
    return f;
  }
  return std::nullopt;
}

QFont withAttributes(QFont f, const QString& name, bool bold, bool italic, double size) {
  f.setFamily(name);
  f.setBold(bold);
  f.setItalic(italic);
  // Qt accepts only positive point sizes, so otherwise f keeps its own.
  if (size > 0) f.setPointSizeF(size);
  return f;
}

}  // namespace controls
