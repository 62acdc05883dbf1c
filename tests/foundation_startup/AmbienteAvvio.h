#pragma once
// A program folder for one test with its settings file, the program's shared
// state emptied before and after, per-user settings kept in a temporary place,
// and the windows of the start closed afterwards.
#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "tests/support/ScriptedUi.h"
#include "tests/support/TempFolder.h"

class AmbienteAvvio : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes QB63ZAL.INI (CR LF lines) with the given installation keys; the
  // database path is taken as given.
  void scriviIni(const QString& tipo, const QString& database, const QString& versione,
                 const QString& extra = QString());
  QString leggiIni(const QString& sezione, const QString& chiave) const;
  // [BaseDati] Database and NFileDB and [Installazione] Tipo are empty in the file.
  void attendiInstallazioneAzzerata() const;
  // Creates an encrypted database file with the whole schema.
  QString creaBaseDati(const QString& nome = QStringLiteral("QB63ZAL.mdb"));
  // The start-up hooks: the main window as the program wires it.
  void collegaMain();

  TempFolder cartella;
  ScopedUi ui;
  QString cartellaPrecedente;
  std::unique_ptr<TempFolder> impostazioniUtente;
};
