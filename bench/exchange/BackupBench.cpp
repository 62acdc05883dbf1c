// Backup of a 50 MB database into a zip archive, and its restore over the
// database (counter "MB/s": database megabytes a second), with the two
// checks the restore makes of the database it brings back: every page, and
// the program's schema (counter "primo_ms": the first check of a process,
// which also describes the schema as the program creates it); the load of a
// companies package of 20,000 companies and 60,000 sites (counter "righe/s"):
// again over the same rows, into empty tables, and over rows that all change.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/exchange/ScaricoAziende_Dati.h"
#include "app/exchange/frmBackup_Dati.h"
#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Righe.h"
#include "app/foundation/schema/Schema.h"
#include "platform/db/Db.h"
#include "platform/text/Lines.h"
#include "platform/ui/Ui.h"

namespace {

// A database of the schema grown to about 50 MB of municipalities.
struct BaseDati50MB {
  QTemporaryDir cartella;
  QString database;
  BaseDati50MB() {
    // The program folder, where the backup makes its copy of the database.
    Installazione().AppPath = cartella.path();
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

void BM_ControlloSchema(benchmark::State& state) {
  auto c = db::Connection::open(base().database, QString::fromLatin1(kPasswordBaseDati));
  QElapsedTimer primo;
  primo.start();
  if (!schema::SchemaDelProgramma(*c)) state.SkipWithError("not the program's schema");
  state.counters["primo_ms"] = double(primo.nsecsElapsed()) / 1e6;
  for (auto _ : state)
    if (!schema::SchemaDelProgramma(*c)) state.SkipWithError("not the program's schema");
}
BENCHMARK(BM_ControlloSchema)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ControlloPagine(benchmark::State& state) {
  auto c = db::Connection::open(base().database, QString::fromLatin1(kPasswordBaseDati));
  for (auto _ : state) c->checkIntegrity();
  state.counters["MB"] = base().megabyte();
}
BENCHMARK(BM_ControlloPagine)->Unit(benchmark::kMillisecond)->MinTime(3.0);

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

// A companies package of 20,000 companies and 60,000 sites, the files written
// once; `variante` changes every company's address, so that a load over the
// other package's rows updates each of them.
struct PacchettoAziende {
  QTemporaryDir cartella;
  QString database;
  PacchettoAziende() {
    database = cartella.filePath(QStringLiteral("QB63ZAL.mdb"));
    auto c = db::Connection::open(database, QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Shared, true);
    schema::creaSchema(*c);
    for (const QString& variante : {QString(), QStringLiteral("bis")}) {
      QDir().mkpath(cartella.filePath(QStringLiteral("pacchetto") + variante));
      textfile::LineWriter o(cartella.filePath(QStringLiteral("pacchetto%1/Operatori.txt").arg(variante)));
      textfile::LineWriter s(cartella.filePath(QStringLiteral("pacchetto%1/Componenti.txt").arg(variante)));
      for (int i = 0; i < 20000; ++i) {
        const QString g = QString(QChar(u'A' + i % 20));
        const QString op = QString::number(i);
        o.writeLine(RigaTesto({g, op, QStringLiteral("AZIENDA COMMITTENTE %1 SRL").arg(i), QStringLiteral("AZ"),
                               QStringLiteral("0%1").arg(i, 10, 10, QLatin1Char('0')), QStringLiteral("NULL"),
                               QStringLiteral("1"), QStringLiteral("AZIENDA %1").arg(i),
                               QStringLiteral("VIA ROMA 1") + variante, QStringLiteral("10100"),
                               QStringLiteral("001001"), QStringLiteral("011 555 0000"), QStringLiteral("NULL"),
                               QStringLiteral("info@azienda.example")}));
        for (int k = 1; k <= 3; ++k)
          s.writeLine(
              RigaTesto({g, op, QString::number(k), QStringLiteral("SEDE %1 DI %2").arg(k).arg(i),
                         QStringLiteral("001001"), QStringLiteral("NULL"), QStringLiteral("VIA MILANO 2") + variante}));
      }
    }
  }
  // Opens the database as CorsiDB for one benchmark, closed when it ends.
  struct Aperta {
    explicit Aperta(const QString& database) {
      DE().CorsiDB = db::Connection::open(database, QString::fromLatin1(kPasswordBaseDati));
      RicollegaComandiDE();
    }
    ~Aperta() { DE().CorsiDB.reset(); }
  };
  bool carica(const QString& variante) const {
    const QString d = cartella.filePath(QStringLiteral("pacchetto") + variante);
    return CaricaTabellaDaFile(d + QStringLiteral("/Operatori.txt"), QStringLiteral("Operatori"), 14, 2) &&
           CaricaTabellaDaFile(d + QStringLiteral("/Componenti.txt"), QStringLiteral("Componenti"), 7, 3);
  }
  static void svuota() {
    DE().CorsiDB->execute(QStringLiteral("DELETE FROM Componenti"));
    DE().CorsiDB->execute(QStringLiteral("DELETE FROM Operatori"));
  }
};

PacchettoAziende& pacchetto() {
  static PacchettoAziende p;
  return p;
}

// The same package loaded again and again: every line finds its row.
void BM_CaricaAziende(benchmark::State& state) {
  PacchettoAziende::Aperta aperta(pacchetto().database);
  long righe = 0;
  for (auto _ : state) {
    if (!pacchetto().carica(QString())) state.SkipWithError("load failed");
    righe += 80000;
  }
  state.counters["righe/s"] = benchmark::Counter(double(righe), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CaricaAziende)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The first load: the two tables empty, every line adds its row.
void BM_CaricaAziendeNuove(benchmark::State& state) {
  PacchettoAziende::Aperta aperta(pacchetto().database);
  long righe = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PacchettoAziende::svuota();
    state.ResumeTiming();
    if (!pacchetto().carica(QString())) state.SkipWithError("load failed");
    righe += 80000;
  }
  state.counters["righe/s"] = benchmark::Counter(double(righe), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CaricaAziendeNuove)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A package whose every row differs from the one loaded: every line updates.
void BM_CaricaAziendeCambiate(benchmark::State& state) {
  PacchettoAziende::Aperta aperta(pacchetto().database);
  long righe = 0;
  int giro = 0;
  for (auto _ : state) {
    if (!pacchetto().carica(giro++ % 2 ? QString() : QStringLiteral("bis"))) state.SkipWithError("load failed");
    righe += 80000;
  }
  state.counters["righe/s"] = benchmark::Counter(double(righe), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CaricaAziendeCambiate)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
