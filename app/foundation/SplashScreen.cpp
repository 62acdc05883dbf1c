#include "app/foundation/SplashScreen.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QVersionNumber>

#include "app/foundation/Immagini.h"
#include "platform/ui/Ui.h"

namespace {
SplashScreen* g_splash = nullptr;

QLabel* etichetta(QWidget* parent, const char* nome, const QString& testo, int punti, bool grassetto) {
  auto* l = new QLabel(testo, parent);
  l->setObjectName(QLatin1String(nome));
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
  return QStringLiteral("Ver. %1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion());
}

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("SplashScreen"));
  setFixedSize(460, 300);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(30, 30, 30, 20);
  auto* image1 = new QLabel(this);
  image1->setObjectName(QStringLiteral("Image1"));
  image1->setPixmap(FormImmagini().Picture(QStringLiteral("imgCorsi")).scaled(48, 48));
  image1->setAlignment(Qt::AlignCenter);
  l->addWidget(image1);
  l->addWidget(etichetta(this, "Label3", QStringLiteral("Corsalia"), 26, true));
  l->addWidget(etichetta(this, "Label2", QStringLiteral("Piani Formativi di Impresa"), 15, false));
  l->addWidget(etichetta(this, "Label1", QStringLiteral("2018"), 20, true));
  l->addStretch();
  lblVer = etichetta(this, "lblVer", QStringLiteral("Ver."), 9, false);
  lblVer->setAlignment(Qt::AlignRight);
  l->addWidget(lblVer);
  // Loading: the version label, then one pass of pending events.
  lblVer->setText(TestoVersione());
  if (QScreen* s = screen()) move(s->geometry().center() - rect().center());
}

void SplashScreen::paintEvent(QPaintEvent*) {
  DisegnaSfondo(this);
  QPainter g(this);
  // The frame shape and the two lines of the design.
  g.setPen(QPen(QColor(0, 0, 128), 2));
  g.drawRect(rect().adjusted(6, 6, -7, -7));
  g.drawLine(30, 200, width() - 30, 200);
  g.drawLine(30, 204, width() - 30, 204);
}

SplashScreen& FormSplash() {
  if (!g_splash) {
    g_splash = new SplashScreen;
    ui::DoEvents();
  }
  return *g_splash;
}

bool SplashCaricata() { return g_splash != nullptr; }

void ScaricaSplash() {
  delete g_splash;
  g_splash = nullptr;
}
