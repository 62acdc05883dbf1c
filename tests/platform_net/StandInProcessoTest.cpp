// The stand-in's process from its start to its end: a stop request ends it
// whenever it comes, and the fixture script of the test run waits for a server
// slow to start, gives up at once on one that ended, never leaves one
// running, and signals nothing else, whatever its pid file holds. Every case
// starts servers of its own in a folder of its own (never the test run's
// server), and they end with the case, also when the test process itself
// is killed, by two means that each have their case below:
// - a process the case starts itself (a server, a shell of the fixture, a
//   test process) gets SIGKILL when the test process ends (FinisceColTest),
//   and its QProcess ends it with the case;
// - a server the fixture starts, in a session of its own and no child of the
//   test, is recorded by the fixture (its number and start time in
//   <folder>/pid); the guard of the case's folder stops every server recorded
//   there, through the fixture's own stop, once the case ends or the test
//   process has gone.
// Nothing is killed by a match on command lines, which another process can
// share.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <functional>
#include <memory>

#include "tests/support/CartellaTemporanea.h"
#include "tests/support/IdentitaProcesso.h"
#include "tests/support/NomeCaso.h"
#include "tests/support/Processi.h"
#include "tests/support/StandIn.h"

namespace {

const QString kServer = QStringLiteral(QB_STANDIN);
const QString kFixture = QStringLiteral(QB_STANDIN_FIXTURE);

// The live processes whose command line names the folder (a zombie has none
// left), to see what still runs from a case: a check only, which chooses
// nothing to kill.
QList<pid_t> ProcessiDi(const QString& cartella) {
  QList<pid_t> trovati;
  if (cartella.isEmpty()) return trovati;
  for (const QString& voce : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool numero = false;
    const pid_t pid = voce.toInt(&numero);
    if (!numero || pid == getpid()) continue;
    QFile riga(QStringLiteral("/proc/%1/cmdline").arg(voce));
    if (riga.open(QIODevice::ReadOnly) && riga.readAll().contains(QFile::encodeName(cartella))) trovati << pid;
  }
  return trovati;
}

// The folder of a case, in the temporary folder only. Not made (a temporary
// folder gone or full since the test process began: one under which no
// folder could be made stopped the process before any case), it starts
// nothing: the case asserts fatta() before it starts anything. Made, it has
// a guard: a process of its own, in a session of its own and no child of
// the test (a test run that kills a test kills its children too), that
// waits for the end of a pipe and then stops every server the fixture
// recorded in a folder of it. The test process holds the pipe, and so do the
// fixture's shells it starts (Figlio()): the guard stops what they recorded
// only once none of them can record more. The folder's end closes the test's
// end of the pipe and waits for the guard's stop.
class Cartella {
 public:
  Cartella() : cartella_(NuovaCartellaTemporanea(QStringLiteral("caso"), &errore_)) {
    if (!cartella_) {
      errore_ = QStringLiteral("the case's folder could not be made: ") + errore_;
      return;
    }
    AvviaGuardiano();
  }
  ~Cartella() {
    if (tubo_ < 0) return;
    close(tubo_);
    // The guard ends once its stop is over: end of file on the other pipe.
    bool finito = false;
    for (int giri = 0; !finito && giri < 120; ++giri) {
      pollfd attesa{fatto_, POLLIN, 0};
      char b[64];
      if (poll(&attesa, 1, 1000) > 0) finito = read(fatto_, b, sizeof b) <= 0;
    }
    close(fatto_);
    if (!finito) ADD_FAILURE() << "the guard of " << path().toStdString() << " had not stopped its servers in 120 s";
  }
  Cartella(const Cartella&) = delete;
  Cartella& operator=(const Cartella&) = delete;

  bool fatta() const { return errore_.isEmpty(); }
  QString errore() const { return errore_; }
  QString path() const { return cartella_ ? cartella_->path() : QString(); }
  QString filePath(const QString& nome) const { return cartella_ ? cartella_->filePath(nome) : QString(); }

  // An executable shell script of the folder.
  QString script(const QString& nome, const QByteArray& testo) const {
    QFile f(filePath(nome));
    if (!f.open(QIODevice::WriteOnly) || f.write(testo) != testo.size()) return {};
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return f.fileName();
  }

