/*
 * Builds the sending window and keeps its buttons in step with the lock of the Domanda.
 * MostraTrasmis constructs it, calls Form_Load to fill the labels from Contesto() and read the
 * stored lock, and then runs it modally. Copy and send stay disabled until the Domanda is locked,
 * either already in the database or by a final print made here. The work behind print and copy is
 * in StampaDefinitivaEBlocca and SalvaCopia, while sending opens frmInet.
 */
#include "app/transmission/Trasmis.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/foundation/Aiuto.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "app/foundation/Immagini.h"
#include "app/transmission/ControlloVersione.h"
#include "app/transmission/Trasmis_Dati.h"
#include "app/transmission/frmInet.h"
#include "platform/ui/Ui.h"

namespace {

// One help topic for both the window's context and the Aiuto button.
constexpr int kAiuto = 9000;

QPixmap Immagine(const char* nome) { return FormImmagini().Picture(QString::fromLatin1(nome)); }

}  // namespace

// Creates the controls, layouts and connections but reads no data. The value labels stay empty and
// the buttons have no pictures until Form_Load runs.
Trasmis::Trasmis(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("Trasmis"));
  setWindowTitle(QStringLiteral("Stampa Definitivo / Invio Domanda"));
  setModal(true);
  setContestoAiuto(kAiuto);

  frmOperPres = crea<QGroupBox>(QStringLiteral("frmOperPres"), QStringLiteral("Domanda selezionata"));
  lblDomanda = CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblDomanda"), QStringLiteral("Domanda"));
  lblProvincia = CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblProvincia"), QStringLiteral("Prov."));
  lblProposta = CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblProposta"));
  lblGrOpePres = CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblGrOpePres"));
  lblOpePres = CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblOpePres"));
  lblDenOpePres = CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblDenOpePres"));
  lblProv = CreaControllo<QLabel>(frmOperPres, QStringLiteral("lblProv"));
  // Must come before the widths are computed below, because the frame and margin set here are part
  // of that sum.
  for (QLabel* valore : {lblProposta, lblGrOpePres, lblOpePres, lblDenOpePres, lblProv}) {
    valore->setFrameShape(QFrame::Panel);
    valore->setFrameShadow(QFrame::Sunken);
    valore->setMargin(2);
  }
  // Each box keeps room for the longest value of its kind, also when its value
  // is short or empty: a Domanda made here has a province without a sign.
  const std::pair<QLabel*, const char*> larghezze[] = {
      {lblProposta, "0000000000"}, {lblGrOpePres, "WW"}, {lblOpePres, "000000"}, {lblProv, "WWW"}};
  // The sample's text width plus frame and margin on both sides: with a frame of 1 and the margin
  // of 2, that is 6 pixels more than the text.
  for (const auto& [valore, campione] : larghezze)
    valore->setMinimumWidth(valore->fontMetrics().horizontalAdvance(QLatin1String(campione)) +
                            2 * (valore->frameWidth() + valore->margin()));

  cmdStampa = crea<QPushButton>(QStringLiteral("cmdStampa"));
  lblStampa = crea<QLabel>(
      QStringLiteral("lblStampa"),
      QStringLiteral("Stampa del modulo di domanda originale da inviare, tramite PEC, agli uffici preposti"));
  cmdSalva = crea<QPushButton>(QStringLiteral("cmdSalva"));
  lblSalva = crea<QLabel>(QStringLiteral("lblSalva"),
                          QStringLiteral("Salvataggio di una Copia del file di trasmissione della domanda. "));
  cmdSend = crea<QPushButton>(QStringLiteral("cmdSend"));
  lblSend = crea<QLabel>(QStringLiteral("lblSend"), QStringLiteral("Invio della domanda tramite INTERNET"));
  cmdEsci = crea<QPushButton>(QStringLiteral("cmdEsci"));
  lblEsci = crea<QLabel>(QStringLiteral("lblEsci"), QStringLiteral("Esci"));
  cmdAiuto = crea<QPushButton>(QStringLiteral("cmdAiuto"), QStringLiteral("Aiuto"));
  // One transfer for the whole window, used by the version check before a copy. As a child of the
  // window it is deleted with it.
  Inet = new Collegamento(this);
  Inet->setObjectName(QStringLiteral("Inet"));
  // These four show a picture with its caption in a label beside them; cmdAiuto carries its own
  // text and keeps its natural size.
  for (QPushButton* p : {cmdStampa, cmdSalva, cmdSend, cmdEsci}) {
    p->setIconSize(QSize(32, 32));
    p->setFixedSize(48, 44);
  }
  for (QLabel* l : {lblStampa, lblSalva, lblSend}) l->setWordWrap(true);

  auto* domanda = new QGridLayout(frmOperPres);
  domanda->addWidget(lblDomanda, 0, 0);
  domanda->addWidget(lblProposta, 0, 1);
  domanda->addWidget(lblGrOpePres, 0, 2);
  domanda->addWidget(lblOpePres, 0, 3);
  domanda->addWidget(lblProvincia, 0, 5);
  domanda->addWidget(lblProv, 0, 6);
  domanda->addWidget(lblDenOpePres, 1, 1, 1, 6);
  // Column 4 holds no widget and takes the spare width, which pushes the province to the right
  // edge.
  domanda->setColumnStretch(4, 1);

  auto* comandi = new QGridLayout;
  const std::pair<QPushButton*, QLabel*> righe[] = {
      {cmdStampa, lblStampa}, {cmdSalva, lblSalva}, {cmdSend, lblSend}, {cmdEsci, lblEsci}};
  int r = 0;
  for (const auto& [pulsante, didascalia] : righe) {
    comandi->addWidget(pulsante, r, 0);
    // The row number grows here, after the button was placed with the old value, so each button
    // and its caption share a row.
    comandi->addWidget(didascalia, r++, 1);
  }
  comandi->setColumnStretch(1, 1);
  auto* piede = new QHBoxLayout;
  piede->addStretch();
  piede->addWidget(cmdAiuto);
  auto* tutto = new QVBoxLayout(this);
  tutto->addWidget(frmOperPres);
  tutto->addLayout(comandi);
  tutto->addLayout(piede);
  resize(560, 380);

  collega(cmdStampa, &QPushButton::clicked, [this] { cmdStampa_Click(); });
  collega(cmdSalva, &QPushButton::clicked, [this] { cmdSalva_Click(); });
  collega(cmdSend, &QPushButton::clicked, [this] { cmdSend_Click(); });
  collega(cmdEsci, &QPushButton::clicked, [this] { cmdEsci_Click(); });
  collega(cmdAiuto, &QPushButton::clicked, [this] { cmdAiuto_Click(); });
}

