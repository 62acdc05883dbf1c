/*
 * Loads the sites once into memory and lets the user pick one from a grid. The search and the grid
 * share that copy, and row n of the grid must stay row n of righe_, because a search result is
 * used directly as a grid row. Confirming tests the pick against the card in Piano().PFA, which
 * must be set beforehand, and leaves the answer in shared state that outlives the dialog.
 * Cancelling or closing empties that state, so an earlier pick cannot pass for a new one.
 */
#include "app/plan/frmTabCompo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "app/foundation/ContestoFinestre.h"
#include "app/foundation/DE.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/General.h"
#include "app/foundation/Immagini.h"
#include "app/parties/frmTerritoriale_Dati.h"
#include "app/plan/StatoPiano.h"
#include "app/plan/frmPianoArea_Dati.h"
#include "platform/controls/Twips.h"
#include "platform/ui/Ui.h"

namespace {
// The filter and the three keys describe the same pick, so they are cleared together, just as
// cmdSele2_Click sets them together. Piano().PFA, the card in use, is left as it is.
void nessunaSede() {
  StatoPiano& p = Piano();
  p.GrupOpeSedeScelta.clear();
  p.OperatoreSedeScelta.clear();
  p.ComponenteSedeScelta.clear();
  Finestre().FiltroSede.clear();
}
}  // namespace

frmTabCompo::frmTabCompo(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("frmTabCompo"));
  setWindowTitle(QStringLiteral("Elenco Sedi"));
  setContestoAiuto(4000);
  Label1 = crea<QLabel>(QStringLiteral("Label1"), QStringLiteral("Nome Comune"));
  txtRicComu = crea<QLineEdit>(QStringLiteral("txtRicComu"));
  FiltroTasti::installa(txtRicComu, FiltroTasti::Tipo::Maiuscolo);
  cmdCerca2 = crea<QPushButton>(QStringLiteral("cmdCerca2"), QStringLiteral("Cerca"));
  GrdComu = crea<QTableView>(QStringLiteral("GrdComu"));
  GrdComu->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GrdComu->setSelectionBehavior(QAbstractItemView::SelectRows);
  GrdComu->setSelectionMode(QAbstractItemView::SingleSelection);
  GrdComu->verticalHeader()->setDefaultSectionSize(18);
  cmdSele2 = crea<QPushButton>(QStringLiteral("cmdSele2"), QStringLiteral("Conferma"));
  cmdEsci2 = crea<QPushButton>(QStringLiteral("cmdEsci2"), QStringLiteral("Annulla"));
  auto* ricerca = new QHBoxLayout;
  ricerca->addWidget(Label1);
  ricerca->addWidget(txtRicComu, 1);
  ricerca->addWidget(cmdCerca2);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(cmdSele2);
  pulsanti->addWidget(cmdEsci2);
  pulsanti->addStretch();
  auto* tutto = new QVBoxLayout(this);
  tutto->addLayout(ricerca);
  auto* titolo = new QLabel(QStringLiteral("SEDI ACCREDITATE"), this);
  titolo->setAlignment(Qt::AlignCenter);
  tutto->addWidget(titolo);
  tutto->addWidget(GrdComu, 1);
  tutto->addLayout(pulsanti);
  resize(720, 480);

  collega(cmdCerca2, &QPushButton::clicked, [this] { CercaComponente(); });
  collega(cmdSele2, &QPushButton::clicked, [this] { cmdSele2_Click(); });
  collega(cmdEsci2, &QPushButton::clicked, [this] { cmdEsci2_Click(); });
  txtRicComu->installEventFilter(this);

  // The block can run more than once without piling up data: righe_ is replaced and colonne is
  // local.
  RiprovaOTermina(QString(), [this] {
    righe_ = DE().ConnessioneAperta().query(SqlElencoSedi());
    QStringList colonne;
    // Column names are taken from the first row. An empty result has none, so four names stand in
    // and the header and width calls below still find their columns.
    if (!righe_.empty())
      for (int i = 0; i < righe_.front().columnCount(); ++i) colonne << righe_.front().columnName(i);
    else
      colonne = {QStringLiteral("GrupOpe"), QStringLiteral("Operatore"), QStringLiteral("Componente"),
                 QStringLiteral("Denominazione")};
    modello_.setRows(colonne, righe_);
    modello_.setHeader(0, QStringLiteral("Gruppo"));
    modello_.setHeader(1, QStringLiteral("Codice"));
    modello_.setHeader(2, QStringLiteral("Componente"));
    modello_.setHeader(3, QStringLiteral("Denominazione"));
    GrdComu->setModel(&modello_);
    // Widths are in twips, 1440 to the inch, so 720 is half an inch: 48 pixels at 96 dpi.
    const int larghezze[] = {735, 720, 1125, 4800};
    // Columns from the fifth on are hidden, not dropped, so the rows keep their full data.
    for (int i = 0; i < colonne.size(); ++i) {
      if (i < 4)
        GrdComu->setColumnWidth(i, controls::twips::toPixelsX(GrdComu, larghezze[i]));
      else
        GrdComu->setColumnHidden(i, true);
    }
    if (!righe_.empty()) {
      // The current index is what testo() reads, while selectRow makes the whole line show as
      // selected; CercaComponente sets both for the same reason.
      GrdComu->setCurrentIndex(modello_.index(0, 0));
      GrdComu->selectRow(0);
    }
  });
  cmdSele2->setIcon(FormImmagini().Picture(QStringLiteral("imgConferma")));
  cmdEsci2->setIcon(FormImmagini().Picture(QStringLiteral("imgAnnulla")));
  ui::WaitCursor(false);
}

