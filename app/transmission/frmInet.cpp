#include "app/transmission/frmInet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "app/foundation/Aiuto.h"
#include "app/foundation/Immagini.h"
#include "app/foundation/ImpostazioniUtente.h"
#include "app/foundation/ModEmail.h"
#include "app/transmission/ControlloVersione.h"
#include "app/transmission/frmInet_Dati.h"
#include "platform/ui/Ui.h"

namespace {
constexpr int kAiuto = 9100;
}

frmInet::frmInet(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("frmInet"));
  setWindowTitle(QStringLiteral("Invio della domanda"));
  setModal(true);
  setContestoAiuto(kAiuto);

  lblMittente = crea<QLabel>(QStringLiteral("lblMittente"), QStringLiteral("Mittente:"));
  txFrom = crea<QLineEdit>(QStringLiteral("txFrom"));
  txFrom->setToolTip(QStringLiteral(
      "Inserire il proprio indirizzo di posta elettronica, così da ottenere una conferma della ricezione dei "
      "questionari compilati."));
  Cmd_Send = crea<QPushButton>(QStringLiteral("Cmd_Send"), QStringLiteral("Invia"));
  lblInvia =
      crea<QLabel>(QStringLiteral("lblInvia"), QStringLiteral("Cliccare il pulsante per l'invio della domanda..."));
  cmdAiuto = crea<QPushButton>(QStringLiteral("cmdAiuto"), QStringLiteral("Aiuto"));
  Cmd_Esci = crea<QPushButton>(QStringLiteral("Cmd_Esci"), QStringLiteral("Esci"));
  cmdAiuto->setIcon(FormImmagini().Picture(QStringLiteral("imgHelp")));
  Cmd_Esci->setIcon(FormImmagini().Picture(QStringLiteral("imgExit")));
  Inet = new Collegamento(this);
  Inet->setObjectName(QStringLiteral("Inet"));

  auto* griglia = new QGridLayout;
  griglia->addWidget(lblMittente, 0, 0);
  griglia->addWidget(txFrom, 0, 1);
  griglia->addWidget(Cmd_Send, 1, 0);
  griglia->addWidget(lblInvia, 1, 1);
  griglia->setColumnStretch(1, 1);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(cmdAiuto);
  pulsanti->addWidget(Cmd_Esci);
  auto* tutto = new QVBoxLayout(this);
  tutto->addLayout(griglia);
  tutto->addStretch();
  tutto->addLayout(pulsanti);
  resize(520, 170);

  // The box fills each time it gets the focus: the window's first
  // activation gives it the focus too; the focus coming back from a message
  // box or another program does not.
  SeguiFuoco(txFrom, [this] { txFrom_GotFocus(); }, {});
  collega(Cmd_Send, &QPushButton::clicked, [this] { Cmd_Send_Click(); });
  collega(cmdAiuto, &QPushButton::clicked, [this] { cmdAiuto_Click(); });
  collega(Cmd_Esci, &QPushButton::clicked, [this] { Cmd_Esci_Click(); });
}

void frmInet::Form_Activate() { txFrom->setFocus(Qt::OtherFocusReason); }

void frmInet::txFrom_GotFocus() {
  // The stored address replaces whatever the box held, but a refused address
  // stays to be corrected: refilled, a second "Invia" would send the old one.
  if (!controlloIndirizzo_)
    txFrom->setText(LeggiImpostazioneUtente(QStringLiteral("E-Mail"), QStringLiteral("Indirizzo E-Mail...")));
  txFrom->selectAll();
}

void frmInet::Cmd_Send_Click() {
  // One send at a time: a press during the wait does nothing.
  if (Inet->InCorso()) return;
  {
    const QScopedValueRollback<bool> controllo(controlloIndirizzo_, true);
    ControllaEmailCasella(txFrom);
  }
  if (!ModEmail().EmailValida) return;
  ScriviImpostazioneUtente(QStringLiteral("E-Mail"), txFrom->text());
  ui::WaitCursor(true);
  const EsitoInvio esito = InviaDomanda(*Inet, txFrom->text());
  if (esito == EsitoInvio::Trasmesso || esito == EsitoInvio::Certificato) accept();
}

void frmInet::cmdAiuto_Click() { MostraAiuto(kAiuto); }

void frmInet::Cmd_Esci_Click() { reject(); }
