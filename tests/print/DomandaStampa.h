#pragma once
// The delivered database with the Domanda 4567 of tests/fixtures/print-domanda.sql
// in a throw-away program folder, open as CorsiDB and made the current Domanda.
// The program state touched here is put back after each test.
#include <gtest/gtest.h>

#include "app/foundation/DE.h"
#include "platform/db/Db.h"
#include "tests/support/TempFolder.h"

class DomandaStampa : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  db::Connection& c() { return *DE().CorsiDB; }
  void sql(const QString& testo, const db::Params& params = {}) { c().execute(testo, params); }

  TempFolder cartella;
};

// Copies the page templates of data/templates into a program folder.
void copiaModelli(const QString& cartella);

// Loads the fixture onto a connection holding the delivered schema and data.
void caricaDomandaStampa(db::Connection& c);
