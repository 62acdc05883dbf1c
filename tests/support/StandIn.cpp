/*
 * Gives a test a local HTTP and HTTPS server, either the one the test run shares or a child
 * process started here, and steers it with control requests over plain HTTP. A successful start by
 * either way fills the same members: the two ports, the CA file and the data folder. A port of 0
 * means that no listening server is known yet, and errore_ tells why a server of its own failed.
 * The free functions tie child processes to the life of the test process, run scripts in
 * namespaces and fetch control answers.
 */
#include "tests/support/StandIn.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <csignal>
#include <cstdio>
#include <utility>

#include "tests/support/CartellaTemporanea.h"

#ifndef QB_SOURCE_DIR
#error "tests define QB_SOURCE_DIR"
#endif

namespace {

// The lines "HTTP <port>" and "HTTPS <port>" the server prints when it listens.
void LeggiPorte(const QByteArray& testo, int& http, int& https) {
  // The space in each prefix keeps the two apart: "HTTPS 8443" does not begin with "HTTP ". A port
  // whose line is absent keeps its value, so a growing output can be read again from its start.
  for (const QByteArray& riga : testo.split('\n')) {
    if (riga.startsWith("HTTP ")) http = riga.mid(5).trimmed().toInt();
    if (riga.startsWith("HTTPS ")) https = riga.mid(6).trimmed().toInt();
  }
}

}  // namespace

StandIn::StandIn(Tipo tipo) {
  // With the shared server processo_ stays null, so pid() gives 0 and the destructor leaves that
  // server running.
  if (tipo == Tipo::Condiviso && UsaServerCondiviso()) return;
  static bool detto = false;
  // exchange gives back the old value, so the notice is printed once in a process, however many
  // servers it starts.
  if (tipo == Tipo::Condiviso && !std::exchange(detto, true))
    std::fprintf(stderr,
                 "No stand-in server of the test run (%s/tests/standin/porte): each test starts one of its own.\n"
                 "Run through ctest to share one, or start it first with\n"
                 "  bash %s/tests/platform_net/standin-fixture.sh start %s/tests/standin "
                 "%s/tools/authority-standin/authority-standin %s\n"
                 "and stop it after with\n"
                 "  bash %s/tests/platform_net/standin-fixture.sh stop %s/tests/standin\n",
                 QB_BINARY_DIR, QB_SOURCE_DIR, QB_BINARY_DIR, QB_BINARY_DIR, QB_SOURCE_DIR, QB_SOURCE_DIR,
                 QB_BINARY_DIR);
  AvviaServerProprio();
}

StandIn::StandIn(const QString& cartellaDati) { AvviaServerProprio(cartellaDati); }

bool StandIn::UsaServerCondiviso() {
  // Left by standin-fixture.sh while the test run's server listens.
  const QString cartella = QStringLiteral(QB_BINARY_DIR "/tests/standin");
  QFile porte(cartella + QStringLiteral("/porte"));
  if (!porte.open(QIODevice::ReadOnly)) return false;
  // Fills http_ before the check below, since azzera() sends its request to that port.
  LeggiPorte(porte.readAll(), http_, https_);
  // A file left behind by a server that has gone does not count.
  if (http_ == 0 || https_ == 0 || !azzera()) {
    // Back to 0 for AvviaServerProprio, whose wait for the new server's ports would end at once on
    // stale ones.
    http_ = https_ = 0;
    return false;
  }
  ca_ = cartella + QStringLiteral("/cert/ca.pem");
  dati_ = cartella + QStringLiteral("/dati");
  return true;
}

void StandIn::AvviaServerProprio(const QString& cartellaDati) {
  // In the temporary folder only, or no server: the certificate's folder
  // "in" a folder that was not made would be made elsewhere.
  cartella_ = NuovaCartellaTemporanea(QStringLiteral("qb63zal-standin"), &errore_);
  if (!cartella_) {
    errore_ = QStringLiteral("the stand-in server's folder could not be made: ") + errore_;
    return;
  }
  const QString cert = cartella_->filePath(QStringLiteral("cert"));
  ca_ = cert + QStringLiteral("/ca.pem");
  dati_ = cartellaDati.isEmpty() ? cartella_->filePath(QStringLiteral("dati")) : cartellaDati;
  QDir().mkpath(dati_);
  QProcess certificato;
  certificato.start(QStringLiteral("bash"),
                    {QStringLiteral(QB_SOURCE_DIR "/tools/authority-standin/make-cert.sh"), cert});
  if (!certificato.waitForFinished(120000) || certificato.exitCode() != 0) {
    errore_ = QStringLiteral("certificate not made: ") + QString::fromLocal8Bit(certificato.readAllStandardError());
    return;
  }
  processo_ = std::make_unique<QProcess>();
  processo_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // The server goes with the test process however that ends (a crash, an
  // exit past the destructors).
  const pid_t test = getpid();
  // Runs in the child between fork and exec. The pid is taken beforehand in the test process,
  // because getppid() in the child may already name another parent.
  processo_->setChildProcessModifier([test] { FinisceColTest(test); });
  processo_->start(QStringLiteral(QB_BINARY_DIR "/tools/authority-standin/authority-standin"),
                   {"--http-port", "0", "--https-port", "0", "--cert", cert + "/server.pem", "--key",
                    cert + "/server.key", "--data", dati_});
  // The server prints its two ports as soon as it listens.
  QByteArray uscita;
  // The two lines may come in separate pieces, so the output is gathered and read whole each time.
  // The wait also ends when the process exits or 60 seconds bring nothing new, and the port still
  // at 0 is then reported.
  while ((http_ == 0 || https_ == 0) && processo_->waitForReadyRead(60000)) {
    uscita += processo_->readAllStandardOutput();
    LeggiPorte(uscita, http_, https_);
  }
  if (http_ == 0 || https_ == 0) errore_ = QStringLiteral("stand-in did not start: ") + QString::fromLocal8Bit(uscita);
}