// Needs a current Domanda in Contesto(). It reads the database through TrasDoma and may raise a
// runtime error, which is why MostraTrasmis calls it under EseguiProtetto.
void Trasmis::Form_Load() {
  const ContestoDomanda& d = Contesto();
  lblProposta->setText(QString::number(d.NumDoma));
  lblGrOpePres->setText(d.GrupOpe);
  lblOpePres->setText(QString::number(d.Operatore));
  lblDenOpePres->setText(d.DenominazioneOP);
  lblProv->setText(RecuperaSigProv(d.Prov));
  ImpostaPulsanti();
  ui::WaitCursor(false);
}

// The window keeps no flag of its own for the lock: the enabled state of these two buttons is what
// prevents a copy or a send before the final print.
void Trasmis::AbilitaInvio(bool attivo) {
  cmdSend->setEnabled(attivo);
  cmdSalva->setEnabled(attivo);
  cmdSend->setIcon(Immagine(attivo ? "imgSend" : "imgSendD"));
  cmdSalva->setIcon(Immagine(attivo ? "imgSalva" : "imgSalvaD"));
  lblEsci->setText(attivo ? QStringLiteral("Esci") : QStringLiteral("Annulla Invio Proposta"));
}

// Print, exit and help are enabled whatever the lock; the stored lock decides about copy and send.
void Trasmis::ImpostaPulsanti() {
  for (QPushButton* p : {cmdStampa, cmdEsci, cmdAiuto}) p->setEnabled(true);
  cmdStampa->setIcon(Immagine("imgStampa"));
  cmdEsci->setIcon(Immagine("imgExit"));
  cmdAiuto->setIcon(Immagine("imgHelp"));
  AbilitaInvio(TrasDoma());
}

// A false result must not disable anything: for a Domanda that was already locked
// StampaDefinitivaEBlocca also gives false, and copy and send have to stay available.
void Trasmis::cmdStampa_Click() {
  if (StampaDefinitivaEBlocca(this)) AbilitaInvio(true);
}

void Trasmis::cmdSalva_Click() {
  // One request at a time: a press during the version check's wait does nothing.
  if (Inet->InCorso()) return;
  // False stands for a runtime error and closes the window. A copy that the user gave up, or that
  // ended with its own message, gives true and leaves the window open.
  if (!SalvaCopia(*Inet)) reject();
}

// Does not check the lock again; it relies on cmdSend being disabled until then. Any answer but OK
// returns without opening the upload window.
void Trasmis::cmdSend_Click() {
  if (ui::MsgBox(QStringLiteral("Attivazione collegamento con Internet") + QStringLiteral("\r\n") +
                     QStringLiteral("Procedere solo dopo aver aperto la connessione ") + QStringLiteral("\r\n") +
                     QStringLiteral("con il vostro Provider"),
                 ui::vbInformation | ui::vbOKCancel, QStringLiteral("Trasmissione dati")) != ui::vbOK)
    return;
  // The upload window lives for this call only. When it closes, this window is still open and its
  // buttons are unchanged.
  frmInet invio(this);
  ui::Exec(invio);
}

void Trasmis::cmdEsci_Click() { reject(); }

void Trasmis::cmdAiuto_Click() { MostraAiuto(kAiuto); }

void MostraTrasmis(QWidget* parent) {
  Trasmis finestra(parent);
  // When loading fails the window is not shown at all, so the user does not meet half-filled
  // labels or buttons in the wrong state.
  if (!EseguiProtetto([&] { finestra.Form_Load(); })) return;
  ui::Exec(finestra);
}
