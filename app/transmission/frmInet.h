#pragma once
// "Invio della domanda": the upload window. The sender's address, checked and
// remembered, goes into record A; "Invia" makes the version check, writes the
// transmission file anew and posts it to the authority's secure server. When
// the server confirms, the file is deleted, the Domanda marked as sent and the
// window closes; after any other failure it stays open for another try.
#include "app/foundation/Finestra.h"

class Collegamento;
class QLabel;
class QLineEdit;
class QPushButton;

class frmInet : public Finestra {
  Q_OBJECT
 public:
  explicit frmInet(QWidget* parent = nullptr);

  QLabel* lblMittente;
  QLineEdit* txFrom;
  QPushButton* Cmd_Send;
  QLabel* lblInvia;
  QPushButton* cmdAiuto;
  QPushButton* Cmd_Esci;
  Collegamento* Inet;

  void txFrom_GotFocus();
  void Cmd_Send_Click();
  void cmdAiuto_Click();
  void Cmd_Esci_Click();

 protected:
  void Form_Activate() override;

 private:
  // True while "Invia" checks the address: the focus that a refusal gives
  // back to the box keeps what the user typed.
  bool controlloIndirizzo_ = false;
};
