// The emergency draft of a large Domanda to a PDF file: the printing
// fixture's Domanda grown to 100 editions over its two sites, 33
// commissioning companies and three partners and three chosen sub-items an
// edition, 437 sheets in all. Counter "fogli/s": sheets drawn and written.
//
// QB_BENCH_PDF=<path> keeps the last PDF there, to look at.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

#include "app/draftprint/BozzaEmergenza.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/schema/Schema.h"
#include "bench/support/UtenteAssente.h"
#include "platform/print/Canvas.h"
#include "platform/ui/Ui.h"
#include "tests/support/ContestoProva.h"

namespace {

// Needs the schema in place and runs inside the caller's transaction. It leaves the temporary
// table Modello behind, which the caller drops after the commit.
void caricaDomanda(db::Connection& c) {
  QFile f(QStringLiteral(QB_SOURCE_DIR "/tests/fixtures/print-domanda.sql"));
  if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read the printing fixture");
  c.executeScript(QString::fromUtf8(f.readAll()));
  // 33 companies in all; the fixture has three with pages.
  for (int op = 600; op < 630; ++op) {
    c.execute(QStringLiteral("INSERT INTO Operatori (GrupOpe, Operatore, Denominazione, TipoOper, CodFisc, PIva, "
                             "ProgrSedeLeg) VALUES ('C', ?, ?, 'AZ', ?, ?, 1)"),
              {op, QStringLiteral("AZIENDA COMMITTENTE %1 SRL").arg(op), QStringLiteral("0%1000000").arg(op),
               QStringLiteral("0%1000001").arg(op)});
    // Site 1 of each company, the Componente that the editions' company rows below refer to.
    c.execute(QStringLiteral("INSERT INTO Componenti (GrupOpe, Operatore, Componente, Denominazione, CodComune, "
                             "Indirizzo) VALUES ('C', ?, 1, ?, '001001', 'VIA DEL LAVORO 1')"),
              {op, QStringLiteral("AZIENDA %1 - SEDE").arg(op)});
    c.execute(QStringLiteral("INSERT INTO CorsiOperAziende (NumDoma, GrupOpeAzienda, OperatoreAzienda, GrupOpe, "
                             "Operatore, DimAzienda, COD_ATECO, FineEsercizio, FormaGiuridica) "
                             "VALUES (4567, 'C', ?, 'A', 123, 'P', '25.62', '31/12', 'SR')"),
              {op});
  }
  // 95 more editions, copies of the fixture's first, alternating the sites.
  c.execute(QStringLiteral("CREATE TEMP TABLE Modello AS SELECT * FROM CorsiProp WHERE Corso = '0001'"));
  // Codes run from 0006 to 0100, four digits with leading zeros, following the fixture's own
  // editions.
  for (int n = 6; n <= 100; ++n) {
    const QString corso = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    // Odd editions go to site 1, even ones to site 1000: 0007 to the first, 0006 to the second.
    const int sede = n % 2 ? 1 : 1000;
    // The key is changed in Modello before the row is copied, so each insert brings a new edition
    // while the columns not set here keep the values of 0001. Modello was created from CorsiProp,
    // so the columns of the two SELECT * line up.
    c.execute(QStringLiteral("UPDATE Modello SET Corso = ?, SedeInteressata = ?, CompoResp = 1"), {corso, sede});
    c.execute(QStringLiteral("INSERT INTO CorsiProp SELECT * FROM Modello"));
    // The remainder keeps the company within the 30 added above: edition 6 gets 606, edition 30
    // gets 600, edition 100 gets 610.
    c.execute(QStringLiteral("INSERT INTO CorsiPropAziende (NumDoma, SedeInteressata, Corso, GrupOpeAzienda, "
                             "OperatoreAzienda, Componente, GrupOpe, Operatore, CodComune, DestSvantaggiati, NumAll) "
                             "VALUES (4567, ?, ?, 'C', ?, 1, 'A', 123, '001001', 0, 4)"),
              {sede, corso, 600 + n % 30});
    for (int p = 0; p < 3; ++p)
      c.execute(QStringLiteral("INSERT INTO CorsiPartner (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, "
                               "CodFiscale, Denominazione, AttivitaSvolta) VALUES (4567, 'A', 123, ?, ?, ?, ?, ?)"),
                {sede, corso, QStringLiteral("0700000000%1").arg(p), QStringLiteral("PARTNER %1").arg(p),
                 QString(150, QLatin1Char('x'))});
    // Sub-item 3 goes under item 1, while 9 and 10 go under item 2.
    for (const char* v : {"3", "9", "10"})
      c.execute(
          QStringLiteral("INSERT INTO CorsiSottoVociSpesa (NumDoma, GrupOpe, Operatore, SedeInteressata, "
                         "Corso, VoceSpesa, SottoVoceSpesa, Selezionato) VALUES (4567, 'A', 123, ?, ?, ?, ?, -1)"),
          {sede, corso, QString::fromLatin1(v) == QLatin1String("3") ? "1" : "2", QString::fromLatin1(v)});
  }
}

// The Domanda in an encrypted database of a folder of its own, current while
// the object lives.
struct Ambiente {
  // Declared first and so destroyed last: the folder goes only after the destructor has let go of
  // the database inside it.
  QTemporaryDir cartella;
  UtenteAssente utente{"the draft"};
  ui::Service* prima = nullptr;
  Ambiente() {
    prima = ui::installService(&utente);
    // The connection is process-wide state, so only one Ambiente may live at a time.
    DE().CorsiDB =
        db::Connection::open(cartella.filePath("QB63ZAL.mdb"), kPasswordBaseDati, db::OpenMode::Shared, true);
    {
      // The inner block ends the transaction before Modello is dropped. The order inside matters
      // as well: tables first, then the initial data, then the Domanda's rows.
      db::Transaction t(*DE().CorsiDB);
      schema::creaSchema(*DE().CorsiDB);
      schema::caricaDatiIniziali(*DE().CorsiDB);
      caricaDomanda(*DE().CorsiDB);
      t.commit();
    }
    DE().CorsiDB->execute(QStringLiteral("DROP TABLE Modello"));
    RicollegaComandiDE();
    // The NumDoma of the rows loaded above.
    ContestoDiProva().NumDoma = 4567;
  }
  ~Ambiente() {
    // The previous service is put back here, while utente still exists; the members are destroyed
    // only after this body, so no pointer to a dead object stays installed.
    DE().CorsiDB.reset();
    ui::installService(prima);
  }
};

// The same run on a surface that only records: what reading and placing cost
// without the PDF.
void BM_BozzaEmergenzaSoloDati(benchmark::State& state) {
  Ambiente a;
  size_t operazioni = 0;
  for (auto _ : state) {
    // A new canvas for each iteration, so the counter reports the operations of one draft, not a
    // running total.
    print::RecordingCanvas tela;
    BozzaEmergenza bozza(tela);
    bozza.StampaBozzaEmergenza(QStringLiteral("BOZZA"), QString());
    operazioni = tela.ops.size();
  }
  state.counters["operazioni"] = double(operazioni);
}
BENCHMARK(BM_BozzaEmergenzaSoloDati)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Each iteration covers opening the PDF, drawing and closing it. The path stays the same, so the
// file left at the end is the last iteration's.
void BM_BozzaEmergenzaPdf(benchmark::State& state) {
  Ambiente a;
  QTemporaryDir& cartella = a.cartella;
  const QString pdf = cartella.filePath(QStringLiteral("BozzaEmergenza-4567.pdf"));
  int fogli = 0;
  for (auto _ : state) {
    print::PrinterCanvas tela(pdf, true);
    {
      // The block destroys the draft, which was built on the canvas, before the canvas is closed.
      BozzaEmergenza bozza(tela);
      bozza.StampaBozzaEmergenza(QStringLiteral("BOZZA"), QString());
    }
    tela.close();
    fogli = tela.sheets();
  }
  // A draft of another length would make the rate incomparable, so the run is reported as failed.
  // Whoever changes the fixture or the rows added to it must update this number.
  if (fogli != 437) state.SkipWithError("the draft should have 437 sheets");
  state.counters["fogli"] = fogli;
  // The total is divided by the measured time: 10 iterations in 4 seconds would give 4370 / 4 =
  // 1092.5 sheets a second.
  state.counters["fogli/s"] = benchmark::Counter(double(fogli) * state.iterations(), benchmark::Counter::kIsRate);
  const QByteArray copia = qgetenv("QB_BENCH_PDF");
  if (!copia.isEmpty()) {
    // QFile::copy refuses to overwrite, so an earlier copy is removed first. This must happen
    // before the function returns, because the temporary folder disappears with the Ambiente.
    QFile::remove(QString::fromLocal8Bit(copia));
    QFile::copy(pdf, QString::fromLocal8Bit(copia));
  }
}
BENCHMARK(BM_BozzaEmergenzaPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  // Must precede the QApplication, which picks its platform plugin when constructed; offscreen
  // needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
