#include "platform/print/Foglio.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include "platform/file/Sostituzione.h"
#include "platform/print/Assemblatore.h"
#include "platform/print/Documento.h"
#include "platform/text/VbError.h"

namespace print {
namespace {

constexpr int kDpi = 300;
// Margins of a sheet, in millimetres; the footer sits in the bottom margin.
constexpr double kSinistra = 18, kDestra = 18, kSopra = 15, kSotto = 22, kPie = 12;
// Documents are laid out at 96 dots an inch and drawn scaled to the sheet.
constexpr double kScala = kDpi / 96.0;

double mm(double v) { return v * kDpi / 25.4; }

// The sheet in the writer's dots, as the writer reports its own size.
QRectF foglio() {
  static const QRectF f =
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)).paintRectPixels(kDpi);
  return f;
}
QSizeF area() {
  const QRectF f = foglio();
  return {f.width() - mm(kSinistra) - mm(kDestra), f.height() - mm(kSopra) - mm(kSotto)};
}
QSizeF area96() { return area() / kScala; }

}  // namespace

void preparaPdf(QPdfWriter& w, const InfoPdf& info) {
  w.setResolution(kDpi);
  w.setPageSize(QPageSize(QPageSize::A4));
  w.setPageMargins(QMarginsF(0, 0, 0, 0));
  w.setTitle(info.titolo);
  w.setCreator(info.autore);
}

int impagina(QTextDocument& doc) {
  doc.setDocumentMargin(0);
  doc.setPageSize(area96());
  return doc.pageCount();
}

void disegnaPagina(QPdfWriter& w, QPainter& painter, QTextDocument& doc, int fogli, const QString& pie,
                   const QString& testa, bool& primo) {
  const QRectF f = foglio();
  const QSizeF a = area(), a96 = area96();
  QFont fontPie(carattereSostituto(QStringLiteral("Times New Roman")));
  fontPie.setPointSizeF(10);
  // The table borders switch antialiasing on around every cell and off again;
  // on in advance, the writer is spared a state change per cell.
  painter.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < fogli; ++i) {
    if (!primo) w.newPage();
    primo = false;
    painter.save();
    painter.translate(mm(kSinistra), mm(kSopra));
    painter.scale(kScala, kScala);
    painter.translate(0, -i * a96.height());
    doc.drawContents(&painter, QRectF(0, i * a96.height(), a96.width(), a96.height()));
    painter.restore();
    painter.setFont(fontPie);
    if (!testa.isEmpty())
      painter.drawText(QRectF(mm(kSinistra), mm(4), a.width(), mm(kSopra) - mm(4)), Qt::AlignCenter, testa);
    painter.drawText(QRectF(mm(kSinistra), f.height() - mm(kPie) - mm(6), a.width(), mm(6)),
                     Qt::AlignHCenter | Qt::AlignVCenter, pie);
  }
}

void mettiAlPosto(const QString& provvisorio, const QString& destinazione, const InfoPdf& info) {
  if (!aggiornaInfoPdf(provvisorio, info)) {
    QFile::remove(provvisorio);
    throw VbError(75);
  }
  // One rename over the old PDF: a kill or a refused rename leaves it whole.
  if (!filesicuro::MettiAlPosto(provvisorio, destinazione)) throw VbError(75);
}

}  // namespace print
