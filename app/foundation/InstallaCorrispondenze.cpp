// The correspondence of a training body is its legal seat: the Componente of
// its site of type "SL". Both body tables keep it in Corrispondenza.
#include <optional>

#include "app/foundation/Installa.h"
#include "app/foundation/InstallaComune.h"
#include "app/foundation/InstallaRegistro.h"
#include "platform/ui/Ui.h"

namespace {

// The lowest rowid wins when a body has more than one "SL" site. An empty result means no such
// site, which the callers keep apart from a Componente of 0.
std::optional<qlonglong> sedeLegale(db::Connection& db, const QString& gruppo, qint32 codice) {
  const auto riga = db.queryOne(QStringLiteral("SELECT Componente FROM CorsiCompo "
                                               "WHERE GrupOpe=? AND Operatore=? AND TipoCompo='SL' ORDER BY rowid"),
                                {gruppo, qlonglong(codice)});
  if (!riga) return std::nullopt;
  return riga->value(0).toLongLong();
}

// CorsiOper is emptied after the commit, so the next start finds it without rows and
// InstallaBaseDati installs again.
[[noreturn]] void mancaSedeLegale(db::Connection& db, const QString& gruppo, qint32 codice) {
  SalvaCaricati(db);
  ui::MsgBox(QStringLiteral("Manca la sede legale dell'Operatore ") + gruppo + QStringLiteral(" - ") +
                 QString::number(codice) + QStringLiteral(". Impossibile utilizzare il programma."),
             ui::vbCritical, QStringLiteral("Installazione/Aggiornamento Base Dati"));
  registro::svuota(db, "DELETE FROM CorsiOper");
  ui::End(1);
}

bool installazione(const QString& modo) { return modo == QLatin1String("Installazione"); }

}  // namespace

// Only the mode "Installazione", matched exactly, treats a missing seat as fatal; with another
// mode the caller gets the text "0".
QString SedeLegaleOperatore(db::Connection& db, const QString& gruppo, qint32 codice, const QString& modo) {
  if (const auto sede = sedeLegale(db, gruppo, codice)) return QString::number(*sede);
  if (installazione(modo)) mancaSedeLegale(db, gruppo, codice);
  return QStringLiteral("0");
}

// Writes each body's seat into both body tables. A body with site 1 of another type and site 3 of
// type "SL" gets Corrispondenza 3; with no "SL" site it gets 0, or ends the program when
// installing.
void AllineaCorrispondenze(db::Connection& db, const QString& modo) {
  const auto operatori = db.query(QStringLiteral("SELECT rowid, GrupOpe, Operatore FROM CorsiOper ORDER BY rowid"));
  auto promotore = db.prepare(
      QStringLiteral("UPDATE PromotoriSostenitori_Oper SET Corrispondenza=? WHERE GrupOpe=? AND Operatore=?"));
  auto operatore = db.prepare(QStringLiteral("UPDATE CorsiOper SET Corrispondenza=? WHERE rowid=?"));
  // Held in an optional so that the loop can destroy it before calling mancaSedeLegale, which does
  // not return.
  std::optional<db::Transaction> transazione(std::in_place, db);
  for (const auto& r : operatori) {
    const QString gruppo = r.value(1).toString();
    const auto codice = qint32(r.value(2).toLongLong());
    const auto sede = sedeLegale(db, gruppo, codice);
    if (!sede && installazione(modo)) {
      // The program ends right after: what was aligned so far is kept, and
      // CorsiOper must be emptied outside any open transaction.
      transazione->commit();
      transazione.reset();
      mancaSedeLegale(db, gruppo, codice);
    }
    // A body without a row in PromotoriSostenitori_Oper is no error here: the update just matches
    // nothing.
    promotore.bindInt(1, sede.value_or(0)).bindText(2, gruppo).bindInt(3, codice);
    promotore.execute();
    operatore.bindInt(1, sede.value_or(0)).bindInt(2, r.value(0).toLongLong());
    operatore.execute();
  }
  transazione->commit();
}
