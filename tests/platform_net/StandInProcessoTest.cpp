// The stand-in's process from its start to its end: a stop request ends it
// whenever it comes, and the fixture script of the test run waits for a server
// slow to start, gives up at once on one that ended, and never leaves one
// running. Every case starts servers of its own in a folder of its own (never
// the test run's server), and whatever still runs from that folder when the
// case ends is killed, also when the test process itself is killed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "tests/support/NomeCaso.h"
#include "tests/support/Processi.h"
#include "tests/support/StandIn.h"

namespace {

const QString kServer = QStringLiteral(QB_STANDIN);
const QString kFixture = QStringLiteral(QB_STANDIN_FIXTURE);

// The live processes whose command line names the folder (a zombie has none
// left): what a case started, found even once its parent has gone.
QList<pid_t> ProcessiDi(const QString& cartella) {
  QList<pid_t> trovati;
  for (const QString& voce : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool numero = false;
    const pid_t pid = voce.toInt(&numero);
    if (!numero || pid == getpid()) continue;
    QFile riga(QStringLiteral("/proc/%1/cmdline").arg(voce));
    if (riga.open(QIODevice::ReadOnly) && riga.readAll().contains(QFile::encodeName(cartella))) trovati << pid;
  }
  return trovati;
}

// Kills whatever still runs from a folder once the test process has gone,
// however it went: a crash, a kill, a timeout of the test run. The servers
// that the fixture script starts are no children of the test, and a test run
// that kills a test kills its children too: the guard is a process of its own,
// in a session of its own and no child of the test, that waits on a pipe whose
// writing end only the test process holds.
class Guardiano {
 public:
  explicit Guardiano(const QString& cartella) {
    // The folder comes in the environment: on the command line, the guard
    // would find itself.
    const QByteArray ambiente = "CARTELLA=" + QFile::encodeName(cartella);
    static const char kScript[] =
        "exec >/dev/null 2>&1\n"
        "read -r _\n"  // ends when the pipe's writer has gone
        // A process caught between two execs shows no command line for an
        // instant: the folder is looked for again until no process of it is
        // seen twice in a row.
        "vuote=0; giri=0\n"
        "while [ $vuote -lt 2 ] && [ $giri -lt 200 ]; do\n"
        "  trovati=0\n"
        "  for d in /proc/[0-9]*; do\n"
        "    [ \"${d#/proc/}\" = $$ ] && continue\n"
        "    mapfile -d '' -t parti 2>/dev/null <\"$d/cmdline\" || continue\n"
        "    case \"${parti[*]}\" in *\"$CARTELLA\"*) kill -KILL \"${d#/proc/}\"; trovati=1 ;; esac\n"
        "  done\n"
        "  if [ $trovati = 0 ]; then vuote=$((vuote + 1)); else vuote=0; fi\n"
        "  giri=$((giri + 1))\n"
        "  sleep 0.05\n"
        "done\n";
    char* const argomenti[] = {const_cast<char*>("bash"), const_cast<char*>("-c"), const_cast<char*>(kScript), nullptr};
    char* const variabili[] = {const_cast<char*>(ambiente.constData()), const_cast<char*>("PATH=/usr/bin:/bin"),
                               nullptr};
    int tubo[2];
    if (pipe2(tubo, O_CLOEXEC) != 0) return;
    const pid_t figlio = fork();
    if (figlio == 0) {
      // Only calls that are safe between a fork and an exec: this process
      // has threads.
      setsid();
      if (fork() != 0) _exit(0);
      dup2(tubo[0], STDIN_FILENO);
      execve("/bin/bash", argomenti, variabili);
      _exit(127);
    }
    close(tubo[0]);
    if (figlio > 0) waitpid(figlio, nullptr, 0);
    scrittura_ = tubo[1];
  }
  ~Guardiano() {
    if (scrittura_ >= 0) close(scrittura_);
  }
  Guardiano(const Guardiano&) = delete;
  Guardiano& operator=(const Guardiano&) = delete;

 private:
  int scrittura_ = -1;
};

class Cartella : public QTemporaryDir {
 public:
  ~Cartella() {
    // A process caught between two execs shows no command line for an
    // instant: it is looked for again until none is seen twice in a row.
    for (int vuote = 0, giri = 0; vuote < 2 && giri < 100; ++giri) {
      const QList<pid_t> rimasti = ProcessiDi(path());
      vuote = rimasti.isEmpty() ? vuote + 1 : 0;
      for (pid_t p : rimasti) kill(p, SIGKILL);
      QThread::msleep(50);
    }
  }

