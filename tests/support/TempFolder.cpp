/*
 * Gives a test its files under a temporary directory, addressed by names relative to it; failing
 * to create the folder or open a file for writing throws, while an unreadable file reads back as
 * empty bytes.
 */
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

TempFolder::TempFolder() {
  if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary folder");
}

void TempFolder::write(const QString& name, const QByteArray& bytes) const {
  const QString p = file(name);
  // QFile makes no directories, so a name such as "a/b.txt" needs its parent made first.
  QDir().mkpath(QFileInfo(p).absolutePath());
  QFile f(p);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write " + p.toStdString());
  f.write(bytes);
}

QByteArray TempFolder::read(const QString& name) const {
  QFile f(file(name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

bool TempFolder::exists(const QString& name) const { return QFileInfo::exists(file(name)); }

#ifndef QB_FIXTURES_DIR
#define QB_FIXTURES_DIR ""
#endif
QString fixturePath(const QString& name) { return QStringLiteral(QB_FIXTURES_DIR "/") + name; }
