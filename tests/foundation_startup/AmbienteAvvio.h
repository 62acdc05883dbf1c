#pragma once
// The base fixture as the start finds the program: the program folder known
// (AppPath) but not yet the folder the settings name (CartellaProgramma
// empty), with its settings file written by the test, and the main window
// unloaded afterwards.
#include <QString>

#include "tests/support/BaseTest.h"

class AmbienteAvvio : public BaseTest {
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
  // An encrypted database file with the whole schema in the program folder.
  QString creaBaseDati(const QString& nome = QStringLiteral("QB63ZAL.mdb"));
  // The start-up hooks: the main window as the program wires it.
  void collegaMain();
};
