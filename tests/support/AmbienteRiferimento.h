#pragma once
// The base fixture with what the updates and the plan load need besides: the
// settings file of a "Multiutenza" SERVER installation, so that the safety
// copy can open the database again as the program does, and CorsiDB opened
// from it by Inizializza.
#include <QStringList>

#include "app/foundation/Contesto.h"
#include "platform/db/Db.h"
#include "tests/support/BaseTest.h"

class AmbienteRiferimento : public BaseTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString dir() const { return cartella.path() + QLatin1Char('/'); }
  QString database() const { return cartella.file(QStringLiteral("QB63ZAL.mdb")); }
  // The open connection CorsiDB.
  db::Connection& db();
  // Writes lines in Windows-1252, each ended by CR LF.
  void scrivi(const QString& nome, const QStringList& righe) const;
  // The lines of a file of the program folder (empty when missing).
  QStringList leggi(const QString& nome) const;
  // The rows of a query, columns joined by "|", Null as <null>.
  QStringList righeDi(const QString& sql);
  int conta(const QString& tabella);
  // Every row of every table named, as text: a snapshot to compare.
  QStringList istantanea(const QStringList& tabelle);
  // Extra lines for [CONNESSIONE] of the settings file (before SetUp runs).
  QString connessioneExtra;
};
