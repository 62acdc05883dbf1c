/*
 * Builds a throw-away installation for one test and dismantles it afterwards. The settings file is
 * written and selected before the database opens, and schema and rows go in under one transaction.
 * RicollegaComandiDE comes last, once CorsiDB is open and filled.
 */
#include "tests/main_dati/AmbienteMain.h"

#include <QFile>

#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "app/foundation/clsFileINI.h"
#include "platform/ini/IniFile.h"
#include "tools/mkdb/Schema.h"

void AmbienteMain::SetUp() {
  Programma() = StatoProgramma{};
  Contesto() = ContestoDomanda{};
  IdPiano = 0;
  Programma().AppPath = cartella.path();
  Programma().CartellaProgramma = cartella.path() + QLatin1Char('/');
  cartella.write(QStringLiteral("QB63ZAL.INI"), "[BaseDati]\r\nNumDoma=0\r\n");
  FileINI().setNomeFile(cartella.file(QStringLiteral("QB63ZAL.INI")));
  DE().CorsiDB = db::Connection::open(cartella.file("QB63ZAL.mdb"), kPasswordBaseDati, db::OpenMode::Shared, true);
  c().execute(QStringLiteral("PRAGMA synchronous=OFF"));  // a throw-away file
  db::Transaction t(c());
  schema::creaSchema(c());
  QFile f(fixturePath(QStringLiteral("main-three-bodies.sql")));
  // A failed open returns from SetUp before the commit; gtest then skips the test body but still
  // runs TearDown.
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  c().executeScript(QString::fromUtf8(f.readAll()));
  t.commit();
  RicollegaComandiDE();
}

void AmbienteMain::TearDown() {
  // Drops the connection before cartella, a member, is destroyed.
  DE().CorsiDB.reset();
  RilasciaFileINI();
  Contesto() = ContestoDomanda{};
  Programma() = StatoProgramma{};
  IdPiano = 0;
}

QString AmbienteMain::numDomaIni() const {
  return IniFile(cartella.file(QStringLiteral("QB63ZAL.INI")))
      .read(QStringLiteral("BaseDati"), QStringLiteral("NumDoma"), QString());
}
