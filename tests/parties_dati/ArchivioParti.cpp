/*
 * Builds a fresh database file in the fixture's temporary folder for each test and points the
 * program's global state at it. SetUp opens the connection, writes the schema, the initial data
 * and the fixture rows inside one transaction, then makes Domanda 7 current and empties the window
 * state. TearDown drops the connection and puts the same globals back to their defaults. Tests
 * read stored rows back as text through righe, over that same connection.
 */
#include "tests/parties_dati/ArchivioParti.h"

#include <QFile>

#include "app/foundation/Contesto.h"
#include "app/foundation/ContestoFinestre.h"
#include "app/parties/StatoParti.h"
#include "app/sites/StatoSedi.h"
#include "tools/mkdb/Schema.h"

void caricaArchivioParti(db::Connection& c) {
  QFile f(fixturePath(QStringLiteral("domanda-7-aziende-sedi.sql")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
  c.executeScript(QString::fromUtf8(f.readAll()));
}

void ArchivioParti::SetUp() {
  Programma().AppPath = cartella.path();
  Programma().CartellaProgramma = cartella.path() + QLatin1Char('/');
  DE().CorsiDB = db::Connection::open(percorsoBaseDati(), kPasswordBaseDati, db::OpenMode::Shared, true);
  c().execute(QStringLiteral("PRAGMA synchronous=OFF"));  // a throw-away file
  db::Transaction t(c());
  schema::creaSchema(c());
  schema::caricaDatiIniziali(c());
  caricaArchivioParti(c());
  t.commit();
  RicollegaComandiDE();
  rendiCorrente(7);
  Parti() = StatoParti{};
  Sedi() = StatoSedi{};
  Finestre() = ContestoFinestre{};
}

void ArchivioParti::TearDown() {
  // Dropped while the folder still exists: the member cartella is destroyed only after TearDown
  // has returned.
  DE().CorsiDB.reset();
  Contesto() = ContestoDomanda{};
  Programma() = StatoProgramma{};
  Parti() = StatoParti{};
  Sedi() = StatoSedi{};
  Finestre() = ContestoFinestre{};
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
  Contesto() = d;
}

QStringList ArchivioParti::righe(const QString& sql, const db::Params& params) {
  QStringList out;
  for (const db::Row& r : c().query(sql, params)) {
    QStringList campi;
    // Null and empty text look alike here; a query that must tell them apart uses IFNULL.
    for (const QVariant& v : r.values()) campi << (v.isNull() ? QString() : v.toString());
    out << campi.join(QLatin1Char('|'));
  }
  return out;
}
