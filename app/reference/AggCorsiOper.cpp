// oper.tx1 merged into the bodies (CorsiOper), their twins among the
// promoting bodies and the regional registry (Operatori). A known body keeps
// its legal-representative, chamber-of-commerce and activity data where the
// file leaves them empty; name, type and tax code are always the file's.
#include "app/foundation/InstallaComune.h"
#include "app/foundation/InstallaRegistro.h"
#include "app/reference/AggiornaBaseDati.h"
#include "app/reference/AggiornaComune.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

using aggiorna::Colonna;
using aggiorna::Colonne;
using aggiorna::Regola;

bool AggCorsiOper(db::Connection& db, const QString& file, const QString& tabella, const QString& log) {
  Q_UNUSED(tabella);
  Q_UNUSED(log);
  long righe = 0;
  try {
    aggiorna::ScritturaPerChiave corsiOper(db, QStringLiteral("CorsiOper"), {"GrupOpe", "Operatore"});
    aggiorna::ScritturaPerChiave promotori(db, QStringLiteral("PromotoriSostenitori_Oper"), {"GrupOpe", "Operatore"});
    aggiorna::ScritturaPerChiave operatori(db, QStringLiteral("Operatori"), {"GrupOpe", "Operatore"});
    righe = registro::carica(db, file, QStringLiteral("CorsiOper"), nullptr, [&](const ArrayCampi& c) {
      const QString gruppo = campo::testo(c[0], 1);
      const qlonglong codice = aggiorna::lungo(c[1]);
      const Colonne chiave = {
          {"GrupOpe", gruppo},
          {"Operatore", codice},
          {"Denominazione", campo::testo(c[2], 100)},
          {"TipoOper", campo::testo(c[3], 2)},
          {"CodFisc", campo::testo(c[4], 16)},
      };
      const QString nascita = c[8];
      const std::pair<const char*, QString> anagrafica[] = {
          {"LegNome", campo::testo(c[5], 35)},        {"LegComNasc", campo::testo(c[6], 30)},
          {"LegProvNasc", campo::testo(c[7], 2)},     {"LegGGNasc", vb::Trim(nascita.mid(0, 2))},
          {"LegMMNasc", vb::Trim(nascita.mid(2, 2))}, {"LegAAAANasc", vb::Trim(nascita.mid(4, 4))},
          {"ProvCCIAA", campo::testo(c[9], 2)},       {"CodCCIAA", campo::testo(c[10], 7)},
          {"AnnoCCIAA", campo::testo(c[11], 4)},
      };

      const auto riga = corsiOper.trova({gruppo, codice});
      Colonne col = chiave;
      for (const auto& [nome, valore] : anagrafica)
        if (!riga || !valore.isEmpty()) col.push_back({nome, valore});
      if (!riga || !vb::Trim(c[12]).isEmpty()) col.push_back({"AttEcono", campo::numero(c[12])});
      corsiOper.scrivi(riga, col);

      promotori.scriviPerChiave({gruppo, codice}, chiave);
      // The file carries no VAT number: a new registry row gets none and a
      // known one keeps its own.
      Colonne registro = chiave;
      registro.push_back({"PIva", QStringLiteral(""), Regola::SoloNuova});
      operatori.scriviPerChiave({gruppo, codice}, registro);
    });
  } catch (const VbError& e) {
    aggiorna::ErroreAggiornamento(e, QStringLiteral("durante il caricamento dei dati anagrafici dell' OPERATORE/I"),
                                  QStringLiteral("Aggiornamento Base Dati - AggCorsiOper"));
    return false;
  }
  if (righe == 0) {
    aggiorna::MessaggioAggiornamento(
        QStringLiteral("ATTENZIONE: il file Oper.TX1 contenente le anagrafiche degli Operatori da aggiornare risulta "
                       "vuoto. Impossibile continuare l'operazione di aggiornamento."),
        ui::vbCritical, aggiorna::kTitolo);
    return false;
  }
  return true;
}
