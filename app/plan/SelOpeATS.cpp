/*
 * Lets the user pick a body and accepts it only when OperatoreInAmbito finds it in the area. The
 * chosen line is split into group and code, written to Piano() and then tested; a refusal empties
 * both fields and leaves the window open for another try.
 */
#include "app/plan/SelOpeATS.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/General.h"
#include "app/plan/StatoPiano.h"
#include "app/plan/frmPianoArea_Dati.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

SelOpeATS::SelOpeATS(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("SelOpeATS"));
  setWindowTitle(QStringLiteral("Selezionare componente ATS"));
  Label1 = crea<QLabel>(QStringLiteral("Label1"), QStringLiteral("Selezionare l' Operatore che appartiene all'ATS"));
  cmbOpe = crea<QComboBox>(QStringLiteral("cmbOpe"));
  cmdConfer = creaPulsante(QStringLiteral("cmdConfer"), QStringLiteral("Conferma"), QStringLiteral("imgConferma"));
  cmdAnnul = creaPulsante(QStringLiteral("cmdAnnul"), QStringLiteral("Annulla"), QStringLiteral("imgAnnulla"));
  auto* tutto = new QVBoxLayout(this);
  tutto->addWidget(Label1);
  tutto->addWidget(cmbOpe);
  tutto->addLayout(RigaPulsanti({cmdConfer, cmdAnnul}));
  resize(520, 150);
  collega(cmdConfer, &QPushButton::clicked, [this] { cmdConfer_Click(); });
  collega(cmdAnnul, &QPushButton::clicked, [this] { cmdAnnul_Click(); });
  cmdAnnul->setEnabled(true);
  RiprovaOTermina(QString(), [this] {
    const QStringList voci = VociSelOpeATS();
    QSignalBlocker b(cmbOpe);
    // Read first and cleared before filling, so that running this block again would not double the
    // items.
    cmbOpe->clear();
    cmbOpe->addItems(voci);
    if (!voci.isEmpty()) cmbOpe->setCurrentIndex(0);
  });
}

void SelOpeATS::cmdConfer_Click() {
  StatoPiano& p = Piano();
  const QString voce = cmbOpe->currentText();
  p.GrupOpeScelto = CampoDiLista(voce, QStringLiteral("  "), 0);
  p.OperatoreScelto = voce.isEmpty() ? QString() : CampoDiLista(voce, QStringLiteral("  "), 1);
  // The group is tested first, so CLng is not reached with the empty code of an empty list.
  if (!p.GrupOpeScelto.isEmpty() && OperatoreInAmbito(p.GrupOpeScelto, vb::CLng(QVariant(p.OperatoreScelto)))) {
    accept();
    return;
  }
  ui::MsgBox(QStringLiteral("L'ente selezionato, ") + p.GrupOpeScelto + QStringLiteral("-") + p.OperatoreScelto +
                 QStringLiteral(", non ha sedi nell'ambito territoriale indicato nella domanda."),
             ui::vbOKOnly + ui::vbInformation, QStringLiteral("Operatore non selezionabile"));
  // Emptied only after the message, which names the refused body.
  p.GrupOpeScelto.clear();
  p.OperatoreScelto.clear();
}

// Piano() is not touched: both fields keep what they held before, or stay empty after a refusal.
void SelOpeATS::cmdAnnul_Click() { reject(); }
