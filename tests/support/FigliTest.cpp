// A child of a test process is ended and reaped however it stands: running
// or stopped, it ends by the SIGTERM it is sent (a stopped child takes it
// once it goes on); deaf to SIGTERM, by the SIGKILL that follows the longest
// wait given.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tests/support/Figli.h"
#include "tests/support/NomeCaso.h"

namespace {
// A wait that a child which takes its SIGTERM never reaches, even on a
// loaded machine.
constexpr int kAttesaLunga = 60'000;
// A wait over at once: only a child deaf to SIGTERM is still there.
constexpr int kAttesaBreve = 200;
// A child that nothing ends goes by itself after this, so that a stop that
// never kills it fails its case instead of hanging it.
constexpr unsigned kVitaMassimaS = 30;

enum class Stato { InCorso, Fermo, SordoASIGTERM };

struct Figlio {
  const char* nome;
  Stato stato;
  int attesaMs;  // the longest wait given
  int segnale;   // what ends it
};

const Figlio kFigli[] = {
    {"InCorso", Stato::InCorso, kAttesaLunga, SIGTERM},
    {"Fermo", Stato::Fermo, kAttesaLunga, SIGTERM},
    {"SordoASIGTERM", Stato::SordoASIGTERM, kAttesaBreve, SIGKILL},
};

// A child that waits for a signal to end it (SIGALRM at the latest), and
// ends with this process. SIGTERM stays blocked until the child has set what
// it does with it: one sent at once is never taken before.
pid_t NuovoFiglio(bool sordoASIGTERM) {
  sigset_t termine, prima;
  ::sigemptyset(&termine);
  ::sigaddset(&termine, SIGTERM);
  ::pthread_sigmask(SIG_BLOCK, &termine, &prima);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only calls that are safe after a fork.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::signal(SIGTERM, sordoASIGTERM ? SIG_IGN : SIG_DFL);
    ::signal(SIGALRM, SIG_DFL);
    sigset_t nessuno;
    ::sigemptyset(&nessuno);
    ::sigprocmask(SIG_SETMASK, &nessuno, nullptr);
    ::alarm(kVitaMassimaS);
    for (;;) ::pause();
  }
  ::pthread_sigmask(SIG_SETMASK, &prima, nullptr);
  return pid;
}

using nome_caso::PrintTo;
class FermaFiglioProva : public ::testing::TestWithParam<Figlio> {};

TEST_P(FermaFiglioProva, LoFinisceELoRaccoglie) {
  const Figlio& caso = GetParam();
  const pid_t pid = NuovoFiglio(caso.stato == Stato::SordoASIGTERM);
  ASSERT_GT(pid, 0) << std::strerror(errno);
  if (caso.stato == Stato::Fermo) {
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    // Stopped once the system has stopped it; the stop is left to be seen.
    siginfo_t info{};
    int esito;
    while ((esito = ::waitid(P_PID, id_t(pid), &info, WSTOPPED | WNOWAIT)) < 0 && errno == EINTR) {
    }
    ASSERT_EQ(esito, 0) << std::strerror(errno);
  }
  ASSERT_TRUE(FiglioInVita(pid));

  const int stato = FermaFiglio(pid, caso.attesaMs);
  ASSERT_TRUE(WIFSIGNALED(stato)) << "status " << stato;
  EXPECT_EQ(WTERMSIG(stato), caso.segnale) << strsignal(WTERMSIG(stato));
  // Reaped: the number is no child of this process any more.
  EXPECT_FALSE(FiglioInVita(pid));
  EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), -1);
  EXPECT_EQ(FermaFiglio(pid, caso.attesaMs), -1);
}

INSTANTIATE_TEST_SUITE_P(Figli, FermaFiglioProva, ::testing::ValuesIn(kFigli), NomeCaso());
}  // namespace
