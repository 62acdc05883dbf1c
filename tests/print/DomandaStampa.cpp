/*
 * Loads the printing fixture's script into the newly opened delivered database inside one
 * transaction, then makes Domanda 4567 the current one through the shared Contesto().
 */
#include "tests/print/DomandaStampa.h"

#include <QFile>

#include "app/foundation/Contesto.h"

void caricaDomandaStampa(db::Connection& c) {
  QFile f(fixturePath(QStringLiteral("print-domanda.sql")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
  c.executeScript(QString::fromUtf8(f.readAll()));
}

void DomandaStampa::SetUp() {
  BaseTest::SetUp();
  // Must come before the first c(), which dereferences DE().CorsiDB.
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
  Contesto() = d;
}
