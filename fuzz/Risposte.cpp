// A service's answer as the program receives it: served by a small HTTP
// server in this process to the program's one service call, then read the
// way each caller reads a short answer: the registration number (NREG), the
// identity answer of the plan download, the version check (VERSIONE), an
// error text or page, the list of funding decisions (LISTADETERMINE, written
// to Determine.tx1 and read back), and every line through the line codec.
//
// Invariants: no crash; a call that succeeds hands over the answer whole; an
// error page goes to ErrServer.html and nothing else is written; what an
// answer cannot give is refused with the runtime's own errors only; a
// registration number is taken only when it is a positive number; reading the
// list changes no file.
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include "app/foundation/ChiamataServizio.h"
#include "app/foundation/Righe.h"
#include "app/main/FrmnReg_Dati.h"
#include "app/reference/AttesaScarico.h"
#include "app/reference/ListaDetermine_Dati.h"
#include "app/reference/Orlix2.h"
#include "app/transmission/ControlloVersione.h"
#include "fuzz/support/Ambiente.h"
#include "platform/text/Cp1252.h"
#include "platform/text/VbError.h"

namespace {

// Answers every request, once its body has arrived, with status 200 and the
// current input as its body.
class Server : public QTcpServer {
 public:
  Server() {
    if (!listen(QHostAddress::LocalHost)) fuzz::Violato("the local server listens");
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = nextPendingConnection()) {
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, s, [this, s] { leggi(s); });
      }
    });
  }
  QString indirizzo() const { return QStringLiteral("http://127.0.0.1:%1/servizi/PROVA").arg(serverPort()); }
  QByteArray risposta;

 private:
  void leggi(QTcpSocket* s) {
    QByteArray richiesta = s->property("richiesta").toByteArray() + s->readAll();
    s->setProperty("richiesta", richiesta);
    const qsizetype fineTesta = richiesta.indexOf("\r\n\r\n");
    if (fineTesta < 0) return;
    qsizetype lunghezza = 0;
    for (const QByteArray& riga : richiesta.left(fineTesta).split('\n'))
      if (riga.toLower().startsWith("content-length:")) lunghezza = riga.mid(15).trimmed().toLongLong();
    if (richiesta.size() < fineTesta + 4 + lunghezza) return;
    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
             QByteArray::number(risposta.size()) + "\r\n\r\n" + risposta);
    s->disconnectFromHost();
  }
};

Server& server() {
  static Server s;
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  const QString dir = fuzz::PreparaCartella(fuzz::Base::Nessuna, false);
  const QByteArray corpo(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n));
  server().risposta = corpo;
  ChiamateServizio().LeggiIndirizzo = [](const QString&) { return server().indirizzo(); };
  ChiamateServizio().TimeoutMs = 20000;
  const QByteArray primaDellaChiamata = fuzz::ImprontaCartella(dir);
  QString risposta;
  {
    ChiamataServizio chiamata;
    ChiamataServizio::Regole regole;
    regole.credenziali = false;
    const bool riuscita = chiamata.EseguiCon(regole, QStringLiteral("PROVA"), QStringLiteral("a=1"));
    const QString atteso = cp1252::decode(corpo);
    FUZZ_ASSERT(chiamata.RispostaCompleta, QString::number(chiamata.CodiceErrore));
    if (riuscita) {
      FUZZ_ASSERT(chiamata.TestoRisposta == atteso, QStringLiteral("the answer is handed over whole"));
      FUZZ_ASSERT(fuzz::ImprontaCartella(dir) == primaDellaChiamata, QStringLiteral("a call wrote a file"));
      chiamata.Concludi();
    } else if (chiamata.UltimoEsito() == ChiamataServizio::Esito::PaginaErrore) {
      QFile pagina(dir + QStringLiteral("ErrServer.html"));
      FUZZ_ASSERT(pagina.open(QIODevice::ReadOnly) && pagina.readAll() == cp1252::encode(atteso) + "\r\n",
                  QStringLiteral("the error page is saved as it came"));
      pagina.close();
      QFile::remove(dir + QStringLiteral("ErrServer.html"));
      FUZZ_ASSERT(fuzz::ImprontaCartella(dir) == primaDellaChiamata, QStringLiteral("a call wrote a file"));
    } else {
      FUZZ_ASSERT(fuzz::ImprontaCartella(dir) == primaDellaChiamata, QStringLiteral("a call wrote a file"));
    }
    risposta = atteso;
  }

  if (const std::optional<long> numero = NumeroRegistrazione(risposta))
    FUZZ_ASSERT(*numero > 0 && !risposta.toUpper().contains(QLatin1String("ERRORE")), risposta.left(80));

  if (ERispostaOrlix(risposta)) {
    try {
      IdOrlixPerCorpo(IdDaRispostaOrlix(risposta));
    } catch (const VbError&) {
    }
  }
  for (int i = 1; i <= 4; ++i) CampoN(risposta, u'#', i);
  RispostaHtml(risposta);
  DalMarcatore(risposta, QStringLiteral("ERRORE"));
  DalMarcatore(risposta, QStringLiteral("ERRORE:"));
  try {
    ContaOccorrenze(risposta, QStringLiteral("EOF"), false);
  } catch (const VbError&) {
  }
  ArrayCampi campi;
  for (const QString& riga : risposta.split(QStringLiteral("\r\n"))) {
    try {
      SeparaCampi(riga, campi);
    } catch (const VbError&) {
    }
  }

  fuzz::ScriviRisposta(QStringLiteral("Determine.tx1"), risposta);
  const QByteArray prima = fuzz::ImprontaCartella(dir);
  LeggiDetermine(dir + QStringLiteral("Determine.tx1"));
  FUZZ_ASSERT(fuzz::ImprontaCartella(dir) == prima, QStringLiteral("reading the list changed a file"));
  fuzz::Chiudi();
  return 0;
}
