/*
 * Creates a transmission file from the command line, with a console service standing in for the
 * windows. CreaFileDaRigaComando installs that service, checks the number, finds the database
 * through the settings file and opens it. It then fills the shared program, Domanda and
 * transmission state, and only after that calls CreaFile. The file's path goes to standard output
 * and the messages to standard error, so a script can read the path alone.
 */
#include "app/transmission/CreaFileRigaComando.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/ImpostazioniUtente.h"
#include "app/foundation/Righe.h"
#include "app/foundation/clsFileINI.h"
#include "app/transmission/mdCreaFileTrasm.h"
#include "platform/db/Db.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/Ui.h"

namespace {

// Every message goes to standard error and takes its default answer.
class ServizioConsole : public ui::Service {
 public:
  int messageBox(const ui::MessageBoxCall& call) override {
    QTextStream(stderr) << call.title << ": "
                        << QString(call.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << Qt::endl;
    switch (call.buttons()) {
      case ui::vbYesNo:
      case ui::vbYesNoCancel:
        return call.defaultButton() == 2 ? ui::vbNo : ui::vbYes;
      case ui::vbRetryCancel:
        // Cancel, because with nobody to answer a Retry could be repeated without end.
        return ui::vbCancel;
      case ui::vbOKCancel:
        return call.defaultButton() == 2 ? ui::vbCancel : ui::vbOK;
      default:
        return ui::vbOK;
    }
  }
  // std::exit does not unwind the stack, so the local objects of CreaFileDaRigaComando are not
  // destroyed on this way out.
  [[noreturn]] void endProgram(int code) override { std::exit(code); }
  void setWaitCursor(bool) override {}
  void beep() override {}
  bool openUrl(const QString&) override { return false; }
  void showTextFile(const QString&, const QString&) override {}
  std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return std::nullopt; }
  QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
  QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
  QDateTime now() override { return QDateTime::currentDateTime(); }
  void processEvents() override {}
  int execDialog(QDialog&) override { return 0; }
};

}  // namespace

int CreaFileDaRigaComando(const QString& numDoma) {
  ServizioConsole console;
  ui::Service* prima = ui::installService(&console);
  // Puts the former service back on every return. It is declared after console and so destroyed
  // before it, which means that no pointer to the dead local service stays installed.
  struct Ripristina {
    ui::Service* s;
    ~Ripristina() { ui::installService(s); }
  } ripristina{prima};
  QTextStream errore(stderr);

  bool ok = false;
  const long numero = numDoma.toLong(&ok);
  // "12a" and an empty text fail the conversion, "0" and "-5" the range; all give status 2, apart
  // from the 1 used for later failures.
  if (!ok || numero <= 0) {
    errore << "--crea-file: numero di domanda non valido: " << numDoma << Qt::endl;
    return 2;
  }

  StatoProgramma& p = Programma();
  // The closing "/" is required, since file names are appended to this folder directly.
  p.CartellaProgramma = p.AppPath + QLatin1Char('/');
  const QString ini = TrovaFileSenzaMaiuscole(p.CartellaProgramma + QString::fromLatin1(kNomeFileINI));
  // A missing settings file gives an empty path and so ends in the same message as a missing
  // database.
  const QString database =
      ini.isEmpty() ? QString() : IniFile(ini).read(QStringLiteral("BaseDati"), QStringLiteral("Database"));
  if (database.trimmed().isEmpty() || !QFileInfo(database).isFile()) {
    errore << "--crea-file: base dati non trovata (" << kNomeFileINI << ", [BaseDati] Database)" << Qt::endl;
    return 1;
  }
  try {
    DE().CorsiDB = db::Connection::open(database, QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Shared);
    RicollegaComandiDE();
  } catch (const VbError& e) {
    errore << "--crea-file: Errore " << e.number << " " << e.description << Qt::endl;
    return 1;
  }
  p.Database = database;
  Contesto().NumDoma = numero;
  Trasmissione().EmailUtente = LeggiImpostazioneUtente(QStringLiteral("E-Mail"), QString());
  const bool creato = CreaFile(numero);
  // Closes the database before the result is looked at, so success and failure both release it.
  DE().CorsiDB.reset();
  if (!creato) return 1;
  QTextStream(stdout) << p.CartellaProgramma + Trasmissione().NomeFileTrasmissione << Qt::endl;
  return 0;
}
