#include "platform/text/Lines.h"

#include "platform/text/Cp1252.h"

namespace textfile {

bool LineReader::open(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    error_ = f.errorString();
    open_ = false;
    return false;
  }
  data_ = f.readAll();
  pos_ = 0;
  open_ = true;
  return true;
}

void LineReader::setData(QByteArray bytes) {
  data_ = std::move(bytes);
  pos_ = 0;
  open_ = true;
}

bool LineReader::readLineBytes(QByteArray& line) {
  if (atEnd()) return false;
  const char* begin = data_.constData() + pos_;
  const qsizetype left = data_.size() - pos_;
  const void* cr = memchr(begin, '\r', size_t(left));
  if (!cr) {
    line = QByteArray(begin, left);
    pos_ = data_.size();
    return true;
  }
  const qsizetype len = static_cast<const char*>(cr) - begin;
  line = QByteArray(begin, len);
  pos_ += len + 1;
  if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  return true;
}

bool LineReader::readLine(QString& line) {
  QByteArray bytes;
  if (!readLineBytes(bytes)) return false;
  line = cp1252::decode(bytes);
  return true;
}

QStringList splitLines(const QByteArray& bytes) {
  LineReader r;
  r.setData(bytes);
  QStringList out;
  QString line;
  while (r.readLine(line)) out << line;
  return out;
}

bool readAllLines(const QString& path, QStringList& lines, QString* error) {
  LineReader r;
  if (!r.open(path)) {
    if (error) *error = r.errorString();
    return false;
  }
  lines.clear();
  QString line;
  while (r.readLine(line)) lines << line;
  return true;
}

bool LineWriter::open(const QString& path, Mode mode) {
  close();
  file_ = std::make_unique<QFile>(path);
  const auto flags =
      mode == Mode::Append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate;
  if (!file_->open(flags)) {
    error_ = file_->errorString();
    file_.reset();
    return false;
  }
  return true;
}

bool LineWriter::write(const QString& text) {
  if (!isOpen()) return false;
  const QByteArray b = cp1252::encode(text);
  if (file_->write(b) != b.size()) {
    error_ = file_->errorString();
    return false;
  }
  return true;
}

bool LineWriter::writeLine(const QString& line) { return write(line) && write(QStringLiteral("\r\n")); }

bool LineWriter::close() {
  if (!file_) return true;
  bool ok = file_->flush();
  if (!ok) error_ = file_->errorString();
  file_->close();
  file_.reset();
  return ok;
}

}  // namespace textfile
