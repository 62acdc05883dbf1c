/*
 * Lists the companies of the current Domanda and turns the chosen line back into a group and a
 * code. VociAziende writes the lines and LeggiVoceAzienda reads them, so the two must agree on the
 * format. Button, double click and Enter all end in cmdConferma_Click, which alone writes to
 * Parti(); cancelling leaves it as it was.
 */
#include "app/parties/frmVaiAzienda.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/foundation/Contesto.h"
#include "app/parties/StatoParti.h"
#include "app/parties/frmElenchiCompilati_Dati.h"
#include "platform/ui/Ui.h"

frmVaiAzienda::frmVaiAzienda(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("frmVaiAzienda"));
  setWindowTitle(QStringLiteral("Elenco aziende"));
  setContestoAiuto(16000);
  Label1 = crea<QLabel>(QStringLiteral("Label1"), QStringLiteral("Selezionare l'azienda che si vuole gestire"));
  lstAziende = crea<QListWidget>(QStringLiteral("lstAziende"));
  cmdConferma = creaPulsante(QStringLiteral("cmdConferma"), QStringLiteral("Conferma"), QStringLiteral("imgConferma"));
  cmdAnnulla = creaPulsante(QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"), QStringLiteral("imgAnnulla"));
  auto* tutto = new QVBoxLayout(this);
  tutto->addWidget(Label1);
  tutto->addWidget(lstAziende, 1);
  tutto->addLayout(RigaPulsanti({cmdConferma, cmdAnnulla}));
  resize(480, 320);
  collega(cmdConferma, &QPushButton::clicked, [this] { cmdConferma_Click(); });
  collega(cmdAnnulla, &QPushButton::clicked, [this] { cmdAnnulla_Click(); });
  collega(lstAziende, &QListWidget::itemDoubleClicked, [this] { cmdConferma_Click(); });
  lstAziende->installEventFilter(this);
  for (const QString& voce : VociAziende(Contesto().NumDoma)) lstAziende->addItem(voce);
  // No line is preselected: the user has to pick one.
  lstAziende->setCurrentRow(-1);
}

bool frmVaiAzienda::eventFilter(QObject* o, QEvent* e) {
  if (o == lstAziende && e->type() == QEvent::KeyPress) {
    const int tasto = static_cast<QKeyEvent*>(e)->key();
    if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
      EseguiProtetto([this] { cmdConferma_Click(); });
      // The key is consumed here, so neither the list nor the window acts on the same Enter again.
      return true;
    }
  }
  return Finestra::eventFilter(o, e);
}

void frmVaiAzienda::cmdConferma_Click() {
  // A list can have a current item that is not selected, for instance after Ctrl+click; it counts
  // as no choice.
  const QListWidgetItem* voce = lstAziende->currentItem();
  const auto scelta = LeggiVoceAzienda(voce && voce->isSelected() ? voce->text() : QString());
  if (!scelta) {
    ui::MsgBox(QStringLiteral("Scegliere un'azienda."), ui::vbOKOnly + ui::vbInformation,
               QStringLiteral("Vai all'azienda..."));
    return;
  }
  Parti().GrupOpeAziendaScelta = scelta->Gruppo;
  Parti().OperatoreAziendaScelto = scelta->Operatore;
  accept();
}

void frmVaiAzienda::cmdAnnulla_Click() { reject(); }
