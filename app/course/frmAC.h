#pragma once
// The commissioning-company dialog, "Azienda / Ente committente
// dell'Edizione": in mode "AGGIUNGI" the user picks one company of the
// Domanda and one of its components in the region; in mode "MODIFICA" the
// company and component stay as given and only the trainees and their
// disadvantaged flag change. It writes nothing to the database: its answer
// is "CONFERMA" with the record filled, or "ANNULLA"; its close box asks as
// "Annulla" does.
#include <QString>

#include "app/course/AziendeCorso_Dati.h"
#include "app/course/ContestoCorsi.h"
#include "app/foundation/Finestra.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class frmAC : public Finestra {
  Q_OBJECT
 public:
  // `dati` is read in "MODIFICA" only; `chiave` is the edition the company
  // is added to (for the duplicate test).
  frmAC(QWidget* genitore, const QString& modalita, const DatiCommittente& dati, const ChiaveEdizione& chiave);

  void Form_Load();
  // "CONFERMA", "ANNULLA", or empty while the dialog gave no answer.
  const QString& EsitoCommittente() const { return esito_; }
  const DatiCommittente& Committente() const { return dati_; }

  void cmbAzienda_Click();
  void cmbComponente_Click();
  void cmdRicerca_Click();
  // A trainees box holding 0 is emptied on entry; left empty (or not a
  // number) it reads "0" again.
  void txtNumAll_GotFocus();
  void txtNumAll_LostFocus();
  void cmdConfTesto_Click();
  void cmAnnTesto_Click();
  bool ControllaCommittente();

  QComboBox* cmbAzienda;
  QPushButton* cmdRicerca;
  QLabel* lblAzienda;
  QComboBox* cmbComponente;
  QLabel* lblComune;
  QLabel* lblIndirizzo;
  QLineEdit* txtNumAll;
  QCheckBox* chkCatSvant;
  QPushButton* cmAnnTesto;
  QPushButton* cmdConfTesto;
  // The selection, held in labels that are never shown.
  QLabel *lblGrupOpe, *lblOper, *lblDenOper, *lblCompo, *lblDenCompo, *lblCodIstat, *lblProv;

 protected:
  void Form_Activate() override;
  bool RichiestaChiusura() override;

 private:
  void CaricaComboAziende();
  void CaricaComboComponenti();
  // Selects the item of that text, adding it when the list lacks it (a
  // company or component stored before it left the lists).
  static void scegli(QComboBox* c, const QString& testo);
  bool aggiungi() const { return modalita_ == QLatin1String("AGGIUNGI"); }

  QString modalita_;
  DatiCommittente dati_;
  ChiaveEdizione chiave_;
  QString esito_;
};
