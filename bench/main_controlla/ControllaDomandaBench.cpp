// The checks before printing on a large Domanda whose every rule passes: 400
// editions and 50 sites, in a database of 300 Domande and 40,000 commissioning
// company rows. "Controlla" is the check as the program runs it (rows read
// once, editions without a company found by the database); "Letterale" reads
// every company row of every Domanda and filters it per edition, as a
// recordset filter would. The first must stay under 20 ms and ten times
// faster than the second.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "app/foundation/DE.h"
#include "app/foundation/schema/Schema.h"
#include "app/main/ControllaDomanda.h"
#include "platform/db/Db.h"

namespace {

constexpr long kDomanda = 150;

struct Base {
  QTemporaryDir cartella;
  std::shared_ptr<db::Connection> c;
  Base() {
    c = db::Connection::open(cartella.filePath("b.mdb"), kPasswordBaseDati, db::OpenMode::Shared, true);
    c->execute("PRAGMA synchronous=OFF");
    db::Transaction t(*c);
    schema::creaSchema(*c);
    auto domanda = c->prepare(
        "INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, Fase, CodAreaTerr) "
        "VALUES (?, 'A', ?, 1, 1, '0')");
    for (long n = 1; n <= 300; ++n) domanda.bindInt(1, n).bindInt(2, n).execute();
    auto sede = c->prepare(
        "INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, "
        "CodComune, Cap, Tel, Email, Riferimento, Sez22_Acc_A) VALUES ('A', ?, ?, 'SO', 'SEDE', "
        "'001001', '10100', '011', 'sede@ente.example', 'ROSSI', -1)");
    for (long s = 1; s <= 50; ++s) sede.bindInt(1, kDomanda).bindInt(2, s).execute();
    auto edizione =
        c->prepare("INSERT INTO CorsiProp (NumDoma, SedeInteressata, Corso, DenCorso) VALUES (?, ?, ?, 'CORSO')");
    auto azienda = c->prepare(
        "INSERT INTO CorsiPropAziende (NumDoma, SedeInteressata, Corso, GrupOpeAzienda, "
        "OperatoreAzienda, Componente) VALUES (?, ?, ?, 'Z', ?, 1)");
    long righe = 0;
    for (long e = 0; e < 400; ++e) {
      const QString corso = QString::number(e).rightJustified(4, '0');
      edizione.bindInt(1, kDomanda).bindInt(2, e % 50 + 1).bindText(3, corso).execute();
      azienda.bindInt(1, kDomanda).bindInt(2, e % 50 + 1).bindText(3, corso).bindInt(4, 1).execute();
      ++righe;
    }
    // The other Domande's companies: 40,000 rows in all.
    for (long n = 1; righe < 40000; n = n % 300 + 1) {
      if (n == kDomanda) continue;
      azienda.bindInt(1, n).bindInt(2, righe % 50).bindText(3, QString::number(righe % 999)).bindInt(4, righe);
      azienda.execute();
      ++righe;
    }
    t.commit();
  }
};

Base& base() {
  static Base b;
  return b;
}

void Controlla(benchmark::State& state) {
  db::Connection& c = *base().c;
  for (auto _ : state) {
    const QString r = VerificaDomanda(LeggiDatiControllo(c, kDomanda));
    if (!r.isEmpty()) state.SkipWithError("a rule failed");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(Controlla)->Unit(benchmark::kMillisecond);

// Every company row read, then narrowed per edition by comparing each row.
void Letterale(benchmark::State& state) {
  db::Connection& c = *base().c;
  for (auto _ : state) {
    DatiControllo d = LeggiDatiControllo(c, kDomanda);
    const std::vector<db::Row> committenti = c.query(
        "SELECT DISTINCT NumDoma, SedeInteressata, Corso, GrupOpeAzienda, OperatoreAzienda "
        "FROM CorsiPropAziende");
    d.SenzaCommittenti.clear();
    for (const db::Row& e : c.query("SELECT NumDoma, SedeInteressata, Corso, DenCorso FROM CorsiProp "
                                    "WHERE NumDoma = ? ORDER BY SedeInteressata, Corso",
                                    {qlonglong(kDomanda)})) {
      bool trovata = false;
      for (const db::Row& a : committenti) {
        if (a.value(0) == e.value(0) && a.value(1) == e.value(1) &&
            a.value(2).toString().compare(e.value(2).toString(), Qt::CaseInsensitive) == 0) {
          trovata = true;
          break;
        }
      }
      if (!trovata) d.SenzaCommittenti.push_back({e.value(0), e.value(2), e.value(3)});
    }
    const QString r = VerificaDomanda(d);
    if (!r.isEmpty()) state.SkipWithError("a rule failed");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(Letterale)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
