#include "app/course/Corsi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/course/CaselleNumeriche.h"
#include "app/course/ContestoCorsi.h"
#include "app/course/Corsi_Variazioni.h"
#include "app/course/EleCorsi.h"
#include "app/foundation/Immagini.h"
#include "platform/controls/Twips.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"
#include "platform/ui/WindowFrame.h"

namespace {
std::vector<EstensioneCorsi>& estensioni() {
  static std::vector<EstensioneCorsi> e;
  return e;
}

struct Pulsante {
  const char* nome;
  const char* suggerimento;
  const char* immagine;
};
// Left to right, which is also their tab order.
const Pulsante kBarra[] = {
    {"cmdFirst", "Prima Edizione", "imgPrimo"},
    {"cmdPrevious", "Edizione Precedente", "imgDietro"},
    {"cmdNext", "Edizione Successiva", "imgAvanti"},
    {"cmdLast", "Ultima Edizione", "imgUltimo"},
    {"cmdVai", "Vai all'edizione", "imgVai"},
    {"cmdAiuto", "Aiuto", "imgHelp"},
    {"cmdInserisci", "Inserisci Nuova Edizione", "imgNuovo"},
    {"cmdDuplica", "Duplica Edizione", "imgDuplica"},
    {"cmdStampa", "Stampa Bozza dell Edizione", "imgStampa"},
    {"cmdElimina", "Cancella Edizione", "imgCance"},
    {"cmdSalva", "Salva Edizione", "imgSalva"},
    {"cmdEsci", "Esci dalla Scheda Edizioni", "imgExit"},
};

const char* kSchede[] = {"Sez. 2.1", "Sez. 2.1", "Sez. 2.2", "Sez. 2.3", "Sez. 2.4", "Sez. 2.5",
                         "Sez. 2.5", "-",        "-",        "-",        "-"};

// The tab control SSTab1. A change of tab moves no focus into the page that
// comes to the front: the box that held the focus on the page going away is
// left first, as a click on a tab takes the focus, so its leaving rule runs
// and no box of the new page is entered (nor emptied) by the change itself.
class SchedeCorsi : public QTabWidget {
 public:
  explicit SchedeCorsi(QWidget* genitore) : QTabWidget(genitore) {
    auto* barra = new QTabBar(this);
    // Connected before the tab control's own switch of pages, so that it runs
    // while the page going away is still the current one.
    connect(barra, &QTabBar::currentChanged, this, [this, barra] {
      QWidget* pagina = currentWidget();
      QWidget* fuoco = QApplication::focusWidget();
      if (pagina && fuoco && pagina->isAncestorOf(fuoco)) barra->setFocus(Qt::OtherFocusReason);
    });
    setTabBar(barra);
  }
};

// Multi-line boxes keep CR LF, as the stored texts and the prints expect.
QString conCrLf(QString t) {
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return t;
}
}  // namespace

void RegistraEstensioneCorsi(EstensioneCorsi estensione) { estensioni().push_back(std::move(estensione)); }

