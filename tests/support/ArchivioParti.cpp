/*
 * Prepares a copy of the delivered database with the parties and sites fixture on top, and makes
 * one Domanda current. The shared states of parties and sites are replaced by new ones at both
 * ends of a test, so that nothing passes from one test to the next.
 */
#include "tests/support/ArchivioParti.h"

#include <QFile>

#include "app/foundation/Contesto.h"
#include "app/foundation/ContestoFinestre.h"
#include "app/parties/StatoParti.h"
#include "app/sites/StatoSedi.h"

// Opens no transaction of its own: SetUp wraps the call in one.
void caricaArchivioParti(db::Connection& c) {
  QFile f(fixturePath(QStringLiteral("domanda-7-aziende-sedi.sql")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
  c.executeScript(QString::fromUtf8(f.readAll()));
}

void ArchivioParti::SetUp() {
  BaseTest::SetUp();
  Parti() = StatoParti{};
  Sedi() = StatoSedi{};
  db::Connection& c = apriBaseDati(Dati::Consegnati);
  db::Transaction t(c);
  caricaArchivioParti(c);
  t.commit();
  rendiCorrente(7);
}

void ArchivioParti::TearDown() {
  Parti() = StatoParti{};
  Sedi() = StatoSedi{};
  BaseTest::TearDown();
}

void ArchivioParti::rendiCorrente(long NumDoma, bool stampata) {
  ContestoDomanda d;
  d.NumDoma = NumDoma;
  d.GrupOpe = QStringLiteral("A");
  d.Operatore = 12;
  d.DenominazioneOP = QStringLiteral("ENTE FORMAZIONE DODICI");
  d.Domanda = 1;
  d.Prov = QStringLiteral("001");
  d.DesProv = QStringLiteral("VELLARO");
  d.CodAreaTerr = QStringLiteral("VL1");
  d.DomandaStampata = stampata;
  d.FiltroOperatore = QStringLiteral("GrupOpe='A' AND Operatore=12");
  ContestoDiProva() = d;
}

QStringList ArchivioParti::righe(const QString& sql, const db::Params& params) {
  QStringList out;
  for (const db::Row& r : c().query(sql, params)) {
    QStringList campi;
    // Null and empty text look the same here: 7, Null, "A" gives "7||A".
    for (const QVariant& v : r.values()) campi << (v.isNull() ? QString() : v.toString());
    out << campi.join(QLatin1Char('|'));
  }
  return out;
}
