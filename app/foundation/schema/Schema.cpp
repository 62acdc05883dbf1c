#include "app/foundation/schema/Schema.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace schema {

namespace {

QByteArray leggiRisorsa(const QString& risorsa) {
  QFile f(risorsa);
  if (!f.open(QIODevice::ReadOnly))
    throw db::Error(db::ErrorKind::Other, db::code::GenericFailure, {},
                    QStringLiteral("script not found: %1").arg(risorsa));
  return f.readAll();
}

}  // namespace

QStringList scriptSchema() { return {QStringLiteral(":/schema/tables.sql"), QStringLiteral(":/schema/views.sql")}; }

QStringList scriptDati() {
  QStringList nomi = QDir(QStringLiteral(":/seed")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  QStringList percorsi;
  for (const QString& n : nomi) percorsi << QStringLiteral(":/seed/") + n;
  return percorsi;
}

void eseguiScript(db::Connection& c, const QString& risorsa) {
  QByteArray sql = leggiRisorsa(risorsa);
  char* messaggio = nullptr;
  int rc = sqlite3_exec(c.handle(), sql.constData(), nullptr, nullptr, &messaggio);
  if (rc != SQLITE_OK) {
    QString dettaglio = QStringLiteral("%1: %2").arg(risorsa, QString::fromUtf8(messaggio ? messaggio : ""));
    sqlite3_free(messaggio);
    throw db::Error(db::ErrorKind::Other, db::code::GenericFailure, {}, dettaglio);
  }
}

void creaSchema(db::Connection& c) {
  db::Transaction t(c);
  for (const QString& s : scriptSchema()) eseguiScript(c, s);
  t.commit();
}

void caricaDatiIniziali(db::Connection& c) {
  db::Transaction t(c);
  for (const QString& s : scriptDati()) eseguiScript(c, s);
  t.commit();
}

void creaBaseDati(const QString& percorso, const QString& password) {
  // Built beside the target under another name, so that a failure never
  // leaves a half-made database where the program would find it.
  const QString provvisorio = percorso + QStringLiteral(".new");
  const QString bloccoProvvisorio = provvisorio + QStringLiteral(".lck");  // left by the data layer
  QFile::remove(provvisorio);
  try {
    {
      auto c = db::Connection::open(provvisorio, password, db::OpenMode::Exclusive, true);
      creaSchema(*c);
      caricaDatiIniziali(*c);
    }
    QFile::remove(bloccoProvvisorio);
    QFile::remove(percorso);
    if (!QFile::rename(provvisorio, percorso))
      throw db::Error(db::ErrorKind::Other, db::code::GenericFailure, {},
                      QStringLiteral("cannot write %1").arg(percorso));
  } catch (...) {
    QFile::remove(provvisorio);
    QFile::remove(bloccoProvvisorio);
    throw;
  }
}

}  // namespace schema
