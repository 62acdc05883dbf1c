/*
 * Runs the application's main window, from building its controls to the copy of the database made
 * when the program ends. One instance is kept in g_main: FormMain builds it on first use and calls
 * Form_Load once, and Form_Activate completes the start the first time it runs. Clicks go from the
 * buttons, or from the labels beside them, to the comandi functions or to the window's own
 * methods. Pointer movements go through eventFilter, which sets the label highlighting and the
 * help line in the status bar. Closing the window ends in SequenzaUscita, which closes the
 * database before copying it and then ends the program.
 */
#include "app/main/Main.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "app/foundation/Aiuto.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/General.h"
#include "app/foundation/Immagini.h"
#include "app/foundation/ImpostazioniUtente.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Installa.h"
#include "app/foundation/MDI_Main.h"
#include "app/foundation/PaginaNonAperta.h"
#include "app/foundation/Schermo.h"
#include "app/foundation/SplashScreen.h"
#include "app/foundation/clsFileINI.h"
#include "app/foundation/frmOpzioni.h"
#include "app/main/ControllaDomanda.h"
#include "app/main/Controlli.h"
#include "app/main/Main_Comandi.h"
#include "platform/net/Transfer.h"
#include "platform/text/VbError.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Activation.h"
#include "platform/ui/Stacking.h"
#include "platform/ui/Ui.h"

namespace {
// Null until FormMain builds the window, and null again after ScaricaMain. MainCaricata and
// ChiudiMain test it so as not to build a window just by asking.
Main* g_main = nullptr;

const QString kCrLf = QStringLiteral("\r\n");
// kBlu is a command label at rest, kRosso the one under the pointer, and kBluScuro the values in
// the operator strip.
const QColor kBlu(0, 0, 255);
const QColor kBluScuro(0, 0, 192);
const QColor kRosso(255, 0, 0);

// A command of the window: its button, picture, label and caption, the help
// line shown while the mouse is over the button (empty: the button does not
// react) and over the label, and what a click does.
struct DatiComando {
  // Both names become Qt object names, and eventFilter compares them with the name of the control
  // the pointer enters. A name changed here must also change wherever it is looked up as text.
  const char* pulsante;
  const char* immagine;  // empty: the button's own picture
  const char* etichetta;
  const char* didascalia;
  const char* suPulsante;
  const char* suEtichetta;
  bool visibile;
};

// The order of the rows is the order on screen, two commands to a grid row. cmdCorsi is the fifth
// visible one, so riga is 4 and it goes to row 2, columns 0 and 1. Hidden commands take no cell. A
// help text of "*" stands for the caption of Label16.
const DatiComando kComandi[] = {
    {"cmdSelDoma", "imgConferma", "Label8", "Inserisci / Seleziona Domanda",
     "Inserimento/Cancellazione/Selezione Domanda da compilare",
     "Inserimento/Cancellazione/Selezione Domanda da compilare", true},
    {"cmdAllega", "imgStBozza", "Label18", "Riepilogo dati della domanda", "Riepilogo Dati Domanda",
     "Riepilogo Dati Domanda", true},
    {"cmdCompo", "imgComponen", "Label2", "Sezione 1 -                  Sedi Operative Interessate", "",
     "Sedi operative", true},
    {"cmdAzInt", "imgComponen", "Label19", "Sezione 1 - BIS      Aziende Interessate", "",
     "Sezione 1 - BIS      Aziende Interessate", true},
    {"cmdCorsi", "imgCorsi", "Label11", "Sezione 3 Corsi", "Compilazione schede Caratteristiche dei Corsi",
     "Compilazione schede Caratteristiche dei Corsi", true},
    {"cmdStBozza", "imgStBozza", "Label12", "Stampa Bozza", "Stampa Bozza della Domanda in compilazione",
     "Stampa Bozza della Domanda in compilazione", true},
    {"cmdInvia1", "imgMail", "Label13", "Stampa Definitivo Invio Domanda",
     "Stampa del modulo di Domanda in forma definitiva e invio dati alla Regione",
     "Stampa del modulo di Domanda in forma definitiva e invio dati alla Regione", true},
    {"cmdScaricoDetermine", "ImgScaDet", "Label7", "Scarico Piani Formativi", "",
     "Scarico / aggiornamento Piani e Macrocorsi.", true},
    {"cmdAggInst", "imgAggiorna", "lblAggiorna", "Aggiorna base dati / scarico Aziende",
     "Aggiorna dati anagrafici operatori proponenti e sedi legali / aziende committenti dei corsi",
     "Aggiorna dati anagrafici operatori proponenti e sedi legali / aziende committenti dei corsi", true},
    {"cmdHelp", "imgHelp", "Label14", "Aiuto (tasto F1)", "Aiuto contestuale in linea", "Aiuto contestuale in linea",
     true},
    {"cmdBackup", "imgBackup", "Label16", "Salvataggio/ Recupero Dati", "*", "*", true},
    {"cmdOpzioni", "imgConferma", "Label21", "Opzioni", "Impostazioni grafiche schermata principale",
     "Impostazioni grafiche schermata principale", true},
    {"cmdEsci", "imgExit", "Label15", "Esci", "Esci a Windows", "Esci a Windows", true},
    {"cmdMailHelp", "imgMail", "Label20", "Contatta l'assistenza",
     "Avvia il programma di Posta Elettronica  per contattare l'Assistenza K.V.R.",
     "Avvia il programma di Posta Elettronica  per contattare l'Assistenza K.V.R.", true},
    // On the window but never shown: these sections are not reached from here.
    {"cmdOpe", "imgOperator", "Label9", "Sezione 1.1 - Soggetto Proponente", "", "", false},
    {"cmdSoggPromotori", "imgComponen", "Label10", "Sezione 1.1.6  -                  Soggetti Promotori", "", "",
     false},
    {"cmdPianoArea", "ImgSedeLeg", "Label1", "Sezione 2 -              Piano Formativo di Area", "", "", false},
    {"cmdSedeLeg", "imgOperator", "Label23", "Sede legale", "", "", false},
    {"cmdProvaStampa", "", "", "", "", "", false},
};

// The labels the hover highlighting never touches.
const QStringList kNonEvidenziate = {"Label3",   "Label4",    "Label5",    "Label6",     "Label30",   "lblCalendario",
                                     "lblGrOpe", "lblCodOpe", "lblDenOpe", "lblDenProv", "LblNumDoma"};

// A web link: its area's name, the site's name the banner shows in it, the
// description its question gives, the address and the tool tip.
struct Collegamento {
  // The fourth character decides which member receives the label in creaComandi: K, F and M have
  // their own, and any other letter goes to lblRegione.
  const char* etichetta;
  const char* nome;
  // ApriCollegamento puts this straight after "del", so the text brings its own blank or the rest
  // of the word: " KVR Borvalle" gives "del KVR Borvalle", and "la Regione..." gives "della
  // Regione...".
  const char* descrizione;
  const char* indirizzo;
  const char* toolTip;
};
const Collegamento kCollegamenti[] = {
    {"lblKVR", "KVR Borvalle", " KVR Borvalle", "http://www.kvr-borvalle.example",
     "KVR Borvalle - www.kvr-borvalle.example"},
    {"lblFSE", "Fondo sociale europeo", " Fondo sociale europeo", "http://www.fse-europa.example",
     "Fondo sociale europeo - www.fse-europa.example"},
    {"lblMinistero", "Ministero del lavoro", " Ministero del lavoro", "http://www.lavoro-ministero.example",
     "Ministero del lavoro - www.lavoro-ministero.example"},
    {"lblRegione", "Regione Borvalle", "la Regione Borvalle (formazione professionale)",
     "http://www.regione-borvalle.example/formaz/", "Regione Borvalle - www.regione-borvalle.example/formaz/"},
};

// The banner at the top of the window (Image4): a band of its own picture
// with each site's name painted in the area of its link, so that what each
// area opens shows without its tool tip. The areas lie over it side by side
// and cover it whole; they keep no caption of their own.
class Banner : public QWidget {
 public:
  explicit Banner(QWidget* padre) : QWidget(padre), aree_(new QHBoxLayout(this)) {
    setObjectName(QStringLiteral("Image4"));
    aree_->setContentsMargins(0, 0, 0, 0);
    aree_->setSpacing(0);
  }
  // The layout makes the area a child of the banner, so Qt deletes the two together. nomi_ holds
  // plain pointers: an area must not be deleted on its own while the banner can still paint.
  void aggiungi(QWidget* area, const QString& nome) {
    aree_->addWidget(area);
    nomi_.push_back({area, nome});
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fondo(0, 0, 0, height());
    fondo.setColorAt(0, QColor(40, 78, 160));
    fondo.setColorAt(1, QColor(14, 38, 104));
    g.setPen(QColor(10, 28, 80));
    g.setBrush(fondo);
    // The half pixel on each side keeps the one-pixel outline inside the widget. Drawn on the edge
    // itself, half of it would be cut off.
    g.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    QFont f = font();
    f.setPointSize(10);
    f.setBold(true);
    g.setFont(f);
    for (std::size_t i = 0; i < nomi_.size(); ++i) {
      // The areas are children of the banner, so their geometry is already in its coordinates.
      // Reading it at each painting keeps the names in place when the window is resized.
      const QRect r = nomi_[i].first->geometry();
      if (i > 0) {
        // A faint line at the left edge parts each area from the one before it; the first has no
        // neighbour there and gets none.
        g.setPen(QColor(255, 255, 255, 90));
        g.drawLine(r.left(), r.top() + 8, r.left(), r.bottom() - 8);
      }
      g.setPen(Qt::white);
      g.drawText(r.adjusted(6, 2, -6, -2), Qt::AlignCenter | Qt::TextWordWrap, nomi_[i].second);
    }
  }

