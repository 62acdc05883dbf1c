#pragma once
// The choice of the update: the training bodies' data, or the companies
// download (whose operator selection opens from here). Risposta() gives the
// answer; leaving by the close box answers Annulla like the cancel button.
#include <QString>

#include "app/exchange/ScaricoAziende.h"
#include "app/foundation/Finestra.h"

class FrmScaricoAziende;
class QLabel;
class QRadioButton;

class frmFlagAgg : public Finestra {
  Q_OBJECT
 public:
  // `scaricoAziende`: the operator selection, kept by the caller between
  // showings; `nascondiAttesa`: hides the main window's wait panel.
  frmFlagAgg(FrmScaricoAziende& scaricoAziende, std::function<void()> nascondiAttesa, QWidget* parent = nullptr);

  // The request body of the companies download after the answer "aziende".
  QString QueryAziende;

  SceltaAggiornamento Risposta() const { return risposta_; }

  QLabel* Label1;
  QRadioButton* optAggiorna;
  QRadioButton* optAziende;
  QPushButton* cmdOK;
  QPushButton* cmdAnnulla;

  void cmdOK_Click();
  void cmdAnnulla_Click();

 protected:
  bool RichiestaChiusura() override;

 private:
  FrmScaricoAziende& scaricoAziende_;
  std::function<void()> nascondiAttesa_;
  bool risposto_ = false;
  SceltaAggiornamento risposta_ = SceltaAggiornamento::Annulla;
};
