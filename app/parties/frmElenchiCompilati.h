#pragma once
// "Elenchi compilati": copies the whole companies list of another Domanda
// into the current one, which has none yet.
#include "app/foundation/Finestra.h"

class QLabel;
class QListWidget;

class frmElenchiCompilati : public Finestra {
  Q_OBJECT
 public:
  explicit frmElenchiCompilati(QWidget* parent = nullptr);

  QLabel* Label1;
  QListWidget* lstDomande;
  QPushButton* cmdConferma;
  QPushButton* cmdAnnulla;

  void cmdConferma_Click();
  void cmdAnnulla_Click();

 protected:
  void Form_Activate() override;

 private:
  void LeggiDomandaScelta();
};