 private:
  QHBoxLayout* aree_;
  std::vector<std::pair<QWidget*, QString>> nomi_;
};

// The Symbol font's arrows as the label shows them.
const QString kGiu = QString(QChar(0x2193));
// The arrow is also the state of the calendar: lblCalendario_Click compares the label's text with
// kGiu to decide whether to show or hide it.
const QString kSu = QString(QChar(0x2191));

// The colour of a label's text. A label disabled on its own shows greyed, as
// any disabled label does, whatever its colour; one disabled only with its
// window (the backup window disables the main window) keeps its colour.
void Colore(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Active, QPalette::WindowText, c);
  p.setColor(QPalette::Inactive, QPalette::WindowText, c);
  // Qt sets WA_ForceDisabled on a widget disabled by its own setEnabled(false), not on one that is
  // disabled through its parent. The attribute is read at the moment of the call, so Colore has to
  // be called again after a label's enabled state changes, as Form_Activate does for lblAggiorna.
  p.setColor(QPalette::Disabled, QPalette::WindowText,
             w->testAttribute(Qt::WA_ForceDisabled)
                 ? QApplication::palette(w).color(QPalette::Disabled, QPalette::WindowText)
                 : c);
  w->setPalette(p);
}

// The setting is text read as a number: "1" and "-1" are on, "0" is off, and text that is not a
// number converts to 0 and so counts as off.
bool OpzioneAccesa(const char* chiave, const char* predefinito) {
  return LeggiImpostazioneUtente(QLatin1String(chiave), QLatin1String(predefinito)).trimmed().toDouble() != 0;
}

}  // namespace

// Ends in "Ver." because Form_Load appends a blank and the version, and after that the SERVER or
// CLIENT mark.
QString Main::TitoloBase() { return QStringLiteral("PIANI FORMATIVI DI IMPRESA 2018 - edizioni  - (QB63ZAL) - Ver."); }

