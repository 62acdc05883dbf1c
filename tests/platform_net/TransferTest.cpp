// The transfer class and the page reader against the local stand-in server.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTimer>
#include <memory>

#include "platform/net/PageReader.h"
#include "platform/net/Transfer.h"
#include "tests/platform_net/StandIn.h"

namespace {

// Three request headers in one block, each ended by CR LF. The third has a blank before its CR LF,
// while the test on the received request looks for that header without it.
const QByteArray kIntestazione =
    "Content-Type: application/x-www-form-urlencoded\r\nProxy-Connection: Keep-Alive\r\n"
    "HTTP: Protocol Version = HTTP/1.1 \r\n";

// One server serves the whole suite, since starting it for each test would be wasteful, so
// anything a test sets on it must be reset before the next one. The helpers are static because
// they use only that shared server.
class ReteTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new StandIn; }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so a server that did not start is
    // reported once with its own message.
    ASSERT_TRUE(server_->errore().isEmpty()) << server_->errore().toStdString();
    server_->azzera();
  }
  // An address with the credentials in it, as the program builds it.
  static QString Indirizzo(const QString& servizio, bool sicuro = true, const QString& host = "127.0.0.1") {
    QString a = server_->indirizzo(servizio, sicuro, host);
    return a.insert(a.indexOf("//") + 2, StandIn::Credenziali());
  }
  // Runs one POST to the end; the state it ended with.
  static int Posta(net::Transfer& t, const QString& url, const QByteArray& corpo = "a=1") {
    // The spy must exist before execute, or a state emitted during that call would be missed. The
    // checks below are EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    QSignalSpy stati(&t, &net::Transfer::stateChanged);
    EXPECT_TRUE(t.execute(url, "POST", corpo, QString::fromLatin1(kIntestazione)));
    t.waitForFinished();
    EXPECT_FALSE(t.stillExecuting());
    EXPECT_EQ(stati.count(), 1);
    // With no signal the list is empty and first() would be invalid, so 0 is returned and the
    // caller's comparison reports the failure.
    return stati.isEmpty() ? 0 : stati.first().first().toInt();
  }
  static StandIn* server_;
  // A member, so it is set up with each test object: after SetUpTestSuite has created the server
  // and before SetUp runs.
  VariabileAmbiente ca_{"QB63ZAL_EXTRA_CA", server_ ? server_->ca().toLocal8Bit() : QByteArray()};
};
StandIn* ReteTest::server_ = nullptr;

// The body repeats the keys g and c on purpose: the pairs must arrive in the same order, neither
// merged nor encoded again.
TEST_F(ReteTest, PostInviaCorpoIntestazioniECredenzialiComeScritti) {
  net::Transfer t;
  ASSERT_EQ(Posta(t, Indirizzo("PROVA"), "g=A&c=12&g=B&c=345"), net::StateResponseCompleted);
  EXPECT_EQ(t.httpStatus(), 200);
  // Split into lines so that contains() below asks for a whole line to match, not just a part of
  // one.
  const QStringList ricevuta = server_->ultima("PROVA").split("\r\n");
  for (const char* riga :
       {"METODO POST", "UTENTE qb63zal", "PASSWORD Borvalle2018", "CORPO g=A&c=12&g=B&c=345",
        "INTESTAZIONE Content-Type: application/x-www-form-urlencoded", "INTESTAZIONE Proxy-Connection: Keep-Alive",
        "INTESTAZIONE HTTP: Protocol Version = HTTP/1.1"}) {
    EXPECT_TRUE(ricevuta.contains(riga)) << riga << "\n" << ricevuta.join('\n').toStdString();
  }
}

// The body must exceed 3072 bytes, so that reading by 1024 takes at least four calls. An empty
// chunk marks the end.
TEST_F(ReteTest, RispostaLettaAPezziInWindows1252) {
  net::Transfer t;
  ASSERT_EQ(Posta(t, Indirizzo("PROVA"), "righe=200"), net::StateResponseCompleted);
  const QByteArray corpo = t.body();
  ASSERT_GT(corpo.size(), 3 * 1024);
  QString unito;
  int pezzi = 0;
  for (QString p = t.getChunk(1024); !p.isEmpty(); p = t.getChunk(1024), ++pezzi) {
    EXPECT_LE(p.size(), 1024);
    unito += p;
  }
  // The division rounds up: 3073 bytes give (3073 + 1023) / 1024 = 4, three full chunks and one of
  // a single character.
  EXPECT_EQ(pezzi, (corpo.size() + 1023) / 1024);
  EXPECT_TRUE(unito.startsWith(QString::fromUtf8("OK\r\ncorpo=righe=200\r\nPerché città\r\n#0#,#riga di prova#\r\n")));
  EXPECT_TRUE(unito.endsWith("#199#,#riga di prova#\r\n"));
  // Each byte becomes one character. Decoding as UTF-8 would break this equality, as would a chunk
  // lost or read twice.
  EXPECT_EQ(unito.size(), corpo.size());
}

