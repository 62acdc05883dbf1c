/*
 * Asks for confirmation before a domanda is sent to the Regione. The constructor builds the whole
 * window and ties its three buttons to the click methods. Confirming runs the opener registered as
 * Trasmis in Apritori() and then accepts the window, while cancelling only rejects it. ApriInvia
 * shows the window and passes no result on, so the sending itself hangs entirely on that opener.
 */
#include "app/main/Invia.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/foundation/Aiuto.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/Immagini.h"
#include "app/main/Controlli.h"
#include "app/main/Main_Comandi.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

Invia::Invia(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("Invia"));
  setWindowTitle(QStringLiteral("Invio domanda"));
  setModal(true);
  setContestoAiuto(9000);
  Label1[0] = Etichetta(this, QStringLiteral("Label1"), QStringLiteral("INVIO ALLA REGIONE DELLA DOMANDA"));
  Riquadro = CreaRiquadroDomanda(this);
  // The frame makes these two labels itself. The array only points at them, so Riquadro has to be
  // built first.
  Label1[1] = Riquadro.etichettaArea;
  Label1[2] = Riquadro.etichettaDomanda;
  // The operator as text without blanks around it.
  Riquadro.lblOpePres->setText(vb::Trim(Riquadro.lblOpePres->text()));
  Label2 = Etichetta(this, QStringLiteral("Label2"), QStringLiteral("Operazioni che dovranno essere effettuate:"));
  Label5 = Etichetta(this, QStringLiteral("Label5"),
                     QStringLiteral("1.  Stampa del modulo di domanda originale da inviare, tramite PEC, agli uffici "
                                    "preposti"));
  Label3 = Etichetta(this, QStringLiteral("Label3"),
                     QStringLiteral("2.  Copia del file di trasmissione della domanda  (OPZIONALE)"));
  Label4 = Etichetta(this, QStringLiteral("Label4"), QStringLiteral("3.  Invio della domanda tramite INTERNET"));
  Label7 = Etichetta(this, QStringLiteral("Label7"), QStringLiteral("ATTENZIONE ! ! !"));
  Label8 = Etichetta(this, QStringLiteral("Label8"),
                     QStringLiteral("Dopo aver inviato la domanda NON SARA' PIU' POSSIBILE MODIFICARE NESSUN DATO"));
  Label7->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
  cmdConf = Pulsante(this, QStringLiteral("cmdConf"), QStringLiteral("Conferma"));
  cmdAnnul = Pulsante(this, QStringLiteral("cmdAnnul"), QStringLiteral("Annulla"));
  cmdAiuto = PulsanteImmagine(this, QStringLiteral("cmdAiuto"), QStringLiteral("imgHelp"), QStringLiteral("Aiuto"));
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addWidget(cmdAiuto);
  pulsanti->addStretch();
  pulsanti->addWidget(cmdConf);
  pulsanti->addWidget(cmdAnnul);
  auto* tutto = new QVBoxLayout(this);
  tutto->addWidget(Label1[0]);
  tutto->addWidget(Riquadro.frmOperPres);
  // The order follows the numbers in the texts, not those in the names: Label5 is step 1, Label3
  // step 2 and Label4 step 3.
  for (QLabel* l : {Label2, Label5, Label3, Label4, Label7, Label8}) tutto->addWidget(l);
  tutto->addLayout(pulsanti);
  resize(620, 360);
  collega(cmdConf, &QPushButton::clicked, [this] { cmdConf_Click(); });
  collega(cmdAnnul, &QPushButton::clicked, [this] { cmdAnnul_Click(); });
  collega(cmdAiuto, &QToolButton::clicked, [this] { cmdAiuto_Click(); });
}

void Invia::cmdConf_Click() {
  // Whatever happens in the sending window, this one closes after it.
  ui::WaitCursor(true);
  // An empty opener cannot be called, hence the test. In that case the wait cursor set just above
  // is taken off here.
  if (Apritori().Trasmis)
    Apritori().Trasmis();
  else
    ui::WaitCursor(false);
  accept();
}

void Invia::cmdAnnul_Click() { reject(); }

void Invia::cmdAiuto_Click() { MostraAiuto(9000); }

void ApriInvia(QWidget* parent) {
  // The window lives on the stack and is destroyed on return, so no pointer to it may be kept.
  Invia w(parent);
  ui::Exec(w);
}
