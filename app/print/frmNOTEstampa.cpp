/*
 * Shows advice on printing problems as a column of labels and offers a trial print. The
 * constructor builds the labels, lays them out and fixes the window's size; the trial button then
 * selects the empty model in the shared print state and opens the print window, which reads its
 * type from there.
 */
#include "app/print/frmNOTEstampa.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/print/StatoStampa.h"
#include "app/print/ViewStam.h"
#include "platform/ui/Ui.h"

frmNOTEstampa::frmNOTEstampa(QWidget* parent) : Finestra(parent) {
  setObjectName(QStringLiteral("frmNOTEstampa"));
  setWindowTitle(QStringLiteral("Prova stampa modelli"));
  QFont arial(QStringLiteral("Liberation Sans"));
  arial.setPointSize(9);
  QFont grassetto = arial;
  grassetto.setBold(true);
  // Creates one label with its object name, text and weight. Font and word wrap are set here
  // because the height calculation at the end of the constructor depends on both.
  auto etichetta = [&](const char* nome, const QString& testo, bool bold) {
    auto* l = crea<QLabel>(QString::fromLatin1(nome), testo);
    l->setFont(bold ? grassetto : arial);
    l->setWordWrap(true);
    // Keeps Qt from guessing at rich text, so the paths and brackets in the captions appear
    // exactly as written.
    l->setTextFormat(Qt::PlainText);
    return l;
  };
  Label3 =
      etichetta("Label3",
                QStringLiteral("Al fine di prevenire eventuali ANOMALIE e consentire la presentazione del documento "
                               "cartaceo entro i termini previsti, si invita ad effettuare la 'PROVA DI STAMPA'"),
                false);
  Label2 = etichetta("Label2",
                     QStringLiteral("Suggerimento per la risoluzione delle problematiche legate alla stampa sul S.O.  "
                                    "Windows Seven (e successivi)"),
                     true);
  Label1 =
      etichetta("Label1",
                QStringLiteral("La causa più frequente degli errori in fase di stampa è rappresentata dalla mancanza "
                               "dei permessi di scrittura nella cartella in cui è stato installato l'applicativo."),
                false);
  Label4 =
      etichetta("Label4",
                QStringLiteral("Questo problema si presenta spesso anche se l'applicativo è stato installato 'come "
                               "amministratore'."),
                false);
  Label5 = etichetta("Label5",
                     QStringLiteral("In questo caso è bene, PRIMA DI INIZARE AD INSERIRE I DATI DELLA DOMANDA(*),  "
                                    "INSTALLARE L'APPLICATIVO in una NUOVA CARTELLA creata appositamente:"),
                     false);
  Label6 = etichetta("Label6", QStringLiteral("C:\\ ProgrammiKVR \\ZE47HOLV"), true);
  Label7 =
      etichetta("Label7",
                QStringLiteral("(*) Se la domanda è già stata compilata, occorre effettuare il salvataggio della "
                               "base dati e poi sostituirla a quella presente nella nuova installazione ( ovvero in "
                               "C:\\ ProgrammiKVR \\ ZE47HOLV ) tenendo presente che il file realmente in uso "
                               "all'applicativo viene in genere automaticamente posizionato da Windows nella "
                               "cartella "),
                false);
  Label8 = etichetta(
      "Label8", QStringLiteral("C:\\Users\\ NomeUtente\\AppData\\Local\\ VirtualStore\\Program Files (x86)\\ZE47HOLV"),
      false);
  cmdProvaStampa = crea<QPushButton>(QStringLiteral("cmdProvaStampa"), QStringLiteral("PROVA DI STAMPA"));
  cmdEsci = crea<QPushButton>(QStringLiteral("cmdEsci"), QStringLiteral("Esci"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(18, 14, 18, 14);
  // This list, not the order of creation or the numbers in the names, decides the reading order:
  // Label3 stands at the top.
  for (QLabel* l : {Label3, Label2, Label1, Label4, Label5, Label6, Label7, Label8}) v->addWidget(l);
  // The stretches on both sides keep the two buttons centred.
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(cmdProvaStampa);
  pulsanti->addWidget(cmdEsci);
  pulsanti->addStretch();
  v->addLayout(pulsanti);
  // Wrapped labels get their height from the fixed width of the window.
  setFixedWidth(600);
  // With side margins of 18 the labels get 600 - 18 - 18 = 564 pixels. A change of width or
  // margins is picked up here, provided the 600 above is changed as well.
  const int larghezza = 600 - v->contentsMargins().left() - v->contentsMargins().right();
  // Without a minimum height, wrapped text could be cut off when the layout shares out the space.
  for (QLabel* l : {Label3, Label2, Label1, Label4, Label5, Label6, Label7, Label8})
    l->setMinimumHeight(l->heightForWidth(larghezza));
  collega(cmdProvaStampa, &QPushButton::clicked, [this] { cmdProvaStampa_Click(); });
  collega(cmdEsci, &QPushButton::clicked, [this] { cmdEsci_Click(); });
}

// The type must be set before the print window opens, because the run chooses its pages by it. It
// is not put back afterwards: TipoModello stays "PROVA-VUOTA" until other code sets it, so each
// print has to set its own type first.
void frmNOTEstampa::cmdProvaStampa_Click() {
  Stampa().TipoModello = QStringLiteral("PROVA-VUOTA");
  ViewStam finestra(this);
  ui::Exec(finestra);
}

void frmNOTEstampa::cmdEsci_Click() { reject(); }
