// Piani.txt: one funded plan a line, written into Piani_Macrocorsi by
// IdAttivita. A plan already present keeps its COD_AREA and CodAreaTerr; a
// new one gets 0 and "1" (its area comes from the user later, not the file).
#include "app/foundation/InstallaComune.h"
#include "app/foundation/InstallaRegistro.h"
#include "app/reference/AggiornaComune.h"
#include "app/reference/ScaricoDetermine.h"
#include "platform/ui/Ui.h"

using aggiorna::Colonna;
using aggiorna::Regola;

// Each record is searched by its id and then written, whether or not the plan exists. The result
// is true when at least one record was counted; a VbError or a count of zero shows a message and
// gives false, which tells the caller not to go on.
bool CaricaPiani(db::Connection& db, const QString& file, const QString& tabella) {
  Q_UNUSED(tabella);
  long righe = 0;
  try {
    aggiorna::ScritturaPerChiave piani(db, QStringLiteral("Piani_Macrocorsi"), {"IdAttivita"});
    righe = registro::carica(db, file, QStringLiteral("Piani_Macrocorsi"), nullptr, [&](const ArrayCampi& c) {
      // The id is read as a 32-bit number and widened to qlonglong both for the search and for the
      // column, so the key looked for and the key stored are the same value.
      const qint32 id = aggiorna::lungo(c[0]);
      const auto riga = piani.trova({qlonglong(id)});
      // Columns without SoloNuova are written for a plan already present too: a reload puts
      // CodSetto, CodComp, CodCert, DurataAnnOre, PresenzaMinimaOre and LineaIntervento back to
      // null and CreditoForm to an empty text, whatever they held. Record positions 16 to 19 and
      // 25 are not read, so the indexes jump from 15 to 20 and from 24 to 26; closing the gaps
      // would shift Fase, PROV and the columns between them onto wrong fields.
      piani.scrivi(riga, {
                             {"IdAttivita", qlonglong(id)},
                             {"TipoAttivita", campo::testo(c[1], 1)},
                             {"IdCorsoPadre", aggiorna::lungoONull(c[2])},
                             {"IdCorsoPrincipale", qlonglong(aggiorna::lungo(c[3]))},
                             {"GrupOpe", campo::testo(c[4], 1)},
                             {"Operatore", qlonglong(aggiorna::lungo(c[5]))},
                             {"ProgrAttivita", campo::testo(c[6], 11)},
                             {"AnnoInizio", campo::testo(c[7], 4)},
                             {"ProgrAccorp", int(aggiorna::byte(c[8]))},
                             {"CodDiret", int(aggiorna::byte(c[9]))},
                             {"AnnGest", campo::testo(c[10], 4)},
                             {"Componente", int(aggiorna::intero(c[11]))},
                             {"DenCorso", campo::testo(c[12], 200)},
                             {"CodAsse", c[13]},
                             {"CodMisura", c[14]},
                             {"CodAzione", c[15]},
                             {"CodSetto", QVariant()},
                             {"CodComp", QVariant()},
                             {"CodCert", QVariant()},
                             {"DurataAnnOre", QVariant()},
                             {"Fase", int(aggiorna::byte(c[20]))},
                             {"N_PROTOCOLLO", campo::testo(c[21], 20)},
                             {"DATA_PROTOCOLLO", campo::testo(c[22], 10)},
                             {"NumDetermina", qlonglong(aggiorna::lungo(c[23]))},
                             {"DataDetermina", campo::testo(c[24], 10)},
                             {"COD_AREA", 0, Regola::SoloNuova},
                             {"PROV", campo::testo(c[26], 3)},
                             {"CreditoForm", QString()},
                             {"PresenzaMinimaOre", QVariant()},
                             {"LineaIntervento", QVariant()},
                             {"CodAreaTerr", QStringLiteral("1"), Regola::SoloNuova},
                         });
    });
  } catch (const VbError& e) {
    aggiorna::ErroreAggiornamento(e, QStringLiteral("durante il caricamento dei PIANI FORMATIVI FINANZIATI"),
                                  QStringLiteral("Aggiornamento Base Dati - Piani_Macrocorsi"));
    return false;
  }
  // An empty file raises nothing in the load, so it needs its own test to stop the update.
  if (righe == 0) {
    aggiorna::MessaggioAggiornamento(
        QStringLiteral("ATTENZIONE: il file PIANI.TXT risulta vuoto. Impossibile continuare l'operazione di "
                       "aggiornamento."),
        ui::vbCritical, aggiorna::kTitolo);
    return false;
  }
  return true;
}
