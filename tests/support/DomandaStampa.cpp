/*
 * Prepares a test on the printed Domanda: the base fixture first, then the delivered database, the
 * script's rows, and last the current Domanda in memory, which the script cannot set.
 */
#include "tests/support/DomandaStampa.h"

#include <QDir>
#include <QFile>

#include "app/foundation/Contesto.h"

void caricaDomandaStampa(db::Connection& c) {
  QFile f(fixturePath(QStringLiteral("print-domanda.sql")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
  c.executeScript(QString::fromUtf8(f.readAll()));
}

// Returns void because ASSERT_TRUE leaves by a bare return; QFile::copy refuses to overwrite, so a
// template already in the folder fails the test.
void copiaModelli(const QString& cartella) {
  const QDir modelli(QStringLiteral(QB_SOURCE_DIR "/data/templates"));
  for (const QString& nome : modelli.entryList({QStringLiteral("*.html")}, QDir::Files))
    ASSERT_TRUE(QFile::copy(modelli.filePath(nome), cartella + QLatin1Char('/') + nome)) << nome.toStdString();
}

void DomandaStampa::SetUp() {
  BaseTest::SetUp();
  apriBaseDati(Dati::Consegnati);
  db::Transaction t(c());
  caricaDomandaStampa(c());
  t.commit();
  ContestoDomanda d;
  d.NumDoma = 4567;
  d.GrupOpe = QStringLiteral("A");
  d.Operatore = 123;
  d.DenominazioneOP = QStringLiteral("ENTE FORMAZIONE ALFA");
  d.Domanda = 1;
  d.Prov = QStringLiteral("001");
  d.DesProv = QStringLiteral("VELLARO");
  d.CodAreaTerr = QStringLiteral("VL1");
  // Replaces the whole context, so fields not set above hold their defaults.
  ContestoDiProva() = d;
}
