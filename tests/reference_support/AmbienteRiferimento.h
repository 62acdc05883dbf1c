#pragma once
// A program folder for one test: the settings file, a database made from the
// schema and opened as CorsiDB (shared, as a "Multiutenza" installation opens
// it), the program state and per-user settings put back afterwards.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "app/foundation/Contesto.h"
#include "platform/db/Db.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TempFolder.h"

class AmbienteRiferimento : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString dir() const { return cartella.path() + QLatin1Char('/'); }
  QString database() const { return cartella.file(QStringLiteral("QB63ZAL.mdb")); }
  // The open connection CorsiDB.
  db::Connection& db() const;
  // Writes lines in Windows-1252, each ended by CR LF.
  void scrivi(const QString& nome, const QStringList& righe) const;
  // The lines of a file of the program folder (empty when missing).
  QStringList leggi(const QString& nome) const;
  // The rows of a query, columns joined by "|", Null as <null>.
  QStringList righeDi(const QString& sql) const;
  int conta(const QString& tabella) const;
  // Every row of every table named, as text: a snapshot to compare.
  QStringList istantanea(const QStringList& tabelle) const;
  // Extra lines for [CONNESSIONE] of the settings file (before SetUp runs).
  QString connessioneExtra;

  StatoProgramma salvatoProgramma_;
  ContestoDomanda salvatoContesto_;
  TempFolder cartella;
  std::unique_ptr<TempFolder> impostazioniUtente_;
  ScopedUi ui;
};
