/*
 * Paints a plain filled rectangle that lets mouse events through.
 */
#include "platform/controls/Shape.h"

#include <QPainter>

#include "platform/controls/OleColor.h"
#include "platform/text/VbError.h"

namespace controls {

Shape::Shape(quint32 fill, QWidget* parent) : QWidget(parent), fill_(fill) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setFillColor(quint32 ole) {
  if (!olecolor::isValid(ole)) vb::raise(380);
  fill_ = ole;
  update();
}

void Shape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The constructor stores its colour unchecked, so grey stands in for one that does not convert.
  p.fillRect(rect(), olecolor::toQColor(fill_).value_or(Qt::gray));
}

}  // namespace controls
