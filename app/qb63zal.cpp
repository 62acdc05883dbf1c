// Entry point of QB63ZAL: the start-up window's loading runs the whole start,
// then the program lives in the main window's events.
#include <QApplication>
#include <QDir>

#include "app/foundation/Avvio.h"
#include "app/foundation/CaricaTabelle.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/Installa.h"
#include "app/main/Main.h"
#include "app/transmission/CreaFileRigaComando.h"
#include "platform/ui/QtService.h"

#define QB_STR2(x) #x
#define QB_STR(x) QB_STR2(x)

int main(int argc, char** argv) {
  // "--crea-file <NumDoma>": the transmission file of a Domanda, no window.
  if (argc == 3 && QByteArray(argv[1]) == "--crea-file") {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("QB63ZAL");
    QCoreApplication::setOrganizationName("FP");
    Programma().AppPath = QDir::cleanPath(QCoreApplication::applicationDirPath());
    return CreaFileDaRigaComando(QString::fromLocal8Bit(argv[2]));
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName("QB63ZAL");
  QApplication::setOrganizationName("FP");
  QApplication::setApplicationVersion(
      QStringLiteral(QB_STR(QB_VERSION_MAJOR) "." QB_STR(QB_VERSION_MINOR) "." QB_STR(QB_VERSION_PATCH)));

  // Message boxes and standard dialogs answer in Italian whatever the machine.
  ui::installItalianTexts();

  // The program folder is the executable's; the switches are the whole
  // command line after the program's name.
  Programma().AppPath = QDir::cleanPath(QApplication::applicationDirPath());
  QStringList argomenti = QApplication::arguments();
  argomenti.removeFirst();
  LeggiRigaComando(argomenti.join(QLatin1Char(' ')));

  // The steps of the start that live apart from the start-up window.
  PassiAvvio& passi = Passi();
  passi.CaricaTabelleDecodifica = [] { CaricaTabelleDecodifica(); };
  passi.InstallaBaseDati = [] { InstallaBaseDati(); };
  passi.CaricaMain = [](const QString& fileHelp) { CaricaMainConAiuto(fileHelp); };
  passi.MostraMain = [] { MostraMain(); };
  passi.ChiudiMain = [] { ChiudiMain(); };

  AvviaProgramma();
  return app.exec();
}
