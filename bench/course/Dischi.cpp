#include "bench/course/Dischi.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <atomic>
#include <stdexcept>
#include <vector>

namespace {
std::atomic<long> syncFatte{0};
}  // namespace

// The executable's own definitions come before the C library's for every
// library of the process, so each sync of the database engine passes here.
extern "C" int fsync(int fd) {
  ++syncFatte;
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd) {
  ++syncFatte;
  return static_cast<int>(::syscall(SYS_fdatasync, fd));
}

long SyncFatte() { return syncFatte.load(); }

DiscoOccupato::DiscoOccupato(const QString& cartella) : percorso_(cartella + QStringLiteral("/disco-occupato.bin")) {
  const QByteArray nome = QFile::encodeName(percorso_);
  const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot write " + nome.toStdString());
  const std::vector<char> blocco(64 * 1024, 'x');
  const pid_t padre = ::getpid();
  figlio_ = ::fork();
  if (figlio_ < 0) throw std::runtime_error("fork failed");
  if (figlio_ == 0) {
    // Only system calls from here: the parent's other threads are gone.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != padre) ::_exit(0);
    off_t scritti = 0;
    for (;;) {
      // A megabyte at a time, synced; the file starts again at 64 MB.
      for (int i = 0; i < 16; ++i) scritti += ::write(fd, blocco.data(), blocco.size());
      ::syscall(SYS_fdatasync, fd);
      if (scritti >= 64 * 1024 * 1024) {
        ::ftruncate(fd, 0);
        ::lseek(fd, 0, SEEK_SET);
        scritti = 0;
      }
    }
  }
  ::close(fd);
}

DiscoOccupato::~DiscoOccupato() {
  ::kill(figlio_, SIGKILL);
  ::waitpid(figlio_, nullptr, 0);
  QFile::remove(percorso_);
}
