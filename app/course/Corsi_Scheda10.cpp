// Tab 10 of Corsi (the last "-"): the premises of the course and the
// instruments a programme change no longer needs (Frame14).
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/course/Corsi.h"
#include "app/course/Corsi_Variazioni.h"

// Stacks a wrapped caption, a text box with its view button and a change list inside one frame
// that fills the page. The frame is the parent of these controls, and the form is handed to
// CreaListaVariazioni, which builds the list.
void CreaSchedaLocali(Corsi& f, QWidget* pagina) {
  auto* fr = CreaControllo<QFrame>(pagina, QStringLiteral("Frame14"));
  auto* titolo = CreaControllo<QLabel>(
      fr, QString(),
      QStringLiteral("C - Descrizione dei locali (aule e laboratori) destinati alla formazione (mq, dotazione "
                     "collettiva, ecc...)"));
  titolo->setWordWrap(true);
  auto* riga = new QHBoxLayout;
  auto* txtDescrizioneLocali = CreaControllo<QPlainTextEdit>(fr, QStringLiteral("txtDescrizioneLocali"));
  // The text keeps a height of 80 pixels, so the list below, added with stretch 1, takes the
  // height that is left when the window grows.
  txtDescrizioneLocali->setFixedHeight(80);
  riga->addWidget(txtDescrizioneLocali, 1);
  riga->addWidget(
      CreaControllo<QPushButton>(fr, QStringLiteral("cmdViewE"), QStringLiteral("Visualizza tutto il testo")), 0,
      Qt::AlignTop);
  auto* Frame17 =
      CreaListaVariazioni(f, fr, ListaVariazioni::Strumenti, 1,
                          QStringLiteral("Descrizione e caratteristiche degli strumenti non più necessari"));
  Frame17->setObjectName(QStringLiteral("Frame17"));
  auto* v = new QVBoxLayout(fr);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(titolo);
  v->addLayout(riga);
  v->addWidget(Frame17, 1);
  (new QVBoxLayout(pagina))->addWidget(fr);
}
