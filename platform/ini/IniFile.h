#pragma once
// A settings file of the private-profile kind: "[Section]" lines, "key=value" lines, section and key
// names matched without regard to case, Windows-1252 text with CR LF ends.
// The file is read afresh on every call (no caching), so a value written
// through one object is seen by the next read of any other.
#include <QString>
#include <QStringList>

class IniFile {
 public:
  explicit IniFile(QString path = {}) : path_(std::move(path)) {}

  const QString& path() const { return path_; }
  void setPath(const QString& path) { path_ = path; }
  bool exists() const;

  // The value of the key, blanks around it removed and one pair of enclosing
  // quotes taken off. A missing file, section or key gives the default; a key
  // present with an empty value gives the empty text. The result is cut to
  // bufferSize - 1 characters, the room before the terminating zero of the
  // caller's buffer (255 -> at most 254 characters). Never creates the file.
  QString read(const QString& section, const QString& key, const QString& defaultValue = {},
               int bufferSize = 255) const;

  // Sets the key, creating the file, the section or the key when missing and
  // keeping every other line, comment and the order. False when the file
  // cannot be written (read-only, missing folder), and when the key is empty
  // or the section, key or value holds a line end, which would break the
  // file's structure; nothing is changed then.
  bool write(const QString& section, const QString& key, const QString& value);

  // The key names of a section in file order (empty when it is missing).
  QStringList keys(const QString& section) const;

 private:
  QString path_;
};
