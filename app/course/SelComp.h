#pragma once
// "Selezione Componente": the way into the course editions of the current
// Domanda. The user picks one operating site of the training body and one
// macro-course of the Domanda's plan; Conferma fills the template of a new
// edition and opens the window Corsi on the editions of that site and
// macro-course. The dialog stays open under it until Annulla.
#include "app/foundation/Finestra.h"

class QComboBox;
class QLabel;
class QPushButton;

class SelComp : public Finestra {
  Q_OBJECT
 public:
  explicit SelComp(QWidget* parent = nullptr);
  // Fills the lists; reports a missing plan row and hides Conferma.
  void Form_Load();

  QLabel* lblDescri;
  QComboBox* cmbCompo;
  QLabel* Label1;
  QLabel* Label2;
  QComboBox* cmbMacro;
  QPushButton* cmdConfer;
  QPushButton* cmdAnnul;

  void cmdConfer_Click();
  void cmdAnnul_Click() { reject(); }
};
