/*
 * Offers the downloaded decisions and fetches the package of the chosen one. CaricaDetermine must
 * run after construction and before the user can download: it fills two combo boxes in step, the
 * visible one with descriptions and the hidden one with request fragments, so that one index
 * serves both. CmdScar_Click joins the body chosen in the download window, the fragment and the
 * login id into a request, then saves and splits the answer. The id in IdOrlix is shared with the
 * login code and spares a second login once it is set.
 */
#include "app/reference/ListaDetermine.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/foundation/ChiamataServizio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/Immagini.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Righe.h"
#include "app/reference/AttesaScarico.h"
#include "app/reference/FrmScaricoDB.h"
#include "app/reference/Orlix2.h"
#include "app/reference/ScaricoDB.h"
#include "platform/net/PageReader.h"
#include "platform/text/Lines.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"

// Without an explicit parent the download window becomes the parent. It is also kept in a
// QPointer, since a different parent would not tie the two lifetimes together.
ListaDetermine::ListaDetermine(FrmScaricoDB& scarico, QWidget* parent)
    : Finestra(parent ? parent : &scarico), scarico_(&scarico) {
  setObjectName(QStringLiteral("ListaDetermine"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setModal(true);
  setFixedSize(620, 280);

  PanPratiche = crea<QFrame>(QStringLiteral("PanPratiche"));
  PanPratiche->setFrameShape(QFrame::Panel);
  PanPratiche->setFrameShadow(QFrame::Raised);
  Label9 = CreaControllo<QLabel>(PanPratiche, QStringLiteral("Label9"),
                                 QStringLiteral("Selezionare la determina da scaricare:"));
  CmbDetermine = CreaControllo<QComboBox>(PanPratiche, QStringLiteral("CmbDetermine"));
  CmbStringaInet = CreaControllo<QComboBox>(PanPratiche, QStringLiteral("CmbStringaInet"));
  // Never shown: it serves as a store of request fragments, parallel to the items of CmbDetermine.
  CmbStringaInet->hide();
  CmdScar = CreaControllo<QPushButton>(PanPratiche, QStringLiteral("CmdScar"), QStringLiteral("Scarica"));
  Command1 = CreaControllo<QPushButton>(PanPratiche, QStringLiteral("Command1"), QStringLiteral("Esci"));
  ShpScar = CreaControllo<QFrame>(PanPratiche, QStringLiteral("ShpScar"));
  ShpEsci = CreaControllo<QFrame>(PanPratiche, QStringLiteral("ShpEsci"));
  // Three pixels high, these frames lie under the two buttons as underlines and appear when the
  // mouse enters the button.
  for (QFrame* f : {ShpScar, ShpEsci}) {
    f->setFrameShape(QFrame::Box);
    f->setFixedHeight(3);
    f->hide();
  }
  Image3 = CreaControllo<QLabel>(PanPratiche, QStringLiteral("Image3"));
  Image3->setPixmap(FormImmagini().Picture(QStringLiteral("ImgScaDet")).scaled(40, 40));
  Image4 = CreaControllo<QLabel>(PanPratiche, QStringLiteral("Image4"));
  PanAttesa = new PannelloAttesa(this);
  Inet = new ChiamataServizio(this);
  Inet->setObjectName(QStringLiteral("Inet"));
  WebBrowser1 = new net::PageReader(this);
  WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));

  auto* scarica = new QVBoxLayout;
  scarica->addWidget(CmdScar);
  scarica->addWidget(ShpScar);
  auto* esci = new QVBoxLayout;
  esci->addWidget(Command1);
  esci->addWidget(ShpEsci);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addWidget(Image3);
  pulsanti->addStretch();
  pulsanti->addLayout(scarica);
  pulsanti->addLayout(esci);
  auto* pannello = new QVBoxLayout(PanPratiche);
  pannello->addWidget(Label9);
  pannello->addWidget(CmbDetermine);
  pannello->addWidget(Image4, 1);
  pannello->addLayout(pulsanti);
  auto* tutto = new QVBoxLayout(this);
  tutto->addWidget(PanPratiche, 1);
  tutto->addWidget(PanAttesa);

  // Image4 is watched as well because it fills the space above the buttons: entering it is the
  // sign that the mouse has left them.
  for (QWidget* w : {static_cast<QWidget*>(CmdScar), static_cast<QWidget*>(Command1), static_cast<QWidget*>(Image4)})
    w->installEventFilter(this);
  // Keeps the hidden list on the same row as the visible one, for user choices and for the first
  // selection made in CaricaDetermine.
  collega(CmbDetermine, qOverload<int>(&QComboBox::currentIndexChanged),
          [this](int i) { CmbStringaInet->setCurrentIndex(i); });
  collega(CmdScar, &QPushButton::clicked, [this] { CmdScar_Click(); });
  collega(Command1, &QPushButton::clicked, [this] { Command1_Click(); });
}

// The event is always handed on to the base class, so the buttons still get their own enter
// handling.
bool ListaDetermine::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::Enter) {
    if (oggetto == Command1) ShpEsci->show();
    if (oggetto == CmdScar) ShpScar->show();
    if (oggetto == Image4) {
      ShpEsci->hide();
      ShpScar->hide();
    }
  }
  return Finestra::eventFilter(oggetto, evento);
}

