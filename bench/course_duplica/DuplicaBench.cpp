// Duplicating an edition with 14 companies, 5 partners and 40 cost
// sub-items, against its goals:
//   the whole duplication, one transaction                 <  80 ms
//   at least 10x faster than the same rows committed one by one
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "app/course/Duplicazione_Dati.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/schema/Schema.h"
#include "tests/support/ContestoProva.h"

namespace {
using Valori = std::vector<std::pair<QString, QVariant>>;

// The connection is declared after the temporary folder, so it is released first and the folder is
// deleted only afterwards. The column values of the source edition are kept here too, ready to
// hand to every duplication.
struct Base {
  QTemporaryDir cartella;
  std::shared_ptr<db::Connection> c;
  Valori valori;
};

// Built on the first call and then shared by both benchmarks, so the encrypted database and its
// schema are created once, outside any timed loop.
Base& base() {
  static std::unique_ptr<Base> b;
  if (b) return *b;
  b = std::make_unique<Base>();
  b->c = db::Connection::open(b->cartella.filePath("QB63ZAL.mdb"), kPasswordBaseDati, db::OpenMode::Shared, true);
  db::Connection& c = *b->c;
  db::Transaction t(c);
  schema::creaSchema(c);
  c.execute(
      "INSERT INTO CorsiProp (NumDoma, SedeInteressata, Corso, GrupOpe, Operatore, IdMacroCorso, DenCorso) "
      "VALUES (500, 12, '0001', 'B', 123, 900, 'EDIZIONE')");
  for (int i = 1; i <= 14; ++i)
    c.execute(
        "INSERT INTO CorsiPropAziende (NumDoma, SedeInteressata, Corso, GrupOpeAzienda, OperatoreAzienda, "
        "Componente, GrupOpe, Operatore, NumAll) VALUES (500, 12, '0001', 'C', ?, 1, 'B', 123, 1)",
        {qlonglong(100 + i)});
  for (int i = 1; i <= 5; ++i)
    c.execute(
        "INSERT INTO CorsiPartner (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, CodFiscale) VALUES "
        "(500, 'B', 123, 12, '0001', ?)",
        {QStringLiteral("CF%1").arg(i)});
  for (int i = 1; i <= 40; ++i)
    c.execute(
        "INSERT INTO CorsiSottoVociSpesa (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, VoceSpesa, "
        "SottoVoceSpesa) VALUES (500, 'B', 123, 12, '0001', 'V', ?)",
        {QString::number(i)});
  t.commit();
  // Read back rather than written out by hand: the table holds just one row here, and SELECT *
  // also brings the columns the INSERT left at their defaults, so the copy starts from the
  // complete edition.
  const auto r = c.queryOne("SELECT * FROM CorsiProp");
  for (int i = 0; i < r->columnCount(); ++i) b->valori.emplace_back(r->columnName(i), r->value(i));
  // These match the key of the rows above (500, 'B', 123); change them together.
  ContestoDiProva().NumDoma = 500;
  ContestoDiProva().GrupOpe = QStringLiteral("B");
  ContestoDiProva().Operatore = 123;
  return *b;
}

// Back to the one edition and its children: every repetition of a benchmark
// starts from the same rows, whatever the previous one added.
Base& baseIntatta() {
  Base& b = base();
  db::Transaction t(*b.c);
  for (const char* tabella : {"CorsiProp", "CorsiPropAziende", "CorsiPartner", "CorsiSottoVociSpesa"})
    b.c->execute(QStringLiteral("DELETE FROM %1 WHERE Corso <> '0001'").arg(QLatin1String(tabella)));
  t.commit();
  return b;
}

// The clean-up runs once before the loop, not between iterations, so the copies pile up during a
// run. The fixed 100 iterations keep that growth the same from one run to the next.
void BM_Duplicazione(benchmark::State& state) {
  Base& b = baseIntatta();
  for (auto _ : state) benchmark::DoNotOptimize(DuplicaEdizione(*b.c, b.valori, ChiaveEdizione{500, 12, "0001"}));
}
BENCHMARK(BM_Duplicazione)->Unit(benchmark::kMillisecond)->Iterations(100);

// The yardstick: the same 60 rows, each its own committed statement.
void BM_RigheUnaAllaVolta(benchmark::State& state) {
  Base& b = baseIntatta();
  // Gives each iteration its own edition code: R1, R2, up to R20. Starting again from R1 in a
  // repetition is possible because baseIntatta has deleted the earlier ones.
  int n = 0;
  for (auto _ : state) {
    const QString corso = QStringLiteral("R%1").arg(++n);
    // No Transaction is opened in this loop, so each statement commits by itself: 1 + 14 + 5 + 40
    // = 60 commits an iteration.
    b.c->execute(
        "INSERT INTO CorsiProp (NumDoma, SedeInteressata, Corso, GrupOpe, Operatore) VALUES "
        "(500, 12, ?, 'B', 123)",
        {corso});
    // Filtering on '0001' keeps the work constant. Without it the second iteration would also read
    // the first one's copies, 28 companies instead of 14.
    for (const auto& r : b.c->query("SELECT OperatoreAzienda FROM CorsiPropAziende WHERE Corso='0001'"))
      b.c->execute(
          "INSERT INTO CorsiPropAziende (NumDoma, SedeInteressata, Corso, GrupOpeAzienda, OperatoreAzienda, "
          "Componente, GrupOpe, Operatore, NumAll) VALUES (500, 12, ?, 'C', ?, 1, 'B', 123, 1)",
          {corso, r.value(0)});
    for (const auto& r : b.c->query("SELECT CodFiscale FROM CorsiPartner WHERE Corso='0001'"))
      b.c->execute(
          "INSERT INTO CorsiPartner (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, CodFiscale) VALUES "
          "(500, 'B', 123, 12, ?, ?)",
          {corso, r.value(0)});
    for (const auto& r : b.c->query("SELECT SottoVoceSpesa FROM CorsiSottoVociSpesa WHERE Corso='0001'"))
      b.c->execute(
          "INSERT INTO CorsiSottoVociSpesa (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, VoceSpesa, "
          "SottoVoceSpesa) VALUES (500, 'B', 123, 12, ?, 'V', ?)",
          {corso, r.value(0)});
  }
}
// Fewer iterations than the duplication, yet comparable with it, since times are reported per
// iteration.
BENCHMARK(BM_RigheUnaAllaVolta)->Unit(benchmark::kMillisecond)->Iterations(20);
}  // namespace

BENCHMARK_MAIN();