Main::Main(QWidget* parent) : FinestraPrincipale(parent) {
  setObjectName(QStringLiteral("Main"));
  setWindowTitle(TitoloBase());
  centrale_ = new QWidget(this);
  centrale_->setObjectName(QStringLiteral("Sfondo"));
  // Without tracking, Qt reports moves only while a mouse button is held down, and eventFilter
  // would not notice the pointer coming back to the bare background.
  centrale_->setMouseTracking(true);
  centrale_->installEventFilter(this);
  setCentralWidget(centrale_);
  // The order matters: creaComandi gives centrale_ its vertical layout, and the other two fetch
  // that layout and add their rows to it.
  creaComandi();
  creaStriscia();
  creaAltri();
  resize(1000, 700);
}

Main::~Main() {
  // The hooks that show this window's wait panels go with it.
  AttesaDelControllo() = {};
  // The functions stored in these hooks capture this window. Left in place, they would reach into
  // a deleted object at the next call.
  MostraAttesaMain = nullptr;
  NascondiAttesaMain = nullptr;
}

// Knows only the labels that belong to commands, hidden ones included. Any other name, such as
// Label22, gives null.
QLabel* Main::EtichettaDi(const QString& nome) const { return etichette_.value(nome); }

// Builds the buttons and labels from kComandi, connects the visible commands, then stacks the
// banner, the heading, the command grid and the closing notice in the central layout.
void Main::creaComandi() {
  auto* griglia = new QGridLayout;
  int riga = 0;
  for (const DatiComando& d : kComandi) {
    const QString nome = QLatin1String(d.pulsante);
    QToolButton* b = PulsanteImmagine(centrale_, nome, QLatin1String(d.immagine));
    b->setVisible(d.visibile);
    b->installEventFilter(this);
    pulsanti_.insert(nome, b);
    // cmdProvaStampa has no label: its button exists, but it gets neither a label nor a cell in
    // the grid.
    if (!*d.etichetta) continue;
    auto* l = new EtichettaAttiva(centrale_, QLatin1String(d.etichetta), QString::fromUtf8(d.didascalia));
    Colore(l, kBlu);
    QFont f = l->font();
    f.setPointSize(9);
    l->setFont(f);
    l->setVisible(d.visibile);
    l->installEventFilter(this);
    etichette_.insert(l->objectName(), l);
    if (!d.visibile) continue;  // hidden: no command, no hover
    // Each command takes two columns, the button in 0 or 2 and its label in the next one. riga
    // counts only the visible commands, so hidden ones leave no gap.
    griglia->addWidget(b, riga / 2, (riga % 2) * 2);
    griglia->addWidget(l, riga / 2, (riga % 2) * 2 + 1);
    ++riga;
    QToolButton* pulsante = b;
    // Clicking the label presses the button instead of calling the command directly.
    // QAbstractButton::click does nothing on a disabled button, so the label cannot get round a
    // command that is switched off.
    collega(l, &EtichettaAttiva::clicked, [pulsante] { pulsante->click(); });
  }
  // Each visible command has its connection here; the hidden ones have none. A new visible row in
  // kComandi needs a line here too, or its button will do nothing.
  collega(Pulsante("cmdSelDoma"), &QToolButton::clicked, [] { comandi::SelDoma(); });
  collega(Pulsante("cmdAllega"), &QToolButton::clicked, [] { comandi::Allega(); });
  collega(Pulsante("cmdCompo"), &QToolButton::clicked, [] { comandi::Compo(); });
  collega(Pulsante("cmdAzInt"), &QToolButton::clicked, [] { comandi::AzInt(); });
  collega(Pulsante("cmdCorsi"), &QToolButton::clicked, [] { comandi::Corsi(); });
  collega(Pulsante("cmdStBozza"), &QToolButton::clicked, [] { comandi::StBozza(); });
  collega(Pulsante("cmdInvia1"), &QToolButton::clicked, [] { comandi::Invia1(); });
  collega(Pulsante("cmdScaricoDetermine"), &QToolButton::clicked, [] { comandi::ScaricoDetermine(); });
  collega(Pulsante("cmdAggInst"), &QToolButton::clicked, [] { comandi::AggInst(); });
  collega(Pulsante("cmdBackup"), &QToolButton::clicked, [] { comandi::Backup(); });
  collega(Pulsante("cmdMailHelp"), &QToolButton::clicked, [] { comandi::MailHelp(); });
  collega(Pulsante("cmdOpzioni"), &QToolButton::clicked, [this] { cmdOpzioni_Click(); });
  collega(Pulsante("cmdHelp"), &QToolButton::clicked, [this] { cmdHelp_Click(); });
  collega(Pulsante("cmdEsci"), &QToolButton::clicked, [this] { cmdEsci_Click(); });

  auto* testa = new QVBoxLayout;
  QLabel* l4 = Etichetta(centrale_, QStringLiteral("Label4"), QStringLiteral("Corsalia"));
  l4->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
  testa->addWidget(l4);
  testa->addWidget(Etichetta(centrale_, QStringLiteral("Label22"), QStringLiteral("Bando Regionale")));
  QLabel* l3 = Etichetta(centrale_, QStringLiteral("Label3"),
                         QStringLiteral("Comunicazione di attivazione di edizioni corsuali previste dal Bando "
                                        "regionale attuativo della Misura 3.10IV.12.02.01 – Piani Formativi di "
                                        "Impresa anno 2018 - di cui alla D.D. n. 599  del 29/06/2018"));
  l3->setWordWrap(true);
  testa->addWidget(l3);
  QLabel* l17 =
      Etichetta(centrale_, QStringLiteral("Label17"), QStringLiteral("Avvertenze sulla  stampa della domanda"));
  // This heading is hidden and in no layout, but EvidenziaEtichetta still finds it by name and
  // colours it with the others.
  Colore(l17, kBlu);
  l17->hide();
  QLabel* l5 = Etichetta(
      centrale_, QStringLiteral("Label5"),
      QStringLiteral("Tutti i dati e le informazioni raccolte dalla procedura si intendono autocertificati sotto la "
                     "responsabilità  dell'operatore che sottoscrive la domanda e sarannno ufficializzati solo a "
                     "seguito della presentazione, presso gli uffici della Regione preposti, della modulistica "
                     "cartacea della domanda"));
  l5->setWordWrap(true);
  // These texts are watched so that moving onto them removes the highlight from a command; the
  // help line stays as it was.
  for (QLabel* l : {l3, l4, l5}) l->installEventFilter(this);

  auto* tutto = new QVBoxLayout(centrale_);
  auto* collegamenti = new Banner(centrale_);
  for (const Collegamento& c : kCollegamenti) {
    auto* l = new EtichettaAttiva(centrale_, QLatin1String(c.etichetta), QString());
    // With an empty caption the label asks for hardly any room of its own. The minimum keeps an
    // area that can be clicked and in which the banner can paint the name.
    l->setMinimumSize(90, 40);
    l->setToolTip(QString::fromUtf8(c.toolTip));
    const QString descrizione = QString::fromUtf8(c.descrizione), indirizzo = QLatin1String(c.indirizzo);
    // The two texts are captured by value, since these locals are gone by the time of the click.
    collega(l, &EtichettaAttiva::clicked, [this, descrizione, indirizzo] { ApriCollegamento(descrizione, indirizzo); });
    collegamenti->aggiungi(l, QString::fromUtf8(c.nome));
    (c.etichetta[3] == 'K'   ? lblKVR
     : c.etichetta[3] == 'F' ? lblFSE
     : c.etichetta[3] == 'M' ? lblMinistero
                             : lblRegione) = l;
  }
  // The banner has to stay the first item: creaStriscia inserts its row at index 1, just below it.
  tutto->addWidget(collegamenti);
  tutto->addLayout(testa);
  tutto->addLayout(griglia, 1);
  tutto->addWidget(l5);
  tutto->setObjectName(QStringLiteral("layoutMain"));
}

