// A print run in a process of its own, as a second copy of the program on the
// station runs it, for the tests of two copies at work at once in one program
// folder (two prints; a print and the start):
//   stampa_da_fermare <program folder> <database> <print type> <page>
// It prints the Domanda 4567 of the printing fixture from the database (which
// the test holds open too) into the program folder and, at the start of page
// <page>, once the pages before it are saved, writes "fermo" to its standard
// output and stops itself (SIGSTOP) until it is continued; 0 never stops.
// Its message boxes go to the standard error (tests/support/UtenteFiglio.h).
// Exit status 0 when the run ended, 3 when the program was ended.
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>

#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/print/StatoStampa.h"
#include "app/print/ViewStam_Stampa.h"
#include "platform/ui/Ui.h"
#include "tests/support/ContestoProva.h"
#include "tests/support/UtenteFiglio.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() != 5) return 2;
  UtenteFiglio utente;
  ui::installService(&utente);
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
    std::fputs("fermo\n", stdout);
    std::fflush(stdout);
    ::raise(SIGSTOP);
  };
  Stampa().TipoModello = a[3];
  run.Form_Load();
  run.Form_Activate();
  DE().CorsiDB.reset();
  return 0;
}
