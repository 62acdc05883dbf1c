#pragma once
// "Elenco Operatori": the company picker over the regional registry. Conferma
// (or a double click) hands the chosen row's ten values to the parties'
// shared variables, unless the current Domanda already holds the company.
#include "app/foundation/Finestra.h"
#include "app/parties/frmElencoAziende_Dati.h"

class QLineEdit;
class QRadioButton;
class QTableView;

class frmElencoAziende : public Finestra {
  Q_OBJECT
 public:
  explicit frmElencoAziende(QWidget* parent = nullptr);

  QLineEdit* txtRicOper;
  QPushButton* cmdCerca;
  QLineEdit* txtRicCod;
  QPushButton* cmdCercaCod;
  QGroupBox* Frame1;
  QRadioButton *optA, *optB, *optC, *optD, *optF, *optTutti;
  QTableView* grdOper;
  QPushButton* cmdConferma;
  QPushButton* cmdAnnulla;

  void cmdCerca_Click();
  void cmdCercaCod_Click();
  void txtRicOper_Invio();
  void txtRicCod_Invio();
  void cmdConferma_Click();
  void cmdAnnulla_Click();
  // The search from the row after the current one (ApplicaFiltroOperatori).
  void ApplicaFiltroOperatori(ElencoOperatori::Criterio criterio, const QString& testo);
  ElencoOperatori& Elenco() { return elenco_; }

 protected:
  void Form_Activate() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void filtraGruppo(const QString& gruppo);
  void mostraCorrente();
  ElencoOperatori elenco_;
};
