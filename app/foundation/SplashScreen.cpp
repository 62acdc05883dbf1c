/*
 * Builds and paints the start window. The constructor lays out the picture and the captions and
 * centres the window on its screen; Form_Load then replaces the placeholder "Ver." with the text
 * of TestoVersione, and paintEvent draws the border and lines over the base painting.
 */
#include "app/foundation/SplashScreen.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QVersionNumber>

#include "app/foundation/Immagini.h"
#include "platform/ui/Ui.h"

namespace {
// The captions of the design: centred, in the program's sans-serif face.
QLabel* didascalia(QLabel* l, int punti, bool grassetto) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSize(punti);
  f.setBold(grassetto);
  l->setFont(f);
  l->setAlignment(Qt::AlignCenter);
  return l;
}
}  // namespace

QString TestoVersione() {
  // The version as the executable states it; each part read as a number, so
  // "1.00.0005" and "1.0.5" both show as 1.0.5.
  QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
  // Parts missing from the version count as 0: "2.1" shows as "Ver. 2.1.0".
  return QStringLiteral("Ver. %1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion());
}

SplashScreen::SplashScreen(QWidget* parent) : FinestraSemplice(parent) {
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  setObjectName(QStringLiteral("SplashScreen"));
  setFixedSize(460, 300);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(30, 30, 30, 20);
  auto* image1 = crea<QLabel>(QStringLiteral("Image1"));
  image1->setPixmap(FormImmagini().Picture(QStringLiteral("imgCorsi")).scaled(48, 48));
  image1->setAlignment(Qt::AlignCenter);
  l->addWidget(image1);
  l->addWidget(didascalia(crea<QLabel>(QStringLiteral("Label3"), QStringLiteral("Corsalia")), 26, true));
  l->addWidget(
      didascalia(crea<QLabel>(QStringLiteral("Label2"), QStringLiteral("Piani Formativi di Impresa")), 15, false));
  l->addWidget(didascalia(crea<QLabel>(QStringLiteral("Label1"), QStringLiteral("2018")), 20, true));
  l->addStretch();
  lblVer = didascalia(crea<QLabel>(QStringLiteral("lblVer"), QStringLiteral("Ver.")), 9, false);
  // Must follow didascalia, which has just centred the label.
  lblVer->setAlignment(Qt::AlignRight);
  l->addWidget(lblVer);
  // Centres on the whole screen, task bars included: on 1920 x 1080 at the origin, (959, 539) -
  // (229, 149) puts the corner at (730, 390).
  if (QScreen* s = screen()) move(s->geometry().center() - rect().center());
}

void SplashScreen::Form_Load() {
  lblVer->setText(TestoVersione());
  ui::DoEvents();
}

void SplashScreen::paintEvent(QPaintEvent* e) {
  // The base class paints first; called later it could cover the lines drawn here.
  FinestraSemplice::paintEvent(e);
  QPainter g(this);
  // The frame shape and the two lines of the design.
  g.setPen(QPen(QColor(0, 0, 128), 2));
  g.drawRect(rect().adjusted(6, 6, -7, -7));
  g.drawLine(30, 200, width() - 30, 200);
  g.drawLine(30, 204, width() - 30, 204);
}
