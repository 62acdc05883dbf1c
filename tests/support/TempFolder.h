#pragma once
// A throw-away program folder for one test, removed afterwards.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempFolder {
 public:
  TempFolder();
  QString path() const { return dir_.path(); }
  // The folder's path followed by a name.
  QString file(const QString& name) const { return dir_.filePath(name); }
  // Writes raw bytes; parents are created.
  void write(const QString& name, const QByteArray& bytes) const;
  QByteArray read(const QString& name) const;
  bool exists(const QString& name) const;

 private:
  QTemporaryDir dir_;
};

// A fixture file from tests/fixtures.
QString fixturePath(const QString& name);
