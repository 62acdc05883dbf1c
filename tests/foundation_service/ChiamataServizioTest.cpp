// The service call against the local stand-in server: the request as the
// server receives it, the sorting of the answer, every message, the error
// page, and the failures of the transport.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "app/foundation/ChiamataServizio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/clsFileINI.h"
#include "platform/net/Transfer.h"
#include "tests/support/BaseTest.h"
#include "tests/support/StandIn.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

class ChiamataTest : public BaseTest {
 protected:
  static void SetUpTestSuite() {
    server_ = new StandIn;
    if (!server_->errore().isEmpty()) return;
    // Answers served as files: the sorting looks only at the text.
    auto scrivi = [](const char* nome, const QByteArray& testo) {
      QFile f(server_->dati() + "/" + nome);
      f.open(QIODevice::WriteOnly);
      f.write(testo);
    };
    scrivi("VUOTA.txt", "");
    scrivi("MINUSCOLO.txt", "tutto bene, nessun errore");
    scrivi("ERRORE_IN_MEZZO.txt", "#1#,#xERRORE#\r\n#2#");
    scrivi("HTML_SENZA_ERRORE.txt", "<html><body><H1>Benvenuto</H1></body></html>");
    scrivi("HTML_CON_ERRORE.txt", "<html><body><h1>ERRORE</h1><p>Servizio sospeso</p></body></html>");
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    BaseTest::SetUp();
    ASSERT_TRUE(server_->errore().isEmpty()) << server_->errore().toStdString();
    server_->azzera();
    Installazione().PWD = StandIn::Credenziali();
    Installazione().Server = QStringLiteral("https://127.0.0.1:%1").arg(server_->portaHttps());
    QString ini = "[CONNESSIONE]\r\n";
    for (const char* s : {"PROVA", "VUOTA", "MINUSCOLO", "ERRORE_IN_MEZZO", "HTML_SENZA_ERRORE", "HTML_CON_ERRORE"})
      ini += QString("%1=%2\r\n").arg(s, server_->indirizzo(s));
    ini += "NOCERT=" + server_->indirizzo("PROVA", true, "localhost") + "\r\n";
    portaChiusa_ = StandIn::portaChiusa();
    ini += QString("CHIUSO=https://127.0.0.1:%1/PROVA\r\n").arg(portaChiusa_);
    cartella.write("QB63ZAL.INI", ini.toLatin1());
    conferma_ = new QPushButton("CONFERMA", &finestra_);
    annulla_ = new QPushButton("ANNULLA", &finestra_);
  }
  // Service part of an address of the stand-in ("127.0.0.1:<port>/PROVA").
  static QString ParteDi(const QString& servizio) {
    return QStringLiteral("127.0.0.1:%1/%2").arg(server_->portaHttps()).arg(servizio);
  }
  bool PulsantiAttivi() const { return conferma_->isEnabled() && annulla_->isEnabled(); }
  bool PulsantiSpenti() const { return !conferma_->isEnabled() && !annulla_->isEnabled(); }

  static StandIn* server_;
  int portaChiusa_ = 0;
  VariabileAmbiente ca_{"QB63ZAL_EXTRA_CA", server_ ? server_->ca().toLocal8Bit() : QByteArray()};
  QWidget finestra_;
  QPushButton* conferma_ = nullptr;
  QPushButton* annulla_ = nullptr;
};
StandIn* ChiamataTest::server_ = nullptr;

TEST_F(ChiamataTest, SuccessoLaRispostaInteraEIlServerRiceveIntestazioniECredenziali) {
  ChiamataServizio c(&finestra_);
  ASSERT_TRUE(c.Esegui("PROVA", "g=A&c=12&g=B&c=345&righe=300", {conferma_, annulla_}));
  EXPECT_EQ(c.UltimoEsito(), ChiamataServizio::Esito::Successo);

  QString atteso = QString::fromUtf8("OK\r\ncorpo=g=A&c=12&g=B&c=345&righe=300\r\nPerché città\r\n");
  for (int i = 0; i < 300; ++i) atteso += QString("#%1#,#riga di prova#\r\n").arg(i);
  EXPECT_EQ(c.TestoRisposta, atteso);  // many chunks, joined in order
  EXPECT_TRUE(c.RispostaCompleta);
  EXPECT_EQ(c.CodiceErrore, 0);

  EXPECT_EQ(ChiamateServizio().IndirizzoServizio,
            QStringLiteral("https://qb63zal:Borvalle2018@127.0.0.1:%1/PROVA").arg(server_->portaHttps()));
  EXPECT_EQ(ChiamateServizio().Servizio, ParteDi("PROVA"));

  // Until the caller has used the answer, the window stays as during the call.
  EXPECT_TRUE(PulsantiSpenti());
  EXPECT_TRUE(ui->waitCursor);
  c.Concludi();
  EXPECT_TRUE(PulsantiAttivi());
  EXPECT_FALSE(ui->waitCursor);

  const QStringList ricevuta = server_->ultima("PROVA").split(kCrLf);
  for (const char* riga :
       {"METODO POST", "PERCORSO /PROVA", "UTENTE qb63zal", "PASSWORD Borvalle2018",
        "CORPO g=A&c=12&g=B&c=345&righe=300", "INTESTAZIONE Content-Type: application/x-www-form-urlencoded",
        "INTESTAZIONE Proxy-Connection: Keep-Alive", "INTESTAZIONE HTTP: Protocol Version = HTTP/1.1"}) {
    EXPECT_TRUE(ricevuta.contains(riga)) << riga << "\n" << ricevuta.join('\n').toStdString();
  }
}

