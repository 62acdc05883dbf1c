#pragma once
// A small encrypted database made the way the program's schema makes its
// tables: keys COLLATE NOCASE, widths as named checks "w_<Column>".
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include "platform/db/Db.h"
#include "tests/support/TempFolder.h"

inline const QString kPassword = QStringLiteral("QB63ZAL");

inline std::shared_ptr<db::Connection> makeDatabase(const QString& path) {
  auto c = db::Connection::open(path, kPassword, db::OpenMode::Exclusive, /*create=*/true);
  c->execute(
      QStringLiteral("CREATE TABLE Operatori (GrupOpe TEXT COLLATE NOCASE NOT NULL, Operatore INTEGER NOT NULL, "
                     "Denominazione TEXT, Attivo INTEGER NOT NULL DEFAULT 0, Importo REAL, "
                     "CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1), "
                     "CONSTRAINT w_Denominazione CHECK (length(Denominazione) <= 10), "
                     "CONSTRAINT ck_Importo CHECK (Importo >= 0), "
                     "PRIMARY KEY (GrupOpe, Operatore))"));
  c->execute(QStringLiteral("CREATE TABLE Comuni (CodComune TEXT COLLATE NOCASE, Descrizione TEXT)"));
  c->execute(QStringLiteral("CREATE UNIQUE INDEX Comuni_CodComune ON Comuni (CodComune)"));
  c->execute(
      QStringLiteral("INSERT INTO Operatori (GrupOpe, Operatore, Denominazione, Attivo) VALUES "
                     "('A', 1, 'Primo', -1), ('B', 2, 'Secondo', 0)"));
  c->execute(QStringLiteral("INSERT INTO Comuni VALUES ('H501', 'Roma')"));
  return c;
}

// Another process holding the database, as another station would.
class Peer {
 public:
  // Starts the peer and waits for its first line: "ready" or "error <kind> <number>".
  QString start(const QString& path, const QString& mode, const QStringList& statements = {},
                const QString& password = kPassword) {
    proc_.setProgram(QStringLiteral(DB_PEER_PATH));
    proc_.setArguments(QStringList{path, password, mode} + statements);
    proc_.start();
    if (!proc_.waitForStarted(30000)) return QStringLiteral("not started");
    while (!proc_.canReadLine()) {
      if (!proc_.waitForReadyRead(30000)) return QStringLiteral("no answer");
    }
    return QString::fromUtf8(proc_.readLine()).trimmed();
  }
  void finish() {
    if (proc_.state() == QProcess::NotRunning) return;
    proc_.closeWriteChannel();
    if (!proc_.waitForFinished(30000)) proc_.kill();
    proc_.waitForFinished(30000);
  }
  ~Peer() { finish(); }

 private:
  QProcess proc_;
};