// Return and the keypad's Enter are different key codes in Qt, so both are tested. The event still
// goes on to the base class after the search.
bool frmTabCompo::eventFilter(QObject* o, QEvent* e) {
  if (o == txtRicComu && e->type() == QEvent::KeyPress) {
    const int tasto = static_cast<QKeyEvent*>(e)->key();
    if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) EseguiProtetto([this] { CercaComponente(); });
  }
  return Finestra::eventFilter(o, e);
}

void frmTabCompo::CercaComponente() {
  ui::WaitCursorGuard attesa;
  // A negative result means no match; the earlier selection then stays, and Conferma would still
  // take that line.
  const int r = CercaInizio(righe_, QStringLiteral("Denominazione"), txtRicComu->text());
  if (r < 0) {
    ui::MsgBox(QStringLiteral("Nessun componente trovato"), ui::vbOKOnly + ui::vbExclamation,
               QStringLiteral("Ricerca componente"));
    return;
  }
  GrdComu->setCurrentIndex(modello_.index(r, 0));
  GrdComu->selectRow(r);
  GrdComu->scrollTo(modello_.index(r, 0));
}

// Gives an empty text when no line is current, which cmdSele2_Click relies on to detect a missing
// choice.
QString frmTabCompo::testo(int colonna) const {
  const QModelIndex i = GrdComu->currentIndex();
  return i.isValid() ? NonNull_Str(modello_.rowAt(i.row()).value(colonna)) : QString();
}

void frmTabCompo::cmdSele2_Click() {
  const QString gruppo = testo(0), codice = testo(1), sede = testo(2);
  if (gruppo.isEmpty()) {
    ui::MsgBox(QStringLiteral("Selezionare un componente oppure Uscire"), ui::vbOKOnly + ui::vbExclamation,
               QString(""));
    return;
  }
  // A duplicate leaves the dialog open with nothing written, so the user can pick another site.
  if (SedeAccreditataPresente(Piano().PFA, gruppo, codice, sede)) {
    ui::MsgBox(QStringLiteral("Sede Accreditata già presente in elenco!"), ui::vbOKOnly + ui::vbCritical,
               QStringLiteral("Sedi accreditate"));
    return;
  }
  // Group is quoted as text, code and site are bare numbers: "A", "12", "3" give GrupOpe='A' And
  // Operatore=12 And Componente=3. The three-argument form of arg() fills all the places in one
  // pass, so a % inside a value is not taken for a placeholder.
  Finestre().FiltroSede = QStringLiteral("GrupOpe='%1' And Operatore=%2 And Componente=%3").arg(gruppo, codice, sede);
  Piano().GrupOpeSedeScelta = gruppo;
  Piano().OperatoreSedeScelta = codice;
  Piano().ComponenteSedeScelta = sede;
  accept();
}

void frmTabCompo::cmdEsci2_Click() {
  nessunaSede();
  reject();
}

// Covers closing the window without either button; the answer must be emptied here too.
bool frmTabCompo::RichiestaChiusura() {
  nessunaSede();
  return true;
}
