#include "tests/support/ServerProva.h"

#include <QUrlQuery>

#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "app/transmission/ControlloVersione.h"
#include "platform/net/Transfer.h"

StandIn* ServerProva::server_ = nullptr;

void ServerProva::SetUpTestSuite() { server_ = new StandIn; }

void ServerProva::TearDownTestSuite() {
  delete server_;
  server_ = nullptr;
}

void ServerProva::SetUp() {
  DomandaTrasmissione::SetUp();
  // A server that did not start ends SetUp here, before ports that may still be 0 get into the
  // addresses below.
  ASSERT_TRUE(server_->errore().isEmpty()) << server_->errore().toStdString();
  server_->azzera();
  ca_ = std::make_unique<VariabileAmbiente>("QB63ZAL_EXTRA_CA", server_->ca().toLocal8Bit());
  autorita_ =
      std::make_unique<VariabileAmbiente>("QB63ZAL_AUTORITA", QStringLiteral("https://127.0.0.1:%1 http://127.0.0.1:%2")
                                                                  .arg(server_->portaHttps())
                                                                  .arg(server_->portaHttp())
                                                                  .toLatin1());
  Installazione().PWD = StandIn::Credenziali();
  Installazione().Server = QStringLiteral("https://127.0.0.1:%1").arg(server_->portaHttps());
  indirizzoVersione(server_->indirizzo("VERSIONE"));
  // This version may transmit, unless a test says otherwise.
  risponde("VERSIONE", "1.0.0#1.0.5#N##");
  Collegamento::TimeoutMs = 20000;
}

void ServerProva::TearDown() {
  Collegamento::TimeoutMs = net::Transfer::kDefaultTimeoutMs;
  autorita_.reset();
  ca_.reset();
  DomandaTrasmissione::TearDown();
}

void ServerProva::risponde(const QString& servizio, const QString& testo) {
  QUrlQuery q;
  q.addQueryItem("servizio", servizio);
  q.addQueryItem("modo", "testo");
  q.addQueryItem("testo", testo);
  // Full encoding matters for a text such as 1.0.0#1.0.5#N##: a bare # would begin the fragment of
  // the URL and cut the answer short. A failed assertion leaves this helper, not its caller.
  ASSERT_TRUE(server_->controllo(q.toString(QUrl::FullyEncoded)));
}

void ServerProva::indirizzoVersione(const QString& indirizzo) {
  cartella.write("QB63ZAL.INI", ("[CONNESSIONE]\r\nVERSIONE=" + indirizzo + "\r\n").toLatin1());
}

QByteArray ServerProva::corpoRicevuto(const QString& servizio) const {
  const QString ultima = server_->ultima(servizio);
  // The mark is 8 characters long, line end included: a record that ends in "\r\nCORPO A=1\r\n"
  // gives "A=1". Latin-1 on the way in and out keeps one character for each byte.
  const qsizetype i = ultima.indexOf("\r\nCORPO ");
  if (i < 0) return {};
  QString corpo = ultima.mid(i + 8);
  corpo.chop(2);  // the line end the record adds
  return corpo.toLatin1();
}