// Builds the strip that tells which operator and domanda are current. The values start empty here
// and are filled by MostraStriscia.
void Main::creaStriscia() {
  auto valore = [this](const char* nome) {
    QLabel* l = Etichetta(centrale_, QLatin1String(nome));
    l->setFont(QFont(QStringLiteral("Tahoma"), 9, QFont::Bold));
    Colore(l, kBluScuro);
    l->installEventFilter(this);
    return l;
  };
  QLabel* l6 = Etichetta(centrale_, QStringLiteral("Label6"), QStringLiteral("Op."));
  lblGrOpe = valore("lblGrOpe");
  lblCodOpe = valore("lblCodOpe");
  lblDenOpe = valore("lblDenOpe");
  lblDenProv = valore("lblDenProv");
  LblNumDoma = valore("LblNumDoma");
  QLabel* prov = Etichetta(centrale_, QStringLiteral("Label30"), QStringLiteral("Prov."));
  QLabel* dom = Etichetta(centrale_, QStringLiteral("Label30"), QStringLiteral("Dom."));
  // The province caption and its value are created, filled and laid out like the others, but stay
  // hidden.
  prov->hide();
  lblDenProv->hide();
  auto* striscia = new QHBoxLayout;
  for (QLabel* l : {l6, lblGrOpe, lblCodOpe, lblDenOpe}) striscia->addWidget(l);
  striscia->addStretch();
  striscia->addWidget(prov);
  striscia->addWidget(lblDenProv);
  striscia->addWidget(dom);
  striscia->addWidget(LblNumDoma);
  l6->installEventFilter(this);
  // The cast holds because creaComandi gave centrale_ a QVBoxLayout. Index 1 puts the strip
  // between the banner and the heading.
  static_cast<QVBoxLayout*>(centrale_->layout())->insertLayout(1, striscia);
}

