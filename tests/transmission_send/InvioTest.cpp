// The send of the upload window after the e-mail check: the version check,
// the file written anew, the upload as the server receives it, and what each
// answer leaves behind.
#include <QFile>

#include "app/foundation/ChiamataServizio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "app/transmission/ControlloVersione.h"
#include "app/transmission/frmInet_Dati.h"
#include "app/transmission/mdCreaFileTrasm.h"
#include "tests/support/ServerProva.h"

namespace {

const QString kNome = QStringLiteral("QB63ZAL_987.A17");
const QString kUpload = QStringLiteral("allegati_fp_upload");

class Invio : public ServerProva {
 protected:
  long trasmessa() { return c().scalar("SELECT DomandaTrasmessa FROM Domande WHERE NumDoma=987").toLongLong(); }
  EsitoInvio invia() {
    Collegamento inet;
    return InviaDomanda(inet, "ente@alfa.example");
  }
  // The upload points at a server base of our choice.
  void serverUpload(const QString& base) {
    autorita_.reset();  // puts the old value back first
    autorita_ = std::make_unique<VariabileAmbiente>("QB63ZAL_AUTORITA", base.toLatin1());
  }
};

TEST_F(Invio, RiuscitoIlServerRiceveIlFileLoCancellaESegnaLaDomanda) {
  ui->expectBox("TRASMISSIONE TERMINATA", ui::vbOK, "Trasmissione completata con successo");
  EXPECT_EQ(invia(), EsitoInvio::Trasmesso);
  EXPECT_FALSE(cartella.exists(kNome));
  EXPECT_EQ(trasmessa(), -1);
  EXPECT_FALSE(ui->waitCursor);

  // The body: the name, a line feed, each line of the file and a line feed.
  QFile atteso(fixturePath("transmission-golden.A17"));
  ASSERT_TRUE(atteso.open(QIODevice::ReadOnly));
  EXPECT_EQ(corpoRicevuto(kUpload), kNome.toLatin1() + "\n" + atteso.readAll().replace("\r\n", "\n"));
  // The fixed credentials, "#" included, arrive whole; no header lines of our own.
  const QString ultima = server_->ultima(kUpload);
  EXPECT_TRUE(ultima.contains("PERCORSO /cgi-bin/fp/upload/allegati_fp_upload\r\n")) << ultima.toStdString();
  EXPECT_TRUE(ultima.contains("UTENTE robot\r\nPASSWORD #plume#42!\r\n")) << ultima.toStdString();
  EXPECT_FALSE(ultima.contains("Proxy-Connection"));
  EXPECT_EQ(ChiamateServizio().Servizio, QString("https://127.0.0.1:%1").arg(server_->portaHttps()));
}

TEST_F(Invio, LaFraseDiSuccessoDentroUnaPaginaHtmlBasta) {
  risponde(kUpload, "<html><body><p>Trasmissione completata con successo</p></body></html>");
  ui->expectBox("TRASMISSIONE TERMINATA");
  EXPECT_EQ(invia(), EsitoInvio::Trasmesso);
  EXPECT_EQ(trasmessa(), -1);
}

TEST_F(Invio, UnRifiutoLasciaIlFileEUnSecondoInvioLoRiscriveELoManda) {
  risponde(kUpload, "KO");
  ui->expectBox("Errore restituito dal Server", ui::vbOK,
                "Operazione non riuscita (server di destinazione: " + Installazione().Server +
                    "). Il server ha restituito il seguente messaggio di errore: \r\n\r\nKO\r\n\r\n");
  EXPECT_EQ(invia(), EsitoInvio::Fallito);
  EXPECT_TRUE(cartella.exists(kNome));
  EXPECT_EQ(trasmessa(), 0);

  cartella.write(kNome, "guasto");
  server_->azzera();
  risponde("VERSIONE", "1.0.0#1.0.5#N##");
  ui->expectBox("TRASMISSIONE TERMINATA");
  EXPECT_EQ(invia(), EsitoInvio::Trasmesso);
  EXPECT_TRUE(corpoRicevuto(kUpload).endsWith("\n#Z#,#EOF#\n"));
}

TEST_F(Invio, UnaPaginaDiErroreVieneMostrataEIlFileResta) {
  ASSERT_TRUE(server_->controllo("servizio=" + kUpload + "&modo=html500"));
  ui->expectBox("ERRORE", ui::vbOK,
                "Si è verificato un errore sul server " + Installazione().Server + ", cliccando su OK");
  EXPECT_EQ(invia(), EsitoInvio::Fallito);
  EXPECT_TRUE(cartella.exists(kNome));
  EXPECT_TRUE(cartella.read("ErrServer.html").contains("500"));
  EXPECT_EQ(ui->openedUrls.size(), 1);
}

TEST_F(Invio, UnCertificatoNonFidatoCancellaIlFileSenzaSegnareLaDomanda) {
  // The version check over plain HTTP passes; the upload over HTTPS meets a
  // certificate the workstation does not trust.
  indirizzoVersione(server_->indirizzo("VERSIONE", false));
  VariabileAmbiente senzaCa("QB63ZAL_EXTRA_CA", "");
  ui->expectBox("Errore di trasmissione", ui::vbOK, "E' necessario installare il certificato");
  EXPECT_EQ(invia(), EsitoInvio::Certificato);
  EXPECT_FALSE(cartella.exists(kNome));
  EXPECT_EQ(trasmessa(), 0);
}

TEST_F(Invio, UnServerIrraggiungibileDaIlMessaggioDiConnessione) {
  const QString spento = QString("https://127.0.0.1:%1").arg(StandIn::portaChiusa());
  serverUpload(spento);
  ui->expectBox("Errore di trasmissione", ui::vbOK, "12029");
  ui->expectBox("Errore di connessione", ui::vbOK,
                "Errore di connessione al server (server di destinazione: " + spento + ").");
  EXPECT_EQ(invia(), EsitoInvio::Fallito);
  EXPECT_TRUE(cartella.exists(kNome));
}

TEST_F(Invio, UnaVersioneRifiutataNonScriveNeMandaNulla) {
  risponde("VERSIONE", "1.0.0#1.0.5#S#x#");
  const QString prima = server_->ultima(kUpload);
  ui->expectBox("Controllo Versione");
  EXPECT_EQ(invia(), EsitoInvio::Interrotto);
  EXPECT_FALSE(cartella.exists(kNome));
  EXPECT_EQ(server_->ultima(kUpload), prima);
}

TEST_F(Invio, UnaDomandaTrasmessaMaNonSegnataVieneDettaAllUtente) {
  sql("CREATE TRIGGER blocca BEFORE UPDATE OF DomandaTrasmessa ON Domande BEGIN SELECT RAISE(ABORT, 'no'); END");
  ui->expectBox("TRASMISSIONE TERMINATA", ui::vbOK, "Trasmissione completata con successo");
  ui->expectBox("TRASMISSIONE TERMINATA", ui::vbOK,
                "La domanda è stata trasmessa, ma non è stato possibile registrare l'invio nella base dati.");
  EXPECT_EQ(invia(), EsitoInvio::Trasmesso);
  EXPECT_FALSE(cartella.exists(kNome));
}

}  // namespace
