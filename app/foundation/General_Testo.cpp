// Text and value helpers: pure functions on strings and database values.
#include "app/foundation/General.h"
#include "app/foundation/General_p.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

using namespace general;

namespace {

// Front-fills to the width; a text already as long or longer stays as it is.
QString riempiDavanti(const QString& t, int larghezza, QChar c) {
  if (t.size() >= larghezza) return t;
  return QString(larghezza - t.size(), c) + t;
}

// The length test looks at the input, before doubling, so the result may exceed 32767 characters.
// "dell'olio" becomes "dell''olio".
QString raddoppia(const QString& t) {
  if (t.size() > 32767) errore(kOverflow);  // lengths are 16-bit
  QString out;
  out.reserve(t.size() + 8);
  for (QChar c : t) {
    out += c;
    if (c == QLatin1Char('\'')) out += c;
  }
  return out;
}

// A negative count throws error 5, so AllineaTesto and AnteponiSpaziTrim fail on a text too long
// for the width, where riempiDavanti returns it unchanged.
QString spazi(long n) {
  if (n < 0) errore(kArgomentoNonValido);
  return QString(n, QLatin1Char(' '));
}

}  // namespace

QString SostituisciTesto(const QString& Testo, const QString& Cosa, const QString& Con) {
  // An empty search text would match at the same position forever, since the loop advances by its
  // length.
  if (Cosa.isEmpty()) return Testo;
  QString out;
  qsizetype da = 0;
  for (qsizetype i = Testo.indexOf(Cosa); i >= 0; i = Testo.indexOf(Cosa, da)) {
    out += Testo.mid(da, i - da);
    out += Con;
    // The search resumes after the match in the source text, so inserted text is never searched
    // again: replacing "a" with "aa" ends.
    da = i + Cosa.size();
  }
  out += Testo.mid(da);
  return out;
}

// "dx" puts the blanks in front, "sx" behind: "ab" at width 5 gets three. Any other Lato gives an
// empty text without checking the width.
QString AllineaTesto(const QString& Testo, int Larghezza, const QString& Lato) {
  if (Lato == QLatin1String("dx")) return spazi(long(Larghezza) - Testo.size()) + Testo;
  if (Lato == QLatin1String("sx")) return Testo + spazi(long(Larghezza) - Testo.size());
  return {};
}

// A text of exactly Larghezza characters counts as fitting. The result is one character either
// way, whereas PuntiniSeTroncato returns nothing when the text fits.
QString PuntoSeTroncato(const QString& Testo, int Larghezza) {
  return Testo.size() > Larghezza ? QStringLiteral(".") : QStringLiteral(" ");
}

QString PuntiniSeTroncato(const QString& Testo, int Larghezza) {
  return Testo.size() > Larghezza ? QStringLiteral("...") : QString();
}

QString AnteponiSpazi(const QVariant& Valore, quint8 Larghezza) {
  return riempiDavanti(testoNonNullo(Valore), Larghezza, QLatin1Char(' '));
}

QString RiempiZeri(const QVariant& Valore, quint8 Larghezza) {
  return riempiDavanti(testoNonNullo(Valore), Larghezza, QLatin1Char('0'));
}

QString AnteponiSpaziTrim(const QString& Testo, int Larghezza) {
  return spazi(long(Larghezza) - vb::Trim(Testo).size()) + Testo;
}

QString RaddoppiaApiciVar(const QVariant& Valore) { return raddoppia(testoNonNullo(Valore)); }

QString RaddoppiaApici(const QString& Testo) { return raddoppia(Testo); }

QString TestoDopoTrattino(const QVariant& Valore) {
  const QString t = testoNonNullo(Valore);
  if (t.isEmpty()) return {};
  const qsizetype k = t.indexOf(QLatin1Char('-')) + 1;  // 1-based, 0 when none
  // The extra 1 skips the character after the dash: "001 - Roma" has k = 5 and size 10, so the
  // last 4 characters, "Roma", remain.
  const qsizetype quanti = t.size() - k - 1;
  // A "-" as the last character leaves nothing after it.
  if (quanti <= 0) return {};
  return vb::Trim(t.right(quanti));
}

// Indice counts from 0: "a; b" split on ";" gives "b" for 1 and error 9 for 2. An empty Testo
// returns empty for any index.
QString CampoDiLista(const QString& Testo, const QString& Separatore, int Indice) {
  if (Testo.isEmpty()) return {};
  const QStringList pezzi = Separatore.isEmpty() ? QStringList{Testo} : Testo.split(Separatore);
  if (Indice < 0 || Indice >= pezzi.size()) errore(kIndiceFuoriIntervallo);
  return vb::Trim(pezzi.at(Indice));
}

QString NonNull_Str(const QVariant& Valore) {
  if (isNull(Valore)) return {};
  switch (Valore.typeId()) {
    case QMetaType::QString:
      return Valore.toString();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Double:
    case QMetaType::Float:
      // The runtime's locale-independent text: "." as decimal point.
      return vb::Trim(vb::Str(Valore.toDouble()));
    default:
      return vb::CStr(Valore);
  }
}

long NonNull_Num(const QVariant& Valore) {
  if (isNull(Valore)) return 0;
  if (vb::IsNumeric(Valore)) return vb::CLng(Valore);
  // A non-numeric value doesn't throw: after the message the caller carries on with 0, as for a
  // Null.
  ui::MsgBox(QStringLiteral("ANOMALIA: parametro non numerico"), ui::vbCritical + ui::vbOKOnly,
             QStringLiteral("NonNull_Num (debug)"));
  return 0;
}