Corsi::Corsi(QWidget* parent) : Finestra(parent), editor_(std::make_unique<EditorEdizioni>(*this, *this)) {
  setObjectName(QStringLiteral("Corsi"));
  setWindowTitle(QStringLiteral("Sezione 2 - Caratteristiche dell'edizione del corso"));
  // No close box, no minimise or maximise button: the only way out is cmdEsci.
  ui::FrameWithoutControlBox(*this);
  setModal(true);
  setContestoAiuto(6000);

  creaIntestazione();
  SSTab1 = crea<SchedeCorsi>(QStringLiteral("SSTab1"));
  for (int i = 0; i < 11; ++i) {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("SSTab1_%1").arg(i));
    SSTab1->addTab(p, QString::fromLatin1(kSchede[i]));
    pagine_.push_back(p);
  }
  creaBarra();

  auto* barra = new QHBoxLayout;
  barra->setSpacing(2);
  for (QPushButton* b : {cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdVai, cmdAiuto, cmdInserisci, cmdDuplica, cmdStampa,
                         cmdElimina, cmdSalva, cmdEsci})
    barra->addWidget(b);
  auto* tutto = new QVBoxLayout(this);
  tutto->addWidget(Frame2);
  tutto->addWidget(SSTab1, 1);
  tutto->addLayout(barra);
  setFixedSize(controls::twips::toPixelsX(this, 11445), controls::twips::toPixelsY(this, 8100));

  CreaSchedaSez21(*this, pagine_[0]);
  CreaSchedaSez21Bis(*this, pagine_[1]);
  CreaSchedaPreventivo(*this, pagine_[5]);
  CreaSchedaRipartizione(*this, pagine_[6]);
  InstallaListeCorsi(*this);
  CreaSchedaMotivazione(*this, pagine_[7]);
  CreaSchedaArgomenti(*this, pagine_[8]);
  CreaSchedaStrumentiAggiuntivi(*this, pagine_[9]);
  CreaSchedaLocali(*this, pagine_[10]);
  for (const auto& e : estensioni()) e(*this);
  InstallaTestiLunghi(*this);
  // The programme-change lists follow the edition shown.
  collegaCambio(QStringLiteral("lblCorso"), [this] { AggiornaListeVariazioni(*this); });
  // Tab runs through the page shown before the bar beneath it, whatever order
  // the pages were built in.
  const std::vector<QPushButton*> bar = {cmdFirst,     cmdPrevious, cmdNext,   cmdLast,    cmdVai,   cmdAiuto,
                                         cmdInserisci, cmdDuplica,  cmdStampa, cmdElimina, cmdSalva, cmdEsci};
  QWidget* prima = previousInFocusChain();
  while (std::find(bar.begin(), bar.end(), prima) != bar.end()) prima = prima->previousInFocusChain();
  for (QPushButton* b : bar) {
    setTabOrder(prima, b);
    prima = b;
  }

  for (QWidget* w : findChildren<QWidget*>())
    if (!w->objectName().isEmpty()) collegaSegnali(w);

  collega(SSTab1, &QTabWidget::currentChanged, [this](int i) { SSTab1_Click(i); });
  collega(cmdFirst, &QPushButton::clicked, [this] { editor_->cmdFirst_Click(); });
  collega(cmdPrevious, &QPushButton::clicked, [this] { editor_->cmdPrevious_Click(); });
  collega(cmdNext, &QPushButton::clicked, [this] { editor_->cmdNext_Click(); });
  collega(cmdLast, &QPushButton::clicked, [this] { editor_->cmdLast_Click(); });
  collega(cmdVai, &QPushButton::clicked, [this] { editor_->cmdVai_Click(); });
  collega(cmdInserisci, &QPushButton::clicked, [this] { editor_->cmdInserisci_Click(); });
  collega(cmdDuplica, &QPushButton::clicked, [this] { cmdDuplica_Click(*this); });
  collega(cmdStampa, &QPushButton::clicked, [this] { editor_->cmdStampa_Click(); });
  collega(cmdElimina, &QPushButton::clicked, [this] { editor_->cmdElimina_Click(); });
  collega(cmdSalva, &QPushButton::clicked, [this] { editor_->cmdSalva_Click(); });
  collega(cmdEsci, &QPushButton::clicked, [this] { editor_->cmdEsci_Click(); });
}

Corsi::~Corsi() = default;

void Corsi::creaIntestazione() {
  Frame2 = crea<QGroupBox>(QStringLiteral("Frame2"), QStringLiteral("Domanda e corso selezionati"));
  Frame2->setFixedHeight(controls::twips::toPixelsY(this, 1560));
  auto* g = new QGridLayout(Frame2);
  // Four rows of framed values in the frame's fixed height: tight rows, so
  // that no frame is cut through its text.
  g->setContentsMargins(6, 2, 6, 2);
  g->setVerticalSpacing(1);
  auto valore = [this](const char* nome) {
    auto* l = CreaControllo<QLabel>(Frame2, QString::fromLatin1(nome), QString());
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
  };
  auto fisso = [this](const char* testo) { return CreaControllo<QLabel>(Frame2, QString(), QString::fromUtf8(testo)); };
  g->addWidget(valore("lblGrOpe"), 0, 0);
  g->addWidget(valore("lblOpe"), 0, 1);
  g->addWidget(valore("lblDenOpe"), 0, 2, 1, 3);
  g->addWidget(fisso("Dom."), 0, 5);
  g->addWidget(valore("lblProposta"), 0, 6);
  g->addWidget(fisso("AreaTerr."), 0, 7);
  g->addWidget(valore("lblProvincia"), 0, 8);
  g->addWidget(valore("lblDenCorso"), 1, 0, 1, 5);
  g->addWidget(fisso("Prog. Edizione"), 1, 5);
  g->addWidget(valore("lblCorso"), 1, 6);
  g->addWidget(fisso("N. Protocollo domanda del piano"), 2, 0, 1, 2);
  g->addWidget(valore("lblNProt"), 2, 2, 1, 2);
  g->addWidget(fisso("Codice del corso"), 3, 0, 1, 2);
  g->addWidget(valore("lblCodCorso"), 3, 2);
  g->addWidget(fisso("id Percorso didattico"), 3, 3);
  g->addWidget(valore("lblIdPercorso"), 3, 4);
  g->setColumnStretch(2, 1);
}

