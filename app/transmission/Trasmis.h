#pragma once
// "Stampa Definitivo / Invio Domanda": the last station of a Domanda. The
// final print locks it (every section read-only from then on); once locked,
// a copy of its transmission file can be saved into "TrasmissioniQB63ZAL"
// and the upload window sends it.
//
// MostraTrasmis is the one way in: the confirmation dialog of the sending
// command calls it. The final print and the contact e-mail prompt are
// reached through AgganciTrasmis() (Trasmis_Dati.h), filled by the entry point.
#include "app/foundation/Finestra.h"

class Collegamento;
class QGroupBox;
class QLabel;
class QPushButton;

class Trasmis : public Finestra {
  Q_OBJECT
 public:
  explicit Trasmis(QWidget* parent = nullptr);

  // Fills the labels from the current Domanda and sets the buttons from its
  // stored lock; the pointer back to normal.
  void Form_Load();
  void ImpostaPulsanti();

  QGroupBox* frmOperPres;
  QLabel* lblDomanda;
  QLabel* lblProvincia;
  QLabel* lblProposta;
  QLabel* lblGrOpePres;
  QLabel* lblOpePres;
  QLabel* lblDenOpePres;
  QLabel* lblProv;
  QPushButton* cmdStampa;
  QLabel* lblStampa;
  QPushButton* cmdSalva;
  QLabel* lblSalva;
  QPushButton* cmdSend;
  QLabel* lblSend;
  QPushButton* cmdEsci;
  QLabel* lblEsci;
  QPushButton* cmdAiuto;
  Collegamento* Inet;

  void cmdStampa_Click();
  void cmdSalva_Click();
  void cmdSend_Click();
  void cmdEsci_Click();
  void cmdAiuto_Click();

 private:
  // Copy and send on or off, with their pictures and the exit caption.
  void AbilitaInvio(bool attivo);
};

// Shows the sending window modally for the current Domanda and returns when it
// closes.
void MostraTrasmis(QWidget* parent = nullptr);
