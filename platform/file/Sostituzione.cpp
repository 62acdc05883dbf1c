#include "platform/file/Sostituzione.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

namespace filesicuro {

namespace {

// Syncs the file or folder `percorso` to the disk. A file system that keeps
// nothing to sync (or cannot sync a folder) is no failure; one that could
// not write the data is.
bool sincronizza(const QByteArray& percorso, bool cartella) {
  const int fd = ::open(percorso.constData(), O_RDONLY | O_CLOEXEC | (cartella ? O_DIRECTORY : 0));
  if (fd < 0) return cartella;
  const int esito = cartella ? ::fsync(fd) : ::fdatasync(fd);
  const int errore = errno;
  ::close(fd);
  return esito == 0 || (errore != EIO && errore != ENOSPC && errore != EDQUOT);
}

}  // namespace

QString Provvisorio(const QString& destinazione) {
  const QFileInfo fi(destinazione);
  return fi.absolutePath() + QStringLiteral("/.~") + fi.fileName() + QStringLiteral(".tmp");
}

bool MettiAlPosto(const QString& nuovo, const QString& destinazione) {
  const QByteArray da = QFile::encodeName(nuovo), a = QFile::encodeName(destinazione);
  // The data reaches the disk before the name does: a rename written first
  // would leave the name on a short file after a power cut.
  if (!sincronizza(da, false)) {
    QFile::remove(nuovo);
    return false;
  }
  if (std::rename(da.constData(), a.constData()) != 0) {
    const bool altroDisco = errno == EXDEV;
    bool ok = altroDisco && CopiaAlPosto(nuovo, destinazione);
    QFile::remove(nuovo);
    return ok;
  }
  // The folder holds the name: until it is synced a power cut may bring the
  // old file back (the new one is in place, so its failure changes nothing).
  sincronizza(QFile::encodeName(QFileInfo(destinazione).absolutePath()), true);
  return true;
}

bool CopiaAlPosto(const QString& sorgente, const QString& destinazione) {
  const QString provvisorio = Provvisorio(destinazione);
  QFile::remove(provvisorio);
  if (!QFile::copy(sorgente, provvisorio)) {
    QFile::remove(provvisorio);
    return false;
  }
  return MettiAlPosto(provvisorio, destinazione);
}

}  // namespace filesicuro