// Adds the status bar, clock, calendar, wait panels and transfer object, and registers the hooks
// through which other code shows its waits in this window.
void Main::creaAltri() {
  StBar = new QStatusBar(this);
  StBar->setObjectName(QStringLiteral("StBar"));
  setStatusBar(StBar);
  for (int i = 0; i < 3; ++i) {
    Pannello[i] = Etichetta(StBar, QStringLiteral("StBarPannello%1").arg(i + 1));
    // Only the middle panel stretches, since it carries the help line of the command under the
    // pointer. The first holds a fixed name and the last the clock.
    StBar->addWidget(Pannello[i], i == 1 ? 1 : 0);
  }
  Pannello[0]->setText(QStringLiteral("K.V.R. Borvalle"));
  Timer = new QTimer(this);
  Timer->setObjectName(QStringLiteral("Timer"));
  // The clock shows only hours and minutes; refreshing it each second keeps the change of minute
  // from showing noticeably late.
  Timer->setInterval(1000);
  collega(Timer, &QTimer::timeout, [this] { Timer_Timer(); });
  Timer->start();

  calendario = CreaControllo<QCalendarWidget>(centrale_, QStringLiteral("calendario"));
  calendario->hide();
  calendario->installEventFilter(this);
  lblCalendario = new EtichettaAttiva(centrale_, QStringLiteral("lblCalendario"), kGiu);
  lblCalendario->setToolTip(QStringLiteral("Mostra calendario"));
  collega(lblCalendario, &EtichettaAttiva::clicked, [this] { lblCalendario_Click(); });
  auto* tutto = static_cast<QVBoxLayout*>(centrale_->layout());
  auto* riga = new QHBoxLayout;
  riga->addStretch();
  riga->addWidget(calendario);
  riga->addWidget(lblCalendario, 0, Qt::AlignTop);
  // Added last, so the calendar and its arrow lie below the closing notice.
  tutto->addLayout(riga);

  // The two wait panels lie over the commands, each with its progress bar or
  // its cancel button inside: showing one moves nothing.
  panel_Attesa =
      Etichetta(centrale_, QStringLiteral("panel_Attesa"), QStringLiteral("Controllo dati in corso. Attendere..."));
  panel_Attesa->setAlignment(Qt::AlignCenter);
  PB1 = CreaControllo<QProgressBar>(centrale_, QStringLiteral("PB1"));
  PB1->hide();
  PannelloSospeso(centrale_, {panel_Attesa, PB1});
  pnlAttesa = Etichetta(centrale_, QStringLiteral("pnlAttesa"), QStringLiteral("Attendere..."));
  pnlAttesa->setAlignment(Qt::AlignCenter);
  pnlAttesa->hide();
  cmdAnnullaAgg = CreaControllo<QPushButton>(centrale_, QStringLiteral("cmdAnnullaAgg"), QStringLiteral("Annulla..."));
  cmdAnnullaAgg->hide();
  collega(cmdAnnullaAgg, &QPushButton::clicked, [this] { cmdAnnullaAgg_Click(); });
  PannelloSospeso(centrale_, {pnlAttesa, cmdAnnullaAgg});
  Inet = new net::Transfer(this);

  // The checks before printing and the summary show their wait here.
  AttesaDelControllo() = {[this](int massimo) {
                            // The three functions begin, advance and end a check. The bar starts
                            // at 1, not 0, and massimo is the value at which it is full.
                            PB1->setRange(1, massimo);
                            PB1->setValue(1);
                            panel_Attesa->show();
                            PB1->show();
                          },
                          [this] {
                            // Stops at the maximum, so surplus steps do no harm: with massimo 3
                            // the bar goes 1, 2, 3 and then stays at 3.
                            if (PB1->value() < PB1->maximum()) PB1->setValue(PB1->value() + 1);
                          },
                          [this] {
                            panel_Attesa->hide();
                            PB1->hide();
                          }};
  MostraAttesaMain = [this] {
    // This wait has no known length, so the panel appears without the bar, even if a check was
    // showing it.
    PB1->hide();
    panel_Attesa->show();
  };
  NascondiAttesaMain = [this] {
    PB1->hide();
    panel_Attesa->hide();
  };
}

void Main::showEvent(QShowEvent* e) {
  FinestraPrincipale::showEvent(e);
  // After the base class has handled the event, and at every showing, not only the first.
  AdattaAlloSchermo(*this);
}

// Prepares the state that the first activation relies on. It leaves the wait panel showing, and
// Form_Activate takes it down. With an invalid Versione it ends the program instead.
void Main::Form_Load() {
  PB1->hide();
  panel_Attesa->show();
  ui::WaitCursor(true);
  // The program folder is the current folder for everything that follows.
  QDir::setCurrent(Installazione().AppPath);
  PrimaAttivazione = true;
  setContestoAiuto(20000);
  // Fills the clock at once; otherwise its panel would stay empty until the timer first fires.
  Timer_Timer();
  // The version as major.minor.revision after the designed "Ver.".
  setWindowTitle(windowTitle() + QLatin1Char(' ') + TestoVersione().mid(5));
  for (QLabel* l : {lblGrOpe, lblCodOpe, lblDenOpe, lblDenProv}) l->clear();
  calendario->setSelectedDate(ui::Now().date());
  StatoOpzioniUtente& o = OpzioniUtente();
  // Where the user has saved nothing, only the change of colour is on, as the defaults passed here
  // say.
  o.OptSottolinea = OpzioneAccesa("OptSottolinea", "0");
  o.OptAumenta = OpzioneAccesa("OptAumenta", "0");
  o.OptCambia = OpzioneAccesa("OptCambia", "1");
  StatoInstallazione& p = Installazione();
  clsFileINI& ini = FileINI();
  ini.setSezione(QStringLiteral("Installazione"));
  // Only the exact texts SERVER and CLIENT are accepted, with regard to case. Anything else, such
  // as "server", goes to the error branch below.
  p.Versione = ini.Leggi(QStringLiteral("Versione"), QString());
  QToolButton* aggiorna = Pulsante(QStringLiteral("cmdAggInst"));
  if (p.Versione == QLatin1String("SERVER")) {
    setWindowTitle(windowTitle() + QStringLiteral(" ***SERVER***"));
    aggiorna->setEnabled(true);
    aggiorna->setIcon(FormImmagini().Picture(QStringLiteral("imgAggiorna")));
    EtichettaDi(QStringLiteral("lblAggiorna"))->show();
  } else if (p.Versione == QLatin1String("CLIENT")) {
    setWindowTitle(windowTitle() + QStringLiteral(" ___CLIENT___"));
    // A CLIENT cannot update the base data: the button is disabled with its grey picture, and the
    // label is hidden.
    aggiorna->setEnabled(false);
    aggiorna->setIcon(FormImmagini().Picture(QStringLiteral("imgAggiornaD")));
    EtichettaDi(QStringLiteral("lblAggiorna"))->hide();
  } else {
    ui::MsgBox(QStringLiteral("Le impostazioni del file ") + QString::fromLatin1(kNomeFileINI) +
                   QStringLiteral(" riguardo la versione") + kCrLf +
                   QStringLiteral("Non sono valide. Contattare l'assistenza tecnica."),
               ui::vbOKOnly + ui::vbCritical, QStringLiteral("Errore nel file ini"));
    // The INI file and the database are released before the program ends with code 1; the normal
    // exit in SequenzaUscita uses 0. No reserve copy is made on this path.
    RilasciaFileINI();
    ChiudiBaseDati();
    ui::End(1);
  }
}

