#pragma once
// "Scarico Piani Formativi": the user picks one of the installation's
// training bodies; after the identity login the server's list of its funding
// decisions is saved as Determine.tx1 and the list window opens. The window
// stays open after a failed login or call, for another attempt.
#include <QStringList>

#include "app/foundation/Finestra.h"
#include "app/reference/FrmScaricoDB_Dati.h"

class ChiamataServizio;
class PannelloAttesa;
class QComboBox;
class QLabel;
namespace net {
class PageReader;
}

class FrmScaricoDB : public Finestra {
  Q_OBJECT
 public:
  explicit FrmScaricoDB(QWidget* parent = nullptr);

  QLabel* Label3;
  QLabel* Label2;
  QComboBox* CmbOpe;
  QLabel* Label4;
  QPushButton* cmdConferma;
  QPushButton* cmdAiuto;
  QPushButton* cmdEsci;
  PannelloAttesa* PanAttesa;
  ChiamataServizio* InetCorsi;
  net::PageReader* WebBrowser1;

  void IniComboOpe();
  void cmdConferma_Click();
  void cmdEsci_Click();

 protected:
  void Form_Activate() override;
  bool RichiestaChiusura() override;

 private:
  bool attivata_ = false;
};