void Corsi::creaBarra() {
  QPushButton** campi[] = {&cmdFirst,     &cmdPrevious, &cmdNext,   &cmdLast,    &cmdVai,   &cmdAiuto,
                           &cmdInserisci, &cmdDuplica,  &cmdStampa, &cmdElimina, &cmdSalva, &cmdEsci};
  int i = 0;
  for (const Pulsante& p : kBarra) {
    auto* b = crea<QPushButton>(QString::fromLatin1(p.nome));
    b->setToolTip(QString::fromUtf8(p.suggerimento));
    b->setProperty("immagineAccesa", QString::fromLatin1(p.immagine));
    b->setIconSize(QSize(32, 32));
    b->setMinimumHeight(44);
    // A click takes the focus: the box left runs its leaving rule before the
    // button stores, moves or closes anything.
    b->setFocusPolicy(Qt::StrongFocus);
    *campi[i++] = b;
    abilita(b->objectName(), true);
  }
}

QWidget* Corsi::pagina(int indice) const { return pagine_.at(size_t(indice)); }

void Corsi::registraAzione(const QString& nome, std::function<void()> azione) { azioni_[nome] = std::move(azione); }

void Corsi::collegaCambio(const QString& nome, std::function<void()> reazione) {
  reazioni_[nome].push_back(std::move(reazione));
}

// The handlers read and write the boxes by name many times a key: a control
// found once is remembered for as long as it lives under that name.
QWidget* Corsi::controllo(const QString& nome) const {
  const auto it = trovati_.constFind(nome);
  if (it != trovati_.cend() && *it && (*it)->objectName() == nome) return *it;
  QWidget* w = findChild<QWidget*>(nome);
  if (w) trovati_.insert(nome, w);
  return w;
}

void Corsi::reagisci(const QString& nome) {
  const auto it = reazioni_.constFind(nome);
  if (it == reazioni_.cend()) return;
  ++reazioniInCorso_;
  const auto copia = *it;  // a reaction may register others
  for (const auto& r : copia) r();
  --reazioniInCorso_;
}

void Corsi::collegaSegnali(QWidget* w) {
  const QString nome = w->objectName();
  if (auto* t = qobject_cast<QLineEdit*>(w)) {
    collega(t, &QLineEdit::textChanged, [this, nome] { reagisci(nome); });
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    collega(p, &QPlainTextEdit::textChanged, [this, nome] { reagisci(nome); });
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    collega(c, qOverload<int>(&QComboBox::currentIndexChanged), [this, nome] { reagisci(nome); });
  } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
    // Option arrays keep one selected by hand: a clicked option stays on and
    // clears its siblings; code may also clear them all.
    r->setAutoExclusive(false);
    collega(r, &QRadioButton::clicked, [this, r, nome] {
      if (!r->isChecked()) r->setChecked(true);
      impostaValore(nome, 1);
    });
  } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
    collega(k, &QCheckBox::clicked, [this, nome] { reagisci(nome); });
  } else if (auto* e = qobject_cast<EtichettaTotale*>(w)) {
    collega(e, &EtichettaTotale::testoCambiato, [this, nome] { reagisci(nome); });
  }
}

QString Corsi::testo(const QString& nome) const {
  QWidget* w = controllo(nome);
  if (auto* t = qobject_cast<QLineEdit*>(w)) return t->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return conCrLf(p->toPlainText());
  if (w) return w->property("text").toString();
  qDebug() << "Corsi: no control" << nome;
  return {};
}

void Corsi::impostaTesto(const QString& nome, const QString& t) {
  QWidget* w = controllo(nome);
  if (!w) {
    qDebug() << "Corsi: no control" << nome;
    return;
  }
  bool cambiato = false;
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    // A drop-down list takes only the text of one of its items.
    const int i = c->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0) vb::raise(380);
    cambiato = i != c->currentIndex();
    c->setCurrentIndex(i);
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    cambiato = e->text() != t;
    e->setText(t);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    cambiato = conCrLf(p->toPlainText()) != conCrLf(t);
    if (cambiato) p->setPlainText(QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  } else if (auto* e = qobject_cast<EtichettaTotale*>(w)) {
    cambiato = e->impostaDidascalia(t);
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(t);
  } else {
    w->setProperty("text", t);
  }
  // Setting the value a control already has still runs its change handling,
  // except on the controls that react to a real change only.
  if (!cambiato && !ESoloCambioReale(w)) reagisci(nome);
}

