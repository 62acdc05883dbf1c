// A bulk load of a decoding table: 100,000 rows of six columns in one
// transaction through one prepared statement, rebound for every row.
// Goal: at least 300,000 rows per second.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Db.h"

namespace {

constexpr int kRows = 100000;

void BM_DecodingTableLoad(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bench.db"));
  // Texts prepared up front: the load reads them from a file in the program,
  // which is not what is measured here.
  std::vector<QString> codes, texts;
  codes.reserve(kRows);
  texts.reserve(kRows);
  for (int i = 0; i < kRows; ++i) {
    codes.push_back(QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')));
    texts.push_back(QStringLiteral("Descrizione della voce numero %1 per la tabella").arg(i));
  }
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(path);
    auto c = db::Connection::open(path, QStringLiteral("QB63ZAL"), db::OpenMode::Exclusive, true);
    c->execute(QStringLiteral(
        "CREATE TABLE Decodifica (Codice TEXT COLLATE NOCASE NOT NULL, Descrizione TEXT, Gruppo TEXT, "
        "Ordine INTEGER, Valore REAL, Attivo INTEGER NOT NULL DEFAULT 0, "
        "CONSTRAINT w_Codice CHECK (length(Codice) <= 10), CONSTRAINT w_Descrizione CHECK (length(Descrizione) <= 255), "
        "PRIMARY KEY (Codice))"));
    state.ResumeTiming();

    db::Transaction t(*c);
    auto ins = c->prepare(QStringLiteral("INSERT INTO Decodifica VALUES (?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < kRows; ++i) {
      ins.bindText(1, codes[static_cast<size_t>(i)])
          .bindText(2, texts[static_cast<size_t>(i)])
          .bindText(3, "GRP", 3)
          .bindInt(4, i)
          .bindDouble(5, i * 0.5)
          .bindInt(6, (i & 1) ? -1 : 0);
      ins.execute();
    }
    t.commit();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_DecodingTableLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
