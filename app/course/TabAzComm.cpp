/*
 * Shows the companies of the current Domanda, lets the user search them, and keeps the chosen one
 * in risultato_. Form_Load must fill the grid before Form_Activate can select the preset company.
 * CercaAzienda moves the selection to the row that TrovaAzienda finds among the loaded rows,
 * without another query. cmdSele2_Click copies the selected row into risultato_, while
 * cmdEsci2_Click empties it.
 */
#include "app/course/TabAzComm.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/course/GrigliaCorso.h"
#include "app/course/TabAzComm_Dati.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/FiltroTasti.h"
#include "app/foundation/Immagini.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {
// Columns by position: the confirmation reads 0, 2, 3 and 4.
enum Colonna { kGrupOpe = 0, kGrupOpeAzienda = 2, kOperatoreAzienda = 3, kDenominazione = 4, kCodFisc = 6 };

// The order must match both the SELECT in Form_Load and the positions in Colonna; a column added
// in one place shifts the others. Hidden columns are still needed, as the confirmation tests
// GrupOpe in column 0.
std::vector<ColonnaCorso> colonne() {
  return {{QStringLiteral("GrupOpe"), false, 600},
          {QStringLiteral("Operatore"), false, 900},
          {QStringLiteral("Oper."), true, 600, Qt::AlignHCenter},
          {QString(), true, 800, Qt::AlignRight},
          {QString(), true, 4700},
          {QStringLiteral("TipoOper"), false, 900},
          {QStringLiteral("Cod.Fisc./Part.IVA"), true, 2300},
          {QStringLiteral("ProgrSedeLeg"), false, 900},
          {QStringLiteral("DimAzienda"), false, 900},
          {QStringLiteral("NumDoma"), false, 900}};
}
}  // namespace

// The preset company is the starting value of risultato_, and Form_Activate reads it from there to
// place the selection.
TabAzComm::TabAzComm(QWidget* genitore, const AziendaRicerca& preimpostata)
    : Finestra(genitore), risultato_(preimpostata) {
  setObjectName(QStringLiteral("TabAzComm"));
  setWindowTitle(QStringLiteral("Cerca Azienda Committente"));
  setModal(true);
  Label1 = crea<QLabel>(QStringLiteral("Label1"), QStringLiteral("Denominazione o Cod. Fisc./Partita IVA"));
  txtRicAzComm = crea<QLineEdit>(QStringLiteral("txtRicAzComm"));
  cmdCerca2 = crea<QPushButton>(QStringLiteral("cmdCerca2"), QStringLiteral("Cerca"));
  lblTitoloGriglia = crea<QLabel>(QStringLiteral("lblTitoloGriglia"), QStringLiteral("AZIENDE COMMITTENTI"));
  lblTitoloGriglia->setAlignment(Qt::AlignCenter);
  lblTitoloGriglia->setFrameShape(QFrame::Panel);
  GrdAzComm = new GrigliaCorso(this, QStringLiteral("GrdAzComm"), colonne());
  cmdSele2 = crea<QPushButton>(QStringLiteral("cmdSele2"), QStringLiteral("Conferma"));
  cmdEsci2 = crea<QPushButton>(QStringLiteral("cmdEsci2"), QStringLiteral("Annulla"));
  cmdSele2->setIcon(QIcon(FormImmagini().Picture(QStringLiteral("imgConferma"))));
  cmdEsci2->setIcon(QIcon(FormImmagini().Picture(QStringLiteral("imgAnnulla"))));

  auto* g = new QGridLayout(this);
  g->addWidget(Label1, 0, 0, 1, 2);
  g->addWidget(txtRicAzComm, 1, 0);
  g->addWidget(cmdCerca2, 1, 1);
  g->addWidget(lblTitoloGriglia, 2, 0, 1, 2);
  g->addWidget(GrdAzComm, 3, 0, 1, 2);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(cmdSele2);
  pulsanti->addWidget(cmdEsci2);
  g->addLayout(pulsanti, 4, 0, 1, 2);
  g->setVerticalSpacing(4);
  g->setRowStretch(3, 1);
  setFixedSize(720, 420);

  FiltroTasti::installa(txtRicAzComm, FiltroTasti::Tipo::Maiuscolo);
  collega(txtRicAzComm, &QLineEdit::returnPressed, [this] { CercaAzienda(); });
  collega(cmdCerca2, &QPushButton::clicked, [this] { CercaAzienda(); });
  collega(cmdSele2, &QPushButton::clicked, [this] { cmdSele2_Click(); });
  collega(cmdEsci2, &QPushButton::clicked, [this] { cmdEsci2_Click(); });
}

