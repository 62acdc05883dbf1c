/*
 * Lets the user assemble a list of operators and returns the query made from it. elenco_ holds the
 * entries and the list box is only its picture, so each change goes to elenco_ first and
 * mostraElenco redraws it. Entries come from either the single-operator boxes or the range boxes,
 * and filling one set empties the other. Scegli runs the dialog: CmdOk_Click leaves the result in
 * query_, and any other way out leaves it empty.
 */
#include "app/exchange/FrmScaricoAziende.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "app/foundation/frmInstOper.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {

// A notice laid over the text it replaces.
QLabel* avviso(QWidget* genitore, const QString& nome, const QString& testo) {
  auto* l = CreaControllo<QLabel>(genitore, nome, testo);
  l->setFrameShape(QFrame::Box);
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

}  // namespace

FrmScaricoAziende::FrmScaricoAziende(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("FrmScaricoAziende"));
  setWindowFlag(Qt::FramelessWindowHint);
  setModal(true);
  setContestoAiuto(18000);

  auto* titolo = crea<QLabel>(QStringLiteral("Label1"), QStringLiteral("Indicare gli operatori da scaricare:"));
  auto* limiteTesto = crea<QLabel>(QStringLiteral("Label2"),
                                   QStringLiteral("Il numero di operatori da scaricare deve essere inferiore a 5000."));
  LstElenco = crea<QListWidget>(QStringLiteral("LstElenco"));
  LstElenco->setSelectionMode(QAbstractItemView::ExtendedSelection);
  LstElenco->setFont(CarattereFisso());
  auto* premere = crea<QLabel>(QStringLiteral("Label3"), QStringLiteral("(Premere inserisci e poi conferma)"));

  auto* singolo = crea<QLabel>(QStringLiteral("Label4"), QStringLiteral("1 . Modalità Singolo Operatore"));
  auto* notaSingolo = avviso(this, QStringLiteral("Frame1"),
                             QStringLiteral("E' possibile indicare unicamente l' operatore presentatore"));
  notaSingolo->setToolTip(
      QStringLiteral("Indicare il gruppo e il codice del singolo operatore da scaricare.E' "
                     "possibile indicare massimo 100 operatori singoli."));
  TxtGrup = crea<QLineEdit>(QStringLiteral("TxtGrup"));
  TxtOper = crea<QLineEdit>(QStringLiteral("TxtOper"));
  auto* range = crea<QLabel>(QStringLiteral("Label5"), QStringLiteral("2 . Modalità Range di Operatori"));
  auto* notaRange = avviso(this, QStringLiteral("Frame2"), QStringLiteral("Modalità non disponibile"));
  notaRange->setToolTip(
      QStringLiteral("Indicare un gruppo e un intervallo di operatori da scaricare.E' possibile "
                     "indicare un massimo di 50 intervalli diversi."));
  TxtGr1 = crea<QLineEdit>(QStringLiteral("TxtGr1"));
  Txtda1 = crea<QLineEdit>(QStringLiteral("Txtda1"));
  Txta1 = crea<QLineEdit>(QStringLiteral("Txta1"));
  PrgBar = crea<QProgressBar>(QStringLiteral("PrgBar"));
  PrgBar->setRange(0, ElencoOperatoriScarico::kMassimo);
  // Shows the number of entries itself instead of a percentage.
  PrgBar->setFormat(QStringLiteral("%v"));
  PrgBar->setToolTip(QStringLiteral("Indica quante aziende sono state inserite"));
  CmdIns = crea<QPushButton>(QStringLiteral("CmdIns"), QStringLiteral("Inserisci"));
  CmdCanc = crea<QPushButton>(QStringLiteral("CmdCanc"), QStringLiteral("Cancella"));
  CmdOk = crea<QPushButton>(QStringLiteral("CmdOk"), QStringLiteral("Conferma"));
  CmdEsci = crea<QPushButton>(QStringLiteral("CmdEsci"), QStringLiteral("Annulla"));

  FiltroTasti::installa(TxtGrup, FiltroTasti::Tipo::Maiuscolo, 1);
  FiltroTasti::installa(TxtGr1, FiltroTasti::Tipo::Maiuscolo, 1);
  for (QLineEdit* b : {TxtOper, Txtda1, Txta1}) FiltroTasti::installa(b, FiltroTasti::Tipo::Numerico, 5);
  // Qt calls the filter installed last first, so this window sees a key before any filter
  // installed on the box earlier.
  for (QLineEdit* b : {TxtOper, TxtGr1, Txta1}) b->installEventFilter(this);

  auto* g = new QGridLayout;
  // The notices cover the whole row, so that each reads on one line.
  g->addWidget(singolo, 0, 0, 1, 8);
  g->addWidget(notaSingolo, 1, 0, 1, 8);
  g->addWidget(new QLabel(QStringLiteral("1."), this), 2, 0);
  g->addWidget(new QLabel(QStringLiteral("Gruppo: "), this), 2, 1);
  g->addWidget(TxtGrup, 2, 2);
  g->addWidget(new QLabel(QStringLiteral("Operatore:"), this), 2, 3);
  g->addWidget(TxtOper, 2, 4);
  g->addWidget(range, 3, 0, 1, 8);
  g->addWidget(notaRange, 4, 0, 1, 8);
  g->addWidget(new QLabel(QStringLiteral("2."), this), 5, 0);
  g->addWidget(new QLabel(QStringLiteral("Gruppo: "), this), 5, 1);
  g->addWidget(TxtGr1, 5, 2);
  g->addWidget(new QLabel(QStringLiteral("da:"), this), 5, 3);
  g->addWidget(Txtda1, 5, 4);
  g->addWidget(new QLabel(QStringLiteral("a:"), this), 5, 5);
  g->addWidget(Txta1, 5, 6);
  g->addWidget(PrgBar, 6, 0, 1, 8);
  // A group is one letter and a code five digits: the boxes are as wide as that.
  for (QLineEdit* b : {TxtGrup, TxtGr1}) b->setFixedWidth(b->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 3);
  for (QLineEdit* b : {TxtOper, Txtda1, Txta1})
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
  g->setColumnStretch(7, 1);
  auto* comandi = new QHBoxLayout;
  comandi->addWidget(CmdIns);
  comandi->addWidget(CmdCanc);
  auto* fondo = new QHBoxLayout;
  fondo->addStretch();
  fondo->addWidget(CmdOk);
  fondo->addWidget(CmdEsci);
  auto* l = new QVBoxLayout(this);
  l->addWidget(titolo);
  l->addWidget(limiteTesto);
  l->addWidget(LstElenco, 1);
  l->addWidget(premere);
  l->addLayout(g);
  l->addLayout(comandi);
  l->addLayout(fondo);
  resize(460, 560);
  setTabOrder(TxtGrup, TxtOper);
  setTabOrder(TxtOper, TxtGr1);
  setTabOrder(TxtGr1, Txtda1);
  setTabOrder(Txtda1, Txta1);
  setTabOrder(Txta1, CmdIns);
  setTabOrder(CmdIns, CmdCanc);
  setTabOrder(CmdCanc, CmdOk);
  setTabOrder(CmdOk, CmdEsci);
  setTabOrder(CmdEsci, LstElenco);

  collega(CmdIns, &QPushButton::clicked, [this] { CmdIns_Click(); });
  collega(CmdCanc, &QPushButton::clicked, [this] { CmdCanc_Click(); });
  collega(CmdOk, &QPushButton::clicked, [this] { CmdOk_Click(); });
  collega(CmdEsci, &QPushButton::clicked, [this] { CmdEsci_Click(); });
  collega(LstElenco, &QListWidget::itemClicked, [this] { LstElenco_Click(); });
  // Half of the rule that only one mode is filled in; eventFilter holds the other half. The signal
  // also fires when code changes the text, so inserting, deleting or clicking an entry can empty
  // the range boxes too.
  collega(TxtGrup, &QLineEdit::textChanged, [this] {
    TxtGr1->clear();
    Txtda1->clear();
    Txta1->clear();
  });
  Form_Load();
}

