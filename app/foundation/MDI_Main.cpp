#include "app/foundation/MDI_Main.h"

#include <QCloseEvent>
#include <QEvent>
#include <QTimer>

#include "app/foundation/Avvio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/Immagini.h"
#include "app/foundation/Schermo.h"
#include "app/foundation/SplashScreen.h"
#include "platform/ui/Ui.h"

namespace {
MDI_Main* g_mdi = nullptr;
}

MDI_Main::MDI_Main(QWidget* parent) : QMainWindow(parent) {
  setObjectName("MDI_Main");
  setWindowTitle(QStringLiteral("EDIZIONI - PIANI FORMATIVI DI IMPRESA 2018"));
  resize(1024, 740);
}

void MDI_Main::MDIForm_Activate() {
  if (inAttivazione_) return;
  inAttivazione_ = true;
  ScaricaSplash();
  ui::DoEvents();
  ui::WaitCursor(true);
  // Loads the main window when it is not loaded yet; nothing otherwise.
  if (Passi().CaricaMain) Passi().CaricaMain(Programma().FileHelp);
  ui::WaitCursor(false);
  if (Passi().MostraMain) Passi().MostraMain();
  inAttivazione_ = false;
}

void MDI_Main::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) MDIForm_Activate();
}

void MDI_Main::closeEvent(QCloseEvent* e) {
  // Closing the parent window is the normal way out: the main window unloads,
  // which runs the exit sequence (database closed, rotating copy) and ends the
  // program. The parent itself stays until then.
  e->ignore();
  if (Passi().ChiudiMain) Passi().ChiudiMain();
}

void MDI_Main::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  AdattaAlloSchermo(*this);
  // Some window systems activate a window only when a window manager runs;
  // the activation handling must run once the window shows in any case.
  QTimer::singleShot(0, this, [this] { MDIForm_Activate(); });
}

void MDI_Main::paintEvent(QPaintEvent*) { DisegnaSfondo(this); }

MDI_Main& FormMDIMain() {
  if (!g_mdi) g_mdi = new MDI_Main;
  return *g_mdi;
}

bool MDIMainCaricata() { return g_mdi != nullptr; }

void ScaricaMDIMain() {
  delete g_mdi;
  g_mdi = nullptr;
}
