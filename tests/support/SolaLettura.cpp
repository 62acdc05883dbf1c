/*
 * Takes the write permissions off a path, checks with access() whether that was enough, turns to
 * chattr +i where it was not, and undoes both in the destructor.
 */
#include "tests/support/SolaLettura.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>

namespace {
bool scrivibile(const QString& path) { return ::access(QFile::encodeName(path).constData(), W_OK) == 0; }

bool chattr(const QString& opzione, const QString& path) {
  QProcess p;
  p.start(QStringLiteral("chattr"), {opzione, path});
  return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
}  // namespace

SolaLettura::SolaLettura(const QString& path) : path_(path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return;
  // Kept for the destructor; a mode of 0644, for instance, becomes 0444 below.
  permessi_ = st.st_mode & 07777;
  ::chmod(QFile::encodeName(path).constData(), permessi_ & ~0222u);
  if (scrivibile(path)) immutabile_ = chattr(QStringLiteral("+i"), path);
  ok_ = !scrivibile(path);
}

SolaLettura::~SolaLettura() {
  // The flag goes first: chmod fails on an immutable file.
  if (immutabile_) chattr(QStringLiteral("-i"), path_);
  ::chmod(QFile::encodeName(path_).constData(), permessi_);
}
