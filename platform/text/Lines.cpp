/*
 * Reads text as lines and writes it back, converting between Windows-1252 bytes and QString.
 * LineReader holds the whole content and a position that ProssimaRiga moves on, so its two reading
 * methods share one cursor. LineWriter owns its file while open and copies error texts out before
 * letting the file go.
 */
#include "platform/text/Lines.h"

#include <cstring>
#include <string_view>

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

namespace {

// The next line of `data` from `pos` (moved past its end), without its end.
bool ProssimaRiga(const QByteArray& data, qsizetype& pos, std::string_view& line) {
  // A CR ends a line and takes a following LF with it; an LF alone is part of the text.
  // "a\r\nb\nc\r" gives "a" and "b\nc", with no empty line after the last CR.
  if (pos >= data.size()) return false;
  const char* begin = data.constData() + pos;
  const qsizetype left = data.size() - pos;
  const void* cr = memchr(begin, '\r', size_t(left));
  if (!cr) {
    line = std::string_view(begin, size_t(left));
    pos = data.size();
    return true;
  }
  const qsizetype len = static_cast<const char*>(cr) - begin;
  line = std::string_view(begin, size_t(len));
  pos += len + 1;
  if (pos < data.size() && data[pos] == '\n') ++pos;
  return true;
}

}  // namespace

bool LineReader::readLineBytes(QByteArray& line) {
  std::string_view v;
  if (!ProssimaRiga(data_, pos_, v)) return false;
  line = QByteArray(v.data(), qsizetype(v.size()));
  return true;
}

// The line's buffer is reused from line to line unless the caller kept a copy,
// so that a long file is read without an allocation per line.
bool LineReader::readLine(QString& line) {
  std::string_view v;
  if (!ProssimaRiga(data_, pos_, v)) return false;
  // Resizing a shared buffer would first copy the old text, which is about to be overwritten.
  if (!line.isDetached()) line = QString();
  line.resize(qsizetype(v.size()));
  QChar* d = line.data();
  for (char c : v) *d++ = cp1252::toChar(static_cast<unsigned char>(c));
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
  // Cleared only once the file is open, so a failure leaves the caller's list as it was.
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
  // Compared in encoded bytes; a short write counts as a failure.
  if (file_->write(b) != b.size()) {
    error_ = file_->errorString();
    return false;
  }
  return true;
}

bool LineWriter::writeLine(const QString& line) { return write(line) && write(QStringLiteral("\r\n")); }

bool LineWriter::close() {
  if (!file_) return true;
  // QFile buffers, so a write that reported success can still fail here. With no file open,
  // closing succeeds.
  bool ok = file_->flush();
  if (!ok) error_ = file_->errorString();
  file_->close();
  file_.reset();
  return ok;
}

}  // namespace textfile
