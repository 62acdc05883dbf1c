/*
 * Lays out a search box, a grid and two buttons around a choice whose meaning the derived picker
 * supplies. The derived constructor calls carica, which gives righe_ and the grid's model the same
 * rows in the same order, so one row number serves both. Cerca moves the current row, and Conferma
 * passes it to conferma, which decides whether the window closes. Annulla and, by default, the
 * close box empty the answer through nessunaRisposta.
 */
#include "app/parties/PickerElenco.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "app/foundation/General.h"
#include "app/parties/frmTerritoriale_Dati.h"
#include "platform/controls/Twips.h"
#include "platform/ui/Ui.h"

PickerElenco::PickerElenco(QWidget* parent, const QString& nome, const QString& titolo, const QString& etichetta,
                           const QString& titoloGriglia, const QString& nomeGriglia)
    : Finestra(parent) {
  setObjectName(nome);
  setWindowTitle(titolo);
  Label1 = crea<QLabel>(QStringLiteral("Label1"), etichetta);
  txtRicComu = crea<QLineEdit>(QStringLiteral("txtRicComu"));
  FiltroTasti::installa(txtRicComu, FiltroTasti::Tipo::Maiuscolo);
  cmdCerca2 = crea<QPushButton>(QStringLiteral("cmdCerca2"), QStringLiteral("Cerca"));
  grdElenco = crea<QTableView>(nomeGriglia);
  GrigliaDiScelta(grdElenco);
  cmdSele2 = creaPulsante(QStringLiteral("cmdSele2"), QStringLiteral("Conferma"), QStringLiteral("imgConferma"));
  cmdEsci2 = creaPulsante(QStringLiteral("cmdEsci2"), QStringLiteral("Annulla"), QStringLiteral("imgAnnulla"));
  auto* ricerca = new QHBoxLayout;
  ricerca->addWidget(Label1);
  ricerca->addWidget(txtRicComu, 1);
  ricerca->addWidget(cmdCerca2);
  auto* tutto = new QVBoxLayout(this);
  tutto->addLayout(ricerca);
  auto* intestazione = new QLabel(titoloGriglia, this);
  intestazione->setAlignment(Qt::AlignCenter);
  tutto->addWidget(intestazione);
  tutto->addWidget(grdElenco, 1);
  tutto->addLayout(RigaPulsanti({cmdSele2, cmdEsci2}));
  resize(640, 440);

  collega(cmdCerca2, &QPushButton::clicked, [this] { Cerca(); });
  collega(cmdSele2, &QPushButton::clicked, [this] { cmdSele2_Click(); });
  collega(cmdEsci2, &QPushButton::clicked, [this] { cmdEsci2_Click(); });
  txtRicComu->installEventFilter(this);
}

void PickerElenco::carica(std::vector<db::Row> righe, const std::vector<Colonna>& colonne,
                          const QString& colonnaRicerca) {
  righe_ = std::move(righe);
  colonnaRicerca_ = colonnaRicerca;
  QStringList campi;
  for (const Colonna& c : colonne) campi << c.campo;
  // The model takes its rows from righe_, so the vector must be filled before this call.
  modello_.setRows(campi, righe_);
  for (int i = 0; i < int(colonne.size()); ++i) modello_.setHeader(i, colonne[size_t(i)].titolo);
  grdElenco->setModel(&modello_);
  for (int i = 0; i < int(colonne.size()); ++i) {
    // A hidden column stays in the model, so the numbers of the columns after it do not shift.
    grdElenco->setColumnHidden(i, colonne[size_t(i)].twips == 0);
    grdElenco->setColumnWidth(i, controls::twips::toPixelsX(grdElenco, colonne[size_t(i)].twips));
  }
  // The first row becomes the current one, so Conferma without a search takes it. An empty list
  // leaves no current row, and Conferma then ends in nessunaRiga.
  if (!righe_.empty()) {
    grdElenco->setCurrentIndex(modello_.index(0, 0));
    grdElenco->selectRow(0);
  }
}

// Enter starts the search but is not consumed here: the event still goes on to Finestra.
bool PickerElenco::eventFilter(QObject* o, QEvent* e) {
  if (o == txtRicComu && e->type() == QEvent::KeyPress) {
    const int tasto = static_cast<QKeyEvent*>(e)->key();
    if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) EseguiProtetto([this] { Cerca(); });
  }
  return Finestra::eventFilter(o, e);
}

int PickerElenco::rigaCorrente() const {
  const QModelIndex i = grdElenco->currentIndex();
  return i.isValid() ? i.row() : -1;
}

int PickerElenco::trova(const QString& testo) const { return CercaInizio(righe_, colonnaRicerca_, testo); }

void PickerElenco::Cerca() {
  ui::WaitCursorGuard attesa;
  const int r = trova(txtRicComu->text());
  // A failed search leaves the current row where it was.
  if (r < 0) {
    nessunRisultato();
    return;
  }
  // Conferma reads the current index and not the selection, so the two are moved together.
  grdElenco->setCurrentIndex(modello_.index(r, 0));
  grdElenco->selectRow(r);
  grdElenco->scrollTo(modello_.index(r, 0));
}

void PickerElenco::cmdSele2_Click() {
  const int r = rigaCorrente();
  if (r < 0) {
    nessunaRiga();
    return;
  }
  // When conferma refuses the row the window stays open for another choice.
  if (conferma(r)) accept();
}

void PickerElenco::cmdEsci2_Click() {
  nessunaRisposta();
  reject();
}

bool PickerElenco::RichiestaChiusura() {
  // A refused code must not travel back through the close box.
  nessunaRisposta();
  return true;
}

void PickerElenco::nessunRisultato() { ui::Beep(); }

void PickerElenco::nessunaRiga() { ui::Beep(); }
