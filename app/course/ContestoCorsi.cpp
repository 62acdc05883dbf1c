/*
 * Keeps the course-edition values in one function-local static and derives from them, together
 * with the current Domanda, an edition's filter text and its typed key. Both are built from the
 * state at the moment of the call, so a result kept from before a change of site still names the
 * old one.
 */
#include "app/course/ContestoCorsi.h"

#include "app/foundation/Contesto.h"
#include "platform/text/VbError.h"
#include "platform/text/VbRuntime.h"

ContestoCorsi& ContestoCorso() {
  static ContestoCorsi c;
  return c;
}

QString FiltroCorsoDi(const QString& corso) {
  return QStringLiteral("NumDoma=") + QString::number(Contesto().NumDoma) + QStringLiteral(" AND SedeInteressata=") +
         ContestoCorso().SedeInteressata + QStringLiteral(" AND Corso = '") + corso + QStringLiteral("'");
}

namespace {
long numeroSede(const QString& sede) {
  // Val would read "12abc" as 12; a site code must be a whole number.
  if (!vb::IsNumeric(sede)) vb::raise(13);
  return vb::CLng(sede);
}
}  // namespace

bool SedeOccasionale(const QString& sede) { return numeroSede(sede) >= 1000; }

ChiaveEdizione ChiaveDi(const QString& corso) {
  return ChiaveEdizione{Contesto().NumDoma, numeroSede(ContestoCorso().SedeInteressata), corso};
}

namespace {
// Empty until ImpostaStampaBozzaCorso fills it, and calling an empty std::function throws, so test
// it first.
AzioneBozzaCorso& stampa() {
  static AzioneBozzaCorso s;
  return s;
}
}  // namespace

void ImpostaStampaBozzaCorso(AzioneBozzaCorso s) { stampa() = std::move(s); }
const AzioneBozzaCorso& StampaBozza() { return stampa(); }
