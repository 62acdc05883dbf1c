// A bulk load of a decoding table: 100,000 rows of six columns in one
// transaction through one prepared statement, rebound for every row.
// Goal: at least 300,000 rows per second.
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/db/Db.h"

namespace {

constexpr int kRows = 100000;
const char* const kCreate =
    "CREATE TABLE Decodifica (Codice TEXT COLLATE NOCASE NOT NULL, Descrizione TEXT, Gruppo TEXT, "
    "Ordine INTEGER, Valore REAL, Attivo INTEGER NOT NULL DEFAULT 0, "
    "CONSTRAINT w_Codice CHECK (length(Codice) <= 10), CONSTRAINT w_Descrizione CHECK (length(Descrizione) <= 255), "
    "PRIMARY KEY (Codice))";

struct Texts {
  std::vector<QString> codes, texts;
  Texts() {
    codes.reserve(kRows);
    texts.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
      codes.push_back(QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')));
      texts.push_back(QStringLiteral("Descrizione della voce numero %1 per la tabella").arg(i));
    }
  }
};
const Texts& texts() {
  static const Texts t;
  return t;
}

void BM_DecodingTableLoad(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bench.db"));
  // Texts prepared up front: the load reads them from a file in the program,
  // which is not what is measured here.
  const auto& codes = texts().codes;
  const auto& descr = texts().texts;
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(path);
    auto c = db::Connection::open(path, QStringLiteral("QB63ZAL"), db::OpenMode::Exclusive, true);
    c->execute(QString::fromUtf8(kCreate));
    state.ResumeTiming();

    db::Transaction t(*c);
    auto ins = c->prepare(QStringLiteral("INSERT INTO Decodifica VALUES (?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < kRows; ++i) {
      ins.bindText(1, codes[static_cast<size_t>(i)])
          .bindText(2, descr[static_cast<size_t>(i)])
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

// The same load on the engine's C API alone, converting the same texts: the
// yardstick for the layer's own cost on a machine of unknown speed.
void BM_EngineAlone(benchmark::State& state) {
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("raw.db")));
  const auto& codes = texts().codes;
  const auto& descr = texts().texts;
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(QFile::decodeName(path));
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(h, "PRAGMA key = 'QB63ZAL'", nullptr, nullptr, nullptr);
    sqlite3_exec(h, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    sqlite3_exec(h, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    sqlite3_exec(h, kCreate, nullptr, nullptr, nullptr);
    state.ResumeTiming();

    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO Decodifica VALUES (?, ?, ?, ?, ?, ?)", -1, &st, nullptr);
    for (int i = 0; i < kRows; ++i) {
      const QByteArray a = codes[static_cast<size_t>(i)].toUtf8();
      const QByteArray b = descr[static_cast<size_t>(i)].toUtf8();
      sqlite3_bind_text(st, 1, a.constData(), static_cast<int>(a.size()), SQLITE_STATIC);
      sqlite3_bind_text(st, 2, b.constData(), static_cast<int>(b.size()), SQLITE_STATIC);
      sqlite3_bind_text(st, 3, "GRP", 3, SQLITE_STATIC);
      sqlite3_bind_int64(st, 4, i);
      sqlite3_bind_double(st, 5, i * 0.5);
      sqlite3_bind_int64(st, 6, (i & 1) ? -1 : 0);
      if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError("insert failed");
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(h);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_EngineAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
