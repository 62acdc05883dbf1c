#include "app/print/ViewStam.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/Job.h"

ViewStam::ViewStam(QWidget* parent) : Finestra(parent), run_(this) {
  setObjectName(QStringLiteral("ViewStam"));
  setWindowTitle(QStringLiteral("Stampa in corso..."));
  Label4 = crea<QLabel>(QStringLiteral("Label4"));
  lblPagina = crea<QLabel>(QStringLiteral("lblPagina"), QStringLiteral("Pagina"));
  lblPag = crea<QLabel>(QStringLiteral("lblPag"), QString());
  cmAnnStamp = crea<QPushButton>(QStringLiteral("cmAnnStamp"), QStringLiteral("Annulla"));
  QFont grande = Label4->font();
  grande.setBold(true);
  grande.setPointSize(11);
  Label4->setFont(grande);
  Label4->setAlignment(Qt::AlignCenter);
  lblPagina->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblPagina->setMinimumWidth(120);
  lblPag->setMinimumWidth(240);
  auto* g = new QGridLayout(this);
  g->setContentsMargins(24, 18, 24, 18);
  g->setVerticalSpacing(14);
  g->addWidget(Label4, 0, 0, 1, 2);
  g->addWidget(lblPagina, 1, 0);
  g->addWidget(lblPag, 1, 1);
  g->addWidget(cmAnnStamp, 2, 0, 1, 2, Qt::AlignHCenter);
  collega(cmAnnStamp, &QPushButton::clicked, [this] { run_.cmAnnStamp_Click(); });

  run_.Form_Load();
  Label4->setText(run_.TestoLabel4());
}

void ViewStam::Form_Activate() {
  // One run per showing: coming back to the window starts nothing.
  if (eseguita_) return;
  eseguita_ = true;
  // Esc and the close box stop the run as "Annulla" does: the window never
  // goes while its run goes on.
  const ui::Job stampa(this, cmAnnStamp);
  run_.Form_Activate();
}

void ViewStam::MostraPagina(const QString& testo) {
  lblPag->setText(testo);
  lblPag->repaint();
}

void ViewStam::MostraCreazionePDF(bool centrato) {
  lblPagina->hide();
  // The message takes the whole line the page number shared with its label.
  if (auto* g = qobject_cast<QGridLayout*>(layout())) {
    g->removeWidget(lblPag);
    g->addWidget(lblPag, 1, 0, 1, 2);
  }
  lblPag->setAlignment((centrato ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
  lblPag->setText(QStringLiteral("Creazione del file PDF in corso..."));
  lblPag->repaint();
}

void ViewStam::Chiudi() {
  if (isVisible()) done(QDialog::Accepted);
}
