/*
 * Shows the registry's operators in a grid, narrows them by group, searches them by name or code
 * and hands the confirmed row to the parties' shared state. The rows, the filter and the current
 * position live in elenco_; the grid has its own current index, which the user can move. Handlers
 * therefore copy the grid's index into elenco_ before searching or confirming, and mostraCorrente
 * carries the position back after a filter or a successful search.
 */
#include "app/parties/frmElencoAziende.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "app/parties/StatoParti.h"
#include "platform/controls/Twips.h"
#include "platform/ui/Ui.h"

frmElencoAziende::frmElencoAziende(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("frmElencoAziende"));
  setWindowTitle(QStringLiteral("Elenco Operatori"));
  setContestoAiuto(16000);

  txtRicOper = crea<QLineEdit>(QStringLiteral("txtRicOper"));
  cmdCerca = crea<QPushButton>(QStringLiteral("cmdCerca"), QStringLiteral("Cerca"));
  txtRicCod = crea<QLineEdit>(QStringLiteral("txtRicCod"));
  cmdCercaCod = crea<QPushButton>(QStringLiteral("cmdCercaCod"), QStringLiteral("Cerca"));
  FiltroTasti::installa(txtRicOper, FiltroTasti::Tipo::Maiuscolo);
  FiltroTasti::installa(txtRicCod, FiltroTasti::Tipo::Maiuscolo, 16);
  Frame1 = crea<QGroupBox>(QStringLiteral("Frame1"), QStringLiteral("Filtra per Gruppo Operatore"));
  auto* gruppi = new QHBoxLayout(Frame1);
  // Pairs the address of a member pointer with its caption, so one loop creates the button, stores
  // it and derives its object name, such as "optA". Sharing Frame1 as parent makes the buttons
  // mutually exclusive.
  const std::pair<QRadioButton**, const char*> opzioni[] = {{&optA, "A"}, {&optB, "B"}, {&optC, "C"},
                                                            {&optD, "D"}, {&optF, "F"}, {&optTutti, "Tutti"}};
  for (const auto& [opt, testo] : opzioni) {
    *opt = CreaControllo<QRadioButton>(Frame1, QStringLiteral("opt") + QLatin1String(testo), QLatin1String(testo));
    gruppi->addWidget(*opt);
    // An empty group is what FiltraGruppo takes as no filter, so "Tutti" is mapped to it.
    const QString gruppo = QLatin1String(testo) == QLatin1String("Tutti") ? QString() : QString::fromLatin1(testo);
    // Changing the choice emits toggled twice, once for the button going off and once for the one
    // coming on. Testing acceso filters a single time, with the new group.
    collega(*opt, &QRadioButton::toggled, [this, gruppo](bool acceso) {
      if (acceso) filtraGruppo(gruppo);
    });
  }
  grdOper = crea<QTableView>(QStringLiteral("grdOper"));
  GrigliaDiScelta(grdOper);
  cmdConferma = creaPulsante(QStringLiteral("cmdConferma"), QStringLiteral("Conferma"), QStringLiteral("imgConferma"));
  cmdAnnulla = creaPulsante(QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"), QStringLiteral("imgAnnulla"));

  auto* ricerca = new QGridLayout;
  ricerca->addWidget(new QLabel(QStringLiteral("Denominazione Operatore"), this), 0, 0);
  ricerca->addWidget(txtRicOper, 0, 1);
  ricerca->addWidget(cmdCerca, 0, 2);
  ricerca->addWidget(new QLabel(QStringLiteral("Codice fiscale / Partita IVA"), this), 1, 0);
  ricerca->addWidget(txtRicCod, 1, 1);
  ricerca->addWidget(cmdCercaCod, 1, 2);
  auto* tutto = new QVBoxLayout(this);
  tutto->addLayout(ricerca);
  tutto->addWidget(Frame1);
  tutto->addWidget(grdOper, 1);
  tutto->addLayout(RigaPulsanti({cmdConferma, cmdAnnulla}));
  resize(720, 480);

  collega(cmdCerca, &QPushButton::clicked, [this] { cmdCerca_Click(); });
  collega(cmdCercaCod, &QPushButton::clicked, [this] { cmdCercaCod_Click(); });
  collega(cmdConferma, &QPushButton::clicked, [this] { cmdConferma_Click(); });
  collega(cmdAnnulla, &QPushButton::clicked, [this] { cmdAnnulla_Click(); });
  collega(grdOper, &QTableView::doubleClicked, [this] { cmdConferma_Click(); });
  txtRicOper->installEventFilter(this);
  txtRicCod->installEventFilter(this);

  EseguiProtetto([this] {
    elenco_.Carica();
    // Setting the model once is enough: Modello() hands out the same object for the life of
    // elenco_, and later filters replace the rows inside it.
    grdOper->setModel(&elenco_.Modello());
    // Carica has already ended with the unfiltered list. Without the blocker, checking optTutti
    // would emit toggled and build the same rows again.
    const QSignalBlocker b(optTutti);
    optTutti->setChecked(true);
    // A column is never narrower than its caption: the caption reads whole.
    for (int i = 0; i < static_cast<int>(ElencoOperatori::Larghezze().size()); ++i)
      grdOper->setColumnWidth(i, std::max(controls::twips::toPixelsX(grdOper, ElencoOperatori::Larghezze()[i]),
                                          grdOper->horizontalHeader()->sectionSizeHint(i)));
    mostraCorrente();
    ui::WaitCursor(false);
  });
}

