// Macrocorsi_Spese.txt: one funded cost item of a course a line, keyed by
// course, group, item and progress state. Amounts arrive with either a comma
// or a point as decimal separator.
#include "app/foundation/InstallaRegistro.h"
#include "app/reference/AggiornaComune.h"
#include "app/reference/ScaricoDetermine.h"
#include "platform/ui/Ui.h"

// Turns the first point into a comma and stops there, so later points stay: "1234.56" gives
// "1234,56" and "1.234.5" gives "1,234.5". A point in last place is kept, so "12." comes back
// unchanged, and an empty text never enters the loop.
QString PuntoInVirgola(const QString& testo) {
  // The last character is never looked at.
  for (qsizetype i = 0; i + 1 < testo.size(); ++i)
    if (testo[i] == QLatin1Char('.')) return testo.left(i) + QLatin1Char(',') + testo.mid(i + 1);
  return testo;
}

// Gives true when the load counted at least one record. A VbError raised during the load and a
// count of zero both show a message and give false; exceptions of other types go on to the caller.
bool CaricaMacrocorsiSpese(db::Connection& db, const QString& file, const QString& tabella) {
  Q_UNUSED(tabella);
  long righe = 0;
  try {
    aggiorna::ScritturaPerChiave spese(db, QStringLiteral("Macrocorsi_Spese"),
                                       {"IdAttivita", "Cod_Gruppo", "Cod_Spesa", "StatoAvanzamentoSpesa"});
    righe = registro::carica(db, file, QStringLiteral("Macrocorsi_Spese"), nullptr, [&](const ArrayCampi& c) {
      const qlonglong id = aggiorna::lungo(c[0]);
      const int gruppo = aggiorna::byte(c[1]), voce = aggiorna::byte(c[2]), stato = aggiorna::byte(c[3]);
      // The values must stand in the order of the key columns given to the constructor above. The
      // same four are passed to scrivi as columns, so that a new row carries its key.
      const auto riga = spese.trova({id, gruppo, voce, stato});
      spese.scrivi(riga, {
                             {"IdAttivita", id},
                             {"Cod_Gruppo", gruppo},
                             {"Cod_Spesa", voce},
                             {"StatoAvanzamentoSpesa", stato},
                             {"IdCorsoPrincipale", qlonglong(aggiorna::lungo(c[4]))},
                             {"Parametro_Spesa", aggiorna::decimale(c[5])},
                             {"Ore_Spesa", int(aggiorna::intero(c[6]))},
                             {"Allievi_Valore", int(aggiorna::intero(c[7]))},
                             {"Totale_Spesa", aggiorna::decimale(c[8])},
                         });
    });
  } catch (const VbError& e) {
    aggiorna::ErroreAggiornamento(e, QStringLiteral("durante il caricamento delle SPESE FINANZIATE SUI CORSI"),
                                  QStringLiteral("Aggiornamento Base Dati - MacroCorsi_Spese"));
    return false;
  }
  // Reached when no VbError was raised: an empty file is not an error for the load, so it is
  // refused here.
  if (righe == 0) {
    aggiorna::MessaggioAggiornamento(
        QStringLiteral("ATTENZIONE: il file MACROCORSI_SPESE.TXT risulta vuoto. Impossibile continuare "
                       "l'operazione di aggiornamento."),
        ui::vbCritical, aggiorna::kTitolo);
    return false;
  }
  return true;
}