  // The child process modifier of a shell of the fixture: it ends with the
  // test process, and holds the guard's pipe until it and whatever it
  // started but the server have ended.
  std::function<void()> Figlio() const {
    const pid_t test = getpid();
    const int tubo = tubo_;
    return [test, tubo] {
      FinisceColTest(test);
      fcntl(tubo, F_SETFD, 0);
    };
  }

 private:
  void AvviaGuardiano() {
    const QByteArray cartella = "CARTELLA=" + QFile::encodeName(path());
    const QByteArray fixture = "FIXTURE=" + QFile::encodeName(kFixture);
    static const char kScript[] =
        "read -r _\n"  // end of file: every holder of the pipe has gone
        "for pid in \"$CARTELLA\"/*/pid; do\n"
        "  [ -f \"$pid\" ] && bash \"$FIXTURE\" stop \"${pid%/pid}\" 1\n"
        "done\n";
    char* const argomenti[] = {const_cast<char*>("bash"), const_cast<char*>("-c"), const_cast<char*>(kScript), nullptr};
    char* const variabili[] = {const_cast<char*>(cartella.constData()), const_cast<char*>(fixture.constData()),
                               const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
    int tubo[2];
    int fatto[2];
    if (pipe2(tubo, O_CLOEXEC) != 0) {
      errore_ = QStringLiteral("no pipe for the guard of the case's folder");
      return;
    }
    if (pipe2(fatto, O_CLOEXEC) != 0) {
      close(tubo[0]);
      close(tubo[1]);
      errore_ = QStringLiteral("no pipe for the guard of the case's folder");
      return;
    }
    const pid_t figlio = fork();
    if (figlio == 0) {
      // Only calls that are safe between a fork and an exec: this process
      // has threads. Its standard error is not the test's: a test run that
      // waits for the end of the test's output would wait for the guard.
      setsid();
      if (fork() != 0) _exit(0);
      const int nulla = open("/dev/null", O_WRONLY);
      dup2(tubo[0], STDIN_FILENO);
      dup2(fatto[1], STDOUT_FILENO);
      dup2(nulla, STDERR_FILENO);
      execve("/bin/bash", argomenti, variabili);
      _exit(127);
    }
    close(tubo[0]);
    close(fatto[1]);
    if (figlio < 0) {
      close(tubo[1]);
      close(fatto[0]);
      errore_ = QStringLiteral("the guard of the case's folder did not start");
      return;
    }
    waitpid(figlio, nullptr, 0);
    tubo_ = tubo[1];
    fatto_ = fatto[0];
  }

  QString errore_;
  std::unique_ptr<QTemporaryDir> cartella_;
  int tubo_ = -1;   // the test's end of the pipe the guard waits on
  int fatto_ = -1;  // the end of the pipe that the guard holds until its stop is over
};

// The blocked signals of a process's main thread.
quint64 SegnaliBloccati(pid_t pid) {
  QFile stato(QStringLiteral("/proc/%1/status").arg(pid));
  if (!stato.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& riga : stato.readAll().split('\n'))
    if (riga.startsWith("SigBlk:")) return riga.mid(7).trimmed().toULongLong(nullptr, 16);
  return 0;
}

struct Segnale {
  const char* nome;
  int numero;
};

class FermoDelloStandIn : public ::testing::TestWithParam<Segnale> {};

// The request comes while the server is still setting up: it has set its stop
// signals aside for the thread that takes them, and it waits to write its
// ports file (a pipe nobody reads yet), so it cannot be listening. Once it may
// go on, it must end, not listen for ever.
TEST_P(FermoDelloStandIn, UnaRichiestaDiFermoPrimaDiAscoltareLoFaFinire) {
  Cartella cartella;
  ASSERT_TRUE(cartella.fatta()) << cartella.errore().toStdString();
  const QString porte = cartella.filePath(QStringLiteral("porte"));
  ASSERT_EQ(mkfifo(QFile::encodeName(porte).constData(), 0600), 0);
  QProcess server;
  // On one processor the server's threads run in the order it starts them:
  // the thread that takes the stop runs before those that begin to listen,
  // the moment where a stop used to be lost.
  const pid_t test = getpid();
  server.setChildProcessModifier([test] {
    FinisceColTest(test);
    cpu_set_t uno;
    CPU_ZERO(&uno);
    sched_getaffinity(0, sizeof(uno), &uno);
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &uno)) {
        CPU_ZERO(&uno);
        CPU_SET(c, &uno);
        break;
      }
    sched_setaffinity(0, sizeof(uno), &uno);
  });
  server.start(kServer, {"--http-port", "0", "--ports-file", porte});
  ASSERT_TRUE(server.waitForStarted(30000));
  const auto pid = pid_t(server.processId());
  const quint64 bit = quint64(1) << (GetParam().numero - 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return (SegnaliBloccati(pid) & bit) != 0; }, 60000));
  ASSERT_EQ(kill(pid, GetParam().numero), 0);
  const int lettore = open(QFile::encodeName(porte).constData(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(lettore, 0);
  const bool finito = server.waitForFinished(20000);
  close(lettore);
  ASSERT_TRUE(finito) << "still running 20 s after " << GetParam().nome;
  EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(server.exitCode(), 0);
}

using nome_caso::PrintTo;

INSTANTIATE_TEST_SUITE_P(Segnali, FermoDelloStandIn,
                         ::testing::Values(Segnale{"SIGTERM", SIGTERM}, Segnale{"SIGINT", SIGINT}), NomeCaso());

// The fixture script, run as the test run runs it, as a shell of the case;
// its exit code.
int Fixture(const Cartella& cartella, const QStringList& argomenti, QByteArray& uscita) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.setChildProcessModifier(cartella.Figlio());
  p.start(QStringLiteral("bash"), QStringList{kFixture} + argomenti);
  if (!p.waitForFinished(300000)) {
    p.kill();
    p.waitForFinished();
  }
  uscita = p.readAll();
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// A file's text without its line end.
QByteArray Testo(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

// A server that takes three seconds before it even begins: the start waits
// for its ports, however long the process takes to become the server.
TEST(FixtureDelloStandIn, AttendeUnServerLentoAPartireEPoiLoFerma) {
  Cartella cartella;
  ASSERT_TRUE(cartella.fatta()) << cartella.errore().toStdString();
  const QString lento = cartella.script(QStringLiteral("lento"),
                                        "#!/bin/sh\nsleep 3\nexec '" + QFile::encodeName(kServer) + "' \"$@\"\n");
  ASSERT_FALSE(lento.isEmpty());
  const QString dir = cartella.filePath(QStringLiteral("fixture"));
  QByteArray uscita;
  ASSERT_EQ(Fixture(cartella, {"start", dir, lento, QStringLiteral(QB_SOURCE_DIR)}, uscita), 0) << uscita.toStdString();
  int http = 0;
  for (const QByteArray& riga : uscita.split('\n'))
    if (riga.startsWith("HTTP ")) http = riga.mid(5).trimmed().toInt();
  ASSERT_GT(http, 0) << uscita.toStdString();
  EXPECT_TRUE(GetLocale(QStringLiteral("http://127.0.0.1:%1/_controllo/azzera").arg(http)).startsWith("OK"));
  // The process recorded is the server itself, not a shell that started it.
  const QByteArray server = Testo(dir + QStringLiteral("/pid"));
  EXPECT_TRUE(Vive(server)) << server.toStdString();
  EXPECT_EQ(ProcessiDi(dir), QList<pid_t>{Numero(server)});

  EXPECT_EQ(Fixture(cartella, {"stop", dir}, uscita), 0) << uscita.toStdString();
  EXPECT_FALSE(Vive(server));
  EXPECT_TRUE(ProcessiDi(cartella.path()).isEmpty());
  for (const char* file : {"pid", "pid.tmp", "porte", "porte.tmp"})
    EXPECT_FALSE(QFile::exists(dir + "/" + file)) << file;
}

// A server that writes its ports and then never ends on a stop request (one
// stuck in its start): the stop kills it once its wait is over.
TEST(FixtureDelloStandIn, UccideUnServerCheNonSiFerma) {
  Cartella cartella;
  ASSERT_TRUE(cartella.fatta()) << cartella.errore().toStdString();
  const QString sordo = cartella.script(QStringLiteral("sordo"),
                                        "#!/bin/bash\n"
                                        "trap '' TERM INT\n"
                                        "while [ $# -gt 0 ]; do\n"
                                        "  [ \"$1\" = --ports-file ] && printf 'HTTP 1\\nHTTPS 2\\n' >\"$2\"\n"
                                        "  shift\n"
                                        "done\n"
                                        "exec -a \"$0\" sleep 600\n");
  ASSERT_FALSE(sordo.isEmpty());
  const QString dir = cartella.filePath(QStringLiteral("fixture"));
  QByteArray uscita;
  ASSERT_EQ(Fixture(cartella, {"start", dir, sordo, QStringLiteral(QB_SOURCE_DIR)}, uscita), 0) << uscita.toStdString();
  const QByteArray server = Testo(dir + QStringLiteral("/pid"));
  ASSERT_TRUE(Vive(server)) << server.toStdString();
  EXPECT_EQ(ProcessiDi(cartella.path()), QList<pid_t>{Numero(server)});

  // One second for the stop request before the kill.
  EXPECT_EQ(Fixture(cartella, {"stop", dir, "1"}, uscita), 0) << uscita.toStdString();
  EXPECT_FALSE(Vive(server)) << "the server outlives the stop";
  EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/pid")));
}

// A server that ends at once (a binary that cannot run, a bad certificate, a
// crash at its start): the start fails with the server's own words and leaves
// nothing behind, so that the next start in the same folder works.
TEST(FixtureDelloStandIn, UnServerCheFinisceSubitoNonBloccaLaCartella) {
  Cartella cartella;
  ASSERT_TRUE(cartella.fatta()) << cartella.errore().toStdString();
  const QString rotto = cartella.script(QStringLiteral("rotto"), "#!/bin/sh\necho 'certificato illeggibile'\nexit 1\n");
  ASSERT_FALSE(rotto.isEmpty());
  const QString dir = cartella.filePath(QStringLiteral("fixture"));
  QByteArray uscita;
  EXPECT_EQ(Fixture(cartella, {"start", dir, rotto, QStringLiteral(QB_SOURCE_DIR)}, uscita), 1);
  EXPECT_TRUE(uscita.contains("the stand-in server did not start:")) << uscita.toStdString();
  EXPECT_TRUE(uscita.contains("certificato illeggibile")) << uscita.toStdString();
  EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/pid")));

  // A pid file without a start time, as an older start left it for a server
  // that had ended before it was looked at, names no server either.
  ProcessiDiProva processi;
  ASSERT_TRUE(processi.pronti());
  QFile vecchio(dir + QStringLiteral("/pid"));
  ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
  vecchio.write(QByteArray::number(processi.morto()) + " \n");
  vecchio.close();
  ASSERT_EQ(Fixture(cartella, {"start", dir, kServer, QStringLiteral(QB_SOURCE_DIR)}, uscita), 0)
      << uscita.toStdString();
  EXPECT_TRUE(uscita.contains("HTTPS ")) << uscita.toStdString();
  const QByteArray server = Testo(dir + QStringLiteral("/pid"));
  EXPECT_TRUE(Vive(server)) << server.toStdString();
  EXPECT_EQ(Fixture(cartella, {"stop", dir}, uscita), 0) << uscita.toStdString();
  EXPECT_FALSE(Vive(server));
}

// A case that ends while a shell of the fixture it started is still before
// its server (as a case that fails part-way leaves one): the guard of its
// folder waits for that shell, then stops the server it started.
TEST(FixtureDelloStandIn, UnAvvioAncoraInCorsoNonSfuggeAllaGuardia) {
  QProcess avvio;  // outlives the folder
  QString dir;
  {
    Cartella cartella;
    ASSERT_TRUE(cartella.fatta()) << cartella.errore().toStdString();
    dir = cartella.filePath(QStringLiteral("tardi"));
    avvio.setChildProcessModifier(cartella.Figlio());
    avvio.start(QStringLiteral("bash"),
                {"-c", "sleep 1 && bash \"$0\" start \"$1\" \"$2\" \"$3\" >/dev/null && cat \"$1/pid\"", kFixture, dir,
                 kServer, QStringLiteral(QB_SOURCE_DIR)});
    ASSERT_TRUE(avvio.waitForStarted(30000));
  }
  ASSERT_TRUE(avvio.waitForFinished(240000));
  const QByteArray server = avvio.readAllStandardOutput().trimmed();
  ASSERT_FALSE(server.isEmpty()) << avvio.readAllStandardError().toStdString();
  EXPECT_FALSE(Vive(server)) << "a server started after the case's end runs on";
  Ferma(server);
  // A guard that had not waited for the start leaves the folder, made again
  // by the start after the case removed it.
  if (QFileInfo::exists(dir)) QDir(QFileInfo(dir).path()).removeRecursively();
}

// Waits up to `secondi` for the file, while `processo` runs.
bool AttendiFile(const QString& percorso, const QProcess& processo, int secondi) {
  return QTest::qWaitFor([&] { return QFile::exists(percorso) || processo.state() == QProcess::NotRunning; },
                         secondi * 1000) &&
         QFile::exists(percorso);
}

// The test process of NullaSopravviveAUnTestUcciso, which kills it. It
// leaves running a server the fixture started, a shell of the fixture still
// waiting for a server that never listens, and a server of its own; its
// folder also holds a pid file whose number has gone to a process it did
// not start (QB_STANDIN_ESTRANEO), as a number is handed on once its process
// ends: the file records that number with the start time the fixture wrote
// for its server. It writes "<name> <pid> <start time>" of each process it
// left, then "pid <path>" of that file, in the file QB_STANDIN_PRONTO names
// (which appears whole), then waits.
void LasciaServerEAttende() {
  Cartella cartella;
  ASSERT_TRUE(cartella.fatta()) << cartella.errore().toStdString();
  QByteArray lasciati;
  QByteArray uscita;
  const QString ascolta = cartella.filePath(QStringLiteral("ascolta"));
  ASSERT_EQ(Fixture(cartella, {"start", ascolta, kServer, QStringLiteral(QB_SOURCE_DIR)}, uscita), 0)
      << uscita.toStdString();
  const QByteArray server = Testo(ascolta + QStringLiteral("/pid"));
  lasciati += "ascolta " + server + '\n';

  const QString muto = cartella.script(QStringLiteral("muto"), "#!/bin/bash\nexec -a \"$0\" sleep 600\n");
  ASSERT_FALSE(muto.isEmpty());
  QProcess avvio;
  avvio.setChildProcessModifier(cartella.Figlio());
  const QString attende = cartella.filePath(QStringLiteral("attende"));
  avvio.start(QStringLiteral("bash"), {kFixture, "start", attende, muto, QStringLiteral(QB_SOURCE_DIR)});
  ASSERT_TRUE(AttendiFile(attende + QStringLiteral("/pid"), avvio, 120)) << avvio.readAll().toStdString();
  lasciati += "attende " + Testo(attende + QStringLiteral("/pid")) + '\n';
  lasciati += "avvio " + Identita(avvio.processId()) + '\n';

  StandIn proprio(StandIn::Tipo::Proprio);
  ASSERT_TRUE(proprio.errore().isEmpty()) << proprio.errore().toStdString();
  lasciati += "proprio " + Identita(proprio.pid()) + '\n';

  const QString estraneo = cartella.filePath(QStringLiteral("estraneo"));
  ASSERT_TRUE(QDir().mkpath(estraneo));
  QFile numero(estraneo + QStringLiteral("/pid"));
  ASSERT_TRUE(numero.open(QIODevice::WriteOnly));
  numero.write(qgetenv("QB_STANDIN_ESTRANEO") + ' ' + server.split(' ').value(1) + '\n');
  numero.close();
  lasciati += "pid " + QFile::encodeName(numero.fileName()) + '\n';

  // Written whole under another name, then renamed: the file appears only
  // with every line in it.
  QSaveFile detto(qEnvironmentVariable("QB_STANDIN_PRONTO"));
  ASSERT_TRUE(detto.open(QIODevice::WriteOnly));
  ASSERT_EQ(detto.write(lasciati), lasciati.size());
  ASSERT_TRUE(detto.commit());
  QThread::sleep(600);
}

// That test process is a mode of this executable: its one case exists only
// where QB_STANDIN_PRONTO is set, never in a test run or its list.
class TestUcciso : public ::testing::Test {
  void TestBody() override { LasciaServerEAttende(); }
};
[[maybe_unused]] const bool kModoTestUcciso =
    qEnvironmentVariableIsSet("QB_STANDIN_PRONTO") &&
    ::testing::RegisterTest("TestUcciso", "LasciaServerEAttende", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new TestUcciso; });

// The end of NullaSopravviveAUnTestUcciso, on every path, a failing one
// too: the killed test's process is killed and waited for; then every
// server recorded in a pid file anywhere in the case's folder is stopped
// through the fixture's own stop (which signals only the live process the
// file records), and every process the killed test named is stopped by its
// number and start time, until no pid file is left and no process names the
// folder, twice in a row. Where the case passed, its own checks saw all that
// already, and this finds nothing to do; where it failed part-way, the guard
// of the killed test's folder may not have reached its pid files before the
// folder goes.
class FineDelTestUcciso {
 public:
  FineDelTestUcciso(QProcess& test, const QString& cartella, const QList<std::pair<QByteArray, QByteArray>>& lasciati)
      : test_(test), cartella_(cartella), lasciati_(lasciati) {}
  FineDelTestUcciso(const FineDelTestUcciso&) = delete;
  FineDelTestUcciso& operator=(const FineDelTestUcciso&) = delete;
  ~FineDelTestUcciso() {
    if (test_.state() != QProcess::NotRunning) {
      test_.kill();
      test_.waitForFinished(30000);
    }
    int vuote = 0;
    for (int giri = 0; vuote < 2 && giri < 1200; ++giri) {
      bool resta = false;
      QDirIterator it(cartella_, {QStringLiteral("pid")}, QDir::Files, QDirIterator::Subdirectories);
      while (it.hasNext()) {
        resta = true;
        QProcess ferma;
        const pid_t questo = getpid();
        ferma.setChildProcessModifier([questo] { FinisceColTest(questo); });
        ferma.start(QStringLiteral("bash"), {kFixture, QStringLiteral("stop"), QFileInfo(it.next()).path(), "1"});
        if (!ferma.waitForFinished(120000)) ferma.kill();
        ferma.waitForFinished();
      }
      for (const auto& l : lasciati_) Ferma(l.second);
      vuote = !resta && ProcessiDi(cartella_).isEmpty() ? vuote + 1 : 0;
      if (vuote < 2) QThread::msleep(50);
    }
  }

 private:
  QProcess& test_;
  QString cartella_;
  const QList<std::pair<QByteArray, QByteArray>>& lasciati_;
};

// The test process killed while its servers run (as a crash or a timeout of
// the test run ends it): whatever it started ends with it, and nothing else.
// It runs in a process of its own (TestUcciso above), whose folders are made
// under one of this test's. Each of the two means of the clean-up has
// processes here that only it ends: the guard's stop, the fixture's two
// servers; the end with the test process, the fixture's shell and the server
// of its own (without it, the guard would also wait for that shell). A
// process of this test, whose number a pid file of the other's folder holds
// with another process's start time, must survive the guard's stop.
TEST(FixtureDelloStandIn, NullaSopravviveAUnTestUcciso) {
  Cartella sotto;
  ASSERT_TRUE(sotto.fatta()) << sotto.errore().toStdString();
  const pid_t questo = getpid();
  QProcess estraneo;
  estraneo.setChildProcessModifier([questo] { FinisceColTest(questo); });
  estraneo.start(QStringLiteral("sleep"), {QStringLiteral("600")});
  ASSERT_TRUE(estraneo.waitForStarted(30000));
  const QByteArray identitaEstraneo = Identita(estraneo.processId());

  const QString pronto = sotto.filePath(QStringLiteral("pronto"));
  QList<std::pair<QByteArray, QByteArray>> lasciati;  // name, "<pid> <start time>"
  QProcess test;
  // However this case ends, what the killed test left ends before the
  // folders it lies in go (declared after them, it ends first).
  const FineDelTestUcciso fine(test, sotto.path(), lasciati);
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("TMPDIR"), sotto.path());
  ambiente.insert(QStringLiteral("QB_STANDIN_PRONTO"), pronto);
  ambiente.insert(QStringLiteral("QB_STANDIN_ESTRANEO"), QString::number(estraneo.processId()));
  test.setProcessEnvironment(ambiente);
  test.setProcessChannelMode(QProcess::MergedChannels);
  // Should this test end first, the other one goes with it.
  test.setChildProcessModifier([questo] { FinisceColTest(questo); });
  test.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=TestUcciso.*")});
  ASSERT_TRUE(test.waitForStarted(30000));
  ASSERT_TRUE(AttendiFile(pronto, test, 300)) << test.readAll().toStdString();
  QString pidEstraneo;
  for (const QByteArray& riga : Testo(pronto).split('\n')) {
    const int spazio = riga.indexOf(' ');
    if (riga.left(spazio) == "pid")
      pidEstraneo = QFile::decodeName(riga.mid(spazio + 1));
    else
      lasciati.append({riga.left(spazio), riga.mid(spazio + 1)});
  }
  ASSERT_EQ(lasciati.size(), 4) << Testo(pronto).toStdString();
  for (const auto& [nome, identita] : lasciati) EXPECT_TRUE(Vive(identita)) << nome.toStdString();
  // The pid file names this test's process, but not as it is: a stop that
  // compared no start times would take it for the server.
  ASSERT_TRUE(Vive(identitaEstraneo));
  ASSERT_EQ(Numero(Testo(pidEstraneo)), estraneo.processId()) << pidEstraneo.toStdString();
  ASSERT_NE(Testo(pidEstraneo), identitaEstraneo);

  test.kill();
  ASSERT_TRUE(test.waitForFinished(30000));
  const auto nessuno = [&] {
    for (const auto& l : lasciati)
      if (Vive(l.second)) return false;
    return true;
  };
  EXPECT_TRUE(QTest::qWaitFor(nessuno, 60000)) << "still running 60 s after the kill";
  for (const auto& [nome, identita] : lasciati) {
    EXPECT_FALSE(Vive(identita)) << "left running: " << nome.toStdString();
    Ferma(identita);
  }
  // The guard removes each pid file once its stop is over.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(pidEstraneo); }, 60000))
      << "the guard did not reach " << pidEstraneo.toStdString();
  EXPECT_TRUE(Vive(identitaEstraneo)) << "a process the killed test did not start was killed";
  estraneo.kill();
  estraneo.waitForFinished();
  // Nothing else of the killed test's folders either, seen twice in a row: a
  // process caught between two execs shows no command line for an instant.
  int vuote = 0;
  for (int giri = 0; vuote < 2 && giri < 1200; ++giri) {
    vuote = ProcessiDi(sotto.path()).isEmpty() ? vuote + 1 : 0;
    QThread::msleep(50);
  }
  EXPECT_EQ(vuote, 2) << "left running: " << ProcessiDi(sotto.path()).size();
}