// Starts from an empty list and offers the current operator in the single boxes. These are
// disabled, so the user cannot type another one; afterwards only the program's own code changes
// them.
void FrmScaricoAziende::Form_Load() {
  elenco_.Svuota();
  mostraElenco();
  TxtGrup->setText(Contesto().GrupOpe);
  TxtOper->setText(QString::number(Contesto().Operatore));
  TxtGrup->setEnabled(false);
  TxtOper->setEnabled(false);
}

// After a confirmed choice the next call shows the same list again, while after a cancelled one
// daCaricare_ makes Form_Load start afresh. query_ is emptied before the dialog runs, so closing
// it by whatever means other than a successful confirmation returns no value.
std::optional<QString> FrmScaricoAziende::Scegli() {
  if (daCaricare_) Form_Load();
  daCaricare_ = false;
  query_.reset();
  ui::Exec(*this);
  daCaricare_ = !query_;
  return query_;
}

void FrmScaricoAziende::mostraElenco() {
  // Filled in one go: a range of thousands of codes repaints once.
  LstElenco->setUpdatesEnabled(false);
  LstElenco->clear();
  LstElenco->addItems(elenco_.Voci());
  LstElenco->setUpdatesEnabled(true);
  // QProgressBar ignores a value outside its range, so the bar stays right only while CmdIns_Click
  // keeps the count within kMassimo.
  PrgBar->setValue(elenco_.Conta());
}

