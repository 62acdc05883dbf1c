#include "platform/ini/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>
#include <vector>

#include "platform/text/Cp1252.h"

namespace {

// One line of the file as it stands on disk: its bytes and the end that
// followed them, so that lines a write does not touch go back unchanged.
struct RawLine {
  QByteArray text;
  QByteArray end;
};

// The profile functions end a line at CR LF, at a CR alone and at a LF alone
// (a settings file saved by an editor that writes LF only still reads).
std::vector<RawLine> splitRaw(const QByteArray& data) {
  std::vector<RawLine> lines;
  qsizetype pos = 0;
  while (pos < data.size()) {
    qsizetype end = pos;
    while (end < data.size() && data[end] != '\r' && data[end] != '\n') ++end;
    if (end == data.size()) {
      lines.push_back({data.mid(pos), {}});
      break;
    }
    const qsizetype endLength = (data[end] == '\r' && end + 1 < data.size() && data[end + 1] == '\n') ? 2 : 1;
    lines.push_back({data.mid(pos, end - pos), data.mid(end, endLength)});
    pos = end + endLength;
  }
  return lines;
}

// The platform trims blanks and tabs around names and values.
QString trimmed(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && (s[b] == u' ' || s[b] == u'\t')) ++b;
  while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t')) --e;
  return s.mid(b, e - b);
}

// "[name]" gives the name; any other line gives nothing.
std::optional<QString> sectionName(const QString& line) {
  const QString t = trimmed(line);
  if (!t.startsWith(u'[')) return std::nullopt;
  const qsizetype close = t.indexOf(u']');
  if (close < 0) return std::nullopt;
  return trimmed(t.mid(1, close - 1));
}

bool isComment(const QString& line) { return trimmed(line).startsWith(u';'); }

struct KeyLine {
  QString key;
  QString value;
};

std::optional<KeyLine> keyLine(const QString& line) {
  if (isComment(line) || sectionName(line)) return std::nullopt;
  const qsizetype eq = line.indexOf(u'=');
  if (eq < 0) {
    const QString k = trimmed(line);
    if (k.isEmpty()) return std::nullopt;
    return KeyLine{k, {}};
  }
  return KeyLine{trimmed(line.left(eq)), trimmed(line.mid(eq + 1))};
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool holdsLineEnd(const QString& s) { return s.contains(u'\r') || s.contains(u'\n'); }

bool readBytes(const QString& path, QByteArray& data) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  data = f.readAll();
  return true;
}

// Calls fn(key line) for every key of the first section with that name.
template <typename Fn>
void forEachKey(const std::vector<RawLine>& lines, const QString& section, Fn fn) {
  bool inside = false, seen = false;
  for (const RawLine& raw : lines) {
    const QString line = cp1252::decode(raw.text);
    if (auto name = sectionName(line)) {
      if (inside) return;  // the platform reads the first section of a name only
      inside = !seen && sameName(*name, section);
      seen = seen || inside;
      continue;
    }
    if (!inside) continue;
    if (auto kl = keyLine(line))
      if (!fn(*kl)) return;
  }
}

}  // namespace

bool IniFile::exists() const { return !path_.isEmpty() && QFileInfo(path_).isFile(); }

QString IniFile::read(const QString& section, const QString& key, const QString& defaultValue, int bufferSize) const {
  const qsizetype room = bufferSize > 0 ? bufferSize - 1 : 0;
  QString result = defaultValue;
  QByteArray data;
  if (exists() && readBytes(path_, data)) {
    const QString wanted = trimmed(key);
    forEachKey(splitRaw(data), trimmed(section), [&](const KeyLine& kl) {
      if (!sameName(kl.key, wanted)) return true;
      QString v = kl.value;
      if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
      result = v;
      return false;
    });
  }
  return result.left(room);
}

QStringList IniFile::keys(const QString& section) const {
  QStringList out;
  QByteArray data;
  if (!exists() || !readBytes(path_, data)) return out;
  forEachKey(splitRaw(data), trimmed(section), [&](const KeyLine& kl) {
    out << kl.key;
    return true;
  });
  return out;
}

bool IniFile::write(const QString& section, const QString& key, const QString& value) {
  const QString sec = trimmed(section);
  const QString k = trimmed(key);
  if (path_.isEmpty() || k.isEmpty() || k.contains(u'=') || holdsLineEnd(sec) || holdsLineEnd(k) || holdsLineEnd(value))
    return false;

  QFileInfo info(path_);
  QByteArray data;
  if (info.exists()) {
    // A file without any write permission is read-only for everyone, the
    // super-user included: it is the file's read-only attribute.
    const auto anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (!info.isFile() || !info.isWritable() || !(info.permissions() & anyWrite) || !readBytes(path_, data))
      return false;
  }
  std::vector<RawLine> lines = splitRaw(data);
  const QByteArray newLine = cp1252::encode(k + u'=' + value);

  // Locate the first section of that name, its key and its last non-blank line.
  qsizetype sectionAt = -1, keyAt = -1, lastContent = -1;
  bool inside = false;
  for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
    const QString line = cp1252::decode(lines[size_t(i)].text);
    if (auto name = sectionName(line)) {
      if (inside) break;
      if (sameName(*name, sec)) {
        inside = true;
        sectionAt = lastContent = i;
      }
      continue;
    }
    if (!inside) continue;
    if (!trimmed(line).isEmpty()) lastContent = i;
    if (auto kl = keyLine(line); kl && sameName(kl->key, k)) {
      keyAt = i;
      break;
    }
  }

  const QByteArray crlf("\r\n");
  auto endLastLine = [&] {
    if (!lines.empty() && lines.back().end.isEmpty()) lines.back().end = crlf;
  };
  if (keyAt >= 0) {
    // Keep the spelling the file already has for the key.
    const QString old = cp1252::decode(lines[size_t(keyAt)].text);
    const qsizetype eq = old.indexOf(u'=');
    const QString spelled = trimmed(eq < 0 ? old : old.left(eq));
    lines[size_t(keyAt)].text = cp1252::encode(spelled + u'=' + value);
  } else if (sectionAt >= 0) {
    RawLine& after = lines[size_t(lastContent)];
    if (after.end.isEmpty()) after.end = crlf;
    lines.insert(lines.begin() + lastContent + 1, RawLine{newLine, crlf});
  } else {
    endLastLine();
    lines.push_back({cp1252::encode(u'[' + sec + u']'), crlf});
    lines.push_back({newLine, crlf});
  }

  QByteArray out;
  for (const RawLine& l : lines) out += l.text + l.end;
  // Written whole to a temporary file and renamed over the old one, so that a
  // failure half-way never leaves a truncated settings file behind.
  QSaveFile f(path_);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(out) != out.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}
