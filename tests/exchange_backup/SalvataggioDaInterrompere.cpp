// A backup or a restore run on its own, for the tests that kill it part-way
// or let it write only a few megabytes:
//   salvataggio_da_interrompere salva <archive> <database> <program folder>
//   salvataggio_da_interrompere ripristina <archive> <database> <program folder> [largest database]
// Exit status 0 when done, 1 when refused or failed, 2 on an error.
// With SALVATAGGIO_FERMA set to a file name pattern (a folder may lead it,
// "DBUnzip/.~*.tmp"), the process stops itself (SIGSTOP) at the first sync
// of a file whose path ends so: the file stays there, written or not, until
// the test kills the process, however late a loaded machine lets the test
// look.
#include <fnmatch.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <climits>

#include "app/exchange/frmBackup_Dati.h"
#include "app/foundation/Inizializza.h"
#include "platform/text/VbError.h"

namespace {
void fermaSe(int fd) {
  static const QByteArray schema = "*/" + qgetenv("SALVATAGGIO_FERMA");
  if (schema.size() == 2) return;
  char percorso[PATH_MAX];
  const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
  const ssize_t n = ::readlink(link.constData(), percorso, sizeof percorso - 1);
  if (n <= 0) return;
  percorso[n] = '\0';
  if (::fnmatch(schema.constData(), percorso, 0) == 0) ::raise(SIGSTOP);
}
}  // namespace

// The executable's own definitions come before the C library's for every
// library of the process, so each sync of the database engine and of the
// safe swap passes here.
extern "C" int fsync(int fd) {
  fermaSe(fd);
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd) {
  fermaSe(fd);
  return static_cast<int>(::syscall(SYS_fdatasync, fd));
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 5) return 3;
  Installazione().AppPath = a[4];
  try {
    if (a[1] == QLatin1String("salva")) return EseguiBackup(a[2], a[3]) == Esito::Eseguito ? 0 : 1;
    const qint64 limite = a.size() == 6 ? a[5].toLongLong() : kDimensioneMassimaBaseDati;
    return EseguiRipristino(a[2], a[3], a[4], false, limite) == Esito::Eseguito ? 0 : 1;
  } catch (const VbError&) {
    return 2;
  }
}
