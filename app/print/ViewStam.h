#pragma once
// "Stampa in corso...": the print window. Shown modally by its opener with
// Stampa().TipoModello set; its activation runs the whole print (StampaInCorso)
// and closes it. "Annulla" stops the run at the next page.
#include "app/foundation/Finestra.h"
#include "app/print/ViewStam_Stampa.h"

class QLabel;
class QPushButton;

class ViewStam : public Finestra, public FinestraStampa {
  Q_OBJECT
 public:
  explicit ViewStam(QWidget* parent = nullptr);

  QLabel* Label4;
  QLabel* lblPagina;
  QLabel* lblPag;
  QPushButton* cmAnnStamp;

  StampaInCorso& Run() { return run_; }

  void MostraPagina(const QString& testo) override;
  void MostraCreazionePDF(bool centrato) override;
  void Chiudi() override;

 protected:
  void Form_Activate() override;

 private:
  StampaInCorso run_;
  bool eseguita_ = false;
};
