/*
 * Leads the user from the choice of a training body to the list of its decisions, in one click
 * handler that runs from start to end: login, server call, saving of the answer, opening of the
 * list. The constructor builds the widgets and fills the choice; the first activation selects its
 * first item. The text of that item is the state that matters: it makes the request body here, and
 * the list window reads it again from CmbOpe for its own request.
 */
#include "app/reference/FrmScaricoDB.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/foundation/ChiamataServizio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/General.h"
#include "app/foundation/Immagini.h"
#include "app/foundation/Inizializza.h"
#include "app/reference/AttesaScarico.h"
#include "app/reference/Orlix2.h"
#include "app/reference/ScaricoDB.h"
#include "platform/net/PageReader.h"
#include "platform/text/Lines.h"
#include "platform/ui/Ui.h"

FrmScaricoDB::FrmScaricoDB(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("FrmScaricoDB"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setModal(true);
  setFixedSize(520, 300);

  Label3 = crea<QLabel>(QStringLiteral("Label3"), QStringLiteral("Scarico Piani Formativi"));
  QFont titolo = Label3->font();
  titolo.setPointSize(14);
  titolo.setBold(true);
  Label3->setFont(titolo);
  Label2 = crea<QLabel>(QStringLiteral("Label2"), QStringLiteral("Operatore:"));
  CmbOpe = crea<QComboBox>(QStringLiteral("CmbOpe"));
  Label4 = crea<QLabel>(QStringLiteral("Label4"),
                        QStringLiteral("La procedura si connetterà ad Internet per scaricare i dati."));
  cmdConferma = crea<QPushButton>(QStringLiteral("cmdConferma"));
  cmdAiuto = crea<QPushButton>(QStringLiteral("cmdAiuto"));
  cmdEsci = crea<QPushButton>(QStringLiteral("cmdEsci"));
  const QSize icona(40, 40);
  cmdConferma->setIcon(FormImmagini().Picture(QStringLiteral("imgConferma")));
  cmdAiuto->setIcon(FormImmagini().Picture(QStringLiteral("imgHelp")));
  cmdEsci->setIcon(FormImmagini().Picture(QStringLiteral("imgExit")));
  for (QPushButton* b : {cmdConferma, cmdAiuto, cmdEsci}) {
    b->setIconSize(icona);
    b->setFixedSize(56, 56);
  }
  PanAttesa = new PannelloAttesa(this);
  InetCorsi = new ChiamataServizio(this);
  InetCorsi->setObjectName(QStringLiteral("InetCorsi"));
  // The identity page is read, never shown.
  WebBrowser1 = new net::PageReader(this);
  WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));

  auto* scelta = new QHBoxLayout;
  scelta->addWidget(Label2);
  scelta->addWidget(CmbOpe, 1);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(cmdConferma);
  pulsanti->addWidget(cmdAiuto);
  pulsanti->addWidget(cmdEsci);
  auto* tutto = new QVBoxLayout(this);
  tutto->setContentsMargins(24, 18, 24, 18);
  tutto->addWidget(Label3, 0, Qt::AlignHCenter);
  tutto->addSpacing(12);
  tutto->addLayout(scelta);
  tutto->addWidget(Label4);
  tutto->addWidget(PanAttesa);
  tutto->addStretch();
  tutto->addLayout(pulsanti);

  collega(cmdConferma, &QPushButton::clicked, [this] { cmdConferma_Click(); });
  collega(cmdEsci, &QPushButton::clicked, [this] { cmdEsci_Click(); });
  PanAttesa->hide();
  // Comes last because filling the choice needs CmbOpe to exist. The database is read here, before
  // the window is first activated.
  EseguiProtetto([this] { IniComboOpe(); });
}

void FrmScaricoDB::IniComboOpe() {
  CmbOpe->clear();
  try {
    const QStringList voci = VociOperatori(DE().Connessione(QStringLiteral("CorsiOper")));
    // Filling an empty combo box makes Qt select the first item by itself. The blocker keeps that
    // change silent and -1 undoes it, so the first selection is left to Form_Activate.
    const QSignalBlocker blocco(CmbOpe);
    CmbOpe->addItems(voci);
    CmbOpe->setCurrentIndex(-1);
  } catch (const VbError& e) {
    // The list stays empty after this message, so a later confirm stops at its first check.
    ui::MsgBox(QStringLiteral("Errore in Form.FrmScaricoDB::IniComboOpe :") + QString::number(e.number) +
                   QStringLiteral(" - ") + e.description,
               ui::vbCritical, QStringLiteral("ERRORE"));
  }
}

