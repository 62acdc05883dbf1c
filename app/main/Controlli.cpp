#include "app/main/Controlli.h"

#include <QMouseEvent>

#include "app/foundation/Finestra.h"
#include "app/foundation/Immagini.h"

QLabel* Etichetta(QWidget* padre, const QString& nome, const QString& testo) {
  return CreaControllo<QLabel>(padre, nome, testo.isNull() ? QStringLiteral("") : testo);
}

QPushButton* Pulsante(QWidget* padre, const QString& nome, const QString& testo, const QString& toolTip) {
  QPushButton* b = CreaControllo<QPushButton>(padre, nome, testo);
  if (!toolTip.isEmpty()) b->setToolTip(toolTip);
  return b;
}

QToolButton* PulsanteImmagine(QWidget* padre, const QString& nome, const QString& immagine, const QString& toolTip) {
  QToolButton* b = CreaControllo<QToolButton>(padre, nome);
  const QPixmap p = FormImmagini().Picture(immagine);
  b->setIcon(QIcon(p));
  b->setIconSize(p.isNull() ? QSize(32, 32) : p.size());
  b->setAutoRaise(true);
  if (!toolTip.isEmpty()) b->setToolTip(toolTip);
  return b;
}

EtichettaAttiva::EtichettaAttiva(QWidget* padre, const QString& nome, const QString& testo) : QLabel(testo, padre) {
  setObjectName(nome);
}

void EtichettaAttiva::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
  QLabel::mouseReleaseEvent(e);
}

void EtichettaAttiva::enterEvent(QEnterEvent* e) {
  emit entrato();
  QLabel::enterEvent(e);
}