// Does the work of the first activation once, and at every one brings the strip and the update
// command into line with the current domanda, which may have changed in another window.
void Main::Form_Activate() {
  // Draws the window and handles pending events before the slower work, so that the user sees it
  // complete with its wait panel.
  repaint();
  ui::DoEvents();
  if (PrimaAttivazione) {
    if (MDI_Main::Caricata()) MDI_Main::Forma().setEnabled(false);
    if (InstallazioneIniziale().InstallazioneInCorso) ui::WaitCursor(false);
    panel_Attesa->hide();
    // An operator already in the context is kept; it is loaded only when the group is still empty.
    if (Contesto().GrupOpe.isEmpty()) CaricaOperatore();
    // With no domanda chosen yet, the selection opens by itself, as if the user had pressed the
    // button.
    if (!OperatoreSenzaPiani() && Contesto().NumDoma == 0) Pulsante(QStringLiteral("cmdSelDoma"))->click();
    const QCursor mano = FormImmagini().Mouse();
    for (QWidget* w : centrale_->findChildren<QWidget*>()) {
      // Gives the hand cursor to whatever is named like a command or a label. lblAggiorna needs
      // its own test because it starts with "lbl", while the three long texts are left out
      // although they match the prefix.
      const QString n = w->objectName();
      if ((n.startsWith(QLatin1String("cmd"), Qt::CaseInsensitive) ||
           n.startsWith(QLatin1String("label"), Qt::CaseInsensitive) || n == QLatin1String("lblAggiorna")) &&
          n != QLatin1String("Label3") && n != QLatin1String("Label4") && n != QLatin1String("Label5"))
        w->setCursor(mano);
    }
    PrimaAttivazione = false;
  }
  MostraStriscia();
  InstallazioneIniziale().PrimaInstallazione = false;
  if (Installazione().Versione == QLatin1String("SERVER")) {
    QToolButton* aggiorna = Pulsante(QStringLiteral("cmdAggInst"));
    QLabel* etichetta = EtichettaDi(QStringLiteral("lblAggiorna"));
    // A Domanda printed final cannot have its data updated: the button is
    // disabled while it is current, and so is its label, which then shows
    // greyed. A Domanda that is not printed final gives the button back and
    // shows the label, leaving its enabled state as it is.
    const bool stampata = Contesto().DomandaStampata;
    // Form_Load left this button enabled for a SERVER; from here on its state follows the current
    // domanda at each activation.
    aggiorna->setEnabled(!stampata);
    aggiorna->setIcon(
        FormImmagini().Picture(stampata ? QStringLiteral("imgAggiornaD") : QStringLiteral("imgAggiorna")));
    if (stampata)
      etichetta->setEnabled(false);
    else
      etichetta->show();
    // Sets the label's own colour again, so that Colore works out the disabled shade anew now that
    // the enabled state may have changed. Red or blue is kept as it was.
    Colore(etichetta, etichetta->palette().color(QPalette::Active, QPalette::WindowText));
  }
}

// Copies the context into the strip. The labels do not follow the context by themselves, so a
// change shows only after the next call.
void Main::MostraStriscia() {
  const ContestoDomanda& ctx = Contesto();
  lblGrOpe->setText(ctx.GrupOpe);
  lblCodOpe->setText(QString::number(ctx.Operatore));
  const TestoStriscia nome = DenominazioneStriscia(ctx.DenominazioneOP);
  lblDenOpe->setText(nome.Testo);
  lblDenOpe->setToolTip(nome.ToolTip);
  lblDenProv->setText(ctx.DesProv);
  LblNumDoma->setText(QString::number(ctx.NumDoma));
}

// Highlights the label called nome and returns the others to rest in the same pass. With only
// OptCambia on, "Label8" turns red, the others turn blue, and no font changes. Each option touches
// just its own attribute, and with all three off nothing is done.
void Main::EvidenziaEtichetta(const QString& nome) {
  const StatoOpzioniUtente& p = OpzioniUtente();
  if (!p.OptSottolinea && !p.OptAumenta && !p.OptCambia) return;
  const bool aggiornaSpento = !Pulsante(QStringLiteral("cmdAggInst"))->isEnabled();
  // The plain labels: the commands' own and the two headings (the wait
  // panels, the links and the strip are not plain labels).
  QList<QLabel*> etichette;
  // Includes the labels of hidden commands, which are coloured without being seen.
  for (EtichettaAttiva* l : etichette_) etichette << l;
  for (const char* nome : {"Label17", "Label22"})
    if (auto* l = centrale_->findChild<QLabel*>(QLatin1String(nome))) etichette << l;
  for (QLabel* l : etichette) {
    if (kNonEvidenziate.contains(l->objectName())) continue;
    QFont f = l->font();
    if (l->objectName() == nome) {
      if (p.OptCambia) Colore(l, kRosso);
      if (p.OptAumenta) f.setBold(true);
      if (p.OptSottolinea) f.setUnderline(true);
    } else {
      // While updating is switched off, its label is left alone, so that the pass does not
      // recolour it.
      if (l->objectName() == QLatin1String("lblAggiorna") && aggiornaSpento) continue;
      if (p.OptCambia) Colore(l, kBlu);
      if (p.OptAumenta) f.setBold(false);
      if (p.OptSottolinea) f.setUnderline(false);
    }
    l->setFont(f);
  }
}

// Takes the name of the label even when the pointer is on the button, so both light up the same
// text.
void Main::passaSuComando(const QString& etichetta, const QString& testo) {
  EvidenziaEtichetta(etichetta);
  Pannello[1]->setText(testo);
}

void Main::passaSuSfondo(bool svuotaStato) {
  if (svuotaStato) Pannello[1]->clear();
  // No label is called "XX", so every one of them is returned to rest.
  EvidenziaEtichetta(QStringLiteral("XX"));
}

