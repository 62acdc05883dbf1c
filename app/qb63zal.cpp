// Entry point of QB63ZAL: the start-up window's loading runs the whole start,
// then the program lives in the main window's events.
#include <QApplication>
#include <QDir>

#include "app/foundation/Aiuto.h"
#include "app/foundation/Avvio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/Immagini.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/RigaDiComando.h"
#include "app/main/Main.h"
#include "app/program/Collegamenti.h"
#include "platform/ui/Activation.h"
#include "platform/ui/QtService.h"
#include "platform/ui/Stacking.h"

#define QB_STR2(x) #x
#define QB_STR(x) QB_STR2(x)

namespace {

// Every window of the program, and the picture store, go while the toolkit
// still stands, whichever way the program ends.
void ChiudiTutto() {
  // A dialog shown from a handler that ends the program lives on that
  // handler's stack: it is detached from its parent, so that deleting the
  // parent does not delete it too.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->parentWidget()) w->setParent(nullptr);
  ChiudiAiuto();
  ScaricaMain();
  ChiudiFinestreAvvio();
  ScaricaImmagini();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("QB63ZAL");
  QApplication::setOrganizationName("FP");
  QApplication::setApplicationVersion(
      QStringLiteral(QB_STR(QB_VERSION_MAJOR) "." QB_STR(QB_VERSION_MINOR) "." QB_STR(QB_VERSION_PATCH)));

  // Message boxes and standard dialogs answer in Italian whatever the machine.
  ui::installItalianTexts();
  // Where the keyboard goes as the program's windows close, and where a
  // window opened from another stands, before any shows.
  ui::InstallActivationRules();
  ui::InstallStackingRules();

  // The program folder is the executable's; the switches are the whole
  // command line after the program's name.
  Installazione().AppPath = QDir::cleanPath(QApplication::applicationDirPath());
  QStringList argomenti = QApplication::arguments();
  argomenti.removeFirst();
  LeggiRigaComando(argomenti.join(QLatin1Char(' ')));

  // The subsystems meet through the hooks the wiring fills.
  CollegaSottosistemi();
  ui::setReleaseAtEnd(ChiudiTutto);

  AvviaProgramma();
  const int codice = app.exec();
  ui::releaseAtEnd();
  return codice;
}
