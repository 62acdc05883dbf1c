#pragma once
// A page surface with the operations of a line printer: font name, size,
// bold, italic, underline; the current position; print a text there; draw a
// line; draw a picture; end the page. Positions are twips (1440 an inch) from
// the top left corner of the printable area, x to the right, y downwards.
//
// A text's character cell has its top at the current y; the text is neither
// wrapped nor clipped, and printing it ends the line (x back to 0, y one line
// lower). Lines are hairlines in black. A picture is drawn at its own size,
// 15 twips a pixel. Ending a page only marks the sheet as done: the next
// drawing opens a new sheet, so a job never ends with a blank sheet.
#include <QFont>
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;
class QPrinter;

namespace print {

inline constexpr double kTwipsPerPixel = 15.0;

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void setFontName(const QString& name) { fontName_ = name; }
  virtual void setFontSize(double points) { fontSize_ = points; }
  virtual void setBold(bool on) { bold_ = on; }
  virtual void setItalic(bool on) { italic_ = on; }
  virtual void setUnderline(bool on) { underline_ = on; }
  virtual void setCurrentX(double twips) { x_ = twips; }
  virtual void setCurrentY(double twips) { y_ = twips; }

  const QString& fontName() const { return fontName_; }
  double fontSize() const { return fontSize_; }
  bool bold() const { return bold_; }
  bool italic() const { return italic_; }
  bool underline() const { return underline_; }
  double currentX() const { return x_; }
  double currentY() const { return y_; }

  // Prints the text at the current position and ends the line.
  virtual void printText(const QString& text) = 0;
  virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
  // `name` identifies the picture to a recording surface.
  virtual void drawPicture(const QString& name, const QImage& picture, double x, double y) = 0;
  virtual void endPage() = 0;
  // Hands the sheets drawn to the printer (or the file); drawing after it is
  // an error. Safe to call twice.
  virtual void close() {}

  // The font of the current settings, "Arial" and "Times New Roman" taken by
  // their metric twins, which every station here has.
  QFont currentFont() const;

 protected:
  QString fontName_ = QStringLiteral("Arial");
  double fontSize_ = 10;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  double x_ = 0;
  double y_ = 0;
};

// Draws on any paint device whose unit is a twip (a 1440-dpi printer) or on
// an image (tests): the painter must stay active while the canvas is used.
class PainterCanvas : public Canvas {
 public:
  explicit PainterCanvas(QPainter* painter = nullptr) : painter_(painter) {}
  void printText(const QString& text) override;
  void drawLine(double x1, double y1, double x2, double y2) override;
  void drawPicture(const QString& name, const QImage& picture, double x, double y) override;
  void endPage() override { pageDone_ = true; }

 protected:
  // Gives the painter for the next drawing; a finished sheet is followed by a
  // new one first. Throws the printer error 482 without a painter.
  virtual QPainter& painter();
  QPainter* painter_;
  bool pageDone_ = false;
};

// The system printer at 1440 dpi; a station without a printer (or a caller
// that asks for a file) gets an A4 PDF without margins instead. The job opens
// at the first drawing; the PDF is written under a temporary name that tells
// whose it is and put in place by close() through the safe swap, so a
// half-written file never carries the final name and a failed one never
// costs the old PDF.
class PrinterCanvas : public PainterCanvas {
 public:
  // `pdfPath`: where the PDF goes when there is no printer or `forcePdf`.
  PrinterCanvas(const QString& pdfPath, bool forcePdf);
  ~PrinterCanvas() override;
  void close() override;
  // True when the sheets go to a PDF file (known at construction).
  bool toPdf() const { return toPdf_; }
  const QString& pdfPath() const { return pdfPath_; }
  // Sheets begun so far.
  int sheets() const { return sheets_; }

 protected:
  QPainter& painter() override;

 private:
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> own_;
  QString pdfPath_;
  QString tempPath_;
  bool toPdf_ = false;
  bool closed_ = false;
  int sheets_ = 0;
};

// Lists every operation with its values (tests).
class RecordingCanvas : public Canvas {
 public:
  enum class Kind { FontName, FontSize, Bold, Italic, Underline, CurrentX, CurrentY, Text, Line, Picture, EndPage };
  struct Op {
    Kind kind = Kind::Text;
    QString text;  // Text: the text; FontName: the name; Picture: its name
    double x = 0;  // Text: current x; Line: x1; Picture: x; setters: the value
    double y = 0;  // Text: current y; Line: y1; Picture: y
    double x2 = 0, y2 = 0;
    // Text: the font as it was printed.
    QString font;
    double size = 0;
    bool bold = false, italic = false, underline = false;
  };
  void setFontName(const QString& name) override;
  void setFontSize(double points) override;
  void setBold(bool on) override;
  void setItalic(bool on) override;
  void setUnderline(bool on) override;
  void setCurrentX(double twips) override;
  void setCurrentY(double twips) override;
  void printText(const QString& text) override;
  void drawLine(double x1, double y1, double x2, double y2) override;
  void drawPicture(const QString& name, const QImage& picture, double x, double y) override;
  void endPage() override;
  void close() override { closed = true; }

  std::vector<Op> ops;
  bool closed = false;
};

}  // namespace print
