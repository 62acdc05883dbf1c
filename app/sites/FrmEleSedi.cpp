/*
 * Builds the dialog that lists the body's sites and hands the chosen one back through the shared
 * Sedi() variables. The constructor clears the confirmation flag and fills the list, marking the
 * site named by SedeScelta. Confirming parses the text of the selected line, so the lines must
 * keep the layout that LeggiRigaSede expects. The caller can rely on the choice only when
 * SceltaSedeConfermata is true.
 */
#include "app/sites/FrmEleSedi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/foundation/ErroreImprevisto.h"
#include "app/sites/FrmEleSedi_Dati.h"
#include "app/sites/StatoSedi.h"
#include "platform/ui/Ui.h"

FrmEleSedi::FrmEleSedi(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("FrmEleSedi"));
  setWindowTitle(QStringLiteral("Elenco Sedi Interessate"));
  setContestoAiuto(4000);
  Label1 = crea<QLabel>(QStringLiteral("Label1"), QStringLiteral("Selezionare la sede interessata"));
  lstSedi = crea<QListWidget>(QStringLiteral("lstSedi"));
  lstSedi->setFont(CarattereFisso(8.25));
  cmdSele2 = creaPulsante(QStringLiteral("cmdSele2"), QStringLiteral("Conferma"), QStringLiteral("imgConferma"));
  cmdEsci2 = creaPulsante(QStringLiteral("cmdEsci2"), QStringLiteral("Annulla"), QStringLiteral("imgAnnulla"));
  auto* tutto = new QVBoxLayout(this);
  tutto->addWidget(Label1);
  tutto->addWidget(lstSedi, 1);
  tutto->addLayout(RigaPulsanti({cmdSele2, cmdEsci2}));
  resize(640, 320);
  collega(cmdSele2, &QPushButton::clicked, [this] { cmdSele2_Click(); });
  collega(cmdEsci2, &QPushButton::clicked, [this] { cmdEsci2_Click(); });
  collega(lstSedi, &QListWidget::itemDoubleClicked, [this] { cmdSele2_Click(); });

  // Cleared on opening, so that leaving by Annulla cannot pass off an earlier confirmation as a
  // new one.
  Sedi().SceltaSedeConfermata = false;
  ui::WaitCursor(false);
  ElencoSedi elenco;
  RiprovaOTermina(QStringLiteral("FrmEleSedi_Load"), [&] { elenco = CaricaElencoSedi(Sedi().SedeScelta); });
  lstSedi->addItems(elenco.Righe);
  lstSedi->setCurrentRow(elenco.Selezionata);
}

void FrmEleSedi::cmdSele2_Click() {
  const QListWidgetItem* voce = lstSedi->currentItem();
  // A list can have a current item that is not selected; that case gives an empty text, which
  // LeggiRigaSede answers with no choice.
  const auto scelta = LeggiRigaSede(voce && voce->isSelected() ? voce->text() : QString());
  if (!scelta) {  // no line chosen: as Annulla
    reject();
    return;
  }
  Sedi().SedeScelta = scelta->Codice;
  Sedi().SedeSceltaOccasionale = scelta->Occasionale;
  Sedi().SceltaSedeConfermata = true;
  accept();
}

void FrmEleSedi::cmdEsci2_Click() { reject(); }
