#pragma once
// The delivered database with the parties and sites of tests/fixtures/
// domanda-7-aziende-sedi.sql in a throw-away program folder, open shared as
// CorsiDB, Domanda 7 of the body A 12 current, a scripted message service
// installed. The program state touched here is put back after each test.
#include <gtest/gtest.h>

#include <QStringList>

#include "app/foundation/DE.h"
#include "platform/db/Db.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TempFolder.h"

class ArchivioParti : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  db::Connection& c() { return *DE().CorsiDB; }
  QString percorsoBaseDati() const { return cartella.file(QStringLiteral("QB63ZAL.mdb")); }
  // The rows of a query, columns joined by "|" (Null as empty).
  QStringList righe(const QString& sql, const db::Params& params = {});
  // Makes another Domanda of the body A 12 current.
  static void rendiCorrente(long NumDoma, bool stampata = false);

  TempFolder cartella;
  ScopedUi ui;
};

// Loads the fixture onto a connection holding the delivered schema and data.
void caricaArchivioParti(db::Connection& c);
