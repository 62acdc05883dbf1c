/*
 * Builds the combo's items with VoceCompoResp, the function the load of an edition also uses, so
 * that the loaded text can equal an item; a different format here would break that match.
 */
#include "app/course/CompoResp_Dati.h"

#include "app/course/CampiEdizione.h"
#include "app/foundation/Contesto.h"

QStringList VociCompoResp(db::Connection& c, long sede) {
  QStringList voci{QString()};
  const auto righe =
      c.query(QStringLiteral("SELECT q.Componente, q.\"CorsiCompo.Denominazione\", q.TipoCompo, q.Indirizzo "
                             "FROM QryCompo q INNER JOIN CorsiSediOccUtil s ON q.Componente = s.Componente "
                             "AND q.Operatore = s.Operatore AND q.GrupOpe = s.GrupOpe "
                             "WHERE q.GrupOpe=? AND q.Operatore=? AND s.SedeOcc=? ORDER BY q.Componente"),
              {Contesto().GrupOpe, qlonglong(Contesto().Operatore), qlonglong(sede)});
  // An error on one row leaves the function, so no shortened list is returned.
  for (const db::Row& r : righe) voci << VoceCompoResp(r.value(0), r.value(1), r.value(2), r.value(3));
  return voci;
}