TEST_F(ReteTest, StatoDiErroreHttpEUnaRispostaCompletaColSuoCorpo) {
  net::Transfer t;
  // The mode is set on the server before the request and applies to the named service.
  ASSERT_TRUE(server_->controllo("servizio=PROVA&modo=html500"));
  ASSERT_EQ(Posta(t, Indirizzo("PROVA")), net::StateResponseCompleted);
  EXPECT_EQ(t.httpStatus(), 500);
  EXPECT_TRUE(t.getChunk(4096).contains("<h1>500 Errore interno del server</h1>"));
  // The transport error code stays 0: a 500 is told apart through httpStatus, not through
  // StateError.
  EXPECT_EQ(t.responseCode(), 0);
}

// A refused login is also a completed response. The server's record shows that the wrong password
// was really sent.
TEST_F(ReteTest, CredenzialiErrateDannoLaPagina401) {
  net::Transfer t;
  QString url = server_->indirizzo("PROVA");
  url.insert(url.indexOf("//") + 2, "qb63zal:sbagliata@");
  ASSERT_EQ(Posta(t, url), net::StateResponseCompleted);
  EXPECT_EQ(t.httpStatus(), 401);
  EXPECT_TRUE(server_->ultima("PROVA").contains("PASSWORD sbagliata"));
}

// The name labels the test and also selects the fault that the test body prepares.
struct CasoGuasto {
  const char* nome;
  long codice;
};

void PrintTo(const CasoGuasto& c, std::ostream* os) { *os << c.nome; }

// Uses WithParamInterface because ReteTest already derives from ::testing::Test. It is a suite of
// its own, so the inherited SetUpTestSuite starts another server for it.
class GuastiTest : public ReteTest, public ::testing::WithParamInterface<CasoGuasto> {};

// Each name changes one condition of an otherwise good request. A new name without its own branch
// would complete normally and fail at the StateError check.
TEST_P(GuastiTest, GuastoDelTrasportoDaIlCodiceDellOriginale) {
  const CasoGuasto& c = GetParam();
  net::Transfer t;
  QString url = Indirizzo("PROVA");
  // Held out here so that the empty value outlasts the branch that sets it and is still in force
  // during the request.
  std::unique_ptr<VariabileAmbiente> senzaCa;
  const std::string nome = c.nome;
  if (nome == "PortaChiusa") url = QStringLiteral("https://127.0.0.1:%1/PROVA").arg(StandIn::portaChiusa());
  // A reserved name that never resolves.
  if (nome == "NomeNonRisolto") url = QStringLiteral("https://qb63zal.invalid/PROVA");
  if (nome == "CertificatoNonFidato") senzaCa = std::make_unique<VariabileAmbiente>("QB63ZAL_EXTRA_CA", "");
  if (nome == "Timeout") {
    // The delay is far longer than the timeout set below, so the timeout comes first.
    ASSERT_TRUE(server_->controllo("servizio=PROVA&modo=ritardo&ritardo=20000"));
    t.setTimeout(300);
  }
  if (nome == "RispostaTroncata") {
    ASSERT_TRUE(server_->controllo("servizio=PROVA&modo=troncata"));
  }
  ASSERT_EQ(Posta(t, url, "righe=100"), net::StateError);
  EXPECT_EQ(t.responseCode(), c.codice);
  EXPECT_EQ(t.responseInfo(), net::errorInfo(c.codice));
  EXPECT_FALSE(t.responseInfo().isEmpty());
  server_->azzera();
}

