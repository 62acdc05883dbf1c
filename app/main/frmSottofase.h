#pragma once
// "selezione della sottofase": the periods of the plan's phase; answers the
// chosen sub-phase, 0 for none.
#include "app/foundation/Finestra.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;

class frmSottofase : public Finestra {
  Q_OBJECT
 public:
  explicit frmSottofase(int fase, QWidget* parent = nullptr);
  QGroupBox* Frame3;
  QLabel* Label19;
  QComboBox* cmbFase;
  QToolButton* cmdSele2;
  QToolButton* cmdEsci2;

  void CaricaSottofasi();
  void cmdSele2_Click();
  void cmdEsci2_Click();
  int Scelta() const { return scelta_; }

 private:
  int fase_;
  int scelta_ = 0;
};

int ScegliSottofase(int fase, QWidget* parent = nullptr);
