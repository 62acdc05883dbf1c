// Backup of a 50 MB database into a zip archive, and its restore over the
// database. Counter "MB/s": database megabytes a second.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/exchange/frmBackup_Dati.h"
#include "app/foundation/DE.h"
#include "platform/db/Db.h"
#include "tools/mkdb/Schema.h"

namespace {

// A database of the schema grown to about 50 MB of municipalities.
struct BaseDati50MB {
  QTemporaryDir cartella;
  QString database;
  BaseDati50MB() {
    database = cartella.filePath(QStringLiteral("QB63ZAL.mdb"));
    auto c = db::Connection::open(database, QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Shared, true);
    db::Transaction t(*c);
    schema::creaSchema(*c);
    db::Statement s =
        c->prepare(QStringLiteral("INSERT INTO Comuni (CodComune, Denominazione, Prov, Cap) VALUES (?, ?, '001', ?)"));
    const QString riempi = QString(80, QLatin1Char('x'));
    for (int i = 0; QFileInfo(database).size() < 50'000'000 || i % 10000; ++i) {
      s.bindText(1, QString::number(i));
      s.bindText(2, QStringLiteral("COMUNE %1 ").arg(i) + riempi);
      s.bindText(3, QStringLiteral("10100"));
      s.execute();
    }
    t.commit();
  }
  double megabyte() const { return double(QFileInfo(database).size()) / 1e6; }
};

BaseDati50MB& base() {
  static BaseDati50MB b;
  return b;
}

void BM_Backup(benchmark::State& state) {
  const QString archivio = base().cartella.filePath(QStringLiteral("copia.zip"));
  for (auto _ : state)
    if (EseguiBackup(archivio, base().database) != Esito::Eseguito) state.SkipWithError("backup failed");
  state.counters["MB"] = base().megabyte();
  state.counters["MB/s"] = benchmark::Counter(base().megabyte() * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Ripristino(benchmark::State& state) {
  const QString archivio = base().cartella.filePath(QStringLiteral("copia.zip"));
  if (EseguiBackup(archivio, base().database) != Esito::Eseguito) state.SkipWithError("backup failed");
  for (auto _ : state)
    if (EseguiRipristino(archivio, base().database, base().cartella.path(), false) != Esito::Eseguito)
      state.SkipWithError("restore failed");
  state.counters["MB"] = base().megabyte();
  state.counters["MB/s"] = benchmark::Counter(base().megabyte() * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Ripristino)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
