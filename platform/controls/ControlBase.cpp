/*
 * Keeps a control's size in twips and derives the widget's pixel size from it, while a table of
 * members answers the host's calls by identifier. A size set in twips is applied in pixels and
 * then handed to resizeControl; a size set in pixels comes in through resizeEvent and is converted
 * back first. Property changes and events go out to the site and handler, if the host has set
 * them.
 */
#include "platform/controls/ControlBase.h"

#include <QApplication>
#include <QResizeEvent>

#include "platform/controls/Twips.h"
#include "platform/text/VbError.h"

namespace controls {

namespace {
constexpr long kNotSupported = 438;  // object doesn't support this property or method
}

// Does not run resizeControl, which is pure virtual and cannot be reached until the derived class
// is constructed.
ControlBase::ControlBase(const QString& className, double w, double h, QWidget* parent)
    : QWidget(parent), className_(className), width_(float(w)), height_(float(h)) {
  applyPixelSize();
}

DispId ControlBase::idOfName(const QString& name) const {
  for (const auto& m : members_)
    if (m.name.compare(name, Qt::CaseInsensitive) == 0) return m.id;
  return -1;
}

// The pointer leads into a vector, so it must not be kept across addMember.
const ControlBase::Member* ControlBase::member(DispId id) const {
  for (const auto& m : members_)
    if (m.id == id) return &m;
  return nullptr;
}

// A member without a getter fails like an unknown identifier. The next line relies on vb::raise
// not returning.
QVariant ControlBase::getProperty(DispId id) {
  const Member* m = member(id);
  if (!m || !m->get) vb::raise(kNotSupported);
  return m->get();
}

void ControlBase::putProperty(DispId id, const QVariant& value) {
  const Member* m = member(id);
  if (!m || !m->put) vb::raise(kNotSupported);
  m->put(value);
}

QVariant ControlBase::invoke(DispId id, const QVariantList& args) {
  const Member* m = member(id);
  if (!m || !m->call) vb::raise(kNotSupported);
  return m->call(args);
}

QStringList ControlBase::propertyNames() const {
  QStringList names;
  for (const auto& m : members_)
    if (m.get) names << m.name;
  return names;
}

void ControlBase::setExtent(double w, double h) {
  width_ = float(w);
  height_ = float(h);
  applyPixelSize();
  resizeControl();
}

// Called from within resizeControl, this starts a nested run, so the rule must reach a size it no
// longer changes.
void ControlBase::setWidthTwips(double w) {
  width_ = float(w);
  applyPixelSize();
  resizeControl();
}

void ControlBase::setHeightTwips(double h) {
  height_ = float(h);
  applyPixelSize();
  resizeControl();
}

// The flag makes resizeEvent ignore the event this resize causes, which would otherwise replace
// the exact twips with rounded ones.
void ControlBase::applyPixelSize() {
  applying_ = true;
  resize(twips::toPixelsX(this, width_), twips::toPixelsY(this, height_));
  applying_ = false;
}

void ControlBase::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (applying_) return;
  // A size the host gave in pixels (a layout, a splitter): that is a size
  // change of the control like any other, unless it is the one we set.
  if (e->size() == QSize(twips::toPixelsX(this, width_), twips::toPixelsY(this, height_))) return;
  // At 15 twips a pixel, a width of 100 pixels is stored as 1500.
  width_ = float(e->size().width() * twips::perPixelX(this));
  height_ = float(e->size().height() * twips::perPixelY(this));
  resizeControl();
}

// The twips are kept beside the pixel geometry, so twipsGeometry returns them unrounded.
void ControlBase::place(QWidget* constituent, const QRectF& r) {
  placed_[constituent] = r;
  constituent->setGeometry(twips::toPixels(this, r));
}

void ControlBase::PropertyChanged(const QString& name) {
  if (site_) site_->propertyChanged(name);
}

void ControlBase::RaiseEvent(DispId id, const QString& name, QVariantList& args) {
  if (events_) events_(id, name, args);
}

QFont ControlBase::ambientFont() const {
  if (site_) return site_->ambientFont();
  return parentWidget() ? parentWidget()->font() : QApplication::font();
}

}  // namespace controls
