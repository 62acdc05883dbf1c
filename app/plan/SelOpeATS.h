#pragma once
// "Selezionare componente ATS": picks a training body for the temporary
// association. Conferma answers GrupOpeScelto and OperatoreScelto of the plan
// when the body has a site in the area the association serves.
#include "app/foundation/Finestra.h"

class QComboBox;
class QLabel;

class SelOpeATS : public Finestra {
  Q_OBJECT
 public:
  explicit SelOpeATS(QWidget* parent = nullptr);
  QLabel* Label1;
  QComboBox* cmbOpe;
  QPushButton* cmdConfer;
  QPushButton* cmdAnnul;
  void cmdConfer_Click();
  void cmdAnnul_Click();
};