int Corsi::valore(const QString& nome) const {
  QWidget* w = controllo(nome);
  if (auto* k = qobject_cast<QCheckBox*>(w))
    return k->checkState() == Qt::Checked ? 1 : (k->checkState() == Qt::PartiallyChecked ? 2 : 0);
  if (auto* r = qobject_cast<QAbstractButton*>(w)) return r->isChecked() ? 1 : 0;
  return 0;
}

void Corsi::impostaValore(const QString& nome, int v) {
  QWidget* w = controllo(nome);
  if (auto* k = qobject_cast<QCheckBox*>(w)) {
    k->setCheckState(v == 0 ? Qt::Unchecked : (v == 1 ? Qt::Checked : Qt::PartiallyChecked));
  } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
    r->setChecked(v != 0);
    if (v != 0) {
      // Clear the other options of the same array.
      const int aperta = nome.lastIndexOf(QLatin1Char('('));
      if (aperta > 0) {
        const QString base = nome.left(aperta);
        for (auto* altro : findChildren<QRadioButton*>())
          if (altro != r && altro->objectName().startsWith(base + QLatin1Char('('))) altro->setChecked(false);
      }
    }
  } else if (!w) {
    qDebug() << "Corsi: no control" << nome;
    return;
  }
  // The click handling runs also when the value does not change.
  reagisci(nome);
}

bool Corsi::abilitato(const QString& nome) const {
  QWidget* w = controllo(nome);
  return w && w->isEnabled();
}

bool Corsi::visibile(const QString& nome) const {
  QWidget* w = controllo(nome);
  if (!w) return false;
  // A control on a tab not shown is still a visible control of the window.
  for (QWidget* p = w; p && p != this; p = p->parentWidget()) {
    if (qobject_cast<QStackedWidget*>(p->parentWidget())) break;
    if (p->isHidden()) return false;
  }
  return true;
}

void Corsi::abilitaControllo(const QString& nome, bool acceso) {
  QWidget* w = controllo(nome);
  if (!w) return;
  w->setEnabled(acceso);
  const QString immagine = w->property("immagineAccesa").toString();
  if (!immagine.isEmpty()) {
    // A disabled button shows the grey variant of its picture.
    const QString scelta = acceso ? immagine : immagine + QLatin1Char('D');
    static_cast<QPushButton*>(w)->setIcon(QIcon(FormImmagini().Picture(scelta)));
    w->setProperty("immagine", scelta);
  }
}

void Corsi::mostra(const QString& nome, bool vis) {
  if (QWidget* w = controllo(nome)) w->setVisible(vis);
}

void Corsi::nessunaVoce(const QString& nome, bool unaVoceVuota) {
  auto* c = qobject_cast<QComboBox*>(controllo(nome));
  if (!c) return;
  if (unaVoceVuota) {
    QSignalBlocker b(c);
    c->clear();
    c->addItem(QString());
  }
  c->setCurrentIndex(unaVoceVuota ? 0 : -1);
}

void Corsi::fuoco(const QString& nome) {
  QWidget* w = controllo(nome);
  if (!w || !w->isEnabled() || !visibile(nome)) vb::raise(5);
  w->setFocus(Qt::OtherFocusReason);
}

void Corsi::scheda(int indice) {
  if (SSTab1->currentIndex() == indice)
    SSTab1_Click(indice);
  else
    SSTab1->setCurrentIndex(indice);
}

void Corsi::azione(const QString& nome) {
  const auto it = azioni_.constFind(nome);
  if (it != azioni_.cend()) (*it)();
}

void Corsi::chiudi() { reject(); }

void Corsi::mostraElenco() {
  EleCorsi elenco(this);
  if (elenco.Form_Load()) ui::Exec(elenco);
}

void Corsi::ridisegna() {
  ui::DoEvents();
  update();
}

bool Corsi::Form_Load() { return editor_->Form_Load(); }

void Corsi::SSTab1_Click(int scheda) { editor_->SSTab1_Click(scheda); }

void Corsi::Form_Activate() {
  if (editor_->var.PrimaAttivazione) repaint();
  editor_->Form_Activate();
}
