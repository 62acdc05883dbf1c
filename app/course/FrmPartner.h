#pragma once
// "Dati Anagrafici Soggetto Partner": one partner body of the edition shown,
// new (an empty fiscal code) or stored (its fiscal code), with its name, its
// fiscal code and the activity it carries out. The dialog stores the row
// itself: a fiscal code the edition already has is refused, a row another
// station deleted meanwhile may be inserted again. The name and the fiscal
// code are shadowed text boxes of the control library, created by class name.
#include <QString>
#include <optional>

#include "app/course/ContestoCorsi.h"
#include "app/course/FrmPartner_Dati.h"
#include "app/foundation/Finestra.h"

namespace controls {
class Control;
}
class QLabel;
class QPlainTextEdit;

class FrmPartner : public Finestra {
  Q_OBJECT
 public:
  FrmPartner(QWidget* genitore, const QString& codFiscalePartner, const ChiaveEdizione& chiave);

  void Form_Load();
  // The fiscal code of the partner last stored (empty while none was).
  const QString& CodFiscalePartner() const { return codFiscale_; }

  bool ControllaPartner();
  bool SalvaPartner();
  bool ConfermaPartner();
  bool SaveModif() const;
  void cmdSalva_Click();
  void cmdEsci_Click();

  QString testo(const controls::Control* casella) const;
  void impostaTesto(controls::Control* casella, const QString& t);

  controls::Control* txtDenominazione;
  controls::Control* txtCodFiscale;
  QPlainTextEdit* txtAttivitaSvolta;
  QPushButton* cmdAiuto;
  QPushButton* cmdSalva;
  QPushButton* cmdEsci;

 protected:
  bool RichiestaChiusura() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void AggControl();
  RigaPartner righeCaselle() const;
  bool obbligatorio(QWidget* casella, const QString& testoCasella, const QString& messaggio);
  void esci();

  QString codFiscale_;
  ChiaveEdizione chiave_;
  // The stored row the dialog shows, as it was read or last stored.
  std::optional<RigaPartner> riga_;
};
