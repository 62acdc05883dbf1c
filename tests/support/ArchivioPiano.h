#pragma once
// The bare schema with tests/fixtures/piano-area-vl.sql, open as CorsiDB,
// Domanda 7 of the body A 12 (province 001, "VL") current, card "0001". The
// plan's shared variables are put back before and after each test.
#include <QStringList>

#include "platform/db/Db.h"
#include "tests/support/BaseTest.h"

class ArchivioPiano : public BaseTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs a fixture script of tests/fixtures on CorsiDB.
  void carica(const QString& fixture);
  // The rows of a query, columns joined by "|" (Null as empty).
  QStringList righe(const QString& sql, const db::Params& params = {});
  // Every row of the four tables of the plan cards, for "nothing changed".
  QStringList tabelleSchede();
  static void rendiCorrente(long NumDoma, const QString& Prov = QStringLiteral("001"));
  // The title of a box shown without one of its own.
  static QString titolo() { return QString::fromLatin1(ui::kProgramTitle); }
};
