#pragma once
// The delivered database with the Domanda 987 of A 17
// (tests/fixtures/transmission-golden.sql) open as CorsiDB and made the
// current Domanda, on the base fixture, with the clock at 5 March 2018 and the
// contact e-mail of record A set.
#include <QStringList>

#include "app/foundation/DE.h"
#include "platform/db/Db.h"
#include "tests/support/BaseTest.h"

class DomandaTrasmissione : public BaseTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Loads a fixture of tests/fixtures (an SQL script) onto CorsiDB.
  void carica(const QString& fixture);

  // The file of the program folder, split as the reader splits it: lines at
  // CR LF or CR, each line into its fields.
  QStringList righe(const QString& nome) const;
  // The fields of the first line of the record letter ("" fields kept).
  QStringList record(const QString& nome, const QString& lettera) const;
};

// The fields of one line of the "#"-delimited format.
QStringList campiDi(const QString& riga);
