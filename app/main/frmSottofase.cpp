/*
 * Asks the user for one Sottofase of a given phase and answers its number. The constructor fills
 * the combo, confirming turns the chosen line into a number with SottofaseDaRiga, and
 * ScegliSottofase reads the result after the modal loop ends. Cancelling sets it to 0, which
 * callers take as no choice.
 */
#include "app/main/frmSottofase.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/foundation/DE.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/Immagini.h"
#include "app/main/Controlli.h"
#include "app/main/frmSottofase_Dati.h"
#include "platform/ui/Ui.h"

frmSottofase::frmSottofase(int fase, QWidget* parent) : Finestra(parent), fase_(fase) {
  setObjectName(QStringLiteral("frmSottofase"));
  setWindowTitle(QStringLiteral("selezione della sottofase"));
  setModal(true);
  Frame3 = new QGroupBox(this);
  Frame3->setObjectName(QStringLiteral("Frame3"));
  Label19 = Etichetta(Frame3, QStringLiteral("Label19"), QStringLiteral("Sottofase"));
  cmbFase = new QComboBox(Frame3);
  cmbFase->setObjectName(QStringLiteral("cmbFase"));
  cmbFase->setMinimumWidth(320);
  auto* riquadro = new QHBoxLayout(Frame3);
  riquadro->addWidget(Label19);
  riquadro->addWidget(cmbFase, 1);
  QHBoxLayout* pulsanti =
      PulsantiConfermaAnnulla(this, QStringLiteral("cmdSele2"), QStringLiteral("cmdEsci2"), &cmdSele2, &cmdEsci2);
  auto* tutto = new QVBoxLayout(this);
  tutto->addWidget(Frame3);
  tutto->addLayout(pulsanti);
  collega(cmdSele2, &QToolButton::clicked, [this] { cmdSele2_Click(); });
  collega(cmdEsci2, &QToolButton::clicked, [this] { cmdEsci2_Click(); });
  CaricaSottofasi();
}

void frmSottofase::CaricaSottofasi() {
  QStringList righe;
  RiprovaOTermina(QString(), [&] { righe = RigheSottofasi(DE().ConnessioneAperta(), fase_); });
  // Keeps the combo from sending signals while its lines are replaced.
  const QSignalBlocker blocco(cmbFase);
  cmbFase->clear();
  cmbFase->addItems(righe);
  // With no lines there is nothing to select: the text stays empty and cmdSele2_Click ignores the
  // press, leaving cancel as the way out.
  cmbFase->setCurrentIndex(0);
}

void frmSottofase::cmdSele2_Click() {
  if (cmbFase->currentText().isEmpty()) return;
  scelta_ = SottofaseDaRiga(cmbFase->currentText());
  accept();
}

void frmSottofase::cmdEsci2_Click() {
  scelta_ = 0;
  reject();
}

int ScegliSottofase(int fase, QWidget* parent) {
  frmSottofase w(fase, parent);
  // The window outlives the loop, so its choice can still be read on the next line.
  ui::Exec(w);
  return w.Scelta();
}