void FrmScaricoDB::Form_Activate() {
  // Once: coming back from the login or the list window keeps the choice.
  if (attivata_) return;
  attivata_ = true;
  ui::WaitCursor(false);
  ui::DoEvents();
  if (CmbOpe->count() > 0) CmbOpe->setCurrentIndex(0);
}

// Every way out puts the wait cursor back and hides the waiting panel if they were set. A failed
// login or call returns without accept(), which leaves the window and its choice as they were.
void FrmScaricoDB::cmdConferma_Click() {
  if (CmbOpe->currentText().isEmpty()) {
    ui::MsgBox(QStringLiteral("Selezionare un Operatore dal menù a tendina"), ui::vbCritical,
               QStringLiteral("Scarico Dati"));
    CmbOpe->setFocus();
    return;
  }
  ui::WaitCursor(true);
  PanAttesa->show();
  // Draws the panel at once: the handler goes straight on to the login, without returning to the
  // event loop that would otherwise paint it.
  repaint();
  const QString voce = CmbOpe->currentText();
  const QString id = Orlix2(*WebBrowser1, [this] { ApriFrmMailAggOrlix2(this); });
  // An empty id is how Orlix2 reports failure, so this box may follow one that Orlix2 has already
  // shown.
  if (id.isEmpty()) {
    PanAttesa->hide();
    ui::MsgBox(QStringLiteral("Autenticazione non riuscita"), ui::vbCritical, QStringLiteral("Lista determine"));
    ui::WaitCursor(false);
    return;
  }

  // The word is looked for anywhere and in any case: "Errore 5" fails the call just as an HTML
  // page does.
  const auto successo = [](const QString& r) {
    return !r.toUpper().contains(QLatin1String("ERRORE")) && !RispostaHtml(r);
  };
  // With the item "2 - 145 - Ente" the body is "gruppo=2&codice=145&orlix_id=" and the id.
  if (InetCorsi->EseguiCon(PanAttesa->Regole(successo), QStringLiteral("LISTADETERMINE"),
                           CorpoPerOperatore(voce, QStringLiteral("&orlix_id=") + id), {cmdConferma, cmdEsci})) {
    PanAttesa->LetturaFinita();
    ui::WaitCursor(false);
    // The list window looks for this same name in the same folder. The writer is closed before
    // that window opens, so the whole answer is on disk when it is read.
    textfile::LineWriter determine(Installazione().CartellaProgramma + QStringLiteral("Determine.tx1"));
    determine.writeLine(InetCorsi->TestoRisposta);
    determine.close();
    PanAttesa->Stato(QStringLiteral("Elaborazione dati scaricati in corso ..."));
    PanAttesa->Stato(QStringLiteral("Elaborazione dati scaricati completata."));
    InetCorsi->Concludi();
    PanAttesa->hide();
    repaint();
    // The list window keeps a pointer to this one and takes the body from its CmbOpe, so accept()
    // comes after it.
    ApriListaDetermine(*this);
    accept();
    return;
  }

  PanAttesa->hide();
  repaint();
  const QString risposta = InetCorsi->TestoRisposta;
  // The page test comes first because an HTML page may also contain the marker word, and it has
  // its own display.
  if (InetCorsi->RispostaCompleta && RispostaHtml(risposta)) {
    // An error page is not a list of decisions.
    ui::WaitCursor(false);
    MostraPaginaErroreScarico(risposta);
  } else if (InetCorsi->CodiceErrore != 12045 && InetCorsi->CodiceErrore != 0) {
    // Codes 0 and 12045 do not get this box; they go on to the marker test below.
    ui::MsgBox(QStringLiteral("Errore di connessione al server. Si consiglia di riprovare in un secondo momento."),
               ui::vbCritical, QStringLiteral("Errore di connessione"));
    InetCorsi->Annulla();
  } else if (risposta.toUpper().contains(QLatin1String("ERRORE"))) {
    ui::WaitCursor(false);
    ui::MsgBox(DalMarcatore(risposta, QStringLiteral("ERRORE")), ui::vbCritical, QStringLiteral("SCARICO DB"));
  }
  ui::WaitCursor(false);
}

void FrmScaricoDB::cmdEsci_Click() {
  if (UscitaConsentita()) reject();
}

bool FrmScaricoDB::RichiestaChiusura() { return UscitaConsentita(); }
