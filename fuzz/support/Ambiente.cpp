/*
 * Gives each fuzz input the same starting point. A single process-wide object, built on first use,
 * owns the application, the silent message service and three temporary folders: settings, model
 * databases and work. PreparaCartella closes what the previous input left open, rebuilds the
 * program folder inside the work folder from a model database, and on request runs the program's
 * start. The writing helpers put input into that folder, and the fingerprints are compared before
 * and after an operation to show what it changed. A failed preparation or check ends in Violato,
 * which aborts.
 */
#include "fuzz/support/Ambiente.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Righe.h"
#include "app/foundation/clsFileINI.h"
#include "app/foundation/schema/Schema.h"
#include "platform/db/Db.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Lines.h"
#include "platform/ui/Ui.h"
#include "tests/support/CartellaTemporanea.h"
#include "tests/support/SenzaUtente.h"

namespace fuzz {
namespace {

// Answers every box with its last button (No, Cancel, Ignore), so that no
// "retry" loops on an input; ends the program by throwing, as the tests do.
class ServizioMuto : public SenzaUtente {
 public:
  int messageBox(const ui::MessageBoxCall& call) override {
    if (parla) std::fprintf(stderr, "box: %s | %s\n", qPrintable(call.title), qPrintable(call.text));
    switch (call.buttons()) {
      case ui::vbOKCancel:
      case ui::vbYesNoCancel:
      case ui::vbRetryCancel:
        return ui::vbCancel;
      case ui::vbAbortRetryIgnore:
        return ui::vbIgnore;
      case ui::vbYesNo:
        return ui::vbNo;
      default:
        return ui::vbOK;
    }
  }
  // Leaves by exception, so a caller up the stack has to catch ui::ProgramEnded for the process to
  // go on to another input.
  [[noreturn]] void endProgram(int code) override {
    if (parla) std::fprintf(stderr, "end of the program (%d)\n", code);
    throw ui::ProgramEnded(code);
  }
  // FUZZ_VERBOSE=1 shows each box and end in the error output.
  const bool parla = qEnvironmentVariableIsSet("FUZZ_VERBOSE");
  // The clock stands still, so that a result depending on the date is the same on every replay.
  QDateTime now() override { return QDateTime(QDate(2024, 3, 15), QTime(10, 30)); }
  void sleep(int) override {}
  void printerSetup() override {}
};

// The members are initialised in the order they are declared, before the constructor's body runs,
// so the body can already use the path of `impostazioni`. The application is made inside the body
// because the environment has to be set first.
struct Processo {
  Processo() {
    // Per-user settings of this process only.
    qputenv("XDG_CONFIG_HOME", impostazioni->path().toUtf8());
    // Qt reads the platform name while the application is constructed; a value already set by the
    // caller is kept.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QApplication>(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Both formats are redirected, so a QSettings object of either kind in the user scope stays
    // inside the temporary folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, impostazioni->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, impostazioni->path());
    ui::installService(&servizio);
  }
  // QApplication keeps references to argc and argv, so they are members declared before `app` and
  // outlive it.
  int argc = 1;
  char nome[8] = "fuzz";
  char* argv[2] = {nome, nullptr};
  // Made first, in the temporary folder only; a process that cannot make
  // them stops at once and says why.
  const std::unique_ptr<QTemporaryDir> impostazioni = CartellaDelProcesso(QStringLiteral("qb63zal-fuzz"));
  std::unique_ptr<QApplication> app;
  ServizioMuto servizio;
  const std::unique_ptr<QTemporaryDir> modelli = CartellaDelProcesso(QStringLiteral("qb63zal-fuzz"));
  const std::unique_ptr<QTemporaryDir> lavoro = CartellaDelProcesso(QStringLiteral("qb63zal-fuzz"));
};

// The local static is built on the first call and shared by the later ones, so any helper may be
// called first.
Processo& processo() {
  static Processo p;
  return p;
}

// Returns the path of one of two model databases, building it the first time it is asked for. The
// file's existence is the only record that it was built, so later inputs pay just for a copy.
QString modello(bool conDati) {
  const QString percorso =
      processo().modelli->filePath(conDati ? QStringLiteral("dati.mdb") : QStringLiteral("schema.mdb"));
  if (QFile::exists(percorso)) return percorso;
  if (conDati) {
    schema::creaBaseDati(percorso, QString::fromLatin1(kPasswordBaseDati));
  } else {
    // The transaction and then the connection go out of scope at the end of this block, before the
    // path is handed out for copying.
    auto c = db::Connection::open(percorso, QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Exclusive, true);
    db::Transaction t(*c);
    schema::creaSchema(*c);
    t.commit();
  }
  return percorso;
}

// The folder is one level below the work folder, which leaves FuoriDallaCartella a place to look
// for files written beside it. The closing slash lets callers append a file name directly.
QString cartella() { return processo().lavoro->path() + QStringLiteral("/programma/"); }

}  // namespace

void AvviaProcesso() { processo(); }

QString BaseDati() { return cartella() + QStringLiteral("QB63ZAL.mdb"); }

QString PreparaCartella(Base base, bool apri) {
  AvviaProcesso();
  QElapsedTimer t;
  t.start();
  // This has to come before the removal: it releases the database and moves the current folder out
  // of the one about to be deleted.
  Chiudi();
  const QString dir = cartella();
  QDir(dir).removeRecursively();
  QDir().mkpath(dir);
  // Base::Nessuna skips the whole test, so no model is built for it. QFile::copy does not
  // overwrite, so a database that survived the removal above also ends here.
  if (base != Base::Nessuna && !QFile::copy(modello(base == Base::Consegnata), BaseDati()))
    Violato("the model database is copied", BaseDati());
  QString ini = QStringLiteral(
                    "[BaseDati]\nDatabase=%1\nNFileDB=QB63ZAL.mdb\nNumDoma=0\n[Installazione]\nTipo=Multiutenza\n"
                    "PROVIDER=Microsoft.Jet.OLEDB.4.0\nVersione=SERVER\n[CONNESSIONE]\nPWD=\nNREG=http://"
                    "127.0.0.1:18080/NREG\n[Help]\nFILEHELP=Aiuto/QB63ZAL.htm\n")
                    .arg(BaseDati());
  // Runs after the path has been inserted, turning every line feed of the finished text into CR
  // LF.
  ini.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  Scrivi(QStringLiteral("QB63ZAL.INI"), ini.toLatin1());
  // Scrivi opens a file but creates no folder, so the subfolder must exist first.
  QDir().mkpath(dir + QStringLiteral("Aiuto"));
  Scrivi(QStringLiteral("Aiuto/QB63ZAL.htm"), "<html><body>Aiuto</body></html>");
  // AppPath goes without the closing slash and CartellaProgramma with it: "/tmp/x/programma"
  // against "/tmp/x/programma/".
  Installazione().AppPath = dir.chopped(1);
  Installazione().CartellaProgramma = dir;
  Installazione().TipoInstallazione = QStringLiteral("Multiutenza");
  Installazione().Versione = QStringLiteral("SERVER");
  QDir::setCurrent(dir);
  if (processo().servizio.parla) std::fprintf(stderr, "folder ready in %lld ms\n", (long long)t.elapsed());
  if (apri) {
    RilasciaFileINI();
    // The settings object is pointed at the file just written before Inizializza runs. The check
    // after it applies to every `base`, Nessuna included.
    FileINI().setNomeFile(dir + QStringLiteral("QB63ZAL.INI"));
    Inizializza();
    if (!BaseDatiAperta()) Violato("the program's start opens the database", BaseDati());
    if (processo().servizio.parla) std::fprintf(stderr, "started in %lld ms\n", (long long)t.elapsed());
  }
  return dir;
}

// Ends in the work folder, which PreparaCartella never deletes, so the process keeps a valid
// current folder while the program folder is rebuilt.
void Chiudi() {
  ChiudiBaseDati();
  RilasciaFileINI();
  AzzeraStatoProgramma();
  QDir::setCurrent(processo().lavoro->path());
}

// Reads the file through the hash as a stream. An empty file still yields 64 hex digits, so it
// differs from a missing one, which yields none.
QByteArray Impronta(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash h(QCryptographicHash::Sha256);
  h.addData(&f);
  return h.result().toHex();
}

// Folders are listed too, with an empty fingerprint since they cannot be opened as files; a new
// empty folder therefore changes the result.
QByteArray ImprontaCartella(const QString& dir) {
  QStringList voci;
  QDirIterator it(dir, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  const QDir base(dir);
  while (it.hasNext()) {
    const QString p = it.next();
    // The lock file beside a database holds no data: it stays after the
    // first opening, as every opening of the database leaves it.
    if (p.endsWith(QLatin1String(".mdb.lck"))) continue;
    voci << base.relativeFilePath(p) + QLatin1Char(' ') + QString::fromLatin1(Impronta(p));
  }
  // QDirIterator promises no order, so without the sort two equal folders could give different
  // fingerprints.
  voci.sort();
  return voci.join(QLatin1Char('\n')).toUtf8();
}

// The length is passed explicitly, so zero bytes inside the input do not cut it short.
QString Testo(const uint8_t* dati, size_t n) {
  return cp1252::decode(QByteArray(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n)));
}

// Opening for writing truncates an older file of that name. A short write counts as a failure, so
// no target runs on part of its input.
void Scrivi(const QString& nome, const QByteArray& dati) {
  QFile f(cartella() + nome);
  if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size()) Violato("the input is written", nome);
}

