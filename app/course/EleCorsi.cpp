/*
 * Shows a modal list of course editions and hands the picked one back through the shared course
 * context. The constructor builds the widgets and wires the buttons; Form_Load then fills the list
 * from the database and selects the course the context holds. An entry is a single string, code
 * first and title after it, and cmdSele2_Click cuts the code back out of that string, so the two
 * methods must agree on the format.
 */
#include "app/course/EleCorsi.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/course/ContestoCorsi.h"
#include "app/course/Corsi_Dati.h"
#include "app/foundation/DE.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/Immagini.h"
#include "platform/ui/Ui.h"

EleCorsi::EleCorsi(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("EleCorsi"));
  setWindowTitle(QStringLiteral("Elenco Corsi inseriti"));
  setModal(true);
  setContestoAiuto(6000);
  Label1 = crea<QLabel>(QStringLiteral("Label1"), QStringLiteral("Selezionare il corso che si vuole gestire"));
  // The grey rectangle behind the list, a little right of and below it.
  auto* Shape1 = crea<QFrame>(QStringLiteral("Shape1"));
  Shape1->setStyleSheet(QStringLiteral("background: #808080;"));
  lstAllCorsi = crea<QListWidget>(QStringLiteral("lstAllCorsi"));
  cmdSele2 = crea<QPushButton>(QStringLiteral("cmdSele2"));
  cmdSele2->setToolTip(QStringLiteral("Conferma"));
  cmdSele2->setIcon(QIcon(FormImmagini().Picture(QStringLiteral("imgConferma"))));
  cmdEsci2 = crea<QPushButton>(QStringLiteral("cmdEsci2"));
  cmdEsci2->setToolTip(QStringLiteral("Annulla"));
  cmdEsci2->setIcon(QIcon(FormImmagini().Picture(QStringLiteral("imgAnnulla"))));
  for (QPushButton* b : {cmdSele2, cmdEsci2}) {
    b->setIconSize(QSize(32, 32));
    b->setFixedSize(48, 44);
  }

  auto* g = new QGridLayout(this);
  g->addWidget(Label1, 0, 0);
  g->addWidget(lstAllCorsi, 1, 0);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(cmdSele2);
  pulsanti->addWidget(cmdEsci2);
  g->addLayout(pulsanti, 2, 0);
  // The shadow follows the list, a few pixels right of and below it.
  Shape1->lower();
  // Shape1 sits in no layout, so this filter is what places it: when the layout moves or sizes the
  // list, eventFilter copies the new geometry to the frame.
  lstAllCorsi->installEventFilter(this);
  resize(420, 320);

  collega(cmdSele2, &QPushButton::clicked, [this] { cmdSele2_Click(); });
  collega(cmdEsci2, &QPushButton::clicked, [this] { cmdEsci2_Click(); });
  collega(lstAllCorsi, &QListWidget::itemDoubleClicked, [this] { cmdSele2_Click(); });
}

bool EleCorsi::Form_Load() {
  ui::WaitCursor(false);
  RiprovaOTermina(QString(), [this] {
    // Emptying the list first lets this body run more than once without doubling the entries.
    lstAllCorsi->clear();
    // Stays 0, the first row, when the context's course is not among the editions read.
    int scelto = 0;
    for (const auto& [corso, titolo] : EdizioniDellaSede(DE().Connessione(QStringLiteral("CorsiProp")))) {
      lstAllCorsi->addItem(corso + QLatin1Char(' ') + titolo);
      if (corso == ContestoCorso().Corso) scelto = lstAllCorsi->count() - 1;
    }
    // An empty list keeps no current row, and cmdSele2_Click then has nothing to copy.
    if (lstAllCorsi->count() > 0) lstAllCorsi->setCurrentRow(scelto);
  });
  return true;
}

bool EleCorsi::eventFilter(QObject* o, QEvent* e) {
  if (o == lstAllCorsi && (e->type() == QEvent::Resize || e->type() == QEvent::Move)) {
    if (auto* ombra = findChild<QFrame*>(QStringLiteral("Shape1"), Qt::FindDirectChildrenOnly))
      ombra->setGeometry(lstAllCorsi->geometry().translated(4, 4));
  }
  return Finestra::eventFilter(o, e);
}

void EleCorsi::cmdSele2_Click() {
  // Relies on codes of four characters: "AB12 Titolo" gives "AB12". With no current row the
  // context keeps its value, and the dialog is still accepted.
  if (QListWidgetItem* voce = lstAllCorsi->currentItem()) ContestoCorso().CorsoSelezionato = voce->text().left(4);
  accept();
}
