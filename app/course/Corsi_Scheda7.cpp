// Tab 7 of Corsi (the first "-"): the reason for a change of the course's
// programme, Frame12, with the heading of the updated course path that the
// next tab lists.
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/course/Corsi.h"
#include "app/course/Corsi_Variazioni.h"
#include "platform/controls/Twips.h"

void CreaSchedaMotivazione(Corsi& f, QWidget* pagina) {
  auto* fr = CreaControllo<QGroupBox>(pagina, QStringLiteral("Frame12"),
                                      QStringLiteral(" MODIFICA ALLA PROGRAMMAZIONE DEL CORSO "));
  auto* intestazione = CreaControllo<QLabel>(
      fr, QString(),
      QStringLiteral(" - Fabbisogni formativi per acquisire le competenze (Specificare quali contenuti sono stati "
                     "sostituiti rispetto al corso originale e perché quantificandone le ore."));
  intestazione->setWordWrap(true);
  auto* etichetta = CreaControllo<QLabel>(fr, QString(), QStringLiteral("Motivazione della variazione"));
  // Shape28 frames the box; in a printed Domanda the button that reads the
  // text whole stands beside it and the frame narrows to make room.
  auto* Shape28 = CreaControllo<QFrame>(fr, QStringLiteral("Shape28"));
  Shape28->setFrameShape(QFrame::Box);
  auto* txtMotivCorso = CreaControllo<QPlainTextEdit>(Shape28, QStringLiteral("txtMotivCorso"));
  auto* cornice = new QHBoxLayout(Shape28);
  cornice->setContentsMargins(1, 1, 1, 1);
  cornice->addWidget(txtMotivCorso);
  auto* cmdViewC =
      CreaControllo<QPushButton>(fr, QStringLiteral("cmdViewC"), QStringLiteral("Visualizza tutto il testo"));
  cmdViewC->hide();
  auto* riga = new QHBoxLayout;
  riga->addWidget(Shape28, 1);
  riga->addWidget(cmdViewC, 0, Qt::AlignTop);
  auto* iter = CreaControllo<QLabel>(fr, QString(), QStringLiteral("A - Descrizione dell'iter formativo aggiornato:"));

  auto* v = new QVBoxLayout(fr);
  v->addWidget(intestazione);
  v->addWidget(etichetta);
  v->addLayout(riga, 1);
  v->addWidget(iter);
  (new QVBoxLayout(pagina))->addWidget(fr);

  // The frame's widths are its largest: on a narrower tab it fills the row.
  auto larghezza = [&f](double twips) {
    QWidget* c = f.controllo(QStringLiteral("Shape28"));
    c->setMaximumWidth(controls::twips::toPixelsX(c, twips));
  };
  f.registraAzione(QStringLiteral("txtMotivCorso.Largo"), [larghezza] { larghezza(10680); });
  f.registraAzione(QStringLiteral("txtMotivCorso.Stretto"), [larghezza] { larghezza(9990); });
}
