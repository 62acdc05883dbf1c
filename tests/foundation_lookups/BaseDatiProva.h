#pragma once
// A fresh database from the schema in a temporary folder, open as CorsiDB for
// one test, with the current Domanda context reset before and after.
#include <gtest/gtest.h>

#include <functional>

#include "app/foundation/DE.h"
#include "platform/db/Db.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/TempFolder.h"

class BaseDatiProva : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  db::Connection& c() { return *DE().CorsiDB; }
  // Runs one statement with its parameters.
  void sql(const QString& testo, const db::Params& params = {}) { c().execute(testo, params); }

  TempFolder cartella;
};
