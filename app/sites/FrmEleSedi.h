#pragma once
// "Elenco Sedi Interessate": the picker with which the sites window jumps to
// another site of the body, own or occasional. Conferma hands the chosen code
// back through the sites' shared variables.
#include "app/foundation/Finestra.h"

class QLabel;
class QListWidget;

class FrmEleSedi : public Finestra {
  Q_OBJECT
 public:
  explicit FrmEleSedi(QWidget* parent = nullptr);

  QLabel* Label1;
  QListWidget* lstSedi;
  QPushButton* cmdSele2;
  QPushButton* cmdEsci2;

  void cmdSele2_Click();
  void cmdEsci2_Click();
};
