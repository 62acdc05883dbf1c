// The stand-in's process from its start to its end: a stop request ends it
// whenever it comes, and the fixture script of the test run waits for a server
// slow to start and never leaves one running. Every case starts servers of its
// own in a folder of its own (never the test run's server), and whatever still
// runs from that folder when the case ends is killed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "tests/support/NomeCaso.h"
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
  server.setChildProcessModifier([] {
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

}  // namespace
