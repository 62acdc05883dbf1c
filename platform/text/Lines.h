#pragma once
// Text files as the program reads and writes them: Windows-1252 bytes;
// a line ends at CR LF or at a CR alone, while a LF alone stays inside the line.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>

namespace textfile {

// Reads one line at a time ("Line Input"). A last line without an end is still
// a line; a file that ends with a line end has no empty line after it.
class LineReader {
 public:
  LineReader() = default;
  explicit LineReader(const QString& path) { open(path); }
  bool open(const QString& path);
  // Reads from bytes already in memory (a service answer, a test case).
  void setData(QByteArray bytes);
  bool isOpen() const { return open_; }
  bool atEnd() const { return pos_ >= data_.size(); }
  // False at the end of the data; otherwise the next line without its end.
  bool readLine(QString& line);
  // The raw bytes of the next line, for callers that decode by themselves.
  bool readLineBytes(QByteArray& line);
  QString errorString() const { return error_; }

 private:
  QByteArray data_;
  qsizetype pos_ = 0;
  bool open_ = false;
  QString error_;
};

// Every line of a file or of a text, with the reader's rules.
QStringList splitLines(const QByteArray& bytes);
bool readAllLines(const QString& path, QStringList& lines, QString* error = nullptr);

// Writes lines ended by CR LF ("Print #"); text is encoded in Windows-1252.
class LineWriter {
 public:
  enum class Mode { Truncate, Append };
  LineWriter() = default;
  explicit LineWriter(const QString& path, Mode mode = Mode::Truncate) { open(path, mode); }
  ~LineWriter() { close(); }
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;
  bool open(const QString& path, Mode mode = Mode::Truncate);
  bool isOpen() const { return file_ && file_->isOpen(); }
  bool writeLine(const QString& line);
  bool write(const QString& textWithoutEnd);
  bool close();
  QString errorString() const { return error_; }

 private:
  std::unique_ptr<QFile> file_;
  QString error_;
};

}  // namespace textfile
