/*
 * Gives each test a reset program state, per-user settings in a folder of its own and, on request,
 * a private database. SetUp resets the state and redirects the settings; apriBaseDati then copies
 * a ready-made model into the test's folder and opens the copy as CorsiDB, which c() and sql()
 * work on. Derived fixtures call this SetUp first and this TearDown last.
 */
#include "tests/support/BaseTest.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <stdexcept>

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/schema/Schema.h"

namespace {

// Where the per-user settings of the test process live between tests (the
// folder the shared main chose).
QString impostazioniDelProcesso() { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); }

// QSettings keeps a path for each format, so both are moved. Only QSettings objects created
// afterwards follow the new path.
void impostazioniIn(const QString& cartella) {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, cartella);
}

}  // namespace

// Builds each kind of model at its first request and returns the same file from then on, so the
// schema is created once per process and each test pays only for a file copy. The static folder
// lasts until the process ends. Tests must not write to the model itself.
QString BaseTest::modello(Dati dati) {
  static QTemporaryDir cartellaModelli;
  const QString percorso =
      cartellaModelli.filePath(dati == Dati::SoloSchema ? QStringLiteral("schema.mdb") : QStringLiteral("dati.mdb"));
  if (QFile::exists(percorso)) return percorso;
  if (dati == Dati::Consegnati) {
    schema::creaBaseDati(percorso, QString::fromLatin1(kPasswordBaseDati));
    return percorso;
  }
  auto c = db::Connection::open(percorso, QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Exclusive, true);
  c->execute(QStringLiteral("PRAGMA synchronous=OFF"));  // a model for copies only
  db::Transaction t(*c);
  schema::creaSchema(*c);
  t.commit();
  return percorso;
}

void BaseTest::SetUp() {
  cartellaCorrente_ = QDir::currentPath();
  AzzeraStatoProgramma();
  Installazione().AppPath = cartella.path();
  Installazione().CartellaProgramma = cartellaProgramma();
  impostazioniIn(impostazioniUtente_.path());
}

void BaseTest::TearDown() {
  AzzeraStatoProgramma();
  impostazioniIn(impostazioniDelProcesso());
  QDir::setCurrent(cartellaCorrente_);
}

QString BaseTest::cartellaProgramma() const { return cartella.path() + QLatin1Char('/'); }

QString BaseTest::copiaBaseDati(const QString& nome, Dati dati) {
  const QString destinazione = cartella.file(nome);
  // QFile::copy does not overwrite, so a copy left by an earlier call in the same test has to go
  // first.
  QFile::remove(destinazione);
  if (!QFile::copy(modello(dati), destinazione))
    throw std::runtime_error("cannot copy the test database to " + destinazione.toStdString());
  return destinazione;
}

db::Connection& BaseTest::apriBaseDati(Dati dati) {
  DE().CorsiDB = db::Connection::open(copiaBaseDati(QStringLiteral("QB63ZAL.mdb"), dati),
                                      QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Shared);
  c().execute(QStringLiteral("PRAGMA synchronous=OFF"));  // a throw-away file
  RicollegaComandiDE();
  return c();
}

db::Connection& BaseTest::c() {
  if (!DE().CorsiDB) throw std::logic_error("the test opened no database (apriBaseDati)");
  return *DE().CorsiDB;
}

void BaseTest::sql(const QString& testo, const db::Params& parametri) { c().execute(testo, parametri); }