void ListaDetermine::CaricaDetermine() {
  ui::WaitCursor(false);
  CmbDetermine->clear();
  CmbStringaInet->clear();
  // The path found here, not the name asked for, is the one read and removed below; an empty path
  // means there is no file.
  const QString file = TrovaFileSenzaMaiuscole(Installazione().CartellaProgramma + QStringLiteral("Determine.tx1"));
  if (file.isEmpty()) {
    ui::MsgBox(QStringLiteral("Si è verificato un errore in fase di scarico del file 'Determine.tx1'\r\n"
                              "Effettuare un nuovo tentativo di scarico, se il problema persiste\r\n"
                              "contattare l'assistenza tecnica."),
               ui::vbCritical, QStringLiteral("Anomalia in fase di scarico."));
    // The database is closed first because the next call ends the program.
    ChiudiBaseDati();
    ui::End(1);
  }
  {
    // While the lists grow their lengths differ by one, so index signals are held back and both
    // are set to -1. After this block setCurrentIndex(0) is a real change from -1: it emits, and
    // the connected handler moves the hidden list to 0 too.
    const QSignalBlocker b1(CmbDetermine), b2(CmbStringaInet);
    for (const auto& [frammento, descrizione] : LeggiDetermine(file)) {
      CmbStringaInet->addItem(frammento);
      CmbDetermine->addItem(descrizione);
    }
    CmbDetermine->setCurrentIndex(-1);
    CmbStringaInet->setCurrentIndex(-1);
  }
  // The entries are in memory now. A file left behind could be taken for the result of a later
  // download.
  QFile::remove(file);
  if (CmbDetermine->count() > 0) CmbDetermine->setCurrentIndex(0);
}

// A missing choice or a failed login returns with the window still open. Once the server call has
// been made, every branch runs down to accept().
void ListaDetermine::CmdScar_Click() {
  if (CmbDetermine->currentText().isEmpty()) {
    ui::MsgBox(QStringLiteral("Selezionare una Determina dal menù a tendina"), ui::vbOKOnly, QString());
    CmbDetermine->setFocus();
    return;
  }
  ui::WaitCursor(true);
  // An id pasted earlier in this run is used again and encoded on the way; otherwise the login
  // runs. Either way an empty text means there is no id.
  const QString id =
      IdOrlix.isEmpty() ? Orlix2(*WebBrowser1, [this] { ApriFrmMailAggOrlix2(this); }) : IdOrlixPerCorpo(IdOrlix);
  if (id.isEmpty()) {
    PanAttesa->hide();
    ui::MsgBox(QStringLiteral("Autenticazione non riuscita"), ui::vbCritical, QStringLiteral("Scarico determina"));
    ui::WaitCursor(false);
    return;
  }
  // The QPointer is null once the download window is destroyed; the item is then empty instead of
  // being read from a dead widget.
  const QString voce = scarico_ ? scarico_->CmbOpe->currentText() : QString();
  // The fragment is taken by the visible list's index: index 2 gives the third fragment added. The
  // body is "gruppo=..&codice=..", then "&" and the fragment, then the id.
  const QString corpo =
      CorpoPerOperatore(voce, QStringLiteral("&") + CmbStringaInet->itemText(CmbDetermine->currentIndex()) +
                                  QStringLiteral("&orlix_id=") + id);
  PanAttesa->show();
  // The colon belongs to the marker here, so the plain word "errore" inside a package does not
  // fail the call.
  const auto successo = [](const QString& r) {
    return !r.toUpper().contains(QLatin1String("ERRORE:")) && !RispostaHtml(r);
  };
  const bool riuscita =
      Inet->EseguiCon(PanAttesa->Regole(successo), QStringLiteral("SERVERCORSI"), corpo, {CmdScar, Command1});
  // Copied before Concludi or Annulla is called on the service object, so the branches below work
  // on a text of their own.
  const QString risposta = Inet->TestoRisposta;
  ui::WaitCursor(false);
  if (riuscita) {
    PanAttesa->LetturaFinita();
    const QString cartella = Installazione().CartellaProgramma;
    // DividiFile works on a file in the program folder, so the answer is written there, closed
    // before the split and removed after it.
    textfile::LineWriter pacchetto(cartella + QStringLiteral("tmpFiles.tx1"));
    pacchetto.writeLine(risposta);
    pacchetto.close();
    PanAttesa->Stato(QStringLiteral("Elaborazione dati scaricati in corso ..."));
    DividiFile(cartella, QStringLiteral("tmpFiles.tx1"));
    PanAttesa->Stato(QStringLiteral("Elaborazione dati scaricati completata."));
    QFile::remove(cartella + QStringLiteral("tmpFiles.tx1"));
    Inet->Concludi();
  } else if (Inet->RispostaCompleta && RispostaHtml(risposta)) {
    // Tested before the marker, which an HTML page could contain as well.
    MostraPaginaErroreScarico(risposta);
  } else if (Inet->CodiceErrore != 12045 && Inet->CodiceErrore != 0) {
    ui::MsgBox(QStringLiteral("Errore di connessione al server. Si consiglia di riprovare in un secondo momento."),
               ui::vbCritical, QStringLiteral("Errore di connessione"));
    Inet->Annulla();
  } else if (risposta.toUpper().contains(QLatin1String("ERRORE:"))) {
    ui::MsgBox(DalMarcatore(risposta, QStringLiteral("ERRORE:")), ui::vbCritical, QStringLiteral("AGGIORNAMENTO DB"));
  }
  // One call a window: it closes whatever the outcome.
  accept();
}

void ListaDetermine::Command1_Click() {
  if (UscitaConsentita()) reject();
}

bool ListaDetermine::RichiestaChiusura() { return UscitaConsentita(); }
