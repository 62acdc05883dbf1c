#pragma once
// The host's store of a control's properties: one value per key, keys matched
// without regard to letter case (stored forms hold them in lower case), read
// with a default and written only when the value differs from its default.
// A font is kept as a QFont value; colours and integers as numbers.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace controls {

class PropertyBag {
 public:
  // The stored value, or defaultValue when the key is missing (an invalid
  // QVariant when the caller gives no default: applying it is the caller's
  // failure).
  QVariant ReadProperty(const QString& name, const QVariant& defaultValue = QVariant()) const;
  // Stores the value unless it equals defaultValue (an invalid default means
  // "always written"); a value equal to its default removes an older entry.
  void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = QVariant());

  bool contains(const QString& name) const;
  // Keys in the order they were first written, with their written spelling.
  QStringList keys() const;
  void clear() { entries_.clear(); }
  // Stores a value as the host's own file would hold it, whatever its default.
  void set(const QString& name, const QVariant& value);

 private:
  struct Entry {
    QString key;
    QVariant value;
  };
  const Entry* find(const QString& name) const;
  std::vector<Entry> entries_;
};

// Whether a stored value equals a default (numbers by value, texts exactly).
bool sameValue(const QVariant& a, const QVariant& b);

}  // namespace controls
