// The company picker over 30,000 registry companies. Goals: the list loaded
// (read and handed to the grid's model) under 150 ms, a group switch under
// 20 ms, one search step over the whole list under 10 ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "app/foundation/DE.h"
#include "app/foundation/schema/Schema.h"
#include "app/parties/frmElencoAziende_Dati.h"

namespace {

constexpr int kAziende = 30000;

// The list takes no connection as an argument, so the fixture opens its database as the shared
// DE().CorsiDB.
struct Archivio {
  QTemporaryDir dir;
  Archivio() {
    DE().CorsiDB = db::Connection::open(dir.filePath(QStringLiteral("QB63ZAL.mdb")), kPasswordBaseDati,
                                        db::OpenMode::Shared, true);
    db::Connection& c = *DE().CorsiDB;
    // SQLite then does not wait for the disk at each commit; the database is thrown away at the
    // end, so durability does not matter.
    c.execute(QStringLiteral("PRAGMA synchronous=OFF"));
    // One transaction holds the schema and all the rows; otherwise each of the 30,000 inserts
    // would be a commit of its own.
    db::Transaction t(c);
    schema::creaSchema(c);
    db::Statement s = c.prepare(QStringLiteral(
        "INSERT INTO Operatori (GrupOpe, Operatore, Denominazione, TipoOper, CodFisc, PIva, ProgrSedeLeg, "
        "DenominazioneSL, IndirizzoSL, CapSL, CodComuneSL) VALUES (?,?,?,?,?,?,?,?,?,?,?)"));
    const char* gruppi[] = {"A", "B", "C", "D", "F"};
    // The groups take turns, so each holds 30,000 / 5 = 6,000 companies; i = 7 falls in group C.
    // The number i itself is never repeated.
    for (int i = 0; i < kAziende; ++i) {
      const QString nome = QStringLiteral("AZIENDA NUMERO %1 DI PROVA S.R.L.").arg(i);
      s.bindText(1, QString::fromLatin1(gruppi[i % 5]))
          .bindInt(2, i)
          .bindText(3, nome)
          .bindText(4, QStringLiteral("IM"))
          .bindText(5, QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')))
          .bindText(6, QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')))
          .bindInt(7, 1)
          .bindText(8, nome)
          .bindText(9, QStringLiteral("VIA DELLE PROVE %1").arg(i))
          .bindText(10, QStringLiteral("10100"))
          .bindText(11, QStringLiteral("001001"));
      s.execute();
    }
    t.commit();
    RicollegaComandiDE();
  }
  // The connection is closed here, before the member dir is destroyed and removes the folder with
  // the database in it.
  ~Archivio() { DE().CorsiDB.reset(); }
};

Archivio& archivio() {
  // Built at the first call and then shared by the benchmarks, each of which calls it ahead of its
  // loop so that filling the database is not timed.
  static Archivio a;
  return a;
}

void CaricaElenco(benchmark::State& state) {
  archivio();
  for (auto _ : state) {
    // A new list on each pass, so that every load starts from nothing.
    ElencoOperatori e;
    e.Carica();
    benchmark::DoNotOptimize(e.Modello().rowCount());
  }
}
BENCHMARK(CaricaElenco)->Unit(benchmark::kMillisecond);

void CambiaGruppo(benchmark::State& state) {
  archivio();
  ElencoOperatori e;
  e.Carica();
  // Two filters in turn, so that each pass really changes the one in force.
  const QString gruppi[] = {QStringLiteral("B"), QString()};
  int i = 0;
  for (auto _ : state) {
    e.FiltraGruppo(gruppi[i++ % 2]);
    benchmark::DoNotOptimize(e.Corrente());
  }
}
BENCHMARK(CambiaGruppo)->Unit(benchmark::kMillisecond);

void PassoDiRicerca(benchmark::State& state) {
  archivio();
  ElencoOperatori e;
  e.Carica();
  for (auto _ : state) {
    // Back to the first row, so that every pass searches from the same place whatever the last one
    // left current.
    e.SetCorrente(0);
    // No name holds it: the step walks the whole list.
    benchmark::DoNotOptimize(e.Cerca(ElencoOperatori::Criterio::NomeContiene, QStringLiteral("INTROVABILE")));
  }
}
BENCHMARK(PassoDiRicerca)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Only the list's data side is exercised, with no widget, so a QCoreApplication is enough.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
