// Piani_Comuni.txt: one municipality of a territorial plan a line. A decision
// may have no territorial plan, so an empty file is a complete load.
#include "app/foundation/InstallaComune.h"
#include "app/foundation/InstallaRegistro.h"
#include "app/reference/AggiornaComune.h"
#include "app/reference/ScaricoDetermine.h"

bool AggPiani_Comuni(db::Connection& db, const QString& file, const QString& tabella) {
  Q_UNUSED(tabella);
  try {
    aggiorna::ScritturaPerChiave comuni(db, QStringLiteral("Piani_Comuni"), {"IdAttivita", "CodComune"});
    registro::carica(db, file, QStringLiteral("Piani_Comuni"), nullptr, [&](const ArrayCampi& c) {
      const qlonglong id = aggiorna::lungo(c[0]);
      const QString comune = campo::testo(c[1], 6);
      // A pair already there would be written with the same values.
      const auto riga = comuni.trova({id, comune});
      if (!riga) comuni.scrivi(riga, {{"IdAttivita", id}, {"CodComune", comune}});
    });
  } catch (const VbError& e) {
    aggiorna::ErroreAggiornamento(
        e, QStringLiteral("durante il caricamento dei COMUNI SUI PIANI FORMATIVI DI TIPO TERRITORIALE"),
        QStringLiteral("Aggiornamento Base Dati - AggPiani_Comuni"));
    return false;
  }
  return true;
}
