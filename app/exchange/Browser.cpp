/*
 * Collects the workstation's description when the window loads, then on Command2 runs the whole
 * request in one pass. The handler first proves that nobody else uses the database, closes it, has
 * it archived and reopens it, and only then builds the fields and opens the page. The same fields
 * yield both the plain query kept in the window and the encoded address sent to the browser. If no
 * browser takes the address, it is shown in WebBrowser1.
 */
#include "app/exchange/Browser.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextBrowser>

#include "app/exchange/Browser_Dati.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/PaginaNonAperta.h"
#include "app/foundation/clsFileINI.h"
#include "platform/ui/TextToCopy.h"
#include "platform/ui/Ui.h"

namespace {

const QString kCRLF = QStringLiteral("\r\n");
// Divisor from twips to pixels at 96 dpi: 1980 becomes 132, 2370 becomes 158 and 2400 becomes 160.
constexpr int kTwip = 15;

// The banner spans the window's width, whatever it is.
QPixmap striscione(int larghezza) {
  QPixmap p(larghezza, 90);
  p.fill(QColor(30, 60, 120));
  QPainter g(&p);
  g.setPen(Qt::white);
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(30);
  f.setBold(true);
  g.setFont(f);
  g.drawText(p.rect().adjusted(20, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Richiesta Assistenza"));
  return p;
}

}  // namespace

Browser::Browser(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("Browser"));
  setWindowTitle(QStringLiteral("Richiesta Assistenza"));
  // Closing destroys the window, so the next ApriBrowser builds a fresh one and Form_Load runs
  // again.
  setAttribute(Qt::WA_DeleteOnClose);
  Shape1 = crea<QWidget>(QStringLiteral("Shape1"));
  Shape1->setAutoFillBackground(true);
  Image1 = crea<QLabel>(QStringLiteral("Image1"));
  Label1 = crea<QLabel>(QStringLiteral("Label1"));
  Command2 = crea<QPushButton>(QStringLiteral("Command2"), QStringLiteral("Accedi"));
  Command1 = crea<QPushButton>(QStringLiteral("Command1"), QStringLiteral("Esci"));
  WebBrowser1 = crea<QTextBrowser>(QStringLiteral("WebBrowser1"));
  Shape1->lower();
  Label1->setGeometry(10, 96, 640, 20);
  Command2->setGeometry(10, 1980 / kTwip, 100, 26);
  Command1->setGeometry(120, 1980 / kTwip, 100, 26);
  resize(656, 520);  // as wide as the banner

  collega(Command2, &QPushButton::clicked, [this] { Command2_Click(); });
  collega(Command1, &QPushButton::clicked, [this] { close(); });
  Form_Load();
}

void Browser::Form_Load() {
  setContestoAiuto(7100);
  try {
    SistemaOperativo = DescrizioneSistemaOperativo();
    VersioneBrowser = DescrizioneBrowser();
    WebBrowser1->clear();
    Label1->setText(QStringLiteral("Verifica che la connessione a internet sia attiva e premi il pulsante LogIn"));
  } catch (const VbError& e) {
    ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number) + kCRLF + e.description, ui::vbCritical,
               QStringLiteral("Errore durante l'invio della posta"));
  }
}

// Uses the child controls without a check, so the constructor must create them before a resize
// event can arrive. A window lower than 160 pixels gives the text pane height 0 instead of a
// negative one.
void Browser::resizeEvent(QResizeEvent* e) {
  Finestra::resizeEvent(e);
  Shape1->setGeometry(0, 0, width(), 2370 / kTwip);
  Image1->setGeometry(0, 0, width(), 90);
  Image1->setPixmap(striscione(width()));
  WebBrowser1->setGeometry(0, 2400 / kTwip, width(), qMax(0, height() - 2400 / kTwip));
}

void Browser::Command2_Click() {
  // Exclusive access is obtainable only when no other station is connected. On refusal the
  // database is opened again in its usual mode before leaving, so the program can go on working.
  if (!RiapriBaseDatiEsclusiva(false)) {
    ui::MsgBox(QStringLiteral("Qualche client potrebbe ancora essere connesso alla base dati. ") + kCRLF + kCRLF +
                   QStringLiteral("L'operazione non è consentita."),
               ui::vbCritical, QStringLiteral("Contatta l'assistenza"));
    ApriBaseDati();
    return;
  }
  // The archive is made with the database closed; both the error handler and the normal path below
  // reopen it.
  ChiudiBaseDati();
  Label1->setText(QStringLiteral("Creazione Backup base dati in corso........"));
  // The leading :: is needed because the member of the same name hides the function.
  const QString percorso = ::PercorsoZipAssistenza();
  bool archivioScritto = false;
  try {
    // Declared inside the try block so that it is destroyed before the handler shows its message.
    ui::WaitCursorGuard attesa;
    // Leggi receives only the key, so the section has to be chosen first.
    FileINI().setSezione(QStringLiteral("BaseDati"));
    archivioScritto = CreaZipBaseDati(percorso, FileINI().Leggi(QStringLiteral("Database")));
  } catch (const VbError& e) {
    ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number) + kCRLF + e.description, ui::vbCritical,
               QStringLiteral("Errore"));
    ApriBaseDati();
    close();
    return;
  }
  // Back in the installation's own mode: the other stations are not kept out
  // while the user writes the request.
  ApriBaseDati();
  if (!archivioScritto)
    ui::MsgBox(QStringLiteral("Non è stato possibile creare l'archivio della base dati ") +
                   QDir::toNativeSeparators(percorso) + QStringLiteral("."),
               ui::vbExclamation, QStringLiteral("Richiesta Assistenza"));
  Label1->setText(QStringLiteral("Collegamento in corso........"));
  const auto campi =
      CampiRichiestaAssistenza(SistemaOperativo, VersioneBrowser, StatoMemoria(), QDir::toNativeSeparators(percorso));
  PercorsoZipAssistenza = percorso;
  QueryAssistenza = ComponiQueryAssistenza(campi);
  // The address is built from the fields, not from QueryAssistenza, whose values are not encoded.
  const QString indirizzo = IndirizzoPaginaAssistenza(campi);
  if (!ui::OpenUrl(indirizzo)) {
    // No browser took the page: the address stays in the window, selected,
    // for the user to copy into one.
    Label1->setText(AvvisoPaginaNonAperta(QStringLiteral("dell'assistenza")));
    ui::ShowToCopy(*WebBrowser1, indirizzo);
    return;
  }
  Label1->setText(archivioScritto ? QStringLiteral("Collegamento effettuato") : QString());
}

void ApriBrowser(QWidget* parent) {
  // The QPointer turns null when the window is destroyed, which is how a closed window is told
  // from an open one. The parent matters only when a new window is created.
  static QPointer<Browser> finestra;
  if (!finestra) finestra = new Browser(parent);
  finestra->show();
  finestra->raise();
  finestra->activateWindow();
}
