#pragma once
// The delivered database with a Domanda fixture of tests/fixtures in a
// throw-away program folder, open as CorsiDB and made the current Domanda,
// with the scripted message service and the clock at 5 March 2018. The
// program state touched here is put back after each test.
#include <gtest/gtest.h>

#include <QStringList>

#include "app/foundation/DE.h"
#include "platform/db/Db.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TempFolder.h"

class DomandaTrasmissione : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  db::Connection& c() { return *DE().CorsiDB; }
  void sql(const QString& testo, const db::Params& params = {}) { c().execute(testo, params); }
  // Loads another fixture of tests/fixtures (an SQL script) on top.
  void carica(const QString& fixture);

  // The file of the program folder, split as the reader splits it: lines at
  // CR LF or CR, each line into its fields.
  QStringList righe(const QString& nome) const;
  // The fields of the first line of the record letter ("" fields kept).
  QStringList record(const QString& nome, const QString& lettera) const;

  TempFolder cartella;
  ScopedUi ui;
};

// The fields of one line of the "#"-delimited format.
QStringList campiDi(const QString& riga);
