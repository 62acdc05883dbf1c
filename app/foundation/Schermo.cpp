/*
 * Works in two steps: the size is first cut to the free area less the frame, then the outer
 * rectangle is worked out from that new size and pushed inside. A null screen or a widget that is
 * not a window is left alone.
 */
#include "app/foundation/Schermo.h"

#include <QScreen>
#include <QWidget>

void AdattaAlloSchermo(QWidget& finestra) {
  QScreen* schermo = finestra.screen();
  if (!schermo || !finestra.isWindow()) return;
  const QRect libero = schermo->availableGeometry();
  // The frame (title bar, borders) counts: known once the window shows.
  const QRect cornice = finestra.frameGeometry();
  const int extraL = finestra.geometry().width() < cornice.width() ? cornice.width() - finestra.geometry().width() : 0;
  const int extraA =
      finestra.geometry().height() < cornice.height() ? cornice.height() - finestra.geometry().height() : 0;
  const QSize massimo(libero.width() - extraL, libero.height() - extraA);
  QSize misura = finestra.size();
  if (misura.width() > massimo.width() || misura.height() > massimo.height()) {
    misura = misura.boundedTo(massimo).expandedTo(finestra.minimumSize());
    finestra.resize(misura);
  }
  QRect dopo(cornice.topLeft(), QSize(misura.width() + extraL, misura.height() + extraA));
  // Left and top come last, so a window whose minimum size exceeds the area keeps its top-left
  // corner visible.
  if (dopo.right() > libero.right()) dopo.moveRight(libero.right());
  if (dopo.bottom() > libero.bottom()) dopo.moveBottom(libero.bottom());
  if (dopo.left() < libero.left()) dopo.moveLeft(libero.left());
  if (dopo.top() < libero.top()) dopo.moveTop(libero.top());
  if (dopo.topLeft() != cornice.topLeft()) finestra.move(dopo.topLeft());
}
