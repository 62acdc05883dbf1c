/*
 * Paints small pictures in memory with QPainter and hands them out by name. Picture looks in the
 * cache first; on a miss disegna matches the name, case included, to a background, a check box, a
 * pointer or a button tile, and the result is kept for later calls. FormImmagini creates the one
 * shared store on demand, and DisegnaSfondo goes through it. QPixmap needs a QGuiApplication, so
 * the application object must exist before a picture is requested.
 */
#include "app/foundation/Immagini.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <memory>

namespace {

std::unique_ptr<Immagini> g_immagini;

struct Disegno {
  const char* nome;
  QRgb colore;
  const char* segno;  // a short glyph or text drawn on the button
};

// Button pictures: a rounded tile with a sign; the names ending in "D" are the
// disabled look of the same picture.
const Disegno kPulsanti[] = {
    {"imgConferma", 0x2e7d32, "\u2714"}, {"imgAnnulla", 0xc62828, "\u2716"},  {"imgHelp", 0x1565c0, "?"},
    {"imgExit", 0x6d4c41, "\u21b5"},     {"imgSalva", 0x00695c, "\u2193"},    {"imgVai", 0x283593, "\u25b6"},
    {"imgUltimo", 0x283593, "\u25b6|"},  {"imgPrimo", 0x283593, "|\u25c0"},   {"imgDietro", 0x283593, "\u25c0"},
    {"imgAvanti", 0x283593, "\u25b6"},   {"imgCance", 0xc62828, "\u2212"},    {"imgStampa", 0x37474f, "P"},
    {"imgSend", 0xef6c00, "@"},          {"imgAggiorna", 0x00838f, "\u21bb"}, {"imgOperator", 0x4527a0, "O"},
    {"imgComponen", 0x558b2f, "S"},      {"imgStBozza", 0x546e7a, "B"},       {"imgNuovo", 0x2e7d32, "+"},
    {"imgDuplica", 0x5d4037, "\u2261"},  {"imgCorsi", 0x6a1b9a, "C"},         {"imgBackup", 0x455a64, "\u21c5"},
    {"imgMail", 0xef6c00, "\u2709"},     {"ImgSedeLeg", 0x4e342e, "L"},       {"ImgScaDet", 0x0277bd, "\u2193"},
    {"ImgImpSt", 0x37474f, "I"},
};
// Base names that also have a disabled look. "imgHelpD" matches its button in disegna but is not
// listed here, so it gives a null pixmap.
const char* const kConDisabilitata[] = {"imgSalva", "imgUltimo",   "imgPrimo",  "imgDietro", "imgAvanti",  "imgCance",
                                        "imgSend",  "imgAggiorna", "imgStampa", "imgNuovo",  "imgDuplica", "imgVai"};

QPixmap tessera(QRgb colore, const QString& segno, bool disabilitata) {
  QPixmap p(32, 32);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  QColor base = disabilitata ? QColor(170, 170, 170) : QColor::fromRgb(colore);
  QLinearGradient grad(0, 0, 0, 32);
  grad.setColorAt(0, base.lighter(140));
  grad.setColorAt(1, base);
  g.setBrush(grad);
  g.setPen(base.darker(140));
  g.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
  QFont f(QStringLiteral("DejaVu Sans"));
  // size() counts UTF-16 units: "?" is 1 and gets 18 pixels, while the two-character sign of
  // "imgUltimo" gets 13 to fit the tile.
  f.setPixelSize(segno.size() > 1 ? 13 : 18);
  f.setBold(true);
  g.setFont(f);
  g.setPen(disabilitata ? QColor(230, 230, 230) : Qt::white);
  g.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, segno);
  return p;
}

