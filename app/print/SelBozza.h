#pragma once
// The site choice before a print of the whole Domanda. It never waits for the
// user: shown, it hides itself and prints all the sites through StBozza, or,
// when the Domanda has no course edition, says so and closes.
#include "app/foundation/Finestra.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class SelBozza : public Finestra {
  Q_OBJECT
 public:
  explicit SelBozza(QWidget* parent = nullptr);

  QLabel* lblTipoStampa;
  QRadioButton* OpzTuttiComp;
  QRadioButton* OpzSelcomp;
  QComboBox* cmbCompoSt;
  QPushButton* cmdConfe;
  QPushButton* cmdAnnul;

  bool NessunCorso = false;

  void cmdConfe_Click();
  void cmdAnnul_Click();

 protected:
  void Form_Activate() override;
};