struct CasoSmistamento {
  const char* servizio;
  bool successo;
  const char* testo;  // the answer a success leaves in TestoRisposta
};

void PrintTo(const CasoSmistamento& c, std::ostream* os) { *os << c.servizio; }

class SmistamentoTest : public ChiamataTest, public ::testing::WithParamInterface<CasoSmistamento> {};

TEST_P(SmistamentoTest, RispostaCompletaESuccessoSoloSenzaERRORE) {
  const CasoSmistamento& c = GetParam();
  if (!c.successo) {
    ui->expectBox(
        "Errore restituito dal Server", ui::vbOK,
        "(servizio: " + ParteDi(c.servizio) +
            "). Il server ha restituito il seguente messaggio di errore: \r\n\r\n#1#,#xERRORE#\r\n#2#\r\n\r\n");
  }
  ChiamataServizio chiamata(&finestra_);
  EXPECT_EQ(chiamata.Esegui(c.servizio, "a=1", {conferma_, annulla_}), c.successo);
  if (c.successo) {
    EXPECT_EQ(chiamata.TestoRisposta, QString::fromLatin1(c.testo));
  } else {
    EXPECT_TRUE(PulsantiAttivi());
  }
}

INSTANTIATE_TEST_SUITE_P(Risposte, SmistamentoTest,
                         ::testing::Values(CasoSmistamento{"VUOTA", true, ""},
                                           CasoSmistamento{"MINUSCOLO", true, "tutto bene, nessun errore"},
                                           CasoSmistamento{"HTML_SENZA_ERRORE", true,
                                                           "<html><body><H1>Benvenuto</H1></body></html>"},
                                           CasoSmistamento{"ERRORE_IN_MEZZO", false, ""}),
                         [](const auto& info) { return std::string(info.param.servizio); });

struct CasoErrore {
  const char* nome;
  const char* chiave;     // key of the settings file
  const char* controllo;  // how the stand-in answers ("": normally)
  long codice;            // transport failure code; 0 for answers of the server
  const char* risposta;   // the server's text shown in the error-text box, or the page saved
  bool pagina;            // sorted as an HTML error page
};

void PrintTo(const CasoErrore& c, std::ostream* os) { *os << c.nome; }

class ErroriTest : public ChiamataTest, public ::testing::WithParamInterface<CasoErrore> {};