  // An executable shell script of the folder.
  QString script(const QString& nome, const QByteArray& testo) const {
    QFile f(filePath(nome));
    if (!f.open(QIODevice::WriteOnly) || f.write(testo) != testo.size()) return {};
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return f.fileName();
  }

 private:
  Guardiano guardiano_{path()};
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

// The fixture script, run as the test run runs it; its exit code.
int Fixture(const QStringList& argomenti, QByteArray& uscita) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("bash"), QStringList{kFixture} + argomenti);
  if (!p.waitForFinished(300000)) {
    p.kill();
    p.waitForFinished();
  }
  uscita = p.readAll();
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The first number of a file of the fixture ("<pid> <start time>").
qint64 PrimoNumero(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll().simplified().split(' ').value(0).toLongLong() : 0;
}

// A server that takes three seconds before it even begins: the start waits
// for its ports, however long the process takes to become the server.
TEST(FixtureDelloStandIn, AttendeUnServerLentoAPartireEPoiLoFerma) {
  Cartella cartella;
  const QString lento = cartella.script(QStringLiteral("lento"),
                                        "#!/bin/sh\nsleep 3\nexec '" + QFile::encodeName(kServer) + "' \"$@\"\n");
  ASSERT_FALSE(lento.isEmpty());
  const QString dir = cartella.filePath(QStringLiteral("fixture"));
  QByteArray uscita;
  ASSERT_EQ(Fixture({"start", dir, lento, QStringLiteral(QB_SOURCE_DIR)}, uscita), 0) << uscita.toStdString();
  int http = 0;
  for (const QByteArray& riga : uscita.split('\n'))
    if (riga.startsWith("HTTP ")) http = riga.mid(5).trimmed().toInt();
  ASSERT_GT(http, 0) << uscita.toStdString();
  EXPECT_TRUE(GetLocale(QStringLiteral("http://127.0.0.1:%1/_controllo/azzera").arg(http)).startsWith("OK"));
  // The process recorded is the server itself, not a shell that started it.
  const QList<pid_t> server = ProcessiDi(dir);
  ASSERT_EQ(server.size(), 1);
  EXPECT_EQ(PrimoNumero(dir + QStringLiteral("/pid")), server[0]);

  EXPECT_EQ(Fixture({"stop", dir}, uscita), 0) << uscita.toStdString();
  EXPECT_TRUE(ProcessiDi(cartella.path()).isEmpty());
  for (const char* file : {"pid", "porte", "porte.tmp"}) EXPECT_FALSE(QFile::exists(dir + "/" + file)) << file;
}

// A server that writes its ports and then never ends on a stop request (one
// stuck in its start): the stop kills it once its wait is over.
TEST(FixtureDelloStandIn, UccideUnServerCheNonSiFerma) {
  Cartella cartella;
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
  ASSERT_EQ(Fixture({"start", dir, sordo, QStringLiteral(QB_SOURCE_DIR)}, uscita), 0) << uscita.toStdString();
  const QList<pid_t> server = ProcessiDi(cartella.path());
  ASSERT_EQ(server.size(), 1);
  EXPECT_EQ(PrimoNumero(dir + QStringLiteral("/pid")), server[0]);

  // One second for the stop request before the kill.
  EXPECT_EQ(Fixture({"stop", dir, "1"}, uscita), 0) << uscita.toStdString();
  EXPECT_TRUE(ProcessiDi(cartella.path()).isEmpty()) << "the server outlives the stop";
  EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/pid")));
}

// A server that ends at once (a binary that cannot run, a bad certificate, a
// crash at its start): the start fails with the server's own words and leaves
// nothing behind, so that the next start in the same folder works.
TEST(FixtureDelloStandIn, UnServerCheFinisceSubitoNonBloccaLaCartella) {
  Cartella cartella;
  const QString rotto = cartella.script(QStringLiteral("rotto"), "#!/bin/sh\necho 'certificato illeggibile'\nexit 1\n");
  ASSERT_FALSE(rotto.isEmpty());
  const QString dir = cartella.filePath(QStringLiteral("fixture"));
  QByteArray uscita;
  EXPECT_EQ(Fixture({"start", dir, rotto, QStringLiteral(QB_SOURCE_DIR)}, uscita), 1);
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
  ASSERT_EQ(Fixture({"start", dir, kServer, QStringLiteral(QB_SOURCE_DIR)}, uscita), 0) << uscita.toStdString();
  EXPECT_TRUE(uscita.contains("HTTPS ")) << uscita.toStdString();
  EXPECT_EQ(Fixture({"stop", dir}, uscita), 0) << uscita.toStdString();
  EXPECT_TRUE(ProcessiDi(cartella.path()).isEmpty());
}

// Waits up to `secondi` for the file, while `processo` runs.
bool AttendiFile(const QString& percorso, const QProcess& processo, int secondi) {
  return QTest::qWaitFor([&] { return QFile::exists(percorso) || processo.state() == QProcess::NotRunning; },
                         secondi * 1000) &&
         QFile::exists(percorso);
}

// The test process of NullaSopravviveAUnTestUcciso, which kills it: it
// leaves running a server the fixture started, a start of the fixture still
// waiting for a server that never listens, and a server of its own, then
// says so in the file QB_STANDIN_PRONTO names and waits. In a test run it has
// nothing to do.
TEST(FixtureDelloStandIn, ServerCheUnTestUccisoLascia) {
  const QString pronto = qEnvironmentVariable("QB_STANDIN_PRONTO");
  if (pronto.isEmpty()) GTEST_SKIP() << "run by NullaSopravviveAUnTestUcciso, in a process it kills";
  Cartella cartella;
  QByteArray uscita;
  ASSERT_EQ(
      Fixture({"start", cartella.filePath(QStringLiteral("ascolta")), kServer, QStringLiteral(QB_SOURCE_DIR)}, uscita),
      0)
      << uscita.toStdString();
  const QString muto = cartella.script(QStringLiteral("muto"), "#!/bin/bash\nexec -a \"$0\" sleep 600\n");
  ASSERT_FALSE(muto.isEmpty());
  QProcess avvio;
  const QString attende = cartella.filePath(QStringLiteral("attende"));
  avvio.start(QStringLiteral("bash"), {kFixture, "start", attende, muto, QStringLiteral(QB_SOURCE_DIR)});
  ASSERT_TRUE(AttendiFile(attende + QStringLiteral("/pid"), avvio, 120)) << avvio.readAll().toStdString();
  QProcess proprio;
  const pid_t test = getpid();
  proprio.setChildProcessModifier([test] { FinisceColTest(test); });
  const QString porte = cartella.filePath(QStringLiteral("porte-proprio"));
  proprio.start(kServer, {"--http-port", "0", "--ports-file", porte});
  ASSERT_TRUE(AttendiFile(porte, proprio, 120));
  QFile detto(pronto);
  ASSERT_TRUE(detto.open(QIODevice::WriteOnly));
  detto.close();
  QThread::sleep(600);
}

// The test process killed while its servers run (as a crash or a timeout of
// the test run ends it): the fixture's shells and the servers end with it.
// The case above runs in a test process of its own, whose folders are made
// under one of this test's.
TEST(FixtureDelloStandIn, NullaSopravviveAUnTestUcciso) {
  Cartella sotto;
  const QString pronto = sotto.filePath(QStringLiteral("pronto"));
  QProcess test;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("TMPDIR"), sotto.path());
  ambiente.insert(QStringLiteral("QB_STANDIN_PRONTO"), pronto);
  test.setProcessEnvironment(ambiente);
  test.setProcessChannelMode(QProcess::MergedChannels);
  // Should this test end first, the other one goes with it.
  const pid_t questo = getpid();
  test.setChildProcessModifier([questo] { FinisceColTest(questo); });
  test.start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--gtest_filter=FixtureDelloStandIn.ServerCheUnTestUccisoLascia")});
  ASSERT_TRUE(test.waitForStarted(30000));
  ASSERT_TRUE(AttendiFile(pronto, test, 300)) << test.readAll().toStdString();
  // The fixture's server, the fixture's shell and the server it waits for,
  // and the test's own server.
  EXPECT_GE(ProcessiDi(sotto.path()).size(), 4);
  test.kill();
  ASSERT_TRUE(test.waitForFinished(30000));
  // Seen empty twice in a row: a process caught between two execs shows no
  // command line for an instant.
  int vuote = 0;
  for (int giri = 0; vuote < 2 && giri < 1200; ++giri) {
    vuote = ProcessiDi(sotto.path()).isEmpty() ? vuote + 1 : 0;
    QThread::msleep(50);
  }
  EXPECT_EQ(vuote, 2) << "left running: " << ProcessiDi(sotto.path()).size();
}

}  // namespace
