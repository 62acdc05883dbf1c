#pragma once
// The parent window of the program: a frame with the background picture and
// no controls. Its activation closes the splash and shows the main window
// (through the start-up hook MostraMain). Its close box does nothing: the user
// ends the program from the main window. Closing it by code unloads the main
// window (ChiudiMain), which ends the program. Disabled, it stays behind the
// main window: a click on it gives the activation back.
#include "app/foundation/Finestra.h"

class MDI_Main : public FinestraPrincipale, public IstanzaUnica<MDI_Main> {
  Q_OBJECT
 public:
  explicit MDI_Main(QWidget* parent = nullptr);
  // Closes the splash, loads the main window when it is not loaded yet and
  // shows it.
  void MDIForm_Activate();

 protected:
  void Form_Activate() override { MDIForm_Activate(); }
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
};
