#include "app/foundation/MDI_Main.h"

#include <QCloseEvent>

#include "app/foundation/Avvio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Schermo.h"
#include "app/foundation/SplashScreen.h"
#include "platform/ui/Activation.h"
#include "platform/ui/Stacking.h"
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
  // The user cannot close the parent window: it is disabled from the main
  // window's first activation on, and before it its close box does nothing
  // either. The program ends through the main window. A close asked by the
  // program itself (the tools that drive a run end it so) unloads the main
  // window, which runs the exit sequence (database closed, rotating copy) and
  // ends the program; the parent stays until then.
  e->ignore();
  if (e->spontaneous()) return;
  EseguiProtetto([] {
    if (Passi().ChiudiMain) Passi().ChiudiMain();
  });
}

void MDI_Main::showEvent(QShowEvent* e) {
  FinestraPrincipale::showEvent(e);
  AdattaAlloSchermo(*this);
}

void MDI_Main::changeEvent(QEvent* e) {
  FinestraPrincipale::changeEvent(e);
  // Disabled, the frame is no stop of its own in the window manager's
  // switcher: one Alt+Tab from the main window reaches the other
  // application, and the next one comes back to the main window.
  if (e->type() == QEvent::EnabledChange) ui::LeaveOutOfWindowCycle(*this, !isEnabled());
  // Disabled from the main window's first activation on, the frame takes no
  // click: the activation the window manager gave it on a click goes back to
  // the main window, in front of it (Qt passes it on to a modal window open
  // over the main window).
  ui::PassOnActivationWhileDisabled(*this, e, [] {
    EseguiProtetto([] {
      if (Passi().MostraMain) Passi().MostraMain();
    });
  });
}
