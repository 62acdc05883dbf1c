// The final print of a large Domanda, from the database to the PDF, with no
// pause between pages: 100 editions over 5 sites and 30 commissioning
// companies (437 pages), and 400 editions (1,637 pages).
// Goals: 100 editions under 1 s on 8 cores and at least 3 times faster than an
// office suite converting the same pages (bench/print/libreoffice-peer.sh);
// 400 editions under 4 s; the peak resident memory of the process while it
// prints 400 editions (counter picco_MB) under 100 MB.
//
//   bench_print [benchmark flags]
//   bench_print --pagine-html=DIR   the pages of one 100-edition run left in DIR
//   bench_print --pdf=DIR [N]       one run of N editions (100) printed in DIR,
//                                   its PDF left there for comparison
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/schema/Schema.h"
#include "app/print/StatoStampa.h"
#include "app/print/ViewStam_Stampa.h"
#include "bench/support/Domanda100.h"
#include "platform/ui/Ui.h"
#include "tests/support/ContestoProva.h"

namespace {

// Answers every box with OK and records nothing: the run's end message.
class UiMuta : public ui::Service {
 public:
  int messageBox(const ui::MessageBoxCall&) override { return ui::vbOK; }
  [[noreturn]] void endProgram(int code) override { throw ui::ProgramEnded(code); }
  void setWaitCursor(bool) override {}
  void beep() override {}
  bool openUrl(const QString&) override { return true; }
  void showTextFile(const QString&, const QString&) override {}
  std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
  QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
  QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
  QDateTime now() override { return QDateTime::currentDateTime(); }
  void processEvents() override {}
  int execDialog(QDialog&) override { return 0; }
};

// A program folder with the templates and the Domanda of `edizioni` editions,
// open as CorsiDB and current.
void preparaCartella(const QString& cartella, int edizioni) {
  Installazione().AppPath = cartella;
  Installazione().CartellaProgramma = cartella + QLatin1Char('/');
  for (const QString& nome : QDir(QStringLiteral(QB_SOURCE_DIR "/data/templates")).entryList({"*.html"}))
    QFile::copy(QStringLiteral(QB_SOURCE_DIR "/data/templates/") + nome, cartella + QLatin1Char('/') + nome);
  QFile::remove(cartella + "/QB63ZAL.mdb");
  DE().CorsiDB = db::Connection::open(cartella + "/QB63ZAL.mdb", kPasswordBaseDati, db::OpenMode::Shared, true);
  DE().CorsiDB->execute(QStringLiteral("PRAGMA synchronous=OFF"));
  {
    db::Transaction t(*DE().CorsiDB);
    schema::creaSchema(*DE().CorsiDB);
    schema::caricaDatiIniziali(*DE().CorsiDB);
    t.commit();
  }
  domanda100::Carica(*DE().CorsiDB, QStringLiteral(QB_SOURCE_DIR "/tests/fixtures/print-domanda.sql"), edizioni);
  RicollegaComandiDE();
  ContestoDiProva().NumDoma = domanda100::kNumDoma;
  ContestoDiProva().GrupOpe = QStringLiteral("A");
  ContestoDiProva().Operatore = 123;
  ContestoDiProva().Prov = QStringLiteral("001");
}

// One final print, as the print window runs it.
short stampa() {
  Stampa().TipoModello = QStringLiteral("ORIGINALE");
  StampaInCorso run;
  run.CediEventi = [] {};
  run.Form_Load();
  run.Form_Activate();
  return run.ContaPagine;
}

// The peak resident memory of the process since the last reset, in MB.
double piccoMB() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& riga : f.readAll().split('\n'))
    if (riga.startsWith("VmHWM:")) return riga.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}
void azzeraPicco() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

void BM_StampaDomandaIntera(benchmark::State& state) {
  QTemporaryDir dir;
  preparaCartella(dir.path(), int(state.range(0)));
  UiMuta muta;
  ui::Service* prima = ui::installService(&muta);
  short pagine = 0;
  double picco = 0;
  for (auto _ : state) {
    state.PauseTiming();
    azzeraPicco();
    state.ResumeTiming();
    pagine = stampa();
    picco = std::max(picco, piccoMB());
  }
  state.counters["pagine"] = pagine;
  state.counters["picco_MB"] = picco;
  ui::installService(prima);
  DE().CorsiDB.reset();
}
BENCHMARK(BM_StampaDomandaIntera)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_StampaDomandaIntera)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The pages of one run stay in `cartella` as Pagina<n>.html: the PDF cannot
// take its place (a folder has its name), so the join fails and ends the run
// before it removes the page files.
int salvaPagine(const QString& cartella) {
  QDir().mkpath(cartella);
  preparaCartella(cartella, 100);
  QDir().mkpath(cartella + "/QB63ZAL-A123-VL-Domanda4567.pdf/occupato");
  UiMuta muta;
  ui::installService(&muta);
  short pagine = 0;
  Stampa().TipoModello = QStringLiteral("ORIGINALE");
  {
    StampaInCorso run;
    run.CediEventi = [] {};
    run.Form_Load();
    try {
      run.Form_Activate();
    } catch (const ui::ProgramEnded&) {
    }
    pagine = run.ContaPagine;
  }
  for (int n = 1; n <= pagine; ++n) {
    QFile::remove(cartella + QStringLiteral("/Pagina%1.html").arg(n));
    QFile::rename(cartella + QStringLiteral("/Pagina%1.tmp").arg(n),
                  cartella + QStringLiteral("/Pagina%1.html").arg(n));
  }
  DE().CorsiDB.reset();
  return pagine == 437 && QFile::exists(cartella + "/Pagina437.html") ? 0 : 1;
}

int salvaPdf(const QString& cartella, int edizioni) {
  QDir().mkpath(cartella);
  preparaCartella(cartella, edizioni);
  UiMuta muta;
  ui::installService(&muta);
  const short pagine = stampa();
  DE().CorsiDB.reset();
  return pagine > 0 && QFile::exists(cartella + "/QB63ZAL-A123-VL-Domanda4567.pdf") ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  for (int i = 1; i < argc; ++i)
    if (QString(argv[i]).startsWith("--pagine-html=")) return salvaPagine(QString(argv[i]).mid(14));
  if (argc > 1 && QString(argv[1]).startsWith("--pdf="))
    return salvaPdf(QString(argv[1]).mid(6), argc > 2 ? std::max(1, atoi(argv[2])) : 100);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
