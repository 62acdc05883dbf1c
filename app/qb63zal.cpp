// Entry point of QB63ZAL: the start-up window's loading runs the whole start,
// then the program lives in the main window's events.
#include <QApplication>
#include <QDir>

#include "app/foundation/Avvio.h"
#include "app/foundation/Contesto.h"
#include "app/programma/Collegamenti.h"
#include "platform/ui/QtService.h"
#include "platform/ui/Ui.h"

#define QB_STR2(x) #x
#define QB_STR(x) QB_STR2(x)

int main(int argc, char** argv) {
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

  CollegaProgramma();

  AvviaProgramma();
  const int codice = app.exec();
  ui::releaseAtEnd();
  return codice;
}
