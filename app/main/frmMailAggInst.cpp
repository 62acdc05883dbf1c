#include "app/main/frmMailAggInst.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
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
  txtEMail->installEventFilter(this);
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

bool frmMailAggInst::eventFilter(QObject* o, QEvent* e) {
  // The focus coming back from a message box or another window is not the
  // user entering the box: only a real entry refills it.
  if (o == txtEMail && e->type() == QEvent::FocusIn) {
    const auto motivo = static_cast<QFocusEvent*>(e)->reason();
    if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && motivo != Qt::OtherFocusReason)
      txtEMail_GotFocus();
  }
  return QDialog::eventFilter(o, e);
}

void frmMailAggInst::txtEMail_GotFocus() {
  const QString salvato = LeggiImpostazioneUtente(QStringLiteral("E-Mail"));
  txtEMail->setText(salvato.isEmpty() ? QStringLiteral("Indirizzo e-mail...") : salvato);
  txtEMail->selectAll();
}

void frmMailAggInst::imgConferma_Click() {
  ControllaEmailCasella(txtEMail);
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