// What a pid file may hold that start did not write (a folder may hold
// anything): the fixture's stop signals only the live process whose number,
// greater than 1, and start time the file records, and that process's group
// only where it leads it. Each row runs the stop in a PID namespace of its
// own, where a wrong signal reaches nothing outside (its 1 is the
// namespace's first process, -1 every process of it), beside processes that
// must survive: `estraneo`, which nothing here started, and `gregario`, the
// one process of a group whose number is that of `solo`, which made the
// group, started gregario in it and left it. The folder lies on a file
// system of the namespace, gone with it: no guard outside ever reads it.
struct PidStrano {
  const char* nome;
  const char* testo;  // as bash expands it there; `inizio N` is N's start time
  bool finisceSolo;   // the file records solo as start would: it ends, alone
};

const PidStrano kPidStrani[] = {
    {"Uno", "1 $(inizio 1)", false},
    {"Zero", "0 $(inizio 1)", false},
    {"MenoUno", "-1 $(inizio 1)", false},
    {"Vuoto", "", false},
    {"SoloUnNumero", "$estraneo", false},
    {"UnAltroInizio", "$estraneo $(($(inizio $estraneo) + 1))", false},
    {"ZeroDavanti", "0$estraneo $(inizio $estraneo)", false},
    {"UnPercorso", "$estraneo/task/$estraneo $(inizio $estraneo)", false},
    {"Spazzatura", "*; $estraneo $(inizio $estraneo)", false},
    {"UnProcessoCheNonGuidaIlSuoGruppo", "$solo $(inizio $solo)", true},
};