TEST_P(ErroriTest, MessaggiEsattiEFinestraDiNuovoUsabile) {
  const CasoErrore& c = GetParam();
  const std::string nome = c.nome;
  std::unique_ptr<VariabileAmbiente> senzaCa;
  if (nome == "CertificatoNonFidato") senzaCa = std::make_unique<VariabileAmbiente>("QB63ZAL_EXTRA_CA", "");
  if (nome == "Timeout") ChiamateServizio().TimeoutMs = 300;
  if (*c.controllo) {
    ASSERT_TRUE(server_->controllo(c.controllo));
  }
  const QString servizio = nome == "CertificatoNonFidato"
                               ? QStringLiteral("localhost:%1/PROVA").arg(server_->portaHttps())
                           : nome == "PortaChiusa" ? QStringLiteral("127.0.0.1:%1/PROVA").arg(portaChiusa_)
                                                   : ParteDi(c.chiave);
  const QString coda =
      "\r\n\r\nControllare i dati immessi e ritentare l'operazione, oppure contattare il servizio di "
      "assistenza KVR riportando questo messaggio.";
  const QString testaErrore = "Operazione non riuscita (servizio: " + servizio +
                              "). Il server ha restituito il seguente messaggio di errore: \r\n\r\n";
  if (c.codice) {
    QString trasmissione =
        "Si è verificato un errore in trasmissione, " + QString::number(c.codice) + " : " + net::errorInfo(c.codice);
    if (c.codice == 12045) {
      trasmissione +=
          "\r\n\r\nE' necessario installare il certificato di autorizzazione per l'accesso al server sicuro "
          "LOCALHOST.\r\nPer procedere alla reinstallazione, cercare nel sistema il file CA_ROOT.DER ed eseguire un "
          "doppio click su di esso.\r\nSe il file è assente dal sistema, contattare il servizio assistenza";
    }
    ui->expectBox("Errore di trasmissione", ui::vbOK, trasmissione);
    ui->expectBox("Errore restituito dal Server", ui::vbOK, testaErrore + trasmissione + coda);
  } else if (!c.pagina) {
    ui->expectBox("Errore restituito dal Server", ui::vbOK, testaErrore + QString::fromLatin1(c.risposta) + coda);
  } else {
    ui->expectBox("ERRORE", ui::vbOK,
                  "Si è verificato un errore sul server " + Installazione().Server + " (servizio: " + servizio +
                      "), cliccando su OK il sistema cercherà di visualizzare ulteriori informazioni sull'errore. "
                      "Contattare il servizio assistenza KVR riportando questo messaggio e le informazioni "
                      "visualizzate");
  }

  ChiamataServizio chiamata(&finestra_);
  EXPECT_FALSE(chiamata.Esegui(c.chiave, "a=1", {conferma_, annulla_}));
  EXPECT_EQ(chiamata.CodiceErrore, c.codice);
  EXPECT_EQ(chiamata.RispostaCompleta, c.codice == 0);
  EXPECT_TRUE(chiamata.TestoRisposta.isEmpty());
  EXPECT_TRUE(PulsantiAttivi());
  EXPECT_FALSE(ui->waitCursor);
  for (const ui::MessageBoxCall& box : ui->boxes) {
    EXPECT_EQ(box.icon(), ui::vbCritical) << box.title.toStdString();
    EXPECT_EQ(box.buttons(), ui::vbOKOnly) << box.title.toStdString();
  }

  if (c.pagina) {
    EXPECT_EQ(chiamata.UltimoEsito(), ChiamataServizio::Esito::PaginaErrore);
    const QByteArray scritta = cartella.read("ErrServer.html");
    EXPECT_TRUE(scritta.startsWith(c.risposta)) << scritta.toStdString();
    EXPECT_TRUE(scritta.endsWith("</html>\r\n"));
    EXPECT_EQ(ui->openedUrls, QStringList{cartella.file("ErrServer.html")});
  } else {
    EXPECT_EQ(chiamata.UltimoEsito(), ChiamataServizio::Esito::ErroreServizio);
    EXPECT_FALSE(cartella.exists("ErrServer.html"));
    EXPECT_TRUE(ui->openedUrls.isEmpty());
  }
  server_->azzera();
}

