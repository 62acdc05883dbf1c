/*
 * Counts the courses of the current Domanda while it is being built, then on activation moves
 * straight on to StBozza. The constructor leaves its finding in NessunCorso and Form_Activate acts
 * on it, so the count has to come first. Stampa().TipoStampa must be set before construction,
 * because it decides the wording and the help topic.
 */
#include "app/print/SelBozza.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/print/StBozza.h"
#include "app/print/StatoStampa.h"
#include "platform/ui/Ui.h"

SelBozza::SelBozza(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("SelBozza"));
  // Only this exact text selects the wording for the definitive print; any other value gets that
  // of the draft.
  const bool definitivo = Stampa().TipoStampa == QLatin1String("Stampa Definitivo");
  setWindowTitle(definitivo ? QStringLiteral("Stampa Originale, Copia") : QStringLiteral("Stampa Bozza"));
  setContestoAiuto(definitivo ? 9000 : 8000);
  lblTipoStampa = crea<QLabel>(QStringLiteral("lblTipoStampa"),
                               definitivo ? QStringLiteral("Stampa del modulo di domanda originale e in copia.")
                                          : QStringLiteral("Stampa della bozza della domanda."));
  auto* frame = crea<QGroupBox>(QStringLiteral("Frame1"), QStringLiteral("Opzioni possibili"));
  OpzTuttiComp = CreaControllo<QRadioButton>(frame, QStringLiteral("OpzTuttiComp"),
                                             QStringLiteral("Stampa per tutte le sedi che presentano corsi"));
  OpzSelcomp = CreaControllo<QRadioButton>(frame, QStringLiteral("OpzSelcomp"),
                                           QStringLiteral("Seleziona sede per cui si desidera stampare la bozza"));
  cmbCompoSt = CreaControllo<QComboBox>(frame, QStringLiteral("cmbCompoSt"));
  auto* gf = new QGridLayout(frame);
  gf->addWidget(OpzTuttiComp, 0, 0);
  gf->addWidget(OpzSelcomp, 1, 0);
  gf->addWidget(cmbCompoSt, 2, 0);
  cmdConfe = crea<QPushButton>(QStringLiteral("cmdConfe"), QStringLiteral("Conferma"));
  cmdAnnul = crea<QPushButton>(QStringLiteral("cmdAnnul"), QStringLiteral("Annulla"));
  auto* g = new QGridLayout(this);
  g->addWidget(lblTipoStampa, 0, 0, 1, 2);
  g->addWidget(frame, 1, 0, 1, 2);
  g->addWidget(cmdConfe, 2, 0);
  g->addWidget(cmdAnnul, 2, 1);
  collega(cmdConfe, &QPushButton::clicked, [this] { cmdConfe_Click(); });
  collega(cmdAnnul, &QPushButton::clicked, [this] { cmdAnnul_Click(); });

  RiprovaOTermina(QString(), [this] {
    const qlonglong corsi =
        DE().Connessione(QStringLiteral("QryCorsi"))
            .scalar(QStringLiteral("SELECT COUNT(*) FROM QryCorsi WHERE NumDoma=?"), {qlonglong(Contesto().NumDoma)})
            .toLongLong();
    // The message appears from the constructor, but closing waits for Form_Activate: a dialog
    // cannot be ended before its loop has started.
    NessunCorso = corsi == 0;
    if (NessunCorso)
      ui::MsgBox(QStringLiteral("Nessun corso nella domanda selezionata: impossibile effettuare la stampa!"),
                 ui::vbCritical, QStringLiteral("Stampa Modulo di Domanda"));
  });
}

// cmdConfe_Click returns only when StBozza has closed, so done() ends this dialog after the print
// window. The result is Accepted even without courses; only NessunCorso tells the two cases apart.
void SelBozza::Form_Activate() {
  hide();
  if (!NessunCorso) {
    OpzTuttiComp->setChecked(true);
    cmdConfe_Click();
  }
  done(QDialog::Accepted);
}

void SelBozza::cmdConfe_Click() {
  // Stampa() outlives the dialogs, so a site left there by an earlier print is cleared before
  // StBozza opens.
  Stampa().SedeInteressata.clear();
  StBozza dialogo(this);
  ui::Exec(dialogo);
}

void SelBozza::cmdAnnul_Click() { reject(); }
