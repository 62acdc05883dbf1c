#pragma once
// "Selezione Domanda": the training body whose Domande are listed, the grid of
// its Domande, and confirm, cancel, delete and insert. The logic lives in
// Seldoma_Comandi and Seldoma_Dati; this class holds the controls.
#include "app/foundation/Finestra.h"
#include "app/main/Seldoma_Dati.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class Griglia;

class Seldoma : public Finestra {
  Q_OBJECT
 public:
  explicit Seldoma(QWidget* parent = nullptr);

  QLabel* Label1;
  QComboBox* CmbOpe;
  Griglia* grdDomande;
  QToolButton* cmdConfer;
  QToolButton* cmdAnnul;
  QPushButton* cmdInserisci;
  QPushButton* cmdElimina;
  QLabel* panel_Attesa;
  QLabel* Label3;
  QComboBox* cmbProv;

  void Form_Load();
  void CmbOpe_Click();
  void CaricaGrigliaDomande();
  void cmdConfer_Click();
  void cmdAnnul_Click();
  void cmdElimina_Click();
  void cmdInserisci_Click();

  const CorpoScelto& Corpo() const { return corpo_; }

 protected:
  void Form_Activate() override;
  // Esc and the close box cancel as "Annulla" does: with no Domanda current
  // the user is asked before the program ends.
  bool RichiestaChiusura() override;

 private:
  bool caricamento_ = false;
  CorpoScelto corpo_;
};

// Opens the window modally (the Domanda choice of the main window).
void ApriSeldoma(QWidget* parent = nullptr);
