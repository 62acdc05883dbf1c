/*
 * Reads a registry file for the loads and holds their common way to end on a failure. carica hands
 * each split line to the caller's function and reports progress; on an exception it commits,
 * closes the progress and throws on. The load's handler then passes the error to termina, which
 * saves, tells the user, empties CorsiOper and ends the program.
 */
#include "app/foundation/InstallaRegistro.h"

#include <QDebug>

#include "app/foundation/InstallaAvanzamento.h"
#include "app/foundation/InstallaComune.h"
#include "platform/text/Lines.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace registro {

long carica(db::Connection& db, const QString& file, const QString& tabella, AvanzamentoCaricamento* avanzamento,
            const std::function<void(const ArrayCampi& campi)>& riga) {
  const QString percorso = TrovaFileSenzaMaiuscole(file);
  if (percorso.isEmpty()) throw VbError(53);
  textfile::LineReader lettore;
  if (!lettore.open(percorso)) throw VbError(75);

  // Counts only lines whose callback has returned: if the fifth line fails, fine receives 4.
  long contatore = 0;
  if (avanzamento) avanzamento->inizio(file, tabella);
  db::Transaction transazione(db);
  try {
    ArrayCampi campi;
    QString linea;
    while (lettore.readLine(linea)) {
      // The line count is 16-bit: line 32,768 raises error 6.
      if (contatore >= 32767) throw VbError(6);
      SeparaCampi(vb::Trim(linea), campi);
      riga(campi);
      ++contatore;
      if (avanzamento) avanzamento->record(contatore);
    }
  } catch (...) {
    transazione.commit();
    if (avanzamento) avanzamento->fine(contatore);
    throw;
  }
  transazione.commit();
  if (avanzamento) avanzamento->fine(contatore);
  return contatore;
}

void svuota(db::Connection& db, const char* sql) {
  try {
    db.execute(QString::fromLatin1(sql));
  } catch (const VbError& e) {
    qWarning().noquote() << sql << "failed:" << e.number << e.description;
  }
}

void termina(db::Connection& db, const QString& testo, bool ancheSediOcc) {
  // Comes before the DELETEs too, so that they run outside the load's transaction and are saved at
  // once.
  SalvaCaricati(db);
  ui::MsgBox(testo, ui::vbCritical, kTitoloInstallazione);
  svuota(db, "DELETE FROM CorsiOper");
  if (ancheSediOcc) svuota(db, "DELETE FROM CorsiSediOcc");
  ui::End(1);
}

void termina(db::Connection& db, const VbError& e, const QString& cosa, bool ancheSediOcc) {
  if (const auto* dbe = dynamic_cast<const db::Error*>(&e)) qWarning().noquote() << db::debugText(*dbe);
  termina(db, TestoErrore(e) + QStringLiteral("\n\r") + cosa, ancheSediOcc);
}

}  // namespace registro
