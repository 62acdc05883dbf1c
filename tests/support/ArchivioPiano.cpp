/*
 * Prepares a database with the schema alone and the plan fixture, then sets the current Domanda
 * and the plan card the tests work on. The shared state of the plan, the parties and the windows
 * is renewed before and after each test. The text helpers let a case compare rows before and after
 * an operation.
 */
#include "tests/support/ArchivioPiano.h"

#include <QFile>

#include "app/foundation/Contesto.h"
#include "app/foundation/ContestoFinestre.h"
#include "app/parties/StatoParti.h"
#include "app/plan/StatoPiano.h"

void ArchivioPiano::SetUp() {
  BaseTest::SetUp();
  Piano() = StatoPiano{};
  Parti() = StatoParti{};
  Finestre() = ContestoFinestre{};
  apriBaseDati(Dati::SoloSchema);
  carica(QStringLiteral("piano-area-vl.sql"));
  rendiCorrente(7);
  // Set after Piano() has been replaced above, which would wipe it.
  Piano().PFA = QStringLiteral("0001");
}

void ArchivioPiano::TearDown() {
  Piano() = StatoPiano{};
  Parti() = StatoParti{};
  Finestre() = ContestoFinestre{};
  BaseTest::TearDown();
}

void ArchivioPiano::carica(const QString& fixture) {
  QFile f(fixturePath(fixture));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
  c().executeScript(QString::fromUtf8(f.readAll()));
}

QStringList ArchivioPiano::righe(const QString& sql, const db::Params& params) {
  QStringList out;
  for (const db::Row& r : c().query(sql, params)) {
    QStringList campi;
    for (const QVariant& v : r.values()) campi << (v.isNull() ? QString() : v.toString());
    out << campi.join(QLatin1Char('|'));
  }
  return out;
}

QStringList ArchivioPiano::tabelleSchede() {
  QStringList out;
  // Gives one string for each table, its rows joined by ";", so an empty SchedePFA is just
  // "SchedePFA:". The sort uses the first three columns by position, so a table added here needs
  // at least three.
  for (const char* t : {"SchedePFA", "SchedePFA_Comuni", "SchedePFA_SediAccreditate", "SchedePFA_ATECO"})
    out << QLatin1String(t) + QLatin1Char(':') +
               righe(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(QLatin1String(t))).join(QLatin1Char(';'));
  return out;
}

void ArchivioPiano::rendiCorrente(long NumDoma, const QString& Prov) {
  ContestoDomanda d;
  d.NumDoma = NumDoma;
  d.GrupOpe = QStringLiteral("A");
  d.Operatore = 12;
  d.DenominazioneOP = QStringLiteral("ENTE FORMAZIONE DODICI");
  d.Domanda = 1;
  d.Prov = Prov;
  d.FiltroOperatore = QStringLiteral("GrupOpe='A' AND Operatore=12");
  // The whole context is replaced, so fields not set above return to their defaults.
  ContestoDiProva() = d;
}