void FrmScaricoAziende::CmdIns_Click() {
  auto pieno = [] {
    ui::MsgBox(QStringLiteral("E' stato raggiunto il limite massimo di operatori scaricabili da Internet"),
               ui::vbInformation, QStringLiteral("Attenzione"));
  };
  // A filled group box selects the single mode, whatever the range boxes hold. Once inserted, both
  // single boxes are emptied, and the next press works on the range unless a click on an entry
  // fills them again.
  if (!TxtGrup->text().isEmpty()) {
    if (elenco_.Conta() >= ElencoOperatoriScarico::kMassimo) return pieno();
    elenco_.Aggiungi(frmInstOper::VoceElenco(TxtGrup->text(), TxtOper->text()));
    TxtOper->clear();
    TxtGrup->clear();
    mostraElenco();
    return;
  }
  // An incomplete range is passed over without a message.
  if (TxtGr1->text().isEmpty() || Txtda1->text().isEmpty() || Txta1->text().isEmpty()) return;
  const long da = static_cast<long>(vb::Val(Txtda1->text()));
  const long a = static_cast<long>(vb::Val(Txta1->text()));
  // The whole range is checked beforehand, so it goes in complete or not at all. Both ends count:
  // with 10 entries listed, 100 to 199 gives 10 + 100 = 110. Codes already in the list are counted
  // again here. If the end is below the start, the loop adds nothing and the boxes are simply
  // emptied.
  if (elenco_.Conta() + (a - da + 1) > ElencoOperatoriScarico::kMassimo) return pieno();
  {
    ui::WaitCursorGuard attesa;
    for (long codice = da; codice <= a; ++codice)
      elenco_.Aggiungi(frmInstOper::VoceElenco(TxtGr1->text(), QString::number(codice)));
    mostraElenco();
  }
  Txtda1->clear();
  Txta1->clear();
  TxtGr1->clear();
}

void FrmScaricoAziende::CmdCanc_Click() {
  TxtOper->clear();
  TxtGrup->clear();
  // Removal works by the entry's text and leaves the widget alone, so the selected items stay
  // valid until mostraElenco rebuilds the list after the loop.
  for (QListWidgetItem* i : LstElenco->selectedItems()) elenco_.Rimuovi(i->text());
  mostraElenco();
}

void FrmScaricoAziende::LstElenco_Click() {
  const QListWidgetItem* i = LstElenco->currentItem();
  if (!i) return;
  const QString voce = i->text();
  const qsizetype p = voce.indexOf(QLatin1Char('-')) + 1;  // 1-based position of the dash
  // The cuts also drop one character on each side of the dash: in "A - 123" p is 3, so left(1)
  // gives "A" and mid(4) gives "123". The qMax keeps the length from going negative when the dash
  // is missing or comes first.
  TxtGrup->setText(voce.left(qMax<qsizetype>(0, p - 2)));
  TxtOper->setText(voce.mid(p + 1));
}

void FrmScaricoAziende::CmdOk_Click() {
  const std::optional<QString> q = ComponiRange(elenco_.Voci());
  // Without a query the dialog stays open and the list is untouched, so the user can correct it
  // and confirm again.
  if (!q) return;
  // Must be set before accept, because Scegli reads query_ as soon as the dialog ends.
  query_ = q;
  hide();
  accept();
}

void FrmScaricoAziende::CmdEsci_Click() {
  query_.reset();
  reject();
}

// Watches the keys of TxtOper, TxtGr1 and Txta1 before the boxes handle them. Everything not
// consumed here passes on to Finestra.
bool FrmScaricoAziende::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool invio = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (invio && (o == TxtOper || o == Txta1)) {
      EseguiProtetto([this] { CmdIns_Click(); });
      // Enter is consumed; otherwise it would travel on to the dialog, which could press its
      // default button.
      return true;
    }
    // Keys that carry text count, Backspace included, but arrows do not. Clearing TxtGrup may also
    // empty TxtGr1 through textChanged; that happens before the key is delivered, so the typed
    // letter still lands in the box.
    if (o == TxtGr1 && !k->text().isEmpty()) {
      TxtGrup->clear();
      TxtOper->clear();
    }
  }
  return Finestra::eventFilter(o, e);
}
