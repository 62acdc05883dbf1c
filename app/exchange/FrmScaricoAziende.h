#pragma once
// The choice of the operators whose companies the companies download asks
// the server for: one at a time (in this form of the program only the
// presenting operator, locked in its boxes) or as a range of codes of one
// group. "Conferma" builds the request body and hides the window, which keeps
// its list for the check of what comes back; "Annulla" gives up.
#include <QString>
#include <optional>

#include "app/exchange/FrmScaricoAziende_Dati.h"
#include "app/foundation/Finestra.h"

class QLineEdit;
class QListWidget;
class QProgressBar;

class FrmScaricoAziende : public Finestra {
  Q_OBJECT
 public:
  explicit FrmScaricoAziende(QWidget* parent = nullptr);

  // Shows the window modally: the request body after "Conferma" (the answer
  // "aziende"), nothing after "Annulla" ("annulla"). After "Conferma" the
  // list stays as the user left it for a later showing; "Annulla" unloads the
  // window, so that the next showing loads it afresh (empty list, the
  // operator of the Domanda then current).
  std::optional<QString> Scegli();
  const QStringList& Voci() const { return elenco_.Voci(); }

  QListWidget* LstElenco;
  QLineEdit* TxtGrup;
  QLineEdit* TxtOper;
  QLineEdit* TxtGr1;
  QLineEdit* Txtda1;
  QLineEdit* Txta1;
  QProgressBar* PrgBar;
  QPushButton* CmdIns;
  QPushButton* CmdCanc;
  QPushButton* CmdOk;
  QPushButton* CmdEsci;

  void Form_Load();
  void CmdIns_Click();
  void CmdCanc_Click();
  void CmdOk_Click();
  void CmdEsci_Click();
  void LstElenco_Click();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void mostraElenco();
  ElencoOperatoriScarico elenco_;
  std::optional<QString> query_;
  bool daCaricare_ = false;
};
