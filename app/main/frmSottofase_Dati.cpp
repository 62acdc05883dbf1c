/*
 * Builds the list lines for the periods of one phase and reads the sub-phase number back out of a
 * chosen line.
 */
#include "app/main/frmSottofase_Dati.h"

#include "app/foundation/General.h"
#include "platform/db/Db.h"
#include "platform/text/VbRuntime.h"

QStringList RigheSottofasi(db::Connection& c, int fase) {
  QStringList righe{QString()};
  for (const db::Row& r : c.query(QStringLiteral("SELECT Fase, Sottofase, Periodo FROM Periodi WHERE Fase = ? "
                                                 "ORDER BY Fase, Sottofase, PROV"),
                                  {fase}))
    righe << NonNull_Str(r.value(0)) + QStringLiteral("  Sottofase n.") + NonNull_Str(r.value(1)) +
                 QStringLiteral(" - ") + NonNull_Str(r.value(2));
  return righe;
}

int SottofaseDaRiga(const QString& riga) {
  if (riga.isEmpty()) return 0;
  // In a line holding "Sottofase n.3 - ", the part after "n." is trimmed and cut at its first
  // space, leaving "3".
  return vb::CInt(
      vb::CDbl(CampoDiLista(vb::Trim(CampoDiLista(riga, QStringLiteral("n."), 1)), QStringLiteral(" "), 0)));
}
