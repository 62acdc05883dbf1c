#pragma once
// Late-bound values as the runtime coerces them when a host sets a
// property through the dispatch interface: numbers round half to even, a value
// outside the target type raises error 6 (overflow), a value of no usable
// kind raises error 13 (type mismatch).
#include <QString>
#include <QVariant>

namespace controls::vbvalue {

bool toBool(const QVariant& v);
qint16 toInt16(const QVariant& v);
qint32 toInt32(const QVariant& v);
// A colour value: a 32-bit number, signed (as the runtime's Long) or not.
quint32 toColour(const QVariant& v);
QString toString(const QVariant& v);

}  // namespace controls::vbvalue
