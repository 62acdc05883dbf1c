// Goals: frmTabCompo's list of 5,000 sites read and handed to its grid model
// under 50 ms; the data of a card opening with 500 editions under it (the
// card, its two lists, the two grids' queries and the totals) under 30 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/schema/Schema.h"
#include "app/plan/StatoPiano.h"
#include "app/plan/frmPianoArea_Dati.h"
#include "platform/ui/Ui.h"
#include "tests/support/ContestoProva.h"

namespace {

// Besides the rows, the fixture sets the shared state the measured functions rely on: the open
// connection, the current Domanda and the current PFA.
struct Archivio {
  QTemporaryDir dir;
  Archivio() {
    DE().CorsiDB = db::Connection::open(dir.filePath(QStringLiteral("QB63ZAL.mdb")), kPasswordBaseDati,
                                        db::OpenMode::Shared, true);
    db::Connection& c = *DE().CorsiDB;
    c.execute(QStringLiteral("PRAGMA synchronous=OFF"));
    db::Transaction t(c);
    schema::creaSchema(c);
    db::Statement s = c.prepare(QStringLiteral(
        "INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, CodComune, Indirizzo) "
        "VALUES (?, ?, ?, 'SO', ?, '001001', ?)"));
    // Ten sites for each of 500 operators: i = 4999 becomes operator 499, component 9, so no pair
    // comes up twice.
    for (int i = 0; i < 5000; ++i)
      s.bindText(1, QStringLiteral("A"))
          .bindInt(2, i / 10)
          .bindInt(3, i % 10)
          .bindText(4, QStringLiteral("SEDE NUMERO %1").arg(i))
          .bindText(5, QStringLiteral("VIA DELLE PROVE %1").arg(i))
          .execute();
    // All 500 editions carry the same Domanda, site and PFA and differ only in Corso. The keys 7
    // and 0001 must match the card inserted below and the arguments of the benchmarks, or the card
    // would open with no editions under it.
    db::Statement e = c.prepare(QStringLiteral(
        "INSERT INTO CorsiProp (NumDoma, SedeInteressata, Corso, PFA, NumAll, DurataAnnOre, a11_ParamA1, a11_Ore, "
        "a11_ParamC1, Spesa1_10euro) VALUES (7, 1, ?, '0001', 12, 40, 12.5, 40, 1, 10)"));
    for (int i = 0; i < 500; ++i) e.bindText(1, QStringLiteral("C%1").arg(i)).execute();
    c.execute(QStringLiteral("INSERT INTO SchedePFA (NumDoma, PFA, DenPFA, COD_AREA) VALUES (7, '0001', 'P', 1)"));
    for (int i = 0; i < 20; ++i) {
      // Neither this insert nor the next names its columns: the values follow the order in the
      // schema, and a column added there makes SQLite refuse them.
      c.execute(QStringLiteral("INSERT INTO SchedePFA_Comuni VALUES (7, '0001', ?)"), {QStringLiteral("%1").arg(i)});
      c.execute(QStringLiteral("INSERT INTO SchedePFA_SediAccreditate VALUES (7, '0001', 'A', 0, ?)"), {i});
    }
    t.commit();
    // Comes after the new connection is in DE() and its tables are filled and committed.
    RicollegaComandiDE();
    ContestoDiProva().NumDoma = 7;
    Piano().PFA = QStringLiteral("0001");
  }
  // Runs before dir is destroyed, so the database is closed by the time its folder is removed.
  ~Archivio() { DE().CorsiDB.reset(); }
};

Archivio& archivio() {
  // One database serves both benchmarks, which only read from it; the call before each loop keeps
  // its construction out of the measure.
  static Archivio a;
  return a;
}

void BM_ElencoSedi(benchmark::State& state) {
  archivio();
  for (auto _ : state) {
    // The model is made anew on each pass, so its construction and release are part of the time.
    db::TableModel m;
    m.setQuery(DE().ConnessioneAperta(), SqlElencoSedi());
    benchmark::DoNotOptimize(m.rowCount());
  }
}
BENCHMARK(BM_ElencoSedi)->Unit(benchmark::kMillisecond);

void BM_AperturaScheda(benchmark::State& state) {
  archivio();
  for (auto _ : state) {
    // The steps of one card opening, timed together: the card, its municipalities and sectors, the
    // two grids and the totals. A query added to the real opening has to be added here as well, or
    // the goal no longer covers it.
    const AperturaScheda a = ApriSchedaPFA(QStringLiteral("0001"));
    benchmark::DoNotOptimize(CaricaComuniPFA(QStringLiteral("0001")).size());
    benchmark::DoNotOptimize(CaricaSettoriPFA(QStringLiteral("0001")).size());
    db::TableModel sedi, rt;
    // The bound values are the fixture's Domanda and PFA; the second grid is given the Domanda
    // alone.
    sedi.setQuery(DE().ConnessioneAperta(), SqlSediAccreditate(), {7, QStringLiteral("0001")});
    rt.setQuery(DE().ConnessioneAperta(), SqlGrigliaRT(false), {7});
    benchmark::DoNotOptimize(CalcolaTotaliPFA(QStringLiteral("0001")));
    benchmark::DoNotOptimize(a.esito);
  }
}
BENCHMARK(BM_AperturaScheda)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // No window is shown: the benchmark runs without a display, as every other does.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Built after the platform is set, since Qt reads that variable while constructing the
  // application.
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
