#include "app/main/Main.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <memory>

#include "app/foundation/Contesto.h"
#include "app/foundation/Immagini.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/SplashScreen.h"
#include "app/foundation/clsFileINI.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"

QString Main::TitoloBase() { return QStringLiteral("PIANI FORMATIVI DI IMPRESA 2018 - edizioni  - (QB63ZAL) - Ver."); }

Main::Main(QWidget* parent) : FinestraPrincipale(parent) {
  setObjectName(QStringLiteral("Main"));
  setWindowTitle(TitoloBase());
  resize(1000, 700);
}

void Main::Form_Load() {
  // The program folder is the current folder for everything that follows.
  QDir::setCurrent(Programma().AppPath);
  // The version as major.minor.revision after the designed "Ver.".
  setWindowTitle(windowTitle() + QLatin1Char(' ') + TestoVersione().mid(5));
  clsFileINI& ini = FileINI();
  ini.setSezione(QStringLiteral("Installazione"));
  StatoProgramma& p = Programma();
  p.Versione = ini.Leggi(QStringLiteral("Versione"), QString());
  if (p.Versione == QLatin1String("SERVER")) {
    setWindowTitle(windowTitle() + QStringLiteral(" ***SERVER***"));
  } else if (p.Versione == QLatin1String("CLIENT")) {
    setWindowTitle(windowTitle() + QStringLiteral(" ___CLIENT___"));
  } else {
    ui::MsgBox(QStringLiteral("Le impostazioni del file ") + QString::fromLatin1(kNomeFileINI) +
                   QStringLiteral(" riguardo la versione") + QStringLiteral("\r\n") +
                   QStringLiteral("Non sono valide. Contattare l'assistenza tecnica."),
               ui::vbOKOnly + ui::vbCritical, QStringLiteral("Errore nel file ini"));
    RilasciaFileINI();
    ChiudiBaseDati();
    ui::End(1);
  }
}

void Main::closeEvent(QCloseEvent* e) {
  e->accept();
  EseguiProtetto([] { SequenzaUscita(); });
}

void CaricaMainConAiuto(const QString& fileHelp) { FormMain().cmnDialHelpFile = fileHelp; }

void MostraMain() {
  Main& m = FormMain();
  m.show();
  m.raise();
  m.activateWindow();
}

void ChiudiMain() {
  if (Main::Caricata()) Main::Forma().close();
}

void SequenzaUscita() {
  ScaricaImmagini();
  if (BaseDatiAperta()) ChiudiBaseDati();
  clsFileINI& ini = FileINI();
  ini.setSezione(QStringLiteral("Installazione"));
  if (ini.Leggi(QStringLiteral("Versione"), QString()) == QLatin1String("SERVER")) CopiaDiRiserva();
  RilasciaFileINI();
  ui::End(0);
}

void CopiaDiRiserva() {
  ui::WaitCursor(true);
  try {
    const StatoProgramma& p = Programma();
    QDir cartella(p.CartellaProgramma.isEmpty() ? p.AppPath : p.CartellaProgramma);
    // Matched as the platform matched it, without regard to case.
    QStringList marcatori = cartella.entryList({QStringLiteral("00?.lst")}, QDir::Files, QDir::Name);
    QString trovato = marcatori.isEmpty() ? QString() : marcatori.front();
    QString copia = QStringLiteral("backup.001");
    QString nuovo = QStringLiteral("001.lst");
    const QString maiuscolo = trovato.toUpper();
    if (maiuscolo == QLatin1String("001.LST")) {
      copia = QStringLiteral("backup.002");
      nuovo = QStringLiteral("002.lst");
    } else if (maiuscolo == QLatin1String("002.LST")) {
      copia = QStringLiteral("backup.003");
      nuovo = QStringLiteral("003.lst");
    } else if (maiuscolo == QLatin1String("003.LST")) {
      copia = QStringLiteral("backup.001");
      nuovo = QStringLiteral("001.lst");
    } else {
      trovato.clear();  // another name counts as no marker and stays
    }
    if (!trovato.isEmpty() && !cartella.remove(trovato)) vb::raise(75);
    const QString destinazione = cartella.filePath(copia);
    if (!QFile::exists(p.Database)) vb::raise(53);
    // The copy is made beside its place and then renamed over the old one, so
    // that a copy that fails half-way (a full disk) leaves that older
    // generation as it was instead of a broken file.
    const QString provvisoria = destinazione + QStringLiteral(".tmp");
    QFile::remove(provvisoria);
    if (!QFile::copy(p.Database, provvisoria)) {
      QFile::remove(provvisoria);
      vb::raise(75);
    }
    if (std::rename(QFile::encodeName(provvisoria).constData(), QFile::encodeName(destinazione).constData()) != 0) {
      QFile::remove(provvisoria);
      vb::raise(70);
    }
    QFile marcatore(cartella.filePath(nuovo));
    if (!marcatore.open(QIODevice::WriteOnly | QIODevice::Truncate)) vb::raise(75);
    marcatore.write("\"ultimo backup\"\r\n");
    marcatore.close();
  } catch (const VbError& e) {
    ui::WaitCursor(false);
    ui::MsgBox(QStringLiteral("Errore ") + (e.number >= 0 ? QStringLiteral(" ") : QString()) +
                   QString::number(e.number) + QStringLiteral(" -> ") + e.description,
               ui::vbOKOnly + ui::vbExclamation, QStringLiteral("Errore nella copia di riserva"));
    return;
  }
  ui::WaitCursor(false);
}