// Turns pointer events into highlighting and help lines. It only watches: its own branches return
// false and the rest goes to the base class, so the controls still receive their events.
bool Main::eventFilter(QObject* o, QEvent* e) {
  const bool entra = e->type() == QEvent::Enter;
  // What the user cannot use takes no mouse: Qt brings the pointer's Enter
  // and moves to a disabled control too, and to every control of this window
  // while the backup window keeps it disabled (a control of a disabled window
  // is disabled with it).
  if ((entra || e->type() == QEvent::MouseMove) && o->isWidgetType() && !static_cast<QWidget*>(o)->isEnabled())
    return FinestraPrincipale::eventFilter(o, e);
  if (o == centrale_ && e->type() == QEvent::MouseMove) {
    const auto* m = static_cast<QMouseEvent*>(e);
    // childAt finds no visible child only over bare background. There both the highlight and the
    // help line are cleared.
    if (!centrale_->childAt(m->position().toPoint())) passaSuSfondo(true);
    return false;
  }
  if (!entra) return FinestraPrincipale::eventFilter(o, e);
  const QString nome = o->objectName();
  for (const DatiComando& d : kComandi) {
    if (!d.visibile) continue;
    const bool suPulsante = nome == QLatin1String(d.pulsante);
    const bool suEtichetta = nome == QLatin1String(d.etichetta);
    if (!suPulsante && !suEtichetta) continue;
    // Button and label can have different texts. For cmdCompo, cmdAzInt and cmdScaricoDetermine
    // the button's text is empty, so entering the button leaves everything as it was and only the
    // label reacts.
    QString testo = QString::fromUtf8(suPulsante ? d.suPulsante : d.suEtichetta);
    if (testo.isEmpty()) return false;  // this button does not react
    // Takes the caption from the label itself, so the help line for the backup command always
    // matches what the window shows.
    if (testo == QLatin1String("*")) testo = EtichettaDi(QStringLiteral("Label16"))->text();
    passaSuComando(QLatin1String(d.etichetta), testo);
    return false;
  }
  // Over these the highlight goes but the help line stays, unlike on the bare background.
  if (QStringList{"Label3", "Label4", "Label5", "Label6", "calendario"}.contains(nome)) passaSuSfondo(false);
  return FinestraPrincipale::eventFilter(o, e);
}

void Main::Timer_Timer() { Pannello[2]->setText(ui::Now().toString(QStringLiteral("HH:mm"))); }

void Main::lblCalendario_Click() {
  // The down arrow means that the calendar is hidden. Text, tool tip and visibility must change
  // together, or the next click would act the wrong way round.
  if (lblCalendario->text() == kGiu) {
    calendario->show();
    lblCalendario->setToolTip(QStringLiteral("Nascondi calendario"));
    lblCalendario->setText(kSu);
  } else {
    calendario->hide();
    lblCalendario->setText(kGiu);
    lblCalendario->setToolTip(QStringLiteral("Mostra calendario"));
  }
}

// Asks before leaving the program for the browser; any answer but yes ends here. The description
// follows "del" without a blank, as the table of links provides.
void Main::ApriCollegamento(const QString& descrizione, const QString& indirizzo) {
  if (ui::MsgBox(QStringLiteral("Collegamento alla pagina principale del") + descrizione + QStringLiteral(".") + kCrLf +
                     QStringLiteral("Procedere?"),
                 ui::vbYesNo + ui::vbInformation, QStringLiteral("Collegamento a ") + indirizzo) != ui::vbYes)
    return;
  ui::WaitCursor(true);
  const bool aperto = ui::OpenUrl(indirizzo);
  ui::WaitCursor(false);
  // No browser took the address: the box says so as the help desk's window
  // does, and gives the address under its words, selected, to copy into one.
  if (!aperto)
    ui::MsgBox(AvvisoPaginaNonAperta(QStringLiteral("principale del") + descrizione), ui::vbCritical,
               QStringLiteral("Errore di collegamento"), indirizzo);
}

void Main::cmdOpzioni_Click() {
  frmOpzioni w(this);
  ui::Exec(w);
  // Puts the label of this command back to rest by hand. EvidenziaEtichetta resets only the
  // attributes whose option is on: if underlining is switched off in the dialog while this label
  // is underlined, later passes would leave the line there.
  QLabel* l = EtichettaDi(QStringLiteral("Label21"));
  QFont f = l->font();
  f.setUnderline(false);
  f.setPointSize(9);
  f.setBold(false);
  l->setFont(f);
  Colore(l, kBlu);
}

void Main::cmdHelp_Click() { MostraAiuto(20000); }

void Main::cmdEsci_Click() {
  // Leaving is up to the registered opener; without one the button does nothing.
  if (Apritori().Esci) Apritori().Esci();
}

void Main::cmdAnnullaAgg_Click() {
  // The transfer is stopped first, then whatever had been received is dropped, so no part of an
  // interrupted answer is left to be read as a whole one.
  Inet->cancel();
  RispostaAggiornamento.clear();
  pnlAttesa->hide();
}

void Main::closeEvent(QCloseEvent* e) {
  // While the backup window keeps this window disabled, its close box does
  // nothing either.
  if (e->spontaneous() && !isEnabled()) {
    e->ignore();
    return;
  }
  e->accept();
  // Closing this window ends the whole program, not just the window.
  SequenzaUscita();
}

void Main::changeEvent(QEvent* e) {
  FinestraPrincipale::changeEvent(e);
  // Disabled while a window of its own is open (the backup window), it takes
  // no click: the activation the window manager gave it on a click goes back
  // to that window, which keeps the keyboard.
  ui::PassOnActivationWhileDisabled(*this, e, [this] {
    // A window opened with this one as its parent is among its direct children. The first that is
    // visible and enabled gets the activation, and the search stops there.
    for (QObject* o : children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w && w->isWindow() && w->isVisible() && w->isEnabled()) {
        w->activateWindow();
        return;
      }
    }
  });
}

