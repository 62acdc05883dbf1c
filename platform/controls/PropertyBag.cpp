/*
 * Stores properties in a vector searched from the start, which keeps the order of first writing.
 * Reads fall back to the caller's default, and writes use sameValue to decide whether an entry is
 * needed at all.
 */
#include "platform/controls/PropertyBag.h"

#include <QFont>

namespace controls {

const PropertyBag::Entry* PropertyBag::find(const QString& name) const {
  for (const auto& e : entries_)
    if (e.key.compare(name, Qt::CaseInsensitive) == 0) return &e;
  return nullptr;
}

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const {
  const Entry* e = find(name);
  return e ? e->value : defaultValue;
}

// Replacing a value keeps the entry's place and its first spelling.
void PropertyBag::set(const QString& name, const QVariant& value) {
  for (auto& e : entries_) {
    if (e.key.compare(name, Qt::CaseInsensitive) == 0) {
      e.value = value;
      return;
    }
  }
  entries_.push_back({name, value});
}

// With a default of 0, writing 5 and then 0 leaves no entry.
void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue) {
  if (defaultValue.isValid() && sameValue(value, defaultValue)) {
    std::erase_if(entries_, [&](const Entry& e) { return e.key.compare(name, Qt::CaseInsensitive) == 0; });
    return;
  }
  set(name, value);
}

bool PropertyBag::contains(const QString& name) const { return find(name) != nullptr; }

QStringList PropertyBag::keys() const {
  QStringList k;
  for (const auto& e : entries_) k << e.key;
  return k;
}

bool sameValue(const QVariant& a, const QVariant& b) {
  if (a.typeId() == QMetaType::QFont || b.typeId() == QMetaType::QFont) {
    return a.typeId() == b.typeId() && a.value<QFont>() == b.value<QFont>();
  }
  // Texts are settled before the numeric test, which would otherwise make "1" equal to 1.
  if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) {
    return a.typeId() == b.typeId() && a.toString() == b.toString();
  }
  bool okA = false, okB = false;
  const double da = a.toDouble(&okA), db = b.toDouble(&okB);
  // An integer 1 and a double 1.0 are equal here despite their different types.
  if (okA && okB) return da == db;
  return a == b;
}

}  // namespace controls
