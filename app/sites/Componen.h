#pragma once
// "Sez. 1 - Sedi Operative Interessate": the sites of the current Domanda's
// training body, one at a time: its own sites and then the occasional sites it
// uses (interested-site mode, from the main window), or its legal seat only
// (legal-seat mode, from the applicant window). The user completes contacts
// and accreditation; every move and go-to stores the site shown first, the
// exit asks when it changed. A Domanda printed final is shown and never written.
#include "app/foundation/Finestra.h"
#include "app/sites/ApriSedi.h"
#include "app/sites/Componen_Dati.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

class Componen : public Finestra {
  Q_OBJECT
 public:
  explicit Componen(QWidget* parent = nullptr);

  QGroupBox* frmOperPres;
  QLabel *lblGrOpePres, *lblOpePres, *lblDenOpePres, *lblProposta;
  QTabWidget* SSTab1;
  QGroupBox* Frame1;
  QLabel *Label23, *Label31, *Label34;
  QLabel *lblComponente, *lblCodComune, *lblProv;
  QLineEdit *txtDenominazione, *txtComDes, *txtCap, *txtIndirizzo, *txtTel, *txtFax;
  QLineEdit *txtStatoEstero, *txtCittaEstero, *txtRiferimento, *txtPostaElettronica;
  QComboBox* cmbTipoCompo;
  QCheckBox *chkSez22_Acc_A, *chkSez22_Acc_C;
  QPushButton *cmdFirst, *cmdPrevious, *cmdNext, *cmdLast, *cmdVai, *cmdSalva, *cmdAiuto, *cmdEsci;

  void MostraSede();
  void AbilitaModifica(bool abilita);
  void PulsantiPrimo();
  void PulsantiUltimo();
  void PulsantiDisattivi();
  void PulsantiAttivi();
  bool ControllaSede();
  bool SedeInvariata();
  // Stores the site shown; false when the store's error box closed the window.
  bool SalvaSede();
  bool ControllaESalva();
  void NavigaSede(const QString& direzione);
  void ControllaPuls(long codice);
  void cmdSalva_Click();
  void cmdVai_Click();
  void cmdEsci_Click();
  // The exit's question and its answer: true when the window may close (the
  // site unchanged, stored, or its changes given up).
  bool UscitaConsentita();
  void cmdAiuto_Click();

  NavigatoreSedi& Navigatore() { return nav_; }

 protected:
  void Form_Activate() override;
  bool RichiestaChiusura() override;

 private:
  void Form_Load();
  void CaricaTipiSede();
  void ComandiModifica();
  void ComandiSolaLettura();
  void statoPulsanti(StatoPulsanti s);
  void pulsanti(bool primo, bool indietro, bool avanti, bool ultimo, bool vai);
  bool memorizzaPrimaDiMuovere();
  SchedaSede leggiScheda() const;
  void chiudiFinestra();
  void txtComDes_Change();
  void txtEstero_Change(QLineEdit* box);
  NavigatoreSedi nav_;
  bool chiudiAllAttivazione_ = false;
  bool stampata_ = false;
  bool modoSedeLegale_ = false;
  bool chiusa_ = false;
};
