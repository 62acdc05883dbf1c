#pragma once
// What the window Corsi does with the database, without widgets: the set of
// editions it moves among, the next code, the class of the commissioning
// companies, the write of an edition row by its key, the removal of an edition
// with its child rows, and the facts the validation reads. Every statement
// binds its values; the filter texts of ContestoCorsi are never SQL.
//
// Failures are db::Error (RowGone when an update or delete finds its row
// deleted by another station) or VbError for a conversion.
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

#include "app/course/ContestoCorsi.h"
#include "app/course/VerifCorso.h"
#include "platform/db/Db.h"

// The editions of the current Domanda at the chosen site and macro-course,
// rows of QryCorsi in code order: what the window shows and moves among. The
// rows are those of the last read; moves do not read the database again.
class InsiemeEdizioni {
 public:
  // Reads the set again; stays on the same code when it is still there, else
  // on the first row (none when the set is empty).
  void rileggi(db::Connection& c);
  int conta() const { return int(righe_.size()); }
  int posizione() const { return pos_; }
  bool vuoto() const { return righe_.empty(); }
  // The current row; no current row raises 3021.
  const db::Row& corrente() const;
  QString codiceCorrente() const;
  QString codice(int i) const;
  // Moves onto the edition of that code; false (and no move) when the set
  // does not hold it.
  bool vaiA(const QString& corso);
  void vaiAPosizione(int i);
  void primo() { vaiAPosizione(vuoto() ? -1 : 0); }
  void ultimo() { vaiAPosizione(conta() - 1); }

 private:
  std::vector<db::Row> righe_;
  int pos_ = -1;
};

// The rows of QryCorsi of the window's set (used by the set and by tests).
std::vector<db::Row> LeggiEdizioni(db::Connection& c);

// The code of the next new edition of the current Domanda: one more than the
// highest code stored under any site and macro-course, read as a number,
// four digits with leading zeros; "0001" first.
QString ProgrCorso(db::Connection& c);

// The class of the commissioning companies of an edition: 0 none, 1 the
// training body alone, 2 one other company, 3 two or more.
int TipoCommittenti(db::Connection& c, const ChiaveEdizione& chiave);

// True when the database holds more than one edition of the window's set.
bool CountCorsi(db::Connection& c);

// Writes an edition row: a new row (`nuova`), or the row of `chiave` updated
// by its key (RowGone when another station deleted it). `valori` come from
// ValoriDaSalvare; the code of a new row is the one among them.
void ScriviEdizione(db::Connection& c, const std::vector<std::pair<QString, QVariant>>& valori, bool nuova,
                    const ChiaveEdizione& chiave);

// Stores an edition's answer "S" to one of its switches, "Partner" or
// "Delega", in the caller's transaction with the child rows that answer
// brings: a run ended before the edition's save then leaves no rows that the
// stored answer denies (the next load would offer to delete them). An
// edition another station deleted meanwhile is left so.
void MemorizzaRispostaSi(db::Connection& c, const ChiaveEdizione& chiave, const QString& colonna);

// Removes an edition: its row of CorsiProp and its rows of every child table
// (partners, cost sub-items, commissioning companies, instruments, topics),
// by key, in one transaction: a code given again to a later edition finds no
// rows left behind. Answers whether the edition's own row was still there.
bool EliminaEdizione(db::Connection& c, const ChiaveEdizione& chiave);

// The facts of the validation, read from the database at the moment of the
// call. The cost parameters come from `parametri` (the estimate's lookup);
// without one there is no limit.
class FontiVerificaBase : public FontiVerifica {
 public:
  FontiVerificaBase(db::Connection& c, ChiaveEdizione chiave, std::function<ParametriSpesa()> parametri = {});
  bool esistonoPartner() override;
  bool esistonoVociSelezionate() override;
  Aziende aziende() override;
  int tipoCommittenti() override;
  ParametriSpesa parametri() override;

 private:
  db::Connection& c_;
  ChiaveEdizione k_;
  std::function<ParametriSpesa()> parametri_;
};

// EsistonoRecord's error box: "EsistonoRecord - n - description", title "Errore".
void MostraErroreEsistonoRecord(const VbError& e);

// The editions of the current Domanda at the chosen site, whatever their
// macro-course, in code order: code and title (the list of editions).
std::vector<std::pair<QString, QString>> EdizioniDellaSede(db::Connection& c);
