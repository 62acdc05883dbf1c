#pragma once
// The base fixture of every test that touches the program's state or windows.
// Each test gets:
//  - `cartella`: a temporary program folder, already set as the installation's AppPath
//    and (with a trailing '/') its CartellaProgramma;
//  - `ui`: the scripted message service (ScriptedUi), installed for the test;
//  - per-user settings (QSettings) kept inside a folder of the test;
//  - AzzeraStatoProgramma() before and after, and the current folder put back;
//  - on request, a database with the whole schema, built once per test
//    executable and copied for each test: `copiaBaseDati` for a test that opens
//    it itself, `apriBaseDati` for one that wants it open as CorsiDB.
#include <gtest/gtest.h>

#include <QString>

#include "platform/db/Db.h"
#include "tests/support/ContestoProva.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TempFolder.h"

class BaseTest : public ::testing::Test {
 protected:
  // What the copied database holds besides the schema.
  enum class Dati {
    SoloSchema,  // every table empty
    Consegnati,  // the reference tables filled as delivered
  };

  void SetUp() override;
  void TearDown() override;

  // The program folder with its trailing separator.
  QString cartellaProgramma() const;
  // Copies the database into the program folder under `nome` (encrypted with
  // the program's database password) and answers its path.
  QString copiaBaseDati(const QString& nome = QStringLiteral("QB63ZAL.mdb"), Dati dati = Dati::SoloSchema);
  // Copies it as QB63ZAL.mdb and opens it shared as CorsiDB, with the data
  // environment's commands attached; closed again after the test.
  db::Connection& apriBaseDati(Dati dati = Dati::SoloSchema);
  // CorsiDB; one statement on it with bound parameters.
  db::Connection& c();
  void sql(const QString& testo, const db::Params& parametri = {});

  TempFolder cartella;
  ScopedUi ui;

 private:
  // The database every test of the executable copies, built on first use.
  static QString modello(Dati dati);

  TempFolder impostazioniUtente_;
  QString cartellaCorrente_;
};