INSTANTIATE_TEST_SUITE_P(
    Guasti, ErroriTest,
    ::testing::Values(CasoErrore{"TestoERRORE", "PROVA", "servizio=PROVA&modo=errore&testo=Operatore_Z99_inesistente",
                                 0, "ERRORE: Operatore_Z99_inesistente", false},
                      CasoErrore{"PaginaHtmlConERRORE", "HTML_CON_ERRORE", "", 0, "<html><body><h1>ERRORE</h1>", true},
                      CasoErrore{"PaginaHtmlStato500", "PROVA", "servizio=PROVA&modo=html500", 0,
                                 "<html><head><title>500 Errore interno del server</title>", true},
                      CasoErrore{"TestoStato500", "PROVA", "servizio=PROVA&modo=testo500", 0,
                                 "Servizio temporaneamente non disponibile", false},
                      CasoErrore{"PortaChiusa", "CHIUSO", "", 12029, "", false},
                      CasoErrore{"CertificatoNonFidato", "NOCERT", "", 12045, "", false},
                      CasoErrore{"Timeout", "PROVA", "servizio=PROVA&modo=ritardo&ritardo=20000", 12002, "", false},
                      CasoErrore{"RispostaTroncata", "PROVA", "servizio=PROVA&modo=troncata", 12030, "", false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ChiamataTest, LIndirizzoSiLeggeDalFileDelleImpostazioniCondiviso) {
  // Once the start has named the settings file, the call reads that file.
  cartella.write("ALTRO.INI", ("[CONNESSIONE]\r\nPROVA=" + server_->indirizzo("MINUSCOLO") + "\r\n").toLatin1());
  FileINI().setNomeFile(cartella.file("ALTRO.INI"));
  FileINI().setSezione("Installazione");
  ChiamataServizio c(&finestra_);
  const bool riuscita = c.Esegui("PROVA", "a=1");
  EXPECT_EQ(FileINI().Sezione(), "CONNESSIONE");
  RilasciaFileINI();
  ASSERT_TRUE(riuscita);
  EXPECT_EQ(c.TestoRisposta, "tutto bene, nessun errore");
  EXPECT_EQ(ChiamateServizio().Servizio, ParteDi("MINUSCOLO"));
}

TEST_F(ChiamataTest, UnaPaginaDiErroreGiaPresenteVieneSostituita) {
  cartella.write("ERRSERVER.HTML", "vecchia pagina, molto piu lunga della nuova ................................");
  ASSERT_TRUE(server_->controllo("servizio=PROVA&modo=html500"));
  ui->expectBox("ERRORE");
  ChiamataServizio chiamata(&finestra_);
  EXPECT_FALSE(chiamata.Esegui("PROVA", "a=1"));
  EXPECT_FALSE(cartella.exists("ERRSERVER.HTML"));
  EXPECT_TRUE(cartella.read("ErrServer.html").startsWith("<html>"));
}

TEST_F(ChiamataTest, DuranteLAttesaLaFinestraViveMaNonParteUnaSecondaChiamata) {
  ASSERT_TRUE(server_->controllo("servizio=PROVA&modo=ritardo&ritardo=1500"));
  ChiamataServizio prima(&finestra_);
  ChiamataServizio seconda(conferma_);  // another object of the same window
  bool tentata = false, rifiutata = false;
  QTimer::singleShot(0, &finestra_, [&] {
    tentata = true;
    rifiutata = !seconda.Esegui("PROVA", "b=2") && seconda.UltimoEsito() == ChiamataServizio::Esito::Occupato;
  });
  ASSERT_TRUE(prima.Esegui("PROVA", "a=1", {conferma_}));
  EXPECT_TRUE(tentata);  // events ran while the call waited
  EXPECT_TRUE(rifiutata);
  EXPECT_TRUE(server_->ultima("PROVA").contains("CORPO a=1"));
  prima.Concludi();
  // Once the first call has ended, the window may call again.
  ASSERT_TRUE(server_->azzera());
  EXPECT_TRUE(seconda.Esegui("PROVA", "c=3"));
}

TEST_F(ChiamataTest, UnaFinestraChiusaDuranteLAttesaChiudeLaChiamataSenzaMessaggi) {
  ASSERT_TRUE(server_->controllo("servizio=PROVA&modo=ritardo&ritardo=20000"));
  auto* finestra = new QWidget;
  auto* chiamata = new ChiamataServizio(finestra);
  QTimer::singleShot(0, [finestra] { delete finestra; });
  EXPECT_FALSE(chiamata->Esegui("PROVA", "a=1"));
  EXPECT_FALSE(ui->waitCursor);
  // A new window can call at once.
  ASSERT_TRUE(server_->azzera());
  ChiamataServizio nuova(&finestra_);
  EXPECT_TRUE(nuova.Esegui("PROVA", "a=2"));
}

TEST(IndirizziServizio, CredenzialiEParteServizio) {
  struct Caso {
    QString configurato, servizio, chiamato;
  };
  const Caso casi[] = {
      {"https://server.borvalle.it/qb/AGGIORNADB", "server.borvalle.it/qb/AGGIORNADB",
       "https://PWD@server.borvalle.it/qb/AGGIORNADB"},
      {"http://server.borvalle.it/qb/NREG", "qb/NREG", "http://PWD@server.borvalle.it/qb/NREG"},
      {"https://host", "host", "https://PWD@host"},
      {"ftp:/x", "ftp:/x", "ftp:/xPWD@"},
      {"", "", "PWD@"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.configurato.toStdString());
    EXPECT_EQ(ParteServizio(c.configurato), c.servizio);
    EXPECT_EQ(IndirizzoConCredenziali(c.configurato, "PWD@"), c.chiamato);
  }
}

TEST(IndirizziServizio, SoloIlCodice12045PortaIlConsiglioSulCertificato) {
  EXPECT_EQ(TestoErroreTrasmissione(12029, "Impossibile", "host"),
            QString::fromUtf8("Si è verificato un errore in trasmissione, 12029 : Impossibile"));
  EXPECT_TRUE(TestoErroreTrasmissione(12045, "x", "server.borvalle.it")
                  .contains("al server sicuro SERVER.BORVALLE.IT.\r\nPer procedere"));
}

}  // namespace
