#pragma once
// "Scarico Piani Formativi": the user picks one of the installation's
// training bodies; after the identity login the server's list of its funding
// decisions is saved as Determine.tx1 and the list window opens. The window
// stays open after a failed login or call, for another attempt.
#include <QStringList>

#include "app/foundation/Finestra.h"
#include "platform/db/Db.h"

class ChiamataServizio;
class PannelloAttesa;
class QComboBox;
class QLabel;
namespace net {
class PageReader;
}

// The items of the training-body list: "GrupOpe - Operatore - Denominazione"
// of every CorsiOper row, in the order GrupOpe, Operatore.
QStringList VociOperatori(db::Connection& db);
// The body of a request for the chosen item: "gruppo=<g>&codice=<c>" (the
// item's pieces 0 and 1 at "-", trimmed) followed by `resto`.
QString CorpoPerOperatore(const QString& voce, const QString& resto);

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
