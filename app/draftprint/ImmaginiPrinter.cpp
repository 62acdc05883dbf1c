/*
 * Paints two check boxes and two emblem bands in memory and serves them as one shared set, built
 * on the first call and kept until the program ends. Since the bands contain text, a
 * QGuiApplication must exist before that first call.
 */
#include "app/draftprint/ImmaginiPrinter.h"

#include <QFont>
#include <QPainter>

namespace {

QImage casella(bool spuntata) {
  QImage img(16, 16, QImage::Format_RGB888);
  img.fill(Qt::white);
  QPainter g(&img);
  g.setPen(QPen(Qt::black, 1));
  g.drawRect(1, 1, 13, 13);
  if (spuntata) {
    g.drawLine(1, 1, 14, 14);
    g.drawLine(1, 14, 14, 1);
  }
  return img;
}

// A band of emblems: framed shields side by side and, under them, a motto.
QImage fascia(int larghezza, int altezza, int stemmi, const QString& motto) {
  QImage img(larghezza, altezza, QImage::Format_RGB888);
  img.fill(Qt::white);
  QPainter g(&img);
  g.setRenderHint(QPainter::Antialiasing);
  const int alto = altezza * 2 / 3;
  // Integer arithmetic sets the layout: the 727 x 158 band with 4 emblems has steps of 181 and
  // frames 90 x 97 starting 45 into each step. stemmi is a divisor and must not be 0.
  const int passo = larghezza / stemmi;
  for (int i = 0; i < stemmi; ++i) {
    const QRect r(i * passo + passo / 4, 4, passo / 2, alto - 8);
    g.setPen(QPen(QColor(30, 60, 120), 2));
    g.setBrush(QColor(220, 228, 240));
    g.drawRoundedRect(r, 6, 6);
    g.drawEllipse(r.center(), r.width() / 5, r.width() / 5);
  }
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(qMax(8, altezza / 6));
  f.setBold(true);
  g.setFont(f);
  g.setPen(QColor(30, 60, 120));
  g.drawText(QRect(0, alto, larghezza, altezza - alto), Qt::AlignCenter, motto);
  return img;
}

}  // namespace

const FormImmaginiPrinter& ImmaginiPrinter() {
  static const FormImmaginiPrinter immagini = [] {
    FormImmaginiPrinter p;
    p.ImgCheck = casella(true);
    p.ImgUnCheck = casella(false);
    p.imgBannerPag1 = fascia(727, 158, 4, QStringLiteral("PIANI FORMATIVI DI IMPRESA 2018"));
    p.imgFooterPag2 = fascia(624, 69, 5, QStringLiteral("Investiamo nel vostro futuro"));
    return p;
  }();
  return immagini;
}