class PidStrani : public ::testing::TestWithParam<PidStrano> {};

TEST_P(PidStrani, IlFermoNonSegnalaAltro) {
  QTemporaryDir cartella;
  ASSERT_TRUE(cartella.isValid()) << cartella.errorString().toStdString();
  static const char kDentro[] = R"sh(
echo DENTRO
cartella=$1 fixture=$2 testo=$3
mount -t tmpfs tmpfs "$cartella" || exit 1
inizio() {
  local s c
  s="$(cat "/proc/$1/stat")" || return 1
  read -r -a c <<<"${s##*) }"
  echo "${c[19]}"
}
vivo() {
  local s
  s="$(cat "/proc/$1/stat" 2>/dev/null)" || return 1
  s="${s##*) }"
  [ "${s%% *}" != Z ]
}
sleep 600 & estraneo=$!
mkfifo "$cartella/gregario" && exec 3<>"$cartella/gregario" || exit 1
perl -e '
  my $g = getpgrp();
  $g > 0 or die "no group of this namespace\n";
  setpgrp(0, 0) or die "setpgrp: $!\n";
  my $c = fork() // die "fork: $!\n";
  if ($c == 0) { exec("sleep", "600"); die "exec: $!\n" }
  setpgrp(0, $g) or die "back to the group: $!\n";
  open(my $f, ">", $ARGV[0]) or die "$ARGV[0]: $!\n";
  print $f "$c\n";
  close $f;
  exec("sleep", "600");' "$cartella/gregario" &
solo=$!
read -t 60 -r gregario <&3 || { echo "no gregario"; exit 1; }
mkdir "$cartella/d" || exit 1
eval "contenuto=\"$testo\""
if [ -n "$contenuto" ]; then printf '%s\n' "$contenuto" >"$cartella/d/pid"; else : >"$cartella/d/pid"; fi
echo "PID $(cat "$cartella/d/pid")"
bash "$fixture" stop "$cartella/d" 1
echo "USCITA $?"
vivo "$estraneo" && echo "VIVO estraneo"
vivo "$gregario" && echo "VIVO gregario"
vivo "$solo" && echo "VIVO solo"
)sh";
  const QByteArray uscita = NelSuoSpazio(kDentro, {cartella.path(), kFixture, QString::fromUtf8(GetParam().testo)});
  if (!uscita.startsWith("DENTRO")) GTEST_SKIP() << "no PID namespace here: " << uscita.toStdString();
  EXPECT_TRUE(uscita.contains("\nUSCITA 0\n")) << uscita.toStdString();
  EXPECT_TRUE(uscita.contains("\nVIVO estraneo\n")) << uscita.toStdString();
  EXPECT_TRUE(uscita.contains("\nVIVO gregario\n")) << uscita.toStdString();
  EXPECT_EQ(uscita.contains("\nVIVO solo\n"), !GetParam().finisceSolo) << uscita.toStdString();
}

