#pragma once
// "SEZIONE 1 BIS -  SCHEDA DI IDENTIFICAZIONE DELL'IMPRESA": the record
// browser over the companies concerned by the current Domanda, driven by its
// toolbar. Every move, jump and insertion first checks and stores the company
// shown; the exit asks when the sheet changed. A Domanda printed final is
// shown and never written.
#include <QString>
#include <optional>
#include <vector>

#include "app/foundation/Finestra.h"
#include "app/parties/ApriParti.h"
#include "app/parties/frmAziendeInteressate_Dati.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolBar;
namespace controls {
class Control;
}

class frmAziendeInteressate : public Finestra {
  Q_OBJECT
 public:
  explicit frmAziendeInteressate(QWidget* parent = nullptr);

  // Header of the current Domanda.
  QGroupBox* frmOperPres;
  QLabel *lblGrOpePres, *lblOpePres, *lblDenOpePres, *lblProposta, *lblProvincia;
  QToolBar* Toolbar;
  // The company's registry data.
  QLabel *lblCodAnagOper, *lblTipoOper, *lblCodFiscPIva, *lblCodFisc, *lblProgSL, *lblDenom;
  QLabel *lblDenSL, *lblIndirizzoSL, *lblComuneSL, *lblCapSL, *lblCodComuneSL;
  // The identification sheet.
  QGroupBox* Frame3;
  controls::Control* txtAteco;
  QPushButton* cmdAtecoL4;
  QComboBox *cmbFormaGiuridica, *cmbTipoSoggetto;
  QLineEdit* txtFineEsercizio;
  QGroupBox* Frame2;
  QRadioButton *optGrande, *optMedia, *optPiccola, *optMicro;
  controls::Control* txNumAddetti;

  // The toolbar button of a key ("Primo" ... "Esci", "XS1" ... separators),
  // or of an index from 1.
  QAction* Pulsante(const QString& chiave) const;
  QAction* Pulsante(int indice) const;

  // The Text of a key-filtering box.
  static QString Testo(controls::Control* c);
  static void SetTesto(controls::Control* c, const QString& testo);

  // The window's procedures, named as the system names them.
  void Toolbar_ButtonClick(const QString& chiave);
  bool ControllaAzienda();
  // Stores the sheet; false when the store's error box closed the window.
  // Salvato() tells whether the last call stored anything (No to the
  // re-insert question shows what is stored instead).
  bool SalvaAzienda();
  bool Salvato() const { return salvato_; }
  void MostraAzienda();
  void PulisciScheda();
  void InserisciAzienda();
  void ScegliAzienda();
  void cmdAtecoL4_Click();
  void NavigaAziende(const QString& Chiave);
  void EliminaAzienda();
  void ChiudiScheda();
  // The exit's question and its answer: true when the window may close (the
  // sheet unchanged, stored, or its changes given up).
  bool UscitaConsentita();
  bool SchedaInvariata();
  void AggiornaNavigazione();
  void AbilitaPulsanti(bool Navigazione);
  void DisabilitaPulsanti();
  void DisabilitaIndietro();
  void DisabilitaAvanti();
  void AbilitaModifica(bool Abilita);
  void ProponiInserimento();

  bool NuovaAzienda = false;
  int NumAziende = 0;
  // The companies as last read, and the one shown (-1: none).
  std::vector<RigaAzienda> rsAziende;
  int Corrente = -1;

 protected:
  void Form_Activate() override;
  bool RichiestaChiusura() override;

 private:
  void Form_Load();
  // What a toolbar button does, once the box being typed in was left.
  void toolbarAzione(const QString& chiave);
  void inicmbTiposoggetto();
  void inicmbFormaGiuridica();
  void impostaDimensione(const QString& lettera);
  void nessunaDimensione();
  void mostraAteco(const QString& testo);
  SchedaAzienda leggiScheda() const;
  // Reads the list again and stands on the company of the picker variables.
  void riposiziona();
  void chiudiFinestra();
  std::vector<QAction*> pulsanti_;
  bool primaAttivazione_ = true;
  bool stampata_ = false;
  bool chiusa_ = false;
  bool salvato_ = false;
};
