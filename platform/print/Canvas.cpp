/*
 * Turns line-printer calls into painter drawing, a print job or a list of operations. The base
 * class keeps font and position, which printText reads at the moment of printing. PainterCanvas
 * asks the virtual painter() before each drawing, and PrinterCanvas uses that hook to open the job
 * and its sheets on demand. After the last drawing, close() ends the job and, for a PDF, puts the
 * file under its final name.
 */
#include "platform/print/Canvas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/file/Sostituzione.h"
#include "platform/text/VbError.h"

namespace print {

QFont Canvas::currentFont() const {
  QString family = fontName_;
  if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
    family = QStringLiteral("Liberation Sans");
  else if (family.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
    family = QStringLiteral("Liberation Serif");
  QFont f(family);
  // A zero or negative size falls back to 10 points.
  f.setPointSizeF(fontSize_ > 0 ? fontSize_ : 10);
  f.setBold(bold_);
  f.setItalic(italic_);
  f.setUnderline(underline_);
  return f;
}

QPainter& PainterCanvas::painter() {
  if (!painter_ || !painter_->isActive()) vb::raise(482);
  return *painter_;
}

void PainterCanvas::printText(const QString& text) {
  QPainter& g = painter();
  const QFont f = currentFont();
  g.setFont(f);
  g.setPen(Qt::black);
  // Measured against the target device, so ascent and height come in its units: at 1440 dpi a
  // 10-point font is 10 * 1440 / 72 = 200 units.
  const QFontMetricsF m(f, g.device());
  // drawText places the baseline, so the ascent is added to keep the top of the character cell at
  // y_.
  g.drawText(QPointF(x_, y_ + m.ascent()), text);
  x_ = 0;
  y_ += m.height();
}

void PainterCanvas::drawLine(double x1, double y1, double x2, double y2) {
  QPainter& g = painter();
  // Width 0 is a cosmetic pen: one device pixel wide whatever the painter's scale.
  g.setPen(QPen(Qt::black, 0));
  g.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PainterCanvas::drawPicture(const QString&, const QImage& picture, double x, double y) {
  QPainter& g = painter();
  // A picture of 100 by 40 pixels covers 1500 by 600 twips.
  g.drawImage(QRectF(x, y, picture.width() * kTwipsPerPixel, picture.height() * kTwipsPerPixel), picture);
}

PrinterCanvas::PrinterCanvas(const QString& pdfPath, bool forcePdf) : pdfPath_(pdfPath) {
  toPdf_ = forcePdf || QPrinterInfo::availablePrinters().isEmpty();
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (toPdf_) {
    // What a draft of this station killed part-way left beside its PDF goes
    // first; the new one is written under a name that tells whose it is.
    const QFileInfo fi(pdfPath);
    filesicuro::RimuoviAbbandonati(fi.absolutePath(), fi.fileName());
    tempPath_ = filesicuro::ProvvisorioProprio(pdfPath);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(tempPath_);
    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setPageMargins(QMarginsF(0, 0, 0, 0));
    printer_->setFullPage(true);
  } else {
    printer_->setPrinterName(QPrinterInfo::defaultPrinter().printerName());
  }
  // A device unit is a twip, so positions need no scaling and point sizes
  // stay right.
  printer_->setResolution(1440);
}

// An exception must not leave a destructor, so a failed swap is silent here; a caller that needs
// to hear of it calls close() itself.
PrinterCanvas::~PrinterCanvas() {
  try {
    close();
  } catch (...) {
  }
}

// Draw, endPage, draw, endPage gives two sheets and a single newPage(): the second endPage only
// sets the flag, and calling it twice in a row adds nothing.
QPainter& PrinterCanvas::painter() {
  if (closed_) vb::raise(482);
  if (!own_) {
    own_ = std::make_unique<QPainter>();
    if (!own_->begin(printer_.get())) {
      // Dropped so that own_ is non-null only while a job is open; the next drawing tries to begin
      // again.
      own_.reset();
      vb::raise(482);
    }
    sheets_ = 1;
    pageDone_ = false;
  } else if (pageDone_) {
    printer_->newPage();
    ++sheets_;
    pageDone_ = false;
  }
  return *own_;
}

void PrinterCanvas::close() {
  if (closed_) return;
  // Set before the work, so that after a failure below the destructor's call returns at once
  // instead of trying the swap again.
  closed_ = true;
  if (own_) {
    // Ending the painter completes the PDF on disk, so it has to come before the rename.
    own_->end();
    own_.reset();
  }
  // With nothing drawn, sheets_ is 0 and an earlier PDF at the final path stays as it was.
  if (toPdf_ && sheets_ > 0 && QFile::exists(tempPath_)) {
    // One rename over the old PDF: a kill or a refused rename leaves it whole.
    if (!filesicuro::MettiAlPosto(tempPath_, pdfPath_)) vb::raise(75);
  }
}

namespace {
// The switches pass their bool through `v`, so on is recorded as 1 and off as 0.
RecordingCanvas::Op setter(RecordingCanvas::Kind k, double v) {
  RecordingCanvas::Op op;
  op.kind = k;
  op.x = v;
  return op;
}
}  // namespace

void RecordingCanvas::setFontName(const QString& name) {
  // The base setter runs too, because printText copies the current settings into its op.
  Canvas::setFontName(name);
  Op op;
  op.kind = Kind::FontName;
  op.text = name;
  ops.push_back(op);
}
void RecordingCanvas::setFontSize(double points) {
  Canvas::setFontSize(points);
  ops.push_back(setter(Kind::FontSize, points));
}
void RecordingCanvas::setBold(bool on) {
  Canvas::setBold(on);
  ops.push_back(setter(Kind::Bold, on));
}
void RecordingCanvas::setItalic(bool on) {
  Canvas::setItalic(on);
  ops.push_back(setter(Kind::Italic, on));
}
void RecordingCanvas::setUnderline(bool on) {
  Canvas::setUnderline(on);
  ops.push_back(setter(Kind::Underline, on));
}
void RecordingCanvas::setCurrentX(double twips) {
  Canvas::setCurrentX(twips);
  ops.push_back(setter(Kind::CurrentX, twips));
}
void RecordingCanvas::setCurrentY(double twips) {
  Canvas::setCurrentY(twips);
  ops.push_back(setter(Kind::CurrentY, twips));
}
void RecordingCanvas::printText(const QString& text) {
  Op op;
  op.kind = Kind::Text;
  op.text = text;
  op.x = x_;
  op.y = y_;
  // The name as it was set, such as "Arial", without the substitution that currentFont() makes.
  op.font = fontName_;
  op.size = fontSize_;
  op.bold = bold_;
  op.italic = italic_;
  op.underline = underline_;
  ops.push_back(op);
  // x_ returns to 0 without an op of its own; y_ is left alone, as no font is measured here.
  x_ = 0;
}
void RecordingCanvas::drawLine(double x1, double y1, double x2, double y2) {
  Op op;
  op.kind = Kind::Line;
  op.x = x1;
  op.y = y1;
  op.x2 = x2;
  op.y2 = y2;
  ops.push_back(op);
}
// Only the name and position are kept; the image itself is not stored.
void RecordingCanvas::drawPicture(const QString& name, const QImage&, double x, double y) {
  Op op;
  op.kind = Kind::Picture;
  op.text = name;
  op.x = x;
  op.y = y;
  ops.push_back(op);
}
void RecordingCanvas::endPage() {
  Op op;
  op.kind = Kind::EndPage;
  ops.push_back(op);
}

}  // namespace print
