/*
 * Modal window that asks which of two updates to run and keeps the answer for the caller to read
 * once it has closed. OK either answers at once or opens the operator selection, whose result
 * becomes the request text in QueryAziende. The cancel button and the close box both answer
 * Annulla and run the caller's callback. A flag records that an answer was given, so that a close
 * request coming after a button leaves that answer alone.
 */
#include "app/exchange/frmFlagAgg.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/exchange/FrmScaricoAziende.h"
#include "app/foundation/Contesto.h"

frmFlagAgg::frmFlagAgg(FrmScaricoAziende& scaricoAziende, std::function<void()> nascondiAttesa, QWidget* parent)
    : Finestra(parent), scaricoAziende_(scaricoAziende), nascondiAttesa_(std::move(nascondiAttesa)) {
  setObjectName(QStringLiteral("frmFlagAgg"));
  setWindowTitle(QString());
  setModal(true);
  setContestoAiuto(18000);

  Label1 = crea<QLabel>(QStringLiteral("Label1"),
                        QStringLiteral("Scegliere il tipo di aggiornamento da effettuare. E' possibile scegliere se "
                                       "aggiornare solo i dati relativi all'operatore, componenti, sedi occasionali "
                                       "e sedi utilizzate, oppure oltre a questo, aggiornare anche l'elenco delle "
                                       "aziende interessate."));
  Label1->setWordWrap(true);
  optAggiorna = crea<QRadioButton>(QStringLiteral("optAggiorna"), QStringLiteral("Aggiorna base dati"));
  optAziende = crea<QRadioButton>(QStringLiteral("optAziende"), QStringLiteral("Aggiorna Aziende Interessate"));
  optAggiorna->setChecked(true);
  cmdOK = crea<QPushButton>(QStringLiteral("cmdOK"), QStringLiteral("OK"));
  cmdAnnulla = crea<QPushButton>(QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"));
  // Qt makes the push buttons of a dialog auto-default, so Enter on a radio button would click one
  // of them.
  for (QPushButton* b : {cmdOK, cmdAnnulla}) b->setAutoDefault(false);

  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(cmdOK);
  pulsanti->addWidget(cmdAnnulla);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Label1);
  l->addWidget(optAggiorna);
  l->addWidget(optAziende);
  l->addLayout(pulsanti);
  resize(420, 200);

  collega(cmdOK, &QPushButton::clicked, [this] { cmdOK_Click(); });
  collega(cmdAnnulla, &QPushButton::clicked, [this] { cmdAnnulla_Click(); });
}

void frmFlagAgg::cmdOK_Click() {
  if (optAggiorna->isChecked()) {
    risposta_ = SceltaAggiornamento::Aggiornamento;
  } else {
    // An operator selection that returns nothing cancels the whole choice: the answer is Annulla,
    // QueryAziende keeps its value and this window still closes.
    const std::optional<QString> q = scaricoAziende_.Scegli();
    risposta_ = q ? SceltaAggiornamento::Aziende : SceltaAggiornamento::Annulla;
    if (q) QueryAziende = *q;
  }
  // Set before accept(), so that a close request during the closing cannot turn the choice into
  // Annulla.
  risposto_ = true;
  accept();
}

void frmFlagAgg::cmdAnnulla_Click() {
  risposta_ = SceltaAggiornamento::Annulla;
  // The callback may be empty, and calling an empty std::function throws.
  if (nascondiAttesa_) nascondiAttesa_();
  risposto_ = true;
  reject();
}

bool frmFlagAgg::RichiestaChiusura() {
  // The close box is a cancel: an earlier choice must not run again unasked.
  if (!risposto_) {
    risposta_ = SceltaAggiornamento::Annulla;
    if (nascondiAttesa_) nascondiAttesa_();
    risposto_ = true;
  }
  return true;
}
