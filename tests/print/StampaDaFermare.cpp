// A print run in a process of its own, as a second copy of the program on the
// station runs it, for the test of two runs at once in one program folder:
//   stampa_da_fermare <program folder> <database> <print type> <page>
// It prints the Domanda 4567 of the printing fixture from the database (which
// the test holds open too) into the program folder and, at the start of page
// <page>, once the pages before it are saved, writes "fermo" to its standard
// output and stops itself (SIGSTOP) until it is continued; 0 never stops.
// Every message box is written to the standard output and answered OK.
// Exit status 0 when the run ended, 3 when the program was ended.
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <cstdio>

#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/print/StatoStampa.h"
#include "app/print/ViewStam_Stampa.h"
#include "platform/ui/Ui.h"
#include "tests/support/ContestoProva.h"

namespace {

void scrivi(const QString& riga) {
  std::fprintf(stdout, "%s\n", riga.toUtf8().constData());
  std::fflush(stdout);
}

class UiSenzaUtente : public ui::Service {
 public:
  int messageBox(const ui::MessageBoxCall& call) override {
    scrivi(QStringLiteral("box %1: %2").arg(call.title, call.text));
    return ui::vbOK;
  }
  [[noreturn]] void endProgram(int code) override {
    scrivi(QStringLiteral("fine %1").arg(code));
    std::_Exit(3);
  }
  void setWaitCursor(bool) override {}
  void beep() override {}
  bool openUrl(const QString&) override { return false; }
  void showTextFile(const QString&, const QString&) override {}
  std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return std::nullopt; }
  QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
  QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
  QDateTime now() override { return QDateTime::currentDateTime(); }
  void processEvents() override {}
  int execDialog(QDialog&) override { return QDialog::Rejected; }
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() != 5) return 2;
  UiSenzaUtente ui;
  ui::installService(&ui);
  Installazione().AppPath = a[1];
  Installazione().CartellaProgramma = a[1] + QLatin1Char('/');
  DE().CorsiDB = db::Connection::open(a[2], QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Shared);
  RicollegaComandiDE();
  ContestoDomanda d;
  d.NumDoma = 4567;
  d.GrupOpe = QStringLiteral("A");
  d.Operatore = 123;
  d.Prov = QStringLiteral("001");
  ContestoDiProva() = d;

  const int fermaA = a[4].toInt();
  StampaInCorso run;
  run.CediEventi = [&] {
    if (run.ContaPagine != fermaA) return;
    scrivi(QStringLiteral("fermo"));
    ::raise(SIGSTOP);
  };
  Stampa().TipoModello = a[3];
  run.Form_Load();
  run.Form_Activate();
  DE().CorsiDB.reset();
  return 0;
}
