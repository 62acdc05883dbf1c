// Tab 9 of Corsi (the third "-"): the instruments that a programme change
// adds (Frame16).
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/course/Corsi.h"
#include "app/course/Corsi_Variazioni.h"

// Builds the page for the extra instruments: a wrapped heading, one list with its buttons and a
// note on what does not belong in it. CreaListaVariazioni makes the list and connects its buttons.
// No rows are read here: the grid starts empty and is filled when AggiornaListeVariazioni runs.
void CreaSchedaStrumentiAggiuntivi(Corsi& f, QWidget* pagina) {
  auto* fr = CreaControllo<QFrame>(pagina, QStringLiteral("Frame16"));
  auto* Label5 = CreaControllo<QLabel>(
      fr, QStringLiteral("Label5"),
      QStringLiteral("· B - Descrizione degli strumenti aggiuntivi e/o non ritenuti più necessari, in funzione della "
                     "variazione di contenuti apportata, e loro quantità procapite:"));
  Label5->setWordWrap(true);
  // Index 0 ties this list to the rows stored with Tipo 1, because reads and writes use the index
  // plus one.
  auto* Frame27 = CreaListaVariazioni(f, fr, ListaVariazioni::Strumenti, 0,
                                      QStringLiteral("Descrizione e caratteristiche degli strumenti aggiuntivi"));
  Frame27->setObjectName(QStringLiteral("Frame27"));
  auto* nota = CreaControllo<QLabel>(
      fr, QString(),
      QStringLiteral("N.B. Non sono da comprendere in elenco le attrezzature di arredo scolastico o di dotazione "
                     "collettiva, che non costituiscono un singolo posto di lavoro, quali ad esempio tavoli, sedie, "
                     "lavagne luminose o a fogli mobili, ecc."));
  nota->setWordWrap(true);
  auto* v = new QVBoxLayout(fr);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(Label5);
  v->addWidget(Frame27, 1);
  v->addWidget(nota);
  (new QVBoxLayout(pagina))->addWidget(fr);
}
