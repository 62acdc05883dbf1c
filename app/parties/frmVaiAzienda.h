#pragma once
// "Elenco aziende": picks the company of the current Domanda that the
// companies window is to show. Conferma (also a double click or Enter on the
// list) sets the group and code of the parties' shared variables.
#include "app/foundation/Finestra.h"

class QLabel;
class QListWidget;

class frmVaiAzienda : public Finestra {
  Q_OBJECT
 public:
  explicit frmVaiAzienda(QWidget* parent = nullptr);

  QLabel* Label1;
  QListWidget* lstAziende;
  QPushButton* cmdConferma;
  QPushButton* cmdAnnulla;

  void cmdConferma_Click();
  void cmdAnnulla_Click();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};
