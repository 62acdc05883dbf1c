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
//   bench_print --rondi[=R] [N]     R rounds (5) of N editions (100), each
//                                   round the threaded print and the print in
//                                   one thread, in turn first: wall time, CPU
//                                   time of the process (user + system) and
//                                   its peak resident memory per print.
//                                   Goals: the threaded print's CPU no more
//                                   than the one thread's; 100 editions in
//                                   1.1 s on 2 cores (taskset -c 0-1).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/schema/Schema.h"
#include "app/print/StatoStampa.h"
#include "app/print/ViewStam_Stampa.h"
#include "bench/support/Domanda100.h"
#include "platform/ui/Ui.h"
#include "tests/support/ContestoProva.h"
#include "tests/support/SenzaUtente.h"

namespace {

// Answers every box with OK and records nothing: the run's end message.
class UiMuta : public SenzaUtente {
 public:
  int messageBox(const ui::MessageBoxCall&) override { return ui::vbOK; }
  [[noreturn]] void endProgram(int code) override { throw ui::ProgramEnded(code); }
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

double secondiCpu() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The threaded print against the print drawn in the calling thread alone,
// which the join takes when QB63ZAL_DISEGNATORI is 0.
int rondi(int quante, int edizioni) {
  QTemporaryDir dir;
  preparaCartella(dir.path(), edizioni);
  UiMuta muta;
  ui::installService(&muta);
  std::printf("%d editions, %d cores\n%-6s %-8s %8s %8s %8s %6s\n", edizioni, QThread::idealThreadCount(), "round",
              "print", "wall_s", "cpu_s", "peak_MB", "pages");
  std::vector<double> muro[2], cpu[2];
  for (int r = 1; r <= quante; ++r) {
    for (int k = 0; k < 2; ++k) {
      const int modo = (r + k) % 2;  // 1 threaded, 0 one thread
      if (modo == 1)
        qunsetenv("QB63ZAL_DISEGNATORI");
      else
        qputenv("QB63ZAL_DISEGNATORI", "0");
      azzeraPicco();
      const double c0 = secondiCpu();
      QElapsedTimer t;
      t.start();
      const short pagine = stampa();
      const double w = double(t.nsecsElapsed()) / 1e9, c = secondiCpu() - c0;
      muro[modo].push_back(w);
      cpu[modo].push_back(c);
      std::printf("%-6d %-8s %8.3f %8.3f %8.1f %6d\n", r, modo ? "threads" : "one", w, c, piccoMB(), pagine);
      std::fflush(stdout);
    }
  }
  qunsetenv("QB63ZAL_DISEGNATORI");
  for (int modo : {1, 0}) {
    std::sort(muro[modo].begin(), muro[modo].end());
    std::sort(cpu[modo].begin(), cpu[modo].end());
    std::printf("%-8s wall min %.3f median %.3f   cpu min %.3f median %.3f\n", modo ? "threads" : "one",
                muro[modo].front(), muro[modo][muro[modo].size() / 2], cpu[modo].front(),
                cpu[modo][cpu[modo].size() / 2]);
  }
  DE().CorsiDB.reset();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  for (int i = 1; i < argc; ++i)
    if (QString(argv[i]).startsWith("--pagine-html=")) return salvaPagine(QString(argv[i]).mid(14));
  if (argc > 1 && QString(argv[1]).startsWith("--pdf="))
    return salvaPdf(QString(argv[1]).mid(6), argc > 2 ? std::max(1, atoi(argv[2])) : 100);
  if (argc > 1 && QString(argv[1]).startsWith("--rondi")) {
    const QString a = QString(argv[1]);
    return rondi(a.startsWith("--rondi=") ? std::max(1, a.mid(8).toInt()) : 5,
                 argc > 2 ? std::max(1, atoi(argv[2])) : 100);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
