// Macrocorsi.txt: one course of the funded plans a line, written into
// Piani_Macrocorsi by IdAttivita beside its plan (IdCorsoPrincipale). Fields
// 16, 17, 21 and 23 left empty keep what the row holds; the course's area is
// copied from its plan after the whole load.
#include "app/foundation/InstallaComune.h"
#include "app/foundation/InstallaRegistro.h"
#include "app/reference/AggiornaComune.h"
#include "app/reference/ScaricoDetermine.h"
#include "platform/ui/Ui.h"

using aggiorna::Colonna;
using aggiorna::Colonne;

namespace {

// A field stored as it stands, or 0 when empty, in a numeric column.
QVariant testoOZero(const QString& f) { return f.isEmpty() ? QVariant(0) : aggiorna::testoNumerico(f); }

}  // namespace

// Each line is converted, looked up by IdAttivita and written before the next one is read, so of
// two lines with the same id the later overwrites the earlier. Nothing is committed here: that is
// left to the caller's transaction.
bool CaricaMacrocorsi(db::Connection& db, const QString& file, const QString& tabella) {
  Q_UNUSED(tabella);
  long righe = 0;
  try {
    aggiorna::ScritturaPerChiave corsi(db, QStringLiteral("Piani_Macrocorsi"), {"IdAttivita"});
    righe = registro::carica(db, file, QStringLiteral("Piani_Macrocorsi"), nullptr, [&](const ArrayCampi& c) {
      const qint32 id = aggiorna::lungo(c[0]);
      const auto riga = corsi.trova({qlonglong(id)});
      // The conversions stop the load at the first bad field: an empty CodDiret raises error 13, a
      // ProgrAccorp of 300 error 6.
      Colonne col = {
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
      };
      // The test also keeps an empty text away from the conversion, which would throw. On an added
      // row the column left out takes the table's default.
      if (!c[16].isEmpty()) col.push_back({"CodSetto", int(aggiorna::byte(c[16]))});
      if (!c[17].isEmpty()) col.push_back({"CodComp", int(aggiorna::byte(c[17]))});
      col.push_back({"CodCert", int(aggiorna::byte(c[18]))});
      col.push_back({"DurataAnnOre", qlonglong(aggiorna::lungo(c[19]))});
      // The seven columns from Fase to PROV are not read from the file. They are reset on found
      // rows too, so whatever fills them has to run after this load.
      col.push_back({"Fase", QVariant()});
      col.push_back({"N_PROTOCOLLO", QStringLiteral("")});
      col.push_back({"DATA_PROTOCOLLO", QStringLiteral("")});
      col.push_back({"NumDetermina", QVariant()});
      col.push_back({"DataDetermina", QStringLiteral("")});
      col.push_back({"COD_AREA", QVariant()});
      col.push_back({"PROV", QVariant()});
      col.push_back({"CreditoForm", c[20]});
      if (!c[21].isEmpty()) col.push_back({"PresenzaMinimaOre", c[21]});
      col.push_back({"LineaIntervento", c[22]});
      // A field of blanks passes the test but is trimmed in the conversion, and so stores Null.
      if (!c[23].isEmpty()) col.push_back({"DurataAnnOreFad", aggiorna::testoNumerico(c[23])});
      // In these three columns an empty field becomes 0 rather than keeping the stored value.
      col.push_back({"Id_Ambito", testoOZero(c[24])});
      col.push_back({"finalita", testoOZero(c[25])});
      col.push_back({"IdPercorso", testoOZero(c[26])});
      corsi.scrivi(riga, col);
    });
  } catch (const VbError& e) {
    aggiorna::ErroreAggiornamento(e, QStringLiteral("durante il caricamento dei CORSI FINANZIATI"),
                                  QStringLiteral("Aggiornamento Base Dati - Piani_Macrocorsi"));
    return false;
  }
  // A file without lines raises no error, so the count decides; the box rolls back the whole open
  // update, not just this step.
  if (righe == 0) {
    aggiorna::MessaggioAggiornamento(
        QStringLiteral("ATTENZIONE: il file MACROCORSI.TXT risulta vuoto. Impossibile continuare l'operazione di "
                       "aggiornamento."),
        ui::vbCritical, aggiorna::kTitolo);
    return false;
  }
  return true;
}
