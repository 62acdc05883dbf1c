// Tab 8 of Corsi (the second "-"): the topics of a programme change, those
// to be replaced and those that replace them (Frame6).
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/course/Corsi.h"
#include "app/course/Corsi_Variazioni.h"

void CreaSchedaArgomenti(Corsi& f, QWidget* pagina) {
  auto* fr = CreaControllo<QFrame>(pagina, QStringLiteral("Frame6"));
  auto* v = new QVBoxLayout(fr);
  v->setContentsMargins(0, 0, 0, 0);
  auto* Frame26 = CreaListaVariazioni(f, fr, ListaVariazioni::Argomenti, 0, QStringLiteral("Argomento da sostituire"));
  Frame26->setObjectName(QStringLiteral("Frame26"));
  auto* Frame11 =
      CreaListaVariazioni(f, fr, ListaVariazioni::Argomenti, 1, QStringLiteral("Argomento che sostituisce"));
  Frame11->setObjectName(QStringLiteral("Frame11"));
  v->addWidget(Frame26);
  v->addWidget(Frame11);
  (new QVBoxLayout(pagina))->addWidget(fr);
}
