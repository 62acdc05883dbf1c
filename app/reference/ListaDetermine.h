#pragma once
// "Selezionare la determina da scaricare:": the funding decisions of the
// chosen body, read once from Determine.tx1 (then deleted). "Scarica" asks
// the server for the chosen decision's package and splits it into the plan
// files of the program folder; after that one call the window closes,
// whatever its outcome.
#include <QPointer>
#include <utility>
#include <vector>

#include "app/foundation/Finestra.h"
#include "app/reference/ListaDetermine_Dati.h"

class ChiamataServizio;
class FrmScaricoDB;
class PannelloAttesa;
class QComboBox;
class QFrame;
class QLabel;
namespace net {
class PageReader;
}

class ListaDetermine : public Finestra {
  Q_OBJECT
 public:
  // `scarico`: the download window, whose chosen body the request names.
  explicit ListaDetermine(FrmScaricoDB& scarico, QWidget* parent = nullptr);

  QFrame* PanPratiche;
  QLabel* Label9;
  QComboBox* CmbDetermine;
  QComboBox* CmbStringaInet;
  QPushButton* CmdScar;
  QPushButton* Command1;
  QFrame* ShpScar;
  QFrame* ShpEsci;
  QLabel* Image3;
  QLabel* Image4;
  PannelloAttesa* PanAttesa;
  ChiamataServizio* Inet;
  net::PageReader* WebBrowser1;

  // Fills the two lists from Determine.tx1 and deletes it; a missing file
  // ends the program after its message.
  void CaricaDetermine();
  void CmdScar_Click();
  void Command1_Click();

 protected:
  bool RichiestaChiusura() override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  QPointer<FrmScaricoDB> scarico_;
};
