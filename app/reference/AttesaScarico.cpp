/*
 * Shows how a download call is getting on and deals with the answer it brings. Regole gives the
 * call callbacks that send transfer states to the state line and chunks to the bar; the two share
 * primoPezzo_, which makes the next chunk start the bar again. The free functions then tell an
 * HTML page from data, show the server's error page or cut the answer at a marker. The callbacks
 * keep the panel's address, so it must outlive the call using them.
 */
#include "app/reference/AttesaScarico.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Righe.h"
#include "platform/text/Lines.h"
#include "platform/ui/Ui.h"

bool ObbligoScaricoDetermina = false;

PannelloAttesa::PannelloAttesa(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("PanAttesa"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  Label1 = new QLabel(QStringLiteral("Aggiornamento Base Dati in corso, attendere prego ..."), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  LblInf2 = new QLabel(this);
  LblInf2->setObjectName(QStringLiteral("LblInf2"));
  PrgBar = new QProgressBar(this);
  PrgBar->setObjectName(QStringLiteral("PrgBar"));
  PrgBar->setTextVisible(false);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Label1);
  l->addWidget(LblInf2);
  l->addWidget(PrgBar);
  // Starts hidden and has to be shown explicitly.
  hide();
}

void PannelloAttesa::Stato(const QString& testo) {
  LblInf2->setText(testo);
  // setText only schedules a paint; repaint draws at once, even if the event loop does not run
  // during the call.
  LblInf2->repaint();
}

void PannelloAttesa::StatoTrasferimento(int stato) {
  if (stato >= 1 && stato <= 4) {
    primoPezzo_ = true;
    Stato(QStringLiteral("Connessione al Server ... "));
  } else if (stato >= 5 && stato <= 8) {
    Stato(QStringLiteral("... Downloading in corso ... "));
  } else if (stato == 9 || stato == 10) {
    Stato(QStringLiteral("Disconnessione dal Server ... "));
  }
}

void PannelloAttesa::PezzoLetto() {
  if (primoPezzo_) {
    primoPezzo_ = false;
    PrgBar->setValue(1);
    return;
  }
  // With a maximum of 100 the chunks give 1, 2, 3 and so on up to 100, where the bar stays however
  // many follow.
  PrgBar->setValue(PrgBar->maximum() > PrgBar->value() ? PrgBar->value() + 1 : PrgBar->maximum());
}

void PannelloAttesa::LetturaFinita() { PrgBar->setValue(PrgBar->maximum()); }

ChiamataServizio::Regole PannelloAttesa::Regole(std::function<bool(const QString&)> successo) {
  ChiamataServizio::Regole r;
  r.credenziali = false;
  r.consiglioProxy = true;
  r.successo = std::move(successo);
  r.stato = [this](int stato) {
    StatoTrasferimento(stato);
    // State 12 writes no text but arms the flag, so the chunks of a further answer start again
    // from 1.
    if (stato == 12) primoPezzo_ = true;
  };
  r.pezzo = [this] { PezzoLetto(); };
  return r;
}

bool RispostaHtml(const QString& risposta) {
  // Searches the whole answer, so a tag such as "<hr" inside it counts as well.
  return risposta.contains(QLatin1String("<h")) || risposta.contains(QLatin1String("<H"));
}

void MostraPaginaErroreScarico(const QString& risposta) {
  ui::MsgBox(QStringLiteral("Si è verificato un errore sul server (servizio: ") + ChiamateServizio().Servizio +
                 QStringLiteral("), cliccando su OK il sistema cercherà di visualizzare ulteriori informazioni "
                                "sull'errore. Contattare il servizio assistenza KVR riportando questo messaggio e le "
                                "informazioni visualizzate"),
             ui::vbCritical, QStringLiteral("ERRORE"));
  const QString percorso = Installazione().CartellaProgramma + QStringLiteral("ErrServer.html");
  const QString esistente = TrovaFileSenzaMaiuscole(percorso);
  if (!esistente.isEmpty()) QFile::remove(esistente);
  textfile::LineWriter pagina(percorso);
  pagina.writeLine(risposta);
  // Closed before opening, so that the viewer finds the complete page on disk.
  pagina.close();
  ui::OpenUrl(percorso);
}

QString DalMarcatore(const QString& risposta, const QString& marcatore) {
  // Only the answer is put in capitals, so the marker must be passed in capitals. The cut is made
  // on the original text: "ok<Dati>x" with "<DATI>" gives "<Dati>x".
  const qsizetype i = risposta.toUpper().indexOf(marcatore);
  return i < 0 ? QString() : risposta.mid(i);
}

bool UscitaConsentita() {
  if (!ObbligoScaricoDetermina) return true;
  return ui::MsgBox(QStringLiteral("Dopo l'installazione è necessario scaricare almeno una determina. Se si esce "
                                   "senza aver scaricato una determina la sessione di lavoro verrà terminata e sarà "
                                   "necessario riavviare l'applicativo.\r\n\r\nSi vuole uscire comunque?"),
                    ui::vbYesNo, QStringLiteral("Scarico Determine")) == ui::vbYes;
}
