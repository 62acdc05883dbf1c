/*
 * Converts twips to pixels per axis from the widget's logical DPI, assuming 96 without a widget or
 * a positive DPI.
 */
#include "platform/controls/Twips.h"

#include <QWidget>
#include <cmath>

namespace controls::twips {

double perPixelX(const QWidget* w) { return 1440.0 / (w && w->logicalDpiX() > 0 ? w->logicalDpiX() : 96); }
double perPixelY(const QWidget* w) { return 1440.0 / (w && w->logicalDpiY() > 0 ? w->logicalDpiY() : 96); }
int toPixelsX(const QWidget* w, double t) { return int(std::lround(t / perPixelX(w))); }
int toPixelsY(const QWidget* w, double t) { return int(std::lround(t / perPixelY(w))); }

QRect toPixels(const QWidget* w, const QRectF& r) {
  // Edges are rounded, not sizes, so that neighbours meet without a gap.
  const int l = toPixelsX(w, r.left()), t = toPixelsY(w, r.top());
  // At 15 twips a pixel, left 10 and width 10 give edges 1 and 1, hence width 0.
  return QRect(l, t, toPixelsX(w, r.left() + r.width()) - l, toPixelsY(w, r.top() + r.height()) - t);
}

}  // namespace controls::twips