using nome_caso::PrintTo;

INSTANTIATE_TEST_SUITE_P(FileDiPid, PidStrani, ::testing::ValuesIn(kPidStrani), NomeCaso());

// A folder that cannot be made, as when the temporary folder goes or fills
// up while the test process runs, fails the case at once with its reason,
// before it starts anything: no guard, no server of StandIn's own. TMPDIR
// names a file, under which nobody can make a folder.
TEST(CartellaDelCaso, NonFattaNonAvviaNulla) {
  Cartella cartella;
  ASSERT_TRUE(cartella.fatta()) << cartella.errore().toStdString();
  const QString file = cartella.filePath(QStringLiteral("file"));
  ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
  ASSERT_TRUE(QFileInfo(file).isFile());
  const QByteArray dove = "in the temporary folder (TMPDIR=" + QFile::encodeName(file) + "): Not a directory";
  VariabileAmbiente tmpdir("TMPDIR", QFile::encodeName(file));

  Cartella nonFatta;
  EXPECT_FALSE(nonFatta.fatta());
  EXPECT_TRUE(nonFatta.path().isEmpty());
  EXPECT_TRUE(nonFatta.errore().startsWith("the case's folder could not be made: ")) << nonFatta.errore().toStdString();
  EXPECT_TRUE(nonFatta.errore().toUtf8().contains(dove)) << nonFatta.errore().toStdString();

  StandIn proprio(StandIn::Tipo::Proprio);
  EXPECT_EQ(proprio.pid(), 0);
  EXPECT_TRUE(proprio.errore().startsWith("the stand-in server's folder could not be made: "))
      << proprio.errore().toStdString();
  EXPECT_TRUE(proprio.errore().toUtf8().contains(dove)) << proprio.errore().toStdString();
}

}  // namespace
