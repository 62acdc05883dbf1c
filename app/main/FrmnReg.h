#pragma once
// "Installazione Applicativo": obtains the registration number of a new
// Domanda from the server and creates its row (FrmnReg_Registrazione); a
// borderless window over the background picture.
#include "app/foundation/Finestra.h"
#include "app/main/FrmnReg_Dati.h"

class QLabel;
class QProgressBar;
class QPushButton;

class FrmnReg : public Finestra {
  Q_OBJECT
 public:
  explicit FrmnReg(const NuovaDomanda& dati, QWidget* parent = nullptr);
  QPushButton* CmdnReg;
  QPushButton* Command2;
  QProgressBar* PgrBar;
  QLabel* lblAttesa;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;

  void CmdnReg_Click();
  void Command2_Click();
  bool RegistrazioneOttenuta() const { return ottenuta_; }

 private:
  NuovaDomanda dati_;
  bool ottenuta_ = false;
};

// Opens the window; true when the new Domanda's row exists (it is then the
// current Domanda).
bool RegistraConFrmnReg(const NuovaDomanda& dati, QWidget* parent = nullptr);
