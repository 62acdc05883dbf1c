#pragma once
// "Selezione SEDE INTERESSATA": the site, lead-body flag and kind of delivery
// of one member of the temporary association. Conferma answers SedeSceltaRT,
// TipoErogazioneScelto and CapofilaScelto of the plan; Annulla and the close
// box answer "0" (nothing to store).
#include "app/foundation/Finestra.h"

class QCheckBox;
class QComboBox;
class QLabel;

class SelCompoATS : public Finestra {
  Q_OBJECT
 public:
  explicit SelCompoATS(QWidget* parent = nullptr);
  QLabel* lblDescri;
  QComboBox* cmbCompo;
  QCheckBox* chkCapofila;
  QLabel* Label1;
  QComboBox* CmbTipoEroga;
  QPushButton* cmdConfer;
  QPushButton* cmdAnnul;
  void CaricaComboTipoErogazione();
  void cmdConfer_Click();
  void cmdAnnul_Click();

 protected:
  void Form_Activate() override;
  bool RichiestaChiusura() override;
};
