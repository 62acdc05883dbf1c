#pragma once
// Geometry is kept in twips (1/1440 inch) as the forms give it, and turned
// into pixels at the screen's resolution only when a widget is placed.
#include <QRect>
#include <QRectF>

class QWidget;

namespace controls::twips {

// Twips per pixel of the screen the widget is on (15 at 96 dots per inch).
double perPixelX(const QWidget* w);
double perPixelY(const QWidget* w);
int toPixelsX(const QWidget* w, double twips);
int toPixelsY(const QWidget* w, double twips);
QRect toPixels(const QWidget* w, const QRectF& twipsRect);

}  // namespace controls::twips
