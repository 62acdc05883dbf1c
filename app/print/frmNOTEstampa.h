#pragma once
// "Prova stampa modelli": why printing most often fails (a program folder
// that cannot be written), how to install so that it does not, and a trial
// print of the empty cover model through the whole print chain.
#include "app/foundation/Finestra.h"

class QLabel;
class QPushButton;

class frmNOTEstampa : public Finestra {
  Q_OBJECT
 public:
  explicit frmNOTEstampa(QWidget* parent = nullptr);

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;
  QLabel* Label8;
  QPushButton* cmdProvaStampa;
  QPushButton* cmdEsci;

  void cmdProvaStampa_Click();
  void cmdEsci_Click();
};