// Enter in a search box starts that box's search. The event still goes on to Finestra, so the key
// keeps whatever other effect it has there.
bool frmElencoAziende::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int tasto = static_cast<QKeyEvent*>(e)->key();
    if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
      if (o == txtRicOper) EseguiProtetto([this] { txtRicOper_Invio(); });
      if (o == txtRicCod) EseguiProtetto([this] { txtRicCod_Invio(); });
    }
  }
  return Finestra::eventFilter(o, e);
}

// With no rows there is nothing to choose, so the window explains how to acquire companies and
// closes as rejected.
void frmElencoAziende::Form_Activate() {
  if (elenco_.Righe() > 0) return;
  ui::MsgBox(
      QStringLiteral("NESSUNA AZIENDA DISPONIBILE in base dati.\r\nNessun Operatore selezionabile. E' "
                     "necessario uscire dalla compilazione della Sezione 2 ed acquisire una o più Aziende con la "
                     "funzione AGGIORNA BASE DATI dalla schermata principale."),
      ui::vbOKOnly + 80, QString());
  reject();
}

void frmElencoAziende::filtraGruppo(const QString& gruppo) {
  elenco_.FiltraGruppo(gruppo);
  mostraCorrente();
}

void frmElencoAziende::mostraCorrente() {
  const int r = elenco_.Corrente();
  // A group without operators leaves no current row. The grid's index is cleared as well, so that
  // a later Conferma finds nothing selected and shows its message.
  if (r < 0) {
    grdOper->setCurrentIndex(QModelIndex());
    grdOper->clearSelection();
    return;
  }
  grdOper->setCurrentIndex(elenco_.Modello().index(r, 0));
  grdOper->selectRow(r);
  grdOper->scrollTo(elenco_.Modello().index(r, 0));
}

void frmElencoAziende::ApplicaFiltroOperatori(ElencoOperatori::Criterio criterio, const QString& testo) {
  ui::WaitCursorGuard attesa;
  if (elenco_.Righe() == 0) return;
  // A click moves the grid's index but not elenco_'s. Copying it first makes the search go on from
  // the row the user sees: with row 4 current, row 5 is the first one examined. Pressing the
  // button again thus walks through the matches.
  const QModelIndex i = grdOper->currentIndex();
  if (i.isValid()) elenco_.SetCorrente(i.row());
  if (elenco_.Cerca(criterio, testo)) {
    mostraCorrente();
  } else {
    ui::MsgBox(QStringLiteral("Nessun Operatore trovato."), ui::vbOKOnly + ui::vbExclamation,
               QStringLiteral("Ricerca Operatore"));
  }
}

void frmElencoAziende::cmdCerca_Click() {
  if (txtRicOper->text().trimmed().isEmpty()) return;
  ApplicaFiltroOperatori(ElencoOperatori::Criterio::NomeContiene, txtRicOper->text());
}

void frmElencoAziende::txtRicOper_Invio() { cmdCerca_Click(); }

void frmElencoAziende::cmdCercaCod_Click() {
  if (txtRicCod->text().trimmed().isEmpty()) return;
  ApplicaFiltroOperatori(ElencoOperatori::Criterio::CodFiscContiene, txtRicCod->text());
}

// Enter asks for a code equal to the typed text, whereas the Cerca button beside it accepts a
// fragment.
void frmElencoAziende::txtRicCod_Invio() {
  ApplicaFiltroOperatori(ElencoOperatori::Criterio::CodFiscUguale, txtRicCod->text());
}

void frmElencoAziende::cmdConferma_Click() {
  const QModelIndex i = grdOper->currentIndex();
  if (i.isValid()) elenco_.SetCorrente(i.row());
  const int r = elenco_.Corrente();
  // Column 0 is the group. Testo returns empty text for row -1 too, so this one test covers both
  // no selection and a row without a group.
  if (elenco_.Testo(r, 0).isEmpty()) {
    ui::MsgBox(QStringLiteral("Selezionare un Operatore oppure Uscire"), ui::vbOKOnly + ui::vbExclamation, QString());
    return;
  }
  StatoParti& p = Parti();
  // The order must follow ElencoOperatori::Colonne(), because the loop below pairs entry c with
  // column c: 0 is the group, 1 the operator's code, 9 the legal seat's municipality code.
  // Reordering one list alone would put values in the wrong variables.
  QString* variabili[] = {&p.GrupOpeAziendaScelta,         &p.OperatoreAziendaScelto,   &p.DenominazioneAziendaScelta,
                          &p.TipoOperAziendaScelto,        &p.CodFiscAziendaScelto,     &p.ProgrSedeLegAziendaScelto,
                          &p.DenominazioneSLAziendaScelta, &p.IndirizzoSLAziendaScelto, &p.CapSLAziendaScelto,
                          &p.CodComuneSLAziendaScelto};
  for (int c = 0; c < 10; ++c) *variabili[c] = elenco_.Testo(r, c);
  // The duplicate check runs after the shared variables are filled, so a refusal has to undo the
  // key: the group is emptied and the code becomes "0". The window stays open for another choice.
  if (AziendaGiaSelezionata(Contesto().NumDoma, p.GrupOpeAziendaScelta, p.OperatoreAziendaScelto)) {
    ui::MsgBox(QStringLiteral("L'operatore è già stato selezionato per la domanda in compilazione."),
               ui::vbOKOnly + ui::vbCritical, QStringLiteral("Selezione operatore"));
    p.GrupOpeAziendaScelta.clear();
    p.OperatoreAziendaScelto = QStringLiteral("0");
    return;
  }
  accept();
}

void frmElencoAziende::cmdAnnulla_Click() { reject(); }
