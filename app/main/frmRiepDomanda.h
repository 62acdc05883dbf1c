#pragma once
// "Riepilogo dati della domanda (schede allegate)": the current Domanda's
// identity, its attachment checklist and the totals of its editions. Read-only
// once the Domanda is printed final.
#include <array>

#include "app/foundation/Finestra.h"
#include "app/main/Controlli.h"
#include "app/main/frmRiepDomanda_Dati.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

class frmRiepDomanda : public Finestra {
  Q_OBJECT
 public:
  explicit frmRiepDomanda(QWidget* parent = nullptr);
  RiquadroDomanda Riquadro;  // frmOperPres and its value labels
  QTabWidget* SSTab1;
  std::array<QCheckBox*, 13> chk{};
  QGroupBox* Frame3;
  QLineEdit* txtTotSpesaCorsi;
  QLineEdit* txtTotCorsi;
  QLineEdit* txtTotOre;
  QLineEdit* txtTotAllievi;
  QLineEdit* txtMonteOre;
  QToolButton* cmdConferma;
  QToolButton* cmdAiuto;
  QPushButton* cmdRiepilogoCorsi;

  void Form_Load();
  void cmdConferma_Click();
  void cmdAiuto_Click();
  void cmdRiepilogoCorsi_Click();

 protected:
  void Form_Activate() override;
  bool RichiestaChiusura() override;

 private:
  Allegati Spunte() const;
  // The save of "Conferma": false when the first item is missing or the
  // store failed, and the window stays open.
  bool SalvaSpunte();

  Allegati caricate_{};  // the ticks as the load left them
};

void ApriRiepDomanda(QWidget* parent = nullptr);
