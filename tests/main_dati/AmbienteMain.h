#pragma once
// One test of the main window's data: a program folder with its settings
// file, a fresh schema database open as CorsiDB holding the three bodies of
// main-three-bodies.sql, the scripted message service, and the program's
// state emptied before and after.
#include <gtest/gtest.h>

#include <QString>

#include "app/foundation/DE.h"
#include "platform/db/Db.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TempFolder.h"

class AmbienteMain : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  db::Connection& c() { return *DE().CorsiDB; }
  void sql(const QString& testo, const db::Params& params = {}) { c().execute(testo, params); }
  QVariant valore(const QString& testo, const db::Params& params = {}) { return c().scalar(testo, params); }
  // [BaseDati] NumDoma of the settings file.
  QString numDomaIni() const;

  TempFolder cartella;
  ScopedUi ui;
};
