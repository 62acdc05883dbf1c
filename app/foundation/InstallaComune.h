#pragma once
// What the table loads and the first installation share: the program's
// start-up window, the closing of the connection, and the conversions of a
// field of the training bodies' files.
#include <QString>
#include <functional>
#include <vector>

#include "platform/db/Db.h"

class QWidget;

// Closes CorsiDB (before the program ends on a failed load); the loads still
// open end with it, committing nothing more.
void ChiudiCorsiDB();
// The loads of a start run inside one transaction, each table or file in a
// savepoint of its own, so that the disk is synced once and not once a table.
// Every way out of a load first commits what is open: the rows saved before a
// failure stay saved, exactly as if each row were saved on its own.
// Before a box waits for the user it commits too, so that no lock is held
// meanwhile; the next load then opens a transaction of its own.
void SalvaCaricati(db::Connection& db);

// The one transaction of the loads of a start: begun unless one is open
// already, and committed when it leaves scope, whatever way it leaves.
// What a load consumes (its flag file, the files it moves to Car) goes only
// through DopoIlSalvataggio, and only once Concludi has committed: a start
// that ends or is killed before that leaves them all, and the next start
// loads again (a load is by key, or empties its table first, so loading
// twice gives the same rows).
class CaricamentoUnico {
 public:
  explicit CaricamentoUnico(db::Connection& db);
  ~CaricamentoUnico();
  CaricamentoUnico(const CaricamentoUnico&) = delete;
  CaricamentoUnico& operator=(const CaricamentoUnico&) = delete;

  // Commits the loads and then runs, in order, what waited for the commit.
  // Nested in another one, it leaves both to the outer one.
  void Concludi();

 private:
  db::Connection& db_;
  bool proprio_ = false;
  CaricamentoUnico* esterno_ = nullptr;
  std::vector<std::function<void()>> dopo_;
  friend void DopoIlSalvataggio(std::function<void()> azione);
  friend void ChiudiCorsiDB();
};

// Runs `azione` once the loads' rows are committed: at the Concludi of the
// outermost CaricamentoUnico, or at once when none is open. An end of the
// program before that drops it.
void DopoIlSalvataggio(std::function<void()> azione);
// The start-up window, which shows the progress of the loads.
QWidget* FinestraAvanzamento();

namespace campo {
// "text n": the field's first n characters, then blanks removed at both ends.
QString testo(const QString& f, int n);
// "number": the whole field as a number (regional reading) rounded to a Long;
// an empty or non-numeric field raises error 13, a value out of range error 6.
qlonglong numero(const QString& f);
// "leading number": the value of the digits the field starts with, blanks
// skipped; 0 when it starts with none; never an error below the Long range.
qlonglong numeroIniziale(const QString& f);
// "integer": the field without blanks read as a leading number, rounded.
qlonglong intero(const QString& f);
// A whole number written plainly (blanks around it, an optional sign, digits
// only): the value, read without the regional conversion that gives the same
// result for such a text. False for anything else.
bool interoSemplice(const QString& f, qlonglong& valore);
}  // namespace campo

// "Errore " + the number (a blank before it when not negative) + " --> " +
// the description.
QString TestoErrore(const VbError& e);