Main& FormMain() {
  if (!g_main) {
    // g_main is set before Form_Load runs, so code called from there that asks for FormMain gets
    // this same window instead of building a second one.
    g_main = new Main;
    g_main->Form_Load();
  }
  return *g_main;
}

bool MainCaricata() { return g_main != nullptr; }

// Deleting null is harmless, so this may be called with no window. With the pointer cleared, the
// next FormMain builds and loads a new one.
void ScaricaMain() {
  delete g_main;
  g_main = nullptr;
}

// Builds and loads the window if there is none yet, but does not show it.
void CaricaMainConAiuto(const QString& fileHelp) { FormMain().cmnDialHelpFile = fileHelp; }

void MostraMain() {
  Main& m = FormMain();
  // Brought to the front means restored too, maximized or not as it was.
  if (m.isMinimized()) m.setWindowState(m.windowState() & ~Qt::WindowMinimized);
  m.show();
  // In front of the frame it opens in, whatever the user clicks.
  if (MDI_Main::Caricata()) ui::KeepAbove(m, MDI_Main::Forma());
  // raise puts the window on top, and activateWindow asks for the keyboard as well; neither does
  // the work of the other.
  m.raise();
  m.activateWindow();
}

void ChiudiMain() {
  // Goes through closeEvent, and so through the whole exit sequence. With no window it does
  // nothing, and SequenzaUscita does not run.
  if (g_main) g_main->close();
}

// The normal way out. The database is closed before CopiaDiRiserva, so the file is not copied
// while this program has it open, and the INI file is released only after Versione has been read
// from it. Only a SERVER makes the copy.
void SequenzaUscita() {
  ScaricaImmagini();
  if (BaseDatiAperta()) ChiudiBaseDati();
  clsFileINI& ini = FileINI();
  ini.setSezione(QStringLiteral("Installazione"));
  if (ini.Leggi(QStringLiteral("Versione"), QString()) == QLatin1String("SERVER")) CopiaDiRiserva();
  RilasciaFileINI();
  ui::End(0);
}

// Keeps three generations of the database in turn, backup.001 to backup.003. A marker file,
// 001.lst to 003.lst, tells which was written last: with 002.lst present the copy goes to
// backup.003 and the marker becomes 003.lst, and after 003 it starts again at 001. With no marker
// it begins at backup.001.
void CopiaDiRiserva() {
  ui::WaitCursor(true);
  try {
    const StatoInstallazione& p = Installazione();
    // The program's own folder if one is set, otherwise AppPath. Copies and markers both live
    // there.
    QDir cartella(p.CartellaProgramma.isEmpty() ? p.AppPath : p.CartellaProgramma);
    // Matched as the platform matched it, without regard to case.
    QStringList marcatori = cartella.entryList({QStringLiteral("00?.lst")}, QDir::Files, QDir::Name);
    // The list is sorted by name and only its first entry is considered.
    QString trovato = marcatori.isEmpty() ? QString() : marcatori.front();
    QString copia = QStringLiteral("backup.001");
    QString nuovo = QStringLiteral("001.lst");
    const QString maiuscolo = trovato.toUpper();
    if (maiuscolo == QLatin1String("001.LST")) {
      copia = QStringLiteral("backup.002");
      nuovo = QStringLiteral("002.lst");
    } else if (maiuscolo == QLatin1String("002.LST")) {
      copia = QStringLiteral("backup.003");
      nuovo = QStringLiteral("003.lst");
    } else if (maiuscolo == QLatin1String("003.LST")) {
      copia = QStringLiteral("backup.001");
      nuovo = QStringLiteral("001.lst");
    } else {
      trovato.clear();  // another name counts as no marker and stays
    }
    // The numbers raised here are the classic Visual Basic ones: 53 file not found, 70 permission
    // denied, 75 path or file access error. The catch below shows them to the user.
    if (!trovato.isEmpty() && !cartella.remove(trovato)) vb::raise(75);
    const QString destinazione = cartella.filePath(copia);
    if (!QFile::exists(p.Database)) vb::raise(53);
    // The copy is made beside its place and then renamed over the old one, so
    // that a copy that fails half-way (a full disk) leaves that older
    // generation as it was instead of a broken file.
    const QString provvisoria = destinazione + QStringLiteral(".tmp");
    // QFile::copy refuses to write over an existing file, so a temporary left by an interrupted
    // run would make every later copy to this generation fail.
    QFile::remove(provvisoria);
    if (!QFile::copy(p.Database, provvisoria)) {
      QFile::remove(provvisoria);
      vb::raise(75);
    }
    // QFile::rename would refuse a destination that exists, and from the second round on it does.
    // On POSIX systems std::rename replaces it in one step.
    if (std::rename(QFile::encodeName(provvisoria).constData(), QFile::encodeName(destinazione).constData()) != 0) {
      QFile::remove(provvisoria);
      vb::raise(70);
    }
    // Written last, so that a new marker only ever names a generation whose copy is already in
    // place.
    QFile marcatore(cartella.filePath(nuovo));
    if (!marcatore.open(QIODevice::WriteOnly | QIODevice::Truncate)) vb::raise(75);
    marcatore.write("\"ultimo backup\"\r\n");
    marcatore.close();
  } catch (const VbError& e) {
    // The error stops here. SequenzaUscita goes on to release the INI file and end the program
    // even when the copy has failed.
    ui::WaitCursor(false);
    // A number that is not negative gets an extra blank where the sign would stand, as Visual
    // Basic's Str does: 75 gives "Errore  75 -> " and then the description.
    ui::MsgBox(QStringLiteral("Errore ") + (e.number >= 0 ? QStringLiteral(" ") : QString()) +
                   QString::number(e.number) + QStringLiteral(" -> ") + e.description,
               ui::vbOKOnly + ui::vbExclamation, QStringLiteral("Errore nella copia di riserva"));
    return;
  }
  ui::WaitCursor(false);
}
