// The real display ends with its test process (SchermoReale.h): after a run,
// and after a death with no clean-up at all, the X server and the window
// manager it started are gone, and with them the server's socket (and its
// lock file, where it makes one); after a run the display's folder too.
// Listing the tests starts nothing. Each case runs the executable of the
// display's own cases (or one that dies in its case), with a temporary folder
// of this test for its TMPDIR; a case that finds the display's processes
// still there stops them, each by its number and start time, and nothing
// else.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <optional>

#include "tests/support/IdentitaProcesso.h"

namespace {
// The longest wait for a process to end.
constexpr int kAttesa = 60'000;
// How long a trace of a display must stay to be one.
constexpr int kAttesaTraccia = 5'000;

struct Avvio {
  int display;
  // Each as "<pid> <start time>" (IdentitaProcesso.h).
  QByteArray xvfb, openbox;
  QString cartella;
};

class FineSchermo : public ::testing::Test {
 protected:
  // Whatever the case found still running of the display, it stops.
  void TearDown() override {
    if (!avviato_) return;
    Ferma(avviato_->openbox);
    Ferma(avviato_->xvfb);
  }

  // Runs the display's executable; its output in `uscita`.
  int esegui(const QStringList& argomenti, const QString& eseguibile = QStringLiteral(QB_TEST_SCHERMO)) {
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TMPDIR"), tmp_.path());
    p.setProcessEnvironment(ambiente);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(eseguibile, argomenti);
    EXPECT_TRUE(p.waitForFinished(kAttesa * 2));
    uscita = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }

  // What the display's start told.
  std::optional<Avvio> avvio() {
    const auto m = QRegularExpression(QStringLiteral(R"(Schermo reale: DISPLAY=:(\d+) Xvfb (\d+) \(avvio (\d+)\) )"
                                                     R"(openbox (\d+) \(avvio (\d+)\) cartella (\S+))"))
                       .match(uscita);
    if (!m.hasMatch()) return std::nullopt;
    const auto identita = [&m](int pid, int inizio) { return (m.captured(pid) + ' ' + m.captured(inizio)).toLatin1(); };
    avviato_ = Avvio{m.captured(1).toInt(), identita(2, 3), identita(4, 5), m.captured(6)};
    return avviato_;
  }

  // A server accepts connections on the socket at `percorso`.
  static bool inAscolto(const QString& percorso) {
    const QByteArray nome = QFile::encodeName(percorso);
    sockaddr_un indirizzo{};
    indirizzo.sun_family = AF_UNIX;
    if (size_t(nome.size()) >= sizeof indirizzo.sun_path) return false;
    std::memcpy(indirizzo.sun_path, nome.constData(), size_t(nome.size()));
    // Without waiting: a server whose queue of connections is full answers
    // EAGAIN, and listens all the same.
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0) return false;
    const bool ascolta =
        ::connect(s, reinterpret_cast<const sockaddr*>(&indirizzo), sizeof indirizzo) == 0 || errno == EAGAIN;
    ::close(s);
    return ascolta;
  }

  // The server's lock file (where it makes one) still names it, or the
  // display's socket is still there with no server behind it, and stays so.
  // The tests run many displays at once: the server of another test may take
  // the same number once this one is gone, and its socket is then a socket
  // that answers; one that is starting or ending has a socket that does not
  // answer yet, or no longer, for a moment.
  static bool lasciatoIndietro(const Avvio& a) {
    const auto traccia = [&a] {
      QFile blocco(QStringLiteral("/tmp/.X%1-lock").arg(a.display));
      if (blocco.open(QIODevice::ReadOnly)) return blocco.readAll().trimmed().toLongLong() == Numero(a.xvfb);
      const QString presa = QStringLiteral("/tmp/.X11-unix/X%1").arg(a.display);
      return QFile::exists(presa) && !inAscolto(presa);
    };
    return !QTest::qWaitFor([&] { return !traccia(); }, kAttesaTraccia);
  }

  void attendiLaFine(const Avvio& a) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Vive(a.xvfb) && !Vive(a.openbox); }, kAttesa))
        << "Xvfb " << a.xvfb.toStdString() << " or openbox " << a.openbox.toStdString() << " still runs";
    EXPECT_FALSE(lasciatoIndietro(a)) << "display :" << a.display;
  }

  QTemporaryDir tmp_;
  QString uscita;

 private:
  std::optional<Avvio> avviato_;
};

TEST_F(FineSchermo, DopoUnaProvaNonRestaNulla) {
  ASSERT_EQ(esegui({QStringLiteral("--gtest_filter=SchermoReale.UnaFinestraMostrataEGestitaEDiventaAttiva")}), 0)
      << uscita.toStdString();
  const auto a = avvio();
  ASSERT_TRUE(a) << uscita.toStdString();
  EXPECT_TRUE(a->cartella.startsWith(tmp_.path() + QLatin1Char('/'))) << a->cartella.toStdString();
  EXPECT_FALSE(QFile::exists(a->cartella));
  EXPECT_TRUE(QDir(tmp_.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
  // Stopped and waited for by the test process itself: over before it is.
  EXPECT_FALSE(Vive(a->xvfb)) << a->xvfb.toStdString();
  EXPECT_FALSE(Vive(a->openbox)) << a->openbox.toStdString();
  EXPECT_FALSE(lasciatoIndietro(*a)) << "display :" << a->display;
}

TEST_F(FineSchermo, UnProcessoUccisoPortaConSeLoSchermo) {
  EXPECT_EQ(esegui({}, QStringLiteral(QB_SCHERMO_CHE_CADE)), -1) << uscita.toStdString();
  const auto a = avvio();
  ASSERT_TRUE(a) << uscita.toStdString();
  // The folder stays (SchermoReale.h), in this test's own temporary folder:
  // nothing removes it but this test.
  EXPECT_TRUE(QFile::exists(a->cartella + QStringLiteral("/Xauthority")));
  attendiLaFine(*a);
}

TEST_F(FineSchermo, LElencoDeiCasiNonAvviaNulla) {
  ASSERT_EQ(esegui({QStringLiteral("--gtest_list_tests")}), 0) << uscita.toStdString();
  EXPECT_TRUE(uscita.contains("UnaFinestraMostrataEGestitaEDiventaAttiva")) << uscita.toStdString();
  EXPECT_FALSE(uscita.contains("Schermo reale")) << uscita.toStdString();
  EXPECT_TRUE(QDir(tmp_.path()).entryList({QStringLiteral("qb63zal-schermo-*")}, QDir::AllEntries).isEmpty());
}
}  // namespace
