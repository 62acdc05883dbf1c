#include "platform/controls/VbValue.h"

#include <cmath>

#include "platform/text/VbError.h"
#include "platform/text/VbRuntime.h"

namespace controls::vbvalue {

namespace {
constexpr long kOverflow = 6;
constexpr long kTypeMismatch = 13;

double toNumber(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return 0;
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
  // Text is read by the runtime's own regional rules ("1.234,5"); not a number: error 13.
  if (v.typeId() == QMetaType::QString) return vb::CDbl(v.toString());
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok) vb::raise(kTypeMismatch);
  return d;
}

}  // namespace

bool toBool(const QVariant& v) {
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  if (v.typeId() == QMetaType::QString) {
    const QString s = v.toString().trimmed();
    if (s.compare("True", Qt::CaseInsensitive) == 0 || s.compare("Vero", Qt::CaseInsensitive) == 0) return true;
    if (s.compare("False", Qt::CaseInsensitive) == 0 || s.compare("Falso", Qt::CaseInsensitive) == 0) return false;
  }
  return toNumber(v) != 0;
}

// Only the reading of the value is our own (Null is 0 here); rounding and
// range are the runtime's conversions.
qint16 toInt16(const QVariant& v) { return vb::CInt(toNumber(v)); }

qint32 toInt32(const QVariant& v) { return vb::CLng(toNumber(v)); }

quint32 toColour(const QVariant& v) {
  const double r = std::nearbyint(toNumber(v));  // default rounding mode: to nearest, ties to even
  if (!(r >= -2147483648.0 && r <= 4294967295.0)) vb::raise(kOverflow);
  return r < 0 ? quint32(qint32(r)) : quint32(r);
}

QString toString(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return QString("");
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  return v.toString();
}

}  // namespace controls::vbvalue
