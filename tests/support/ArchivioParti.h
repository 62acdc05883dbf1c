#pragma once
// The delivered database with the parties and sites of tests/fixtures/
// domanda-7-aziende-sedi.sql, open shared as CorsiDB, Domanda 7 of the body
// A 12 current. The shared variables of the parties and sites are put back
// before and after each test.
#include <QStringList>

#include "app/foundation/DE.h"
#include "platform/db/Db.h"
#include "tests/support/BaseTest.h"

class ArchivioParti : public BaseTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString percorsoBaseDati() const { return cartellaProgramma() + QStringLiteral("QB63ZAL.mdb"); }
  // The rows of a query, columns joined by "|" (Null as empty).
  QStringList righe(const QString& sql, const db::Params& params = {});
  // Makes a Domanda of the body A 12 current.
  static void rendiCorrente(long NumDoma, bool stampata = false);
};

// Loads the fixture onto a connection holding the delivered schema and data.
void caricaArchivioParti(db::Connection& c);
