// The real display ends with its test process (SchermoReale.h): after a run,
// and after a death with no clean-up at all (the window manager running or
// held stopped), the X server and the window manager it started are gone,
// and with them the server's socket (and its lock file, where it makes one);
// after a run the display's folder too, and after a death the next start of
// a display removes the folders the dead run left, and those of no other.
// Listing the tests starts nothing. Each case runs the executable of the
// display's own cases (or one that dies or stops in its case), with a
// temporary folder of this test for its TMPDIR; a case that finds the
// display's processes, or a run it started, still there stops them, each by
// its number and start time, and nothing else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "tests/support/CartellaDelloSchermo.h"
#include "tests/support/IdentitaProcesso.h"
#include "tests/support/NomeCaso.h"
#include "tests/support/Processi.h"
#include "tests/support/StandIn.h"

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
  // Whatever the case found still running of a run it started or of a
  // display, it stops.
  void TearDown() override {
    if (inCorso_.state() != QProcess::NotRunning) {
      inCorso_.kill();
      inCorso_.waitForFinished(kAttesa);
    }
    for (const Avvio& a : avviati_) {
      Ferma(a.openbox);
      Ferma(a.xvfb);
    }
  }

  QProcessEnvironment ambiente() const {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TMPDIR"), tmp_.path());
    return ambiente;
  }

  // Runs the display's executable; its output in `uscita`.
  int esegui(const QStringList& argomenti, const QString& eseguibile = QStringLiteral(QB_TEST_SCHERMO)) {
    QProcess p;
    p.setProcessEnvironment(ambiente());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(eseguibile, argomenti);
    EXPECT_TRUE(p.waitForFinished(kAttesa * 2));
    uscita = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }

  // Starts a run that stops itself in its case, and leaves it so: true once
  // it has stopped there. Its output in `uscita`.
  bool avviaUnaProvaCheSiFerma() {
    inCorso_.setProcessEnvironment(ambiente());
    inCorso_.setProcessChannelMode(QProcess::MergedChannels);
    inCorso_.start(QStringLiteral(QB_SCHERMO_CHE_CADE),
                   {QStringLiteral("--gtest_filter=SchermoCheCade.IlProcessoSiFerma")});
    if (!inCorso_.waitForStarted(kAttesa)) return false;
    const bool ferma = QTest::qWaitFor(
        [&] {
          QFile stato(QStringLiteral("/proc/%1/stat").arg(inCorso_.processId()));
          return inCorso_.state() == QProcess::NotRunning ||
                 (stato.open(QIODevice::ReadOnly) && stato.readAll().contains(") T "));
        },
        kAttesa * 2);
    uscita = QString::fromLocal8Bit(inCorso_.readAll());
    return ferma && inCorso_.state() == QProcess::Running;
  }

  // What the display's start told.
  std::optional<Avvio> avvio() {
    const auto m = QRegularExpression(QStringLiteral(R"(Schermo reale: DISPLAY=:(\d+) Xvfb (\d+) \(avvio (\d+)\) )"
                                                     R"(openbox (\d+) \(avvio (\d+)\) cartella (\S+))"))
                       .match(uscita);
    if (!m.hasMatch()) return std::nullopt;
    const auto identita = [&m](int pid, int inizio) { return (m.captured(pid) + ' ' + m.captured(inizio)).toLatin1(); };
    avviati_.push_back(Avvio{m.captured(1).toInt(), identita(2, 3), identita(4, 5), m.captured(6)});
    return avviati_.back();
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

  // What the temporary folder holds, each as its path.
  QStringList voci() const {
    QStringList voci;
    for (const QString& nome :
         QDir(tmp_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
      voci << tmp_.filePath(nome);
    return voci;
  }

  QTemporaryDir tmp_;
  QString uscita;

 private:
  std::vector<Avvio> avviati_;
  QProcess inCorso_;
};

// The paths of `voci` named after `modello`, or lying anywhere within them.
QStringList Dentro(const QStringList& voci, const QString& modello) {
  QStringList trovate;
  for (const QString& voce : voci) {
    if (QDir::match(modello, QFileInfo(voce).fileName())) trovate << voce;
    QDirIterator it(voce, {modello}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) trovate << it.next();
  }
  return trovate;
}

QStringList Meno(QStringList a, const QStringList& b) {
  a.removeIf([&b](const QString& v) { return b.contains(v); });
  return a;
}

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

struct Morte {
  const char* nome;
  const char* caso;  // of SchermoCheCade.cpp
};
const Morte kMorti[] = {
    {"DiColpo", "SchermoCheCade.IlProcessoMuoreDiColpo"},
    // A stopped process takes no SIGTERM: only a SIGKILL ends it.
    {"ColGestoreFermo", "SchermoCheCade.IlProcessoMuoreColGestoreFermo"},
};
using nome_caso::PrintTo;
class ProcessoUcciso : public FineSchermo, public ::testing::WithParamInterface<Morte> {};

TEST_P(ProcessoUcciso, PortaConSeLoSchermo) {
  EXPECT_EQ(
      esegui({QStringLiteral("--gtest_filter=") + QLatin1String(GetParam().caso)}, QStringLiteral(QB_SCHERMO_CHE_CADE)),
      -1)
      << uscita.toStdString();
  const auto a = avvio();
  ASSERT_TRUE(a) << uscita.toStdString();
  attendiLaFine(*a);
}
INSTANTIATE_TEST_SUITE_P(Morti, ProcessoUcciso, ::testing::ValuesIn(kMorti), NomeCaso());

// What a killed run left, and only that, goes at the next start of a display
// in the same temporary folder: not what a run still at work has there (a
// stopped one), nor folders that no display made.
TEST_F(FineSchermo, LaPartenzaSeguenteTogliePoiCioCheLasciaUnProcessoUcciso) {
  for (const char* nome : {"qb63zal-schermo-Altrui", "qb63zal-impostazioni-Altrui", "altro-Altrui"}) {
    ASSERT_TRUE(QDir(tmp_.path()).mkdir(QLatin1String(nome)));
    ASSERT_TRUE(QFile::setPermissions(tmp_.filePath(QLatin1String(nome)),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }
  const QStringList estranee = voci();
  const QString impostazioni = QStringLiteral("qb63zal-impostazioni-*");
  const QString cartellaDelCaso = QStringLiteral("schermo_che_cade-*");

  ASSERT_TRUE(avviaUnaProvaCheSiFerma()) << uscita.toStdString();
  const auto inCorso = avvio();
  ASSERT_TRUE(inCorso) << uscita.toStdString();
  const QStringList sue = Meno(voci(), estranee);
  EXPECT_TRUE(sue.contains(inCorso->cartella)) << sue.join(' ').toStdString();
  EXPECT_EQ(Dentro(sue, impostazioni).size(), 1) << sue.join(' ').toStdString();
  EXPECT_EQ(Dentro(sue, cartellaDelCaso).size(), 1) << sue.join(' ').toStdString();

  ASSERT_EQ(esegui({QStringLiteral("--gtest_filter=SchermoCheCade.IlProcessoMuoreDiColpo")},
                   QStringLiteral(QB_SCHERMO_CHE_CADE)),
            -1)
      << uscita.toStdString();
  const auto ucciso = avvio();
  ASSERT_TRUE(ucciso) << uscita.toStdString();
  attendiLaFine(*ucciso);
  const QStringList lasciate = Meno(voci(), estranee + sue);
  EXPECT_TRUE(lasciate.contains(ucciso->cartella)) << lasciate.join(' ').toStdString();
  EXPECT_EQ(Dentro(lasciate, impostazioni).size(), 1) << lasciate.join(' ').toStdString();
  EXPECT_EQ(Dentro(lasciate, cartellaDelCaso).size(), 1) << lasciate.join(' ').toStdString();

  ASSERT_EQ(esegui({QStringLiteral("--gtest_filter=SchermoReale.UnaFinestraMostrataEGestitaEDiventaAttiva")}), 0)
      << uscita.toStdString();
  QStringList restano = voci(), attese = estranee + sue;
  restano.sort();
  attese.sort();
  EXPECT_EQ(restano, attese);
  EXPECT_EQ(Dentro(restano, cartellaDelCaso).size(), 1) << restano.join(' ').toStdString();
}

// What the start of a display removes of what it finds in the temporary
// folder: a display's folder of this user that nobody else may enter, itself
// and not a link, whose mark is a plain file of this user naming a process
// that has ended, on this boot of this station and in this process's PID
// namespace. Each row leaves such a folder but for one point, and must find
// it as it was once the start is over, the start having waited on nothing;
// the first row is that folder itself, which goes. The start runs in this
// process, with a temporary folder of the case for its TMPDIR.
enum class Punto {
  Nessuno,             // the folder of a run that was killed
  ApertaAgliAltri,     // mode 0755
  DiUnAltroUtente,     // the folder's owner
  UnCollegamento,      // a link to such a folder, which lies elsewhere
  SenzaSegno,          // no mark
  SegnoDiUnAltro,      // the mark's owner
  SegnoInUnaPipe,      // a pipe in the mark's place, holding a mark's lines
  PipeSenzaScrittore,  // a pipe in the mark's place that nobody writes
  ProcessoVivo,        // the mark names a process that runs
  AltroAvvio,          // the mark's system line: another boot of the station
  AltroSpazioPid,      // the mark's system line: another PID namespace
};

struct CasoCartellaLasciata {
  const char* nome;
  Punto punto;
};

const CasoCartellaLasciata kCartelleLasciate[] = {
    {"DiUnaProvaUccisa", Punto::Nessuno},
    {"ApertaAgliAltri", Punto::ApertaAgliAltri},
    {"DiUnAltroUtente", Punto::DiUnAltroUtente},
    {"UnCollegamento", Punto::UnCollegamento},
    {"SenzaSegno", Punto::SenzaSegno},
    {"SegnoDiUnAltroUtente", Punto::SegnoDiUnAltro},
    {"SegnoCheEUnaPipe", Punto::SegnoInUnaPipe},
    {"SegnoCheEUnaPipeSenzaScrittore", Punto::PipeSenzaScrittore},
    {"ProcessoAncoraVivo", Punto::ProcessoVivo},
    {"UnAltroAvvio", Punto::AltroAvvio},
    {"UnAltroSpazioDeiProcessi", Punto::AltroSpazioPid},
};

class CartellaLasciata : public ::testing::TestWithParam<CasoCartellaLasciata> {
 protected:
  // The owner given to a file "of another user".
  static constexpr uid_t kAltroUtente = 65534;

  // Every entry under the case's folder: its path there, type, mode and owner.
  QStringList contenuto() const {
    QStringList voci;
    QDirIterator it(tmp_.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString percorso = it.next();
      struct stat s {};
      ::lstat(QFile::encodeName(percorso).constData(), &s);
      voci << QStringLiteral("%1 %2 %3").arg(percorso.mid(tmp_.path().size() + 1)).arg(s.st_mode, 0, 8).arg(s.st_uid);
    }
    voci.sort();
    return voci;
  }

  QTemporaryDir tmp_;
};

TEST_P(CartellaLasciata, LaPartenzaTogliSoloLaCartellaDiUnaProvaFinita) {
  const Punto punto = GetParam().punto;
  if ((punto == Punto::DiUnAltroUtente || punto == Punto::SegnoDiUnAltro) && ::geteuid() != 0)
    GTEST_SKIP() << "only root can give a file another owner";
  const QByteArray sistema = SistemaDelProcesso();
  if (sistema.isEmpty()) GTEST_SKIP() << "no boot id or PID namespace to read here";
  ASSERT_TRUE(tmp_.isValid()) << tmp_.errorString().toStdString();
  const ProcessiDiProva processi;
  ASSERT_TRUE(processi.pronti());

  const QString nome = QStringLiteral("qb63zal-schermo-Prova1");
  // The folder itself; for the link, elsewhere in the case's folder.
  const QString cartella =
      punto == Punto::UnCollegamento ? tmp_.filePath(QStringLiteral("altrove/") + nome) : tmp_.filePath(nome);
  ASSERT_TRUE(QDir().mkpath(cartella + QStringLiteral("/tmp/caso-Prova1")));
  QFile resto(cartella + QStringLiteral("/tmp/caso-Prova1/resto"));
  ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
  resto.close();
  ASSERT_EQ(::chmod(QFile::encodeName(cartella).constData(), punto == Punto::ApertaAgliAltri ? 0755 : 0700), 0);
  if (punto == Punto::UnCollegamento) {
    ASSERT_TRUE(QFile::link(cartella, tmp_.filePath(nome)));
  }

  const QByteArray processo =
      punto == Punto::ProcessoVivo ? Identita(processi.vivo()) : QByteArray::number(processi.morto()) + " 1";
  QByteArray sistemaDelSegno = sistema;
  if (punto == Punto::AltroAvvio)
    sistemaDelSegno = "00000000-0000-0000-0000-000000000000" + sistema.mid(sistema.indexOf(' '));
  if (punto == Punto::AltroSpazioPid) sistemaDelSegno = sistema.left(sistema.indexOf(' ')) + " pid:[1]";
  const QByteArray righe = "processo " + processo + "\nsistema " + sistemaDelSegno + '\n';
  const QByteArray segno = QFile::encodeName(cartella + QStringLiteral("/proprietario"));
  // The writer's end of a pipe in the mark's place, holding a mark's lines.
  struct Scrittore {
    int fd = -1;
    ~Scrittore() {
      if (fd >= 0) ::close(fd);
    }
  } pipe;
  switch (punto) {
    case Punto::SenzaSegno:
      break;
    case Punto::SegnoInUnaPipe:
      ASSERT_EQ(::mkfifo(segno.constData(), 0600), 0);
      pipe.fd = ::open(segno.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
      ASSERT_GE(pipe.fd, 0);
      ASSERT_EQ(::write(pipe.fd, righe.constData(), size_t(righe.size())), righe.size());
      break;
    case Punto::PipeSenzaScrittore:
      ASSERT_EQ(::mkfifo(segno.constData(), 0600), 0);
      break;
    default: {
      QFile f(QFile::decodeName(segno));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      ASSERT_EQ(f.write(righe), righe.size());
    }
  }
  if (punto == Punto::SegnoDiUnAltro) {
    ASSERT_EQ(::chown(segno.constData(), kAltroUtente, kAltroUtente), 0);
  }
  if (punto == Punto::DiUnAltroUtente) {
    ASSERT_EQ(::chown(QFile::encodeName(cartella).constData(), kAltroUtente, kAltroUtente), 0);
  }
  QStringList attese = contenuto();
  if (punto == Punto::Nessuno) attese.removeIf([&nome](const QString& v) { return v.startsWith(nome); });

  // The start, on a thread of its own: one that waits on the mark is let go
  // by a writer of the pipe, and fails the case.
  std::unique_ptr<QTemporaryDir> nuova;
  QString errore;
  {
    VariabileAmbiente tmpdir("TMPDIR", QFile::encodeName(tmp_.path()));
    std::atomic<bool> finita{false};
    std::thread avvio([&] {
      nuova = NuovaCartellaDelloSchermo(&errore);
      finita = true;
    });
    const bool inTempo = QTest::qWaitFor([&] { return finita.load(); }, 30'000);
    if (!inTempo) {
      const int scrittore = ::open(segno.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (scrittore >= 0) ::close(scrittore);
    }
    avvio.join();
    EXPECT_TRUE(inTempo) << "the start waited 30 s on the folder's mark";
  }
  ASSERT_TRUE(nuova) << errore.toStdString();
  nuova.reset();  // the start's own folder goes with it
  EXPECT_EQ(contenuto(), attese);
}

INSTANTIATE_TEST_SUITE_P(Righe, CartellaLasciata, ::testing::ValuesIn(kCartelleLasciate), NomeCaso());

TEST_F(FineSchermo, LElencoDeiCasiNonAvviaNulla) {
  ASSERT_EQ(esegui({QStringLiteral("--gtest_list_tests")}), 0) << uscita.toStdString();
  EXPECT_TRUE(uscita.contains("UnaFinestraMostrataEGestitaEDiventaAttiva")) << uscita.toStdString();
  EXPECT_FALSE(uscita.contains("Schermo reale")) << uscita.toStdString();
  EXPECT_TRUE(QDir(tmp_.path()).entryList({QStringLiteral("qb63zal-schermo-*")}, QDir::AllEntries).isEmpty());
}
}  // namespace
