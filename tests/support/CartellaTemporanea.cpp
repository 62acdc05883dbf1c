/*
 * Makes uniquely named folders under Qt's temporary path, or says why it could not. One call hands
 * the reason back to its caller; the other builds on it and ends the process instead. The message
 * quotes TMPDIR as the environment holds it, not the path Qt resolved from it.
 */
#include "tests/support/CartellaTemporanea.h"

#include <errno.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The temporary folder as the user set it, on one line.
QString Dove() {
  QByteArray tmpdir = qgetenv("TMPDIR");
  if (tmpdir.isEmpty()) return QStringLiteral("TMPDIR not set, so /tmp");
  // Line breaks in the path become spaces, since the reason has to stay on one line.
  tmpdir.replace('\n', ' ').replace('\r', ' ');
  return QStringLiteral("TMPDIR=") + QFile::decodeName(tmpdir);
}

}  // namespace

std::unique_ptr<QTemporaryDir> NuovaCartellaTemporanea(const QString& nome, QString* errore) {
  const QString prefisso =
      QStringLiteral("no folder of its own can be made in the temporary folder (%1): ").arg(Dove());
  // Qt's temporary path: the canonical path of TMPDIR (or /tmp), empty where
  // it names nothing.
  const QString base = QDir::tempPath();
  if (base.isEmpty() || !QFileInfo(base).isDir()) {
    const QByteArray tmpdir = qgetenv("TMPDIR");
    struct stat s;
    // Asked only for the reason: where stat succeeds the path exists but is no folder, so a TMPDIR
    // naming a plain file gives ENOTDIR.
    const int perche = ::stat(tmpdir.isEmpty() ? "/tmp" : tmpdir.constData(), &s) != 0 ? errno : ENOTDIR;
    if (errore) *errore = prefisso + QString::fromLocal8Bit(std::strerror(perche));
    return nullptr;
  }
  auto cartella = std::make_unique<QTemporaryDir>(base + QLatin1Char('/') + nome + QStringLiteral("-XXXXXX"));
  // A folder that exists but is read-only gets this far, and Qt supplies the reason.
  if (!cartella->isValid()) {
    if (errore) *errore = prefisso + cartella->errorString();
    return nullptr;
  }
  return cartella;
}

std::unique_ptr<QTemporaryDir> CartellaDelProcesso(const QString& nome) {
  QString errore;
  std::unique_ptr<QTemporaryDir> cartella = NuovaCartellaTemporanea(nome, &errore);
  if (!cartella) {
    std::fprintf(stderr, "%s: %s. Nothing was run.\n", program_invocation_short_name, qPrintable(errore));
    std::fflush(stderr);
    std::exit(1);
  }
  return cartella;
}
