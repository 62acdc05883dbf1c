#pragma once
// The parent window of the program: a frame with the background picture and
// no controls. Every time it becomes the active window it closes the splash
// and shows the main window (through the start-up hook MostraMain); its close
// box unloads the main window (ChiudiMain), which ends the program.
#include <QMainWindow>

class MDI_Main : public QMainWindow {
  Q_OBJECT
 public:
  explicit MDI_Main(QWidget* parent = nullptr);
  // The activation handling; also run once right after the window is shown,
  // since showing it activates it.
  void MDIForm_Activate();

 protected:
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  bool inAttivazione_ = false;
};

// The parent window, created on first use.
MDI_Main& FormMDIMain();
bool MDIMainCaricata();
void ScaricaMDIMain();
