#include "app/main/frmMailAggInst.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "app/foundation/Immagini.h"
#include "app/foundation/ImpostazioniUtente.h"
#include "app/foundation/ModEmail.h"
#include "app/main/Controlli.h"
#include "platform/ui/Ui.h"

frmMailAggInst::frmMailAggInst(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("frmMailAggInst"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setModal(true);
  setContestoAiuto(18000);
  Label1 = Etichetta(this, QStringLiteral("Label1"), QStringLiteral("Inserire l'indirizzo e-mail"));
  txtEMail = new QLineEdit(this);
  txtEMail->setObjectName(QStringLiteral("txtEMail"));
  // Each entry into the box refills it, the window's first activation
  // included; the focus coming back from a message box or another window is
  // no entry.
  SeguiFuoco(txtEMail, [this] { txtEMail_GotFocus(); }, {});
  QHBoxLayout* pulsanti = PulsantiConfermaAnnulla(this, QStringLiteral("imgConferma"), QStringLiteral("imgAnnulla"),
                                                  &imgConferma, &imgAnnulla);
  auto* tutto = new QVBoxLayout(this);
  tutto->addWidget(Label1);
  tutto->addWidget(txtEMail);
  tutto->addLayout(pulsanti);
  resize(380, 130);
  collega(imgConferma, &QToolButton::clicked, [this] { imgConferma_Click(); });
  collega(imgAnnulla, &QToolButton::clicked, [this] { imgAnnulla_Click(); });
  txtEMail_GotFocus();
}

void frmMailAggInst::txtEMail_GotFocus() {
  // A refused address stays in the box for the user to correct: the check
  // gives the box the focus back without refilling it.
  if (controlloIndirizzo_) return;
  const QString salvato = LeggiImpostazioneUtente(QStringLiteral("E-Mail"));
  txtEMail->setText(salvato.isEmpty() ? QStringLiteral("Indirizzo e-mail...") : salvato);
  txtEMail->selectAll();
}

void frmMailAggInst::imgConferma_Click() {
  {
    const QScopedValueRollback<bool> controllo(controlloIndirizzo_, true);
    ControllaEmailCasella(txtEMail);
  }
  if (!ModEmail().EmailValida) return;
  ScriviImpostazioneUtente(QStringLiteral("E-Mail"), txtEMail->text());
  accept();
}

void frmMailAggInst::imgAnnulla_Click() { reject(); }

bool ChiediEmailContatto(QWidget* parent) {
  ModEmail().EmailValida = false;
  frmMailAggInst w(parent);
  ui::Exec(w);
  return ModEmail().EmailValida;
}