void ScriviRisposta(const QString& nome, const QString& risposta) {
  textfile::LineWriter out(cartella() + nome);
  if (!out.isOpen() || !out.writeLine(risposta) || !out.close()) Violato("the answer is written", nome);
}

// Joins three digests of 64 digits, 192 in all when every file is there. A file that disappears
// shortens the result, so deletion shows as well as replacement.
QByteArray ImprontaFilePropri() {
  return Impronta(cartella() + QStringLiteral("QB63ZAL.INI")) + Impronta(BaseDati()) +
         Impronta(cartella() + QStringLiteral("Aiuto/QB63ZAL.htm"));
}

QStringList FuoriDallaCartella() {
  QStringList voci =
      QDir(processo().lavoro->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  voci.removeAll(QStringLiteral("programma"));
  return voci;
}

// The answer is written before the first fingerprint is taken, so the comparison covers only what
// DividiFile does. Both checks run before the answer is removed.
void DividiRisposta(const QString& nome, const uint8_t* dati, size_t n) {
  const QString dir = cartella();
  ScriviRisposta(nome, Testo(dati, n));
  const QByteArray propri = ImprontaFilePropri();
  DividiFile(dir, nome);
  FUZZ_ASSERT(ImprontaFilePropri() == propri, QStringLiteral("the split replaced a file of the program"));
  FUZZ_ASSERT(FuoriDallaCartella().isEmpty(), FuoriDallaCartella().join(u' '));
  QFile::remove(dir + nome);
}

// abort runs no destructors, so the temporary folders held by Processo are not removed by them.
void Violato(const char* invariante, const QString& dettaglio) {
  std::fprintf(stderr, "fuzz: invariant broken: %s %s\n", invariante, dettaglio.toLocal8Bit().constData());
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz
