#pragma once
// "Invio domanda": which Domanda is about to be sent, the three operations
// that follow, and the warning that nothing can be changed afterwards.
#include "app/foundation/Finestra.h"
#include "app/main/Controlli.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

class Invia : public Finestra {
  Q_OBJECT
 public:
  explicit Invia(QWidget* parent = nullptr);
  QLabel* Label1[3];         // "INVIO ALLA REGIONE DELLA DOMANDA", "Area Terr.", "Domanda"
  RiquadroDomanda Riquadro;  // frmOperPres and its value labels
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label7;
  QLabel* Label8;
  QPushButton* cmdConf;
  QPushButton* cmdAnnul;
  QToolButton* cmdAiuto;

  void cmdConf_Click();
  void cmdAnnul_Click();
  void cmdAiuto_Click();
};

void ApriInvia(QWidget* parent = nullptr);
