// Writes an archive over an older one and exits, while the system refuses to
// give any file the archive's name, or dies the moment it is asked to, as a
// locked file or a power cut would have it. Arguments: rifiuta|uccidi,
// archive (absolute path), file to archive. Exit status 0 when the archive
// was written, 1 when not.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstdio>

#include "platform/zip/Zip.h"

namespace {

QByteArray g_archivio;
bool g_uccidi = false;

bool colpito(const char* nome) { return !g_archivio.isEmpty() && g_archivio == nome; }

int rifiuta() {
  if (g_uccidi) ::kill(::getpid(), SIGKILL);
  errno = EACCES;
  return -1;
}

}  // namespace

// Every way a file takes another name in this process passes here first.
extern "C" int rename(const char* da, const char* a) noexcept {
  if (colpito(a)) return rifiuta();
  static const auto reale = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
  return reale(da, a);
}

extern "C" int renameat2(int cartellaDa, const char* da, int cartellaA, const char* a, unsigned int opzioni) noexcept {
  if (colpito(a)) return rifiuta();
  static const auto reale =
      reinterpret_cast<int (*)(int, const char*, int, const char*, unsigned int)>(dlsym(RTLD_NEXT, "renameat2"));
  return reale(cartellaDa, da, cartellaA, a, opzioni);
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() != 4) return 3;
  g_uccidi = a[1] == QLatin1String("uccidi");
  g_archivio = QFile::encodeName(a[2]);
  return ziparchive::CreaArchivio(a[2], {{a[3], QStringLiteral("QB63ZAL.mdb")}}) ? 0 : 1;
}