void TabAzComm::Form_Load() {
  RiprovaOTermina(QString(), [this] {
    // No key columns are passed, because the starting row is chosen later by Form_Activate from
    // the preset company.
    GrdAzComm->Aggiorna(
        DE().Connessione(QStringLiteral("QryOperAziende")),
        QStringLiteral("SELECT GrupOpe, Operatore, GrupOpeAzienda, OperatoreAzienda, Denominazione, TipoOper, "
                       "CodFisc, ProgrSedeLeg, DimAzienda, NumDoma FROM QryOperAziende WHERE NumDoma=? "
                       "ORDER BY Denominazione"),
        {qlonglong(Contesto().NumDoma)}, {});
  });
  ui::WaitCursor(false);
}

void TabAzComm::Form_Activate() {
  // The current row starts on the company the dialog shows.
  if (posizionata_ || risultato_.GrupOpeRicerca.isEmpty()) return;
  // Set before the search, so the preset is tried once even when no row matches. Later activations
  // leave the user's own selection alone.
  posizionata_ = true;
  // Both columns are needed to identify a company, and the values follow the order of the columns:
  // group first, then operator number.
  GrdAzComm->TrovaRiga({kGrupOpeAzienda, kOperatoreAzienda},
                       {risultato_.GrupOpeRicerca, qlonglong(risultato_.OperatoreRicerca)});
}

void TabAzComm::CercaAzienda() {
  // Blanks alone count as no search and change nothing. Otherwise the text goes to TrovaAzienda as
  // typed, untrimmed.
  const QString testo = txtRicAzComm->text();
  if (vb::Trim(testo).isEmpty()) return;
  ui::WaitCursorGuard attesa;
  ui::DoEvents();
  std::vector<AziendaCercata> righe;
  auto* m = GrdAzComm->model();
  // One entry is added per model row, in order, so the position returned by TrovaAzienda is also
  // the row number in the grid. With three rows, a result of 2 is the last one.
  for (int r = 0; r < m->rowCount(); ++r)
    righe.push_back({m->index(r, kDenominazione).data().toString(), m->index(r, kCodFisc).data().toString()});
  const int trovata = TrovaAzienda(righe, testo);
  if (trovata < 0) {
    // The guard would restore the cursor only on return, after the message box had been shown with
    // the wait cursor.
    ui::WaitCursor(false);
    ui::MsgBox(QStringLiteral("Nessuna Azienda trovata"), ui::vbExclamation,
               QStringLiteral("Ricerca Azienda Committente"));
    return;
  }
  // The index is taken on the name, which is a visible column, so the view can scroll to the found
  // row; selectRow then marks the whole of it.
  GrdAzComm->setCurrentIndex(m->index(trovata, kDenominazione));
  GrdAzComm->selectRow(trovata);
}

void TabAzComm::cmdSele2_Click() {
  // TestoCorrente is empty when no row is selected, so an empty GrupOpe stands for no choice, and
  // the dialog stays open.
  if (GrdAzComm->TestoCorrente(kGrupOpe).isEmpty()) {
    ui::MsgBox(QStringLiteral("Selezionare un'Azienda oppure Uscire"), ui::vbExclamation, QStringLiteral(""));
    return;
  }
  risultato_.GrupOpeRicerca = GrdAzComm->TestoCorrente(kGrupOpeAzienda);
  // The grid gives text, so the operator number is converted back. All three fields are stored
  // before accept() closes the dialog.
  risultato_.OperatoreRicerca = long(vb::CLng(GrdAzComm->TestoCorrente(kOperatoreAzienda)));
  risultato_.DenominazioneRicerca = GrdAzComm->TestoCorrente(kDenominazione);
  accept();
}

void TabAzComm::cmdEsci2_Click() {
  // Leaving with Annulla drops the preset company as well, so it does not remain as the result.
  risultato_ = AziendaRicerca{};
  reject();
}
