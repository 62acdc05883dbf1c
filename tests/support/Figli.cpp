/*
 * Ends and reaps child processes: FermaFiglio asks FiglioInVita before SIGTERM and again before
 * SIGKILL, so it signals a number only while that is still an unreaped child.
 */
#include "tests/support/Figli.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QtGlobal>
#include <cerrno>

bool FiglioInVita(pid_t pid) {
  siginfo_t info{};
  // With WNOHANG, waitid also returns 0 when the child has not ended; si_pid, zeroed beforehand,
  // then stays 0.
  return pid > 0 && ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

int FermaFiglio(pid_t pid, int attesaMassimaMs) {
  int stato = 0;
  if (pid <= 0) return -1;
  if (!FiglioInVita(pid)) return ::waitpid(pid, &stato, WNOHANG) == pid ? stato : -1;
  ::kill(pid, SIGTERM);
  ::kill(pid, SIGCONT);
  // The end is watched through the process's descriptor, or by looking every
  // few milliseconds where the kernel gives none.
  const int pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
  const QDeadlineTimer limite(attesaMassimaMs);
  while (FiglioInVita(pid) && !limite.hasExpired()) {
    if (pidfd >= 0) {
      pollfd p{pidfd, POLLIN, 0};
      ::poll(&p, 1, int(qMax<qint64>(limite.remainingTime(), 0)));
    } else {
      ::usleep(10'000);
    }
  }
  if (pidfd >= 0) ::close(pidfd);
  if (FiglioInVita(pid)) ::kill(pid, SIGKILL);
  // A caught signal can interrupt this wait, which then starts again.
  while (::waitpid(pid, &stato, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return stato;
}
