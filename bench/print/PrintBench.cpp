// A whole draft of a large Domanda, from the database to the PDF: 100 editions
// over 5 sites and 30 commissioning companies, 437 pages, no pause.
// Goal: under 3 seconds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

// The printing fixture grown to 5 sites, 30 companies and 100 editions.
void preparaDomanda(db::Connection& c) {
  {
    db::Transaction t(c);
    schema::creaSchema(c);
    schema::caricaDatiIniziali(c);
    t.commit();
  }
  domanda100::Carica(c, QStringLiteral(QB_SOURCE_DIR "/tests/fixtures/print-domanda.sql"));
}

void BM_StampaDomandaIntera(benchmark::State& state) {
  QTemporaryDir dir;
  Installazione().AppPath = dir.path();
  Installazione().CartellaProgramma = dir.path() + QLatin1Char('/');
  for (const QString& nome : QDir(QStringLiteral(QB_SOURCE_DIR "/data/templates")).entryList({"*.html"}))
    QFile::copy(QStringLiteral(QB_SOURCE_DIR "/data/templates/") + nome, dir.filePath(nome));
  DE().CorsiDB = db::Connection::open(dir.filePath("QB63ZAL.mdb"), kPasswordBaseDati, db::OpenMode::Shared, true);
  DE().CorsiDB->execute(QStringLiteral("PRAGMA synchronous=OFF"));
  preparaDomanda(*DE().CorsiDB);
  RicollegaComandiDE();
  ContestoDiProva().NumDoma = 4567;
  ContestoDiProva().GrupOpe = QStringLiteral("A");
  ContestoDiProva().Operatore = 123;
  ContestoDiProva().Prov = QStringLiteral("001");
  UiMuta muta;
  ui::Service* prima = ui::installService(&muta);
  short pagine = 0;
  for (auto _ : state) {
    Stampa().TipoModello = QStringLiteral("BOZZA");
    StampaInCorso run;
    run.Form_Load();
    run.Form_Activate();
    pagine = run.ContaPagine;
  }
  state.counters["pagine"] = pagine;
  ui::installService(prima);
  DE().CorsiDB.reset();
}
BENCHMARK(BM_StampaDomandaIntera)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// --pagine-html=DIR: no benchmark; the pages of one run are left in DIR as
// HTML files, for the comparison with an office suite's converter.
int salvaPagine(const QString& cartella) {
  QDir().mkpath(cartella);
  Installazione().AppPath = cartella;
  Installazione().CartellaProgramma = cartella + QLatin1Char('/');
  for (const QString& nome : QDir(QStringLiteral(QB_SOURCE_DIR "/data/templates")).entryList({"*.html"}))
    QFile::copy(QStringLiteral(QB_SOURCE_DIR "/data/templates/") + nome, cartella + QLatin1Char('/') + nome);
  QFile::remove(cartella + "/QB63ZAL.mdb");
  DE().CorsiDB = db::Connection::open(cartella + "/QB63ZAL.mdb", kPasswordBaseDati, db::OpenMode::Shared, true);
  preparaDomanda(*DE().CorsiDB);
  RicollegaComandiDE();
  ContestoDiProva().NumDoma = 4567;
  ContestoDiProva().GrupOpe = QStringLiteral("A");
  ContestoDiProva().Operatore = 123;
  ContestoDiProva().Prov = QStringLiteral("001");
  // The joining is made to fail (its temporary file's name is taken by a
  // folder), so that the page files stay behind.
  QDir().mkpath(cartella + "/QB63ZAL-A123-VL-Domanda4567.pdf.parziale");
  UiMuta muta;
  ui::installService(&muta);
  Stampa().TipoModello = QStringLiteral("BOZZA");
  StampaInCorso run;
  run.Form_Load();
  try {
    run.Form_Activate();
  } catch (const ui::ProgramEnded&) {
  }
  for (int n = 1; n <= run.ContaPagine; ++n) {
    QFile::remove(cartella + QStringLiteral("/Pagina%1.html").arg(n));
    QFile::copy(cartella + QStringLiteral("/Pagina%1.tmp").arg(n), cartella + QStringLiteral("/Pagina%1.html").arg(n));
  }
  return run.ContaPagine == 437 ? 0 : 1;
}

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  for (int i = 1; i < argc; ++i)
    if (QString(argv[i]).startsWith("--pagine-html=")) return salvaPagine(QString(argv[i]).mid(14));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
