#pragma once
// The contact e-mail prompt: the address checked by the e-mail rules and kept
// in the per-user settings ("E-Mail"). Borderless, over its own background.
#include "app/foundation/Finestra.h"

class QLabel;
class QLineEdit;
class QToolButton;

class frmMailAggInst : public Finestra {
  Q_OBJECT
 public:
  explicit frmMailAggInst(QWidget* parent = nullptr);
  QLabel* Label1;
  QLineEdit* txtEMail;
  QToolButton* imgConferma;
  QToolButton* imgAnnulla;

  void txtEMail_GotFocus();
  void imgConferma_Click();
  void imgAnnulla_Click();

 private:
  // True while the confirmation checks the address (see txtEMail_GotFocus).
  bool controlloIndirizzo_ = false;
};

// Clears ModEmail().EmailValida, opens the prompt, answers ModEmail().EmailValida.
bool ChiediEmailContatto(QWidget* parent = nullptr);
