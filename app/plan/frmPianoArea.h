#pragma once
// "Sezione 2 - Piano Formativo di Area": the area training plan cards of the
// current Domanda ("0001", "0002"), their area and lists, accredited sites,
// regional priorities and totals, and the members of the temporary
// association. Every opening starts on card "0001"; a card never completed is
// started again from nothing when it is opened. What the window does with data
// is in frmPianoArea_Dati.h; the window reads its controls and draws.
#include <QString>

#include "app/foundation/Finestra.h"
#include "platform/db/Db.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QTableView;
namespace controls {
class Control;
}

// Shows the window modally on the current Domanda.
void ApriPianoArea(QWidget* parent = nullptr);

class frmPianoArea : public Finestra {
  Q_OBJECT
 public:
  explicit frmPianoArea(QWidget* parent = nullptr);

  // Frame and header.
  QGroupBox *Frame1, *frmOperPres;
  QComboBox* cmbPFA;
  controls::Control* txtDenPFA;
  QComboBox* cmbAmbitoTerr;
  QLabel *lblGrOpePres, *lblOpePres, *lblDenOpePres, *lblProposta, *lblProvincia;
  QPushButton *cmdEsci, *cmdSalva, *cmdElimina, *cmdAiuto;
  QTabWidget* SSTab1;
  // Area.
  QRadioButton *optTerritoriale, *optSettoriale, *optProfessionale;
  QFrame *panTerritoriale, *panSettoriale, *panProfessionale;
  QPushButton *cmdComu, *cmdsett;
  QGroupBox *frmTerr, *frmSett, *frmDesc;
  QListWidget *lstTerritoriale, *lstIDCom, *lstSettoriale, *lstIDSett;
  QPushButton *cmdAggCom, *cmdEliminaCom, *cmdAggSett, *cmdCancSett;
  QPlainTextEdit* txtDesc;
  QLabel* lblChiudi;
  QPlainTextEdit* txtProfessionale;
  QLineEdit* txtProfessionaleIstruzioni;
  QFrame* ombraTxt;
  // Accredited sites, priorities, axis lists.
  QGroupBox *Frame2, *Frame3, *Frame5;
  QTableView* grdSedi;
  QPushButton *cmdAggiungi, *cmdCancella;
  QCheckBox *chkPOC, *chkPOC2;
  QComboBox *cmbAsse, *cmbMisura, *cmbAzione;
  // Association and totals.
  QGroupBox* Frame4;
  QTableView* grdATSAtt;
  QPushButton *cmdAggiungiEnte, *cmdSedeAccreditata, *cmdRimuoviSede, *cmdCancellaEnte;
  QPushButton* cmdSez23;
  QGroupBox* frmDatiComp;
  QLabel *lblTotC, *lblTotA, *lblMonte, *lblFrontale, *lblTotale, *lblWarning;

  // The card name box's text and enabled state.
  QString testoDenPFA() const;
  void setTestoDenPFA(const QString& t);
  bool denPFAAbilitato() const;

  void Form_Load();
  void cmbPFA_Click();
  void ApriSchedaPFA();
  void PulisciSchedaPFA();
  void MostraSchedaPFA(const struct SchedaPFA& s);
  void cmdSalva_Click();
  void cmdEsci_Click();
  // The exit's steps: true when the window may close (no area, nothing to
  // check, or the card saved).
  bool UscitaConsentita();
  void cmdAiuto_Click();
  void ChiudiPannelli();
  bool ControllaSchedaPFA();
  // Area.
  void CaricaComuniPFA();
  void CaricaSettoriPFA();
  bool CambioArea(const QString& lettera);
  void optTerritoriale_Click();
  void optSettoriale_Click();
  void optProfessionale_Click();
  void cmdAggCom_Click();
  void cmdEliminaCom_Click();
  void cmdAggSett_Click();
  void cmdCancSett_Click();
  void cmdComu_Click();
  void cmdsett_Click();
  void lstSettoriale_DblClick();
  // Accredited sites.
  void CaricaSediAccreditate();
  void cmdAggiungi_Click();
  void cmdCancella_Click();
  // Association.
  void CaricaGrigliaRT();
  void RicaricaGrigliaRT();
  void cmdAggiungiEnte_Click();
  void cmdSedeAccreditata_Click();
  void cmdRimuoviSede_Click();
  void cmdCancellaEnte_Click();
  // Totals and deletion.
  void cmdSez23_Click();
  void cmdElimina_Click();

 protected:
  void Form_Activate() override;
  bool eventFilter(QObject* o, QEvent* e) override;
  bool RichiestaChiusura() override;

 private:
  // Turns an area option on from code and runs its handling, as a click would.
  void accendi(QRadioButton* opzione);
  void disegnaArea(int area);
  void ripristinaArea();
  void caricaTotali();
  QString testoGriglia(QTableView* g, int colonna) const;
  void entraSolaLettura();

  db::TableModel modelloSedi_, modelloRT_;
  bool uscita_ = false;   // the save runs for the exit: no confirmation
  bool salvata_ = false;  // the last save wrote the card
  bool dentroCambio_ = false;
};