QPixmap sfondo(int w, int h) {
  QPixmap p(w, h);
  QPainter g(&p);
  QLinearGradient grad(0, 0, w, h);
  grad.setColorAt(0, QColor(232, 240, 250));
  grad.setColorAt(1, QColor(196, 214, 236));
  g.fillRect(p.rect(), grad);
  g.setPen(QColor(255, 255, 255, 90));
  // Starts h left of the edge because each line climbs h to the right: at 640 by 480 the first
  // runs from (-480, 480) to (0, 0), so the upper left corner is striped too.
  for (int x = -h; x < w; x += 24) g.drawLine(x, h, x + h, 0);
  return p;
}

QPixmap casella(bool spuntata) {
  QPixmap p(16, 16);
  p.fill(Qt::white);
  QPainter g(&p);
  g.setPen(Qt::black);
  // A one-pixel pen draws an outline one pixel larger than the given size, so 15 reaches the last
  // row and column of the 16.
  g.drawRect(0, 0, 15, 15);
  if (spuntata) {
    g.drawLine(3, 3, 12, 12);
    g.drawLine(12, 3, 3, 12);
  }
  return p;
}

QPixmap mano() {
  QPixmap p(32, 32);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.moveTo(10, 2);
  path.lineTo(14, 2);
  path.lineTo(14, 12);
  path.lineTo(24, 14);
  path.lineTo(24, 26);
  path.lineTo(10, 26);
  path.lineTo(5, 17);
  path.lineTo(10, 16);
  path.closeSubpath();
  g.setBrush(Qt::white);
  g.setPen(QPen(Qt::black, 1.5));
  g.drawPath(path);
  return p;
}

QPixmap disegna(const QString& nome) {
  if (nome == QLatin1String("imgSfondoForm") || nome == QLatin1String("imgSfondo")) return sfondo(640, 480);
  if (nome == QLatin1String("ImgCheck")) return casella(true);
  if (nome == QLatin1String("ImgUnCheck")) return casella(false);
  if (nome == QLatin1String("ImgMouse")) return mano();
  for (const auto& d : kPulsanti) {
    QString n = QLatin1String(d.nome);
    if (nome == n) return tessera(d.colore, QString::fromUtf8(d.segno), false);
    if (nome == n + QLatin1Char('D')) {
      for (const char* c : kConDisabilitata)
        if (n == QLatin1String(c)) return tessera(d.colore, QString::fromUtf8(d.segno), true);
    }
  }
  return {};
}

}  // namespace

QPixmap Immagini::Picture(const QString& nome) {
  auto it = cache_.find(nome);
  if (it != cache_.end()) return *it;
  QPixmap p = disegna(nome);
  // An unknown name is cached too, as a null pixmap, so it is not searched for again.
  cache_.insert(nome, p);
  return p;
}

// The hot spot (10, 2) is the point where mano starts its outline; the two must move together.
QCursor Immagini::Mouse() { return QCursor(Picture(QStringLiteral("ImgMouse")), 10, 2); }

QStringList Immagini::Nomi() {
  // These five are matched one by one in disegna, so a picture added there must be added here as
  // well.
  QStringList nomi{QStringLiteral("imgSfondoForm"), QStringLiteral("imgSfondo"), QStringLiteral("ImgCheck"),
                   QStringLiteral("ImgUnCheck"), QStringLiteral("ImgMouse")};
  for (const auto& d : kPulsanti) nomi << QLatin1String(d.nome);
  for (const char* c : kConDisabilitata) nomi << QLatin1String(c) + QLatin1Char('D');
  return nomi;
}

void DisegnaSfondo(QWidget* w) {
  QPainter g(w);
  g.drawPixmap(w->rect(), FormImmagini().Picture(QStringLiteral("imgSfondoForm")));
}

Immagini& FormImmagini() {
  if (!g_immagini) g_immagini = std::make_unique<Immagini>();
  return *g_immagini;
}

bool ImmaginiCaricate() { return g_immagini != nullptr; }

// References obtained from FormImmagini dangle after this; pixmaps already copied out stay valid,
// because QPixmap shares its data by reference count.
void ScaricaImmagini() { g_immagini.reset(); }
