#pragma once
// The alternative identity login: the user opens the shown address in
// another browser and pastes the answer it gives; confirming keeps the
// answer's id in IdOrlix (an empty text when the paste is no answer). The
// confirmation is the only way out.
#include "app/foundation/Finestra.h"

class QFrame;
class QLabel;
class QLineEdit;

class frmMailAggOrlix2 : public Finestra {
  Q_OBJECT
 public:
  explicit frmMailAggOrlix2(QWidget* parent = nullptr);

  QLabel* imgSfondo;
  QFrame* Frame1;
  QFrame* Frame2;
  QLabel* Label1;
  QLineEdit* txtEMail;
  QLabel* Label2;
  QLineEdit* TxtRisposta;
  QLabel* Label3;
  QLabel* Label4;
  QPushButton* imgConferma;

  void imgConferma_Click();

 protected:
  bool RichiestaChiusura() override { return false; }
};
