// The child of the crash tests: runs one load on a prepared program folder
//   reference_crash_figlio <folder> piani|operatori [dopo]
// and exits 0 when it succeeded, 1 when it failed. Every connection it opens
// knows the SQL function uccidi(), which kills the process at once (SIGKILL):
// a trigger the test put in the database chooses where the load dies. With
// "dopo" the process dies right after the load returned. With
// FIGLIO_FERMA_SE set to a path, the process stops itself (SIGSTOP) as it
// opens a connection while that path exists: it stays there, the path
// still in place, until the test kills it, however late a loaded machine
// lets the test look.
#include <signal.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QFileInfo>

#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/clsFileINI.h"
#include "app/reference/AggiornaBaseDati.h"
#include "app/reference/ScaricoDetermine.h"
#include "platform/ui/Ui.h"
#include "tests/support/UtenteFiglio.h"

namespace {

void uccidi(sqlite3_context*, int, sqlite3_value**) { ::kill(::getpid(), SIGKILL); }

int registra(sqlite3* db, char**, const sqlite3_api_routines*) {
  static const QString fermaSe = qEnvironmentVariable("FIGLIO_FERMA_SE");
  if (!fermaSe.isEmpty() && QFileInfo::exists(fermaSe)) ::raise(SIGSTOP);
  return sqlite3_create_function(db, "uccidi", 0, SQLITE_UTF8, nullptr, uccidi, nullptr, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 3) return 2;
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(registra));
  UtenteFiglio utente;
  ui::installService(&utente);
  const QString cartella = QString::fromLocal8Bit(argv[1]);
  Installazione().AppPath = cartella;
  Installazione().TipoInstallazione = QStringLiteral("Multiutenza");
  FileINI().setNomeFile(cartella + QStringLiteral("/QB63ZAL.INI"));
  Inizializza();
  bool riuscito = false;
  if (qstrcmp(argv[2], "piani") == 0) {
    riuscito = ScaricoDetermine();
  } else {
    FileLogAggiornamento = Installazione().CartellaProgramma + QStringLiteral("AggiornaDB.LOG");
    riuscito = AggiornaDatiOperatori();
  }
  if (argc > 3 && qstrcmp(argv[3], "dopo") == 0) ::kill(::getpid(), SIGKILL);
  ChiudiBaseDati();
  return riuscito ? 0 : 1;
}
