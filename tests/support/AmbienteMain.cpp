/*
 * Gives each test its own settings file, named to the shared object before the database opens, and
 * the fixture's rows loaded in one transaction.
 */
#include "tests/support/AmbienteMain.h"

#include <QFile>

#include "app/foundation/clsFileINI.h"
#include "platform/ini/IniFile.h"

void AmbienteMain::SetUp() {
  BaseTest::SetUp();
  cartella.write(QStringLiteral("QB63ZAL.INI"), "[BaseDati]\r\nNumDoma=0\r\n");
  FileINI().setNomeFile(cartella.file(QStringLiteral("QB63ZAL.INI")));
  apriBaseDati();
  QFile f(fixturePath(QStringLiteral("main-three-bodies.sql")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  db::Transaction t(c());
  c().executeScript(QString::fromUtf8(f.readAll()));
  t.commit();
}

void AmbienteMain::TearDown() {
  RilasciaFileINI();
  BaseTest::TearDown();
}

// Reads through an IniFile of its own, not FileINI(); a missing key gives an empty string.
QString AmbienteMain::numDomaIni() const {
  return IniFile(cartella.file(QStringLiteral("QB63ZAL.INI")))
      .read(QStringLiteral("BaseDati"), QStringLiteral("NumDoma"), QString());
}