INSTANTIATE_TEST_SUITE_P(Trasporto, GuastiTest,
                         ::testing::Values(CasoGuasto{"PortaChiusa", net::ErrCannotConnect},
                                           CasoGuasto{"NomeNonRisolto", net::ErrNameNotResolved},
                                           CasoGuasto{"CertificatoNonFidato", net::ErrCertificateAuthority},
                                           CasoGuasto{"Timeout", net::ErrTimeout},
                                           CasoGuasto{"RispostaTroncata", net::ErrConnectionAborted}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Not a ReteTest, because the closing order would take the shared server away from the other
// tests.
TEST(StandInChiuso, DopoLOrdineDiChiusuraLaPortaRifiuta) {
  StandIn proprio(StandIn::Tipo::Proprio);  // its own server: this one stops for good
  ASSERT_TRUE(proprio.errore().isEmpty()) << proprio.errore().toStdString();
  ASSERT_TRUE(proprio.controllo("modo=chiudi"));
  net::Transfer t;
  // The false asks for the address without the secure transport, so this test needs no certificate
  // setting.
  QString url = proprio.indirizzo("PROVA", false);
  url.insert(url.indexOf("//") + 2, StandIn::Credenziali());
  // The order is carried out just after its answer; the port refuses from then on.
  for (int tentativo = 0; tentativo < 100; ++tentativo) {
    // Early attempts may still be answered, so their results are not checked. If all 100 pass
    // without a refusal, the check after the loop fails.
    t.execute(url, "POST", "a=1", QString::fromLatin1(kIntestazione));
    t.waitForFinished();
    if (t.responseCode() == net::ErrCannotConnect) break;
  }
  EXPECT_EQ(t.responseCode(), net::ErrCannotConnect);
}

TEST(ErroriDiRete, OgniGuastoHaIlSuoCodice) {
  const std::pair<QNetworkReply::NetworkError, long> casi[] = {
      {QNetworkReply::ConnectionRefusedError, net::ErrCannotConnect},
      {QNetworkReply::HostNotFoundError, net::ErrNameNotResolved},
      {QNetworkReply::TimeoutError, net::ErrTimeout},
      {QNetworkReply::SslHandshakeFailedError, net::ErrCertificateAuthority},
      {QNetworkReply::RemoteHostClosedError, net::ErrConnectionAborted},
  };
  for (const auto& [errore, codice] : casi) {
    SCOPED_TRACE(int(errore));
    EXPECT_EQ(net::errorCodeFor(errore, false), codice);
    // The second argument takes precedence: when it is true, the result is the timeout code
    // whatever the network error.
    EXPECT_EQ(net::errorCodeFor(errore, true), net::ErrTimeout);
  }
}

TEST_F(ReteTest, UnaSecondaRichiestaNonPartePrimaDellaFine) {
  net::Transfer t;
  // The delay keeps the first request open while the second is tried.
  ASSERT_TRUE(server_->controllo("servizio=PROVA&modo=ritardo&ritardo=500"));
  ASSERT_TRUE(t.execute(Indirizzo("PROVA"), "POST", "a=1", QString::fromLatin1(kIntestazione)));
  EXPECT_TRUE(t.stillExecuting());
  EXPECT_FALSE(t.execute(Indirizzo("PROVA"), "POST", "a=2", QString::fromLatin1(kIntestazione)));
  t.waitForFinished();
  // The refused call must leave the running request alone: the body that reached the server is
  // still the first one.
  EXPECT_TRUE(server_->ultima("PROVA").contains("CORPO a=1"));
}

TEST_F(ReteTest, LettoreDiPaginaSegueIRinviiEDaIlTesto) {
  net::PageReader pagina;
  // The count goes down at each redirect, from 2 to 1 to 0, so the final query rinvia=0 proves
  // that both were followed.
  pagina.navigate(Indirizzo("PAGINA") + "?rinvia=2");
  ASSERT_TRUE(pagina.waitForLoaded());
  EXPECT_EQ(pagina.state(), net::PageReader::State::Shown);
  EXPECT_EQ(pagina.httpStatus(), 200);
  EXPECT_EQ(pagina.url().query(), "rinvia=0");
  EXPECT_TRUE(pagina.plainText().contains(QString::fromUtf8("RISPOSTA: OK;A;12;città")))
      << pagina.plainText().toStdString();
  EXPECT_FALSE(pagina.plainText().contains("<p>"));
}

TEST_F(ReteTest, LettoreDiPaginaNonPuoMostrareSenzaServer) {
  net::PageReader pagina;
  pagina.navigate(QStringLiteral("http://127.0.0.1:%1/PAGINA").arg(StandIn::portaChiusa()));
  EXPECT_FALSE(pagina.waitForLoaded());
  EXPECT_EQ(pagina.state(), net::PageReader::State::CannotShow);
  EXPECT_EQ(pagina.errorCode(), net::ErrCannotConnect);
  EXPECT_TRUE(pagina.plainText().isEmpty());
}

TEST_F(ReteTest, LettoreDistruttoDuranteLAttesaFinisceSenzaPagina) {
  ASSERT_TRUE(server_->controllo("servizio=PAGINA&modo=ritardo&ritardo=20000"));
  auto* pagina = new net::PageReader;
  pagina->navigate(Indirizzo("PAGINA"));
  // The zero timer fires only once waitForLoaded runs the event loop, so the object is deleted
  // while its own method is still waiting. That method must not touch its members afterwards, and
  // neither may this test.
  QTimer::singleShot(0, [pagina] { delete pagina; });
  EXPECT_FALSE(pagina->waitForLoaded());
  server_->azzera();
}

}  // namespace

namespace {

TEST_F(ReteTest, StatiDiPassaggioPerLaRigaDiStato) {
  // Sent, first bytes, disconnecting: then the end, once; a failure has none
  // of the last two.
  net::Transfer t;
  QSignalSpy passaggi(&t, &net::Transfer::progressState);
  ASSERT_EQ(Posta(t, Indirizzo("PROVA")), net::StateResponseCompleted);
  QList<int> stati;
  for (const auto& a : passaggi) stati << a.first().toInt();
  EXPECT_EQ(stati, QList<int>({net::StateConnecting, net::StateReceiving, net::StateDisconnecting}));

  // The same transfer and spy serve the second request, so the states of the first must be dropped
  // before counting.
  passaggi.clear();
  ASSERT_EQ(Posta(t, QStringLiteral("http://127.0.0.1:%1/PROVA").arg(StandIn::portaChiusa())), net::StateError);
  ASSERT_EQ(passaggi.size(), 1);
  EXPECT_EQ(passaggi.first().first().toInt(), net::StateConnecting);
}

}  // namespace