StandIn::~StandIn() {
  // Done before the members go: the folder with the server's certificate is removed after the
  // process has been stopped.
  if (processo_ && processo_->state() != QProcess::NotRunning) {
    processo_->terminate();
    if (!processo_->waitForFinished(30000)) processo_->kill();
  }
}

QString StandIn::indirizzo(const QString& servizio, bool sicuro, const QString& host) const {
  return QStringLiteral("%1://%2:%3/%4")
      .arg(sicuro ? "https" : "http", host)
      .arg(sicuro ? https_ : http_)
      .arg(servizio);
}

bool StandIn::controllo(const QString& query) const {
  // The query is put in last and as it is: its percent codes, such as %23, are not mistaken for
  // places of a later arg, and the caller must have encoded it.
  return GetLocale(QStringLiteral("http://127.0.0.1:%1/_controllo?%2").arg(http_).arg(query)).startsWith("OK");
}

bool StandIn::azzera() const {
  return GetLocale(QStringLiteral("http://127.0.0.1:%1/_controllo/azzera").arg(http_)).startsWith("OK");
}

QString StandIn::ultima(const QString& servizio) const {
  return QString::fromLatin1(
      GetLocale(QStringLiteral("http://127.0.0.1:%1/_controllo/ultima?servizio=%2").arg(http_).arg(servizio)));
}

int StandIn::portaChiusa() {
  QTcpServer s;
  // Port 0 lets the system pick a free one; once closed, it refuses connections until some process
  // listens there.
  s.listen(QHostAddress::LocalHost, 0);
  const int p = s.serverPort();
  s.close();
  return p;
}

void FinisceColTest(pid_t test) {
  // Asked for before the parent is checked, so that a test ending at any moment is caught by the
  // signal or by the check. _exit skips the exit handlers and output buffers copied from the test.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != test) _exit(1);  // gone before the request took hold
}

QByteArray NelSuoSpazio(const char* script, const QStringList& argomenti) {
  // unshare itself stays outside the PID namespace, so --fork makes the command its first process.
  // With --kill-child that process dies when unshare does, and the whole namespace with it.
  QStringList a{QStringLiteral("--pid"), QStringLiteral("--fork"), QStringLiteral("--mount-proc"),
                QStringLiteral("--kill-child")};
  if (geteuid() != 0) a = QStringList{QStringLiteral("--user"), QStringLiteral("--map-root-user")} + a;
  // setsid: the namespace's first process leads its session and its group.
  a << QStringLiteral("setsid") << QStringLiteral("bash") << QStringLiteral("-c") << QString::fromUtf8(script)
    << QStringLiteral("bash") << argomenti;
  QProcess dentro;
  dentro.setProcessChannelMode(QProcess::MergedChannels);
  const pid_t test = getpid();
  dentro.setChildProcessModifier([test] { FinisceColTest(test); });
  dentro.start(QStringLiteral("unshare"), a);
  // After a timeout the output written so far is still returned.
  if (!dentro.waitForFinished(240000)) {
    dentro.kill();
    dentro.waitForFinished();
  }
  return dentro.readAll();
}

QByteArray GetLocale(const QString& url) {
  QNetworkAccessManager m;
  QNetworkRequest richiesta{QUrl(url)};
  richiesta.setTransferTimeout(10000);  // a port taken by something else must not hang the test
  QNetworkReply* r = m.get(richiesta);
  QEventLoop loop;
  QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // A reply already finished would not emit its signal again, and the loop would not end. The
  // transfer timeout finishes the reply too.
  if (!r->isFinished()) loop.exec();
  const QByteArray corpo = r->readAll();
  r->deleteLater();
  return corpo;
}

// c_era_ tells an unset variable from an empty one, since qgetenv gives an empty value for both.
// The name is kept as a pointer and must outlive the object.
VariabileAmbiente::VariabileAmbiente(const char* nome, const QByteArray& valore)
    : nome_(nome), vecchio_(qgetenv(nome)), c_era_(qEnvironmentVariableIsSet(nome)) {
  if (valore.isEmpty())
    qunsetenv(nome);
  else
    qputenv(nome, valore);
}

VariabileAmbiente::~VariabileAmbiente() {
  if (c_era_)
    qputenv(nome_, vecchio_);
  else
    qunsetenv(nome_);
}
