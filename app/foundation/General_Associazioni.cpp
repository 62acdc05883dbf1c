// The questions the area-plan card asks about a temporary association before
// the Domanda can be printed. Answers only; the messages are the card's.
#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "app/foundation/General_p.h"
#include "platform/db/Db.h"
#include "platform/text/VbRuntime.h"

using namespace general;

namespace {

qlonglong contaMembri(const char* condizione) {
  return corsiDB()
      .scalar(QStringLiteral("SELECT COUNT(*) AS numRec FROM CorsiOperAtt WHERE NumDoma=?%1")
                  .arg(QLatin1String(condizione)),
              {qlonglong(Contesto().NumDoma)})
      .toLongLong();
}

}  // namespace

bool UnicoCapofila() { return contaMembri(" AND Capofila<>0") == 1; }

bool EsistonoNonCapofila() { return contaMembri(" AND Capofila=0") > 0; }

bool EsistonoAttuatori() { return contaMembri("") > 0; }

bool ATSDomanda() {
  const db::Row r =
      primaRiga(QStringLiteral("SELECT ATS FROM Domande WHERE NumDoma=?"), {qlonglong(Contesto().NumDoma)});
  return vb::CDbl(nonNullo(r.value(0))) != 0;
}

bool TipoErogazioneCompleto(const QVariant& NumDoma) {
  // An empty or Null number leaves the query without a value: a syntax error.
  if (isNull(NumDoma) || NumDoma.toString().isEmpty() || !vb::IsNumeric(NumDoma)) errore(kErroreSintassi);
  const qlonglong n = corsiDB()
                          .scalar(QStringLiteral("SELECT count(*) AS NumRec FROM CorsiOperAtt A WHERE A.NumDoma=? "
                                                 "AND (A.TipoErogazione='' OR A.TipoErogazione IS NULL)"),
                                  {vb::CDbl(NumDoma)})
                          .toLongLong();
  return n == 0;
}
