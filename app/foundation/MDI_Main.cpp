#include "app/foundation/MDI_Main.h"

#include <QCloseEvent>

#include "app/foundation/Avvio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Schermo.h"
#include "app/foundation/SplashScreen.h"
#include "platform/ui/Ui.h"

MDI_Main::MDI_Main(QWidget* parent) : FinestraPrincipale(parent) {
  setObjectName("MDI_Main");
  setWindowTitle(QStringLiteral("EDIZIONI - PIANI FORMATIVI DI IMPRESA 2018"));
  resize(1024, 740);
}

void MDI_Main::MDIForm_Activate() {
  SplashScreen::Scarica();
  ui::DoEvents();
  ui::WaitCursor(true);
  if (Passi().CaricaMain) Passi().CaricaMain(Installazione().FileHelp);
  ui::WaitCursor(false);
  if (Passi().MostraMain) Passi().MostraMain();
}

void MDI_Main::closeEvent(QCloseEvent* e) {
  // Closing the parent window is the normal way out: the main window unloads,
  // which runs the exit sequence (database closed, rotating copy) and ends the
  // program. The parent itself stays until then.
  e->ignore();
  EseguiProtetto([] {
    if (Passi().ChiudiMain) Passi().ChiudiMain();
  });
}

void MDI_Main::showEvent(QShowEvent* e) {
  FinestraPrincipale::showEvent(e);
  AdattaAlloSchermo(*this);
}
