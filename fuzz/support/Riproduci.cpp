// The replay of a fuzz target where libFuzzer is not there (GCC builds, the
// test run, the sanitizer run): every file of the folders given, in name
// order, and every file given, goes once through LLVMFuzzerTestOneInput. A
// broken invariant aborts inside the target; a crash shows as one.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "fuzz/support/Ambiente.h"

int main(int argc, char** argv) {
  QStringList file;
  for (int i = 1; i < argc; ++i) {
    // Absolute: a target may change the current folder.
    const QString voce = QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
    if (QFileInfo(voce).isDir()) {
      const QDir dir(voce);
      for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) file << dir.filePath(f);
    } else {
      file << voce;
    }
  }
  if (file.isEmpty()) {
    std::fprintf(stderr, "usage: %s FOLDER-OR-FILE...\n", argc > 0 ? argv[0] : "fuzz");
    return 2;
  }
  for (const QString& f : file) {
    QFile in(f);
    if (!in.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(f));
      return 2;
    }
    const QByteArray dati = in.readAll();
    std::printf("%s\n", qPrintable(QFileInfo(f).fileName()));
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(dati.constData()), size_t(dati.size()));
  }
  std::printf("%lld inputs replayed\n", static_cast<long long>(file.size()));
  return 0;
}
