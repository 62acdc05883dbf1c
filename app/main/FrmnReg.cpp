/*
 * Asks the user to confirm the connection, then runs the registration and closes with its outcome.
 * The constructor lays out the texts with the wait label and progress bar hidden; OK lends these
 * controls to RegistraNuovaDomanda as callbacks, so the flow itself knows nothing of this window.
 * Both buttons store the outcome in ottenuta_ before closing, and RegistraConFrmnReg reads it once
 * the dialog has ended.
 */
#include "app/main/FrmnReg.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

#include "app/foundation/Immagini.h"
#include "app/main/Controlli.h"
#include "app/main/FrmnReg_Registrazione.h"
#include "app/main/frmMailAggInst.h"
#include "platform/ui/Ui.h"

FrmnReg::FrmnReg(const NuovaDomanda& dati, QWidget* parent) : Finestra(parent), dati_(dati) {
  setObjectName(QStringLiteral("FrmnReg"));
  setWindowTitle(QStringLiteral("Installazione Applicativo"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setModal(true);
  setContestoAiuto(15000);
  Label1 = Etichetta(this, QStringLiteral("Label1"), QStringLiteral("La procedura si connetterà ora ad Internet"));
  Label2 = Etichetta(this, QStringLiteral("Label2"),
                     QStringLiteral("Procedere solo dopo aver aperto la connessione con il vostro Provider"));
  Label3 = Etichetta(this, QStringLiteral("Label3"),
                     QStringLiteral("( ATTENZIONE premendo Annulla non sarà possibile selezionare la fase e "
                                    "l'operatore selezionato.)"));
  Label3->setWordWrap(true);
  lblAttesa =
      Etichetta(this, QStringLiteral("lblAttesa"),
                QStringLiteral("Recupero del numero di installazione dal server sicuro in corso, attendere..."));
  lblAttesa->hide();
  PgrBar = new QProgressBar(this);
  PgrBar->setObjectName(QStringLiteral("PgrBar"));
  PgrBar->setRange(0, 100);
  PgrBar->hide();
  CmdnReg = Pulsante(this, QStringLiteral("CmdnReg"), QStringLiteral("OK"));
  Command2 = Pulsante(this, QStringLiteral("Command2"), QStringLiteral("Annulla"));
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(CmdnReg);
  pulsanti->addWidget(Command2);
  auto* tutto = new QVBoxLayout(this);
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3),
                     static_cast<QWidget*>(lblAttesa), static_cast<QWidget*>(PgrBar)})
    tutto->addWidget(w);
  tutto->addLayout(pulsanti);
  resize(480, 220);
  collega(CmdnReg, &QPushButton::clicked, [this] { CmdnReg_Click(); });
  collega(Command2, &QPushButton::clicked, [this] { Command2_Click(); });
}

// Runs the whole registration before returning, then closes with accept() whether or not a row was
// created; the failure messages have been shown by then.
void FrmnReg::CmdnReg_Click() {
  VistaRegistrazione v;
  v.finestra = this;
  v.pulsanti = {CmdnReg, Command2};
  v.MostraAttesa = [this] {
    lblAttesa->show();
    PgrBar->show();
    // repaint() draws the text at once instead of waiting for the next turn of the event loop.
    lblAttesa->repaint();
  };
  // QProgressBar ignores a value beyond its range, so a larger one is brought down to 100.
  v.Riempimento = [this](int p) { PgrBar->setValue(qMin(p, 100)); };
  v.NascondiAttesa = [this] { lblAttesa->hide(); };
  v.ChiediEmail = [this] { return ChiediEmailContatto(this); };
  ottenuta_ = RegistraNuovaDomanda(dati_, v);
  accept();
}

void FrmnReg::Command2_Click() {
  ottenuta_ = false;
  reject();
}

bool RegistraConFrmnReg(const NuovaDomanda& dati, QWidget* parent) {
  FrmnReg w(dati, parent);
  // The dialog's own result is not used, because accept() also follows a failed registration;
  // ottenuta_ holds the answer.
  ui::Exec(w);
  return w.RegistrazioneOttenuta();
}
