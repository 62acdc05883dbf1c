/*
 * Shows a training body's plans in a modal list and hands the chosen key back to the caller. The
 * constructor builds the controls and fills the list from PianiDelCorpo; confirming stores the key
 * of the current line, and ScegliPiano reads it once the dialog has closed. The answer is 0 unless
 * a line was confirmed.
 */
#include "app/main/SelPiano.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/foundation/DE.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/Immagini.h"
#include "app/main/Controlli.h"
#include "app/main/SelPiano_Dati.h"
#include "platform/ui/Ui.h"

SelPiano::SelPiano(const QString& gruppo, long operatore, QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("SelPiano"));
  setWindowTitle(QStringLiteral("Elenco Piani Formativi scaricati dall'archivio centrale"));
  setModal(true);
  Label1 = Etichetta(this, QStringLiteral("Label1"),
                     QStringLiteral("Selezionare il Piano Formativo da associare alla nuova domanda"));
  Label2 =
      Etichetta(this, QStringLiteral("Label2"), QStringLiteral("Id Attività - Codice Piano - Denominazione Piano"));
  lstPiani = new QListWidget(this);
  lstPiani->setObjectName(QStringLiteral("lstPiani"));
  // The same fixed-pitch font goes to the list and to the heading above it, since the columns are
  // made of blanks and would not line up in a proportional font.
  const QFont fisso = CarattereFisso();
  lstPiani->setFont(fisso);
  Label2->setFont(fisso);
  QHBoxLayout* pulsanti =
      PulsantiConfermaAnnulla(this, QStringLiteral("cmdSele2"), QStringLiteral("cmdEsci2"), &cmdSele2, &cmdEsci2);
  auto* tutto = new QVBoxLayout(this);
  tutto->addWidget(Label1);
  tutto->addWidget(Label2);
  tutto->addWidget(lstPiani, 1);
  tutto->addLayout(pulsanti);
  resize(720, 360);

  // The insert sequence has the hourglass on when it opens this dialog; the user now has to
  // choose.
  ui::WaitCursor(false);
  std::vector<RigaPiano> piani;
  // The whole vector is assigned in one go, so a retry after a failure cannot leave lines twice.
  RiprovaOTermina(QStringLiteral("SelPiano_Load"),
                  [&] { piani = PianiDelCorpo(DE().ConnessioneAperta(), gruppo, operatore); });
  for (const RigaPiano& p : piani) {
    auto* riga = new QListWidgetItem(p.Testo, lstPiani);
    riga->setData(Qt::UserRole, qlonglong(p.IdAttivita));
  }
  // The first plan is preselected, so a confirm without a click takes it. With an empty list there
  // is no current line and confirming still answers 0.
  if (lstPiani->count() > 0) lstPiani->setCurrentRow(0);

  collega(cmdSele2, &QToolButton::clicked, [this] { cmdSele2_Click(); });
  collega(cmdEsci2, &QToolButton::clicked, [this] { cmdEsci2_Click(); });
  collega(lstPiani, &QListWidget::itemDoubleClicked, [this] { cmdSele2_Click(); });
}

void SelPiano::cmdSele2_Click() {
  // The line's own key: a value wider than its column confirms right too.
  if (QListWidgetItem* r = lstPiani->currentItem()) scelta_ = long(r->data(Qt::UserRole).toLongLong());
  accept();
}

void SelPiano::cmdEsci2_Click() {
  scelta_ = 0;
  reject();
}

long ScegliPiano(const QString& gruppo, long operatore, QWidget* parent) {
  // The dialog lives on the stack and outlasts Exec, so its answer can still be read after it
  // closes.
  SelPiano w(gruppo, operatore, parent);
  ui::Exec(w);
  return w.Scelta();
}
