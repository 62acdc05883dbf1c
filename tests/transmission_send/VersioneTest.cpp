// The version check against the stand-in server: each status, the text
// comparison of versions, the answers that are no version answer, and the
// failures of the transfer.
#include <QFile>

#include "app/foundation/ChiamataServizio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "app/transmission/ControlloVersione.h"
#include "app/transmission/mdCreaFileTrasm.h"
#include "tests/support/NomeCaso.h"
#include "tests/support/ServerProva.h"

namespace {

struct Box {
  const char* titolo;
  const char* testo;
};

struct CasoVersione {
  const char* nome;
  const char* risposta;
  bool esito;
  std::vector<Box> boxes;
};

class Versione : public ServerProva, public ::testing::WithParamInterface<CasoVersione> {};

TEST_P(Versione, DaIlVerdettoEIMessaggiDellaRisposta) {
  const CasoVersione& c = GetParam();
  risponde("VERSIONE", QString::fromUtf8(c.risposta));
  for (const Box& b : c.boxes) ui->expectBox(b.titolo, ui::vbOK, QString::fromUtf8(b.testo));
  Collegamento inet;
  EXPECT_EQ(inet.ControlloVersione(true), c.esito);
  EXPECT_FALSE(ui->waitCursor);
}

using nome_caso::PrintTo;

INSTANTIATE_TEST_SUITE_P(
    Stati, Versione,
    ::testing::Values(
        CasoVersione{"Corrente", "1.0.0#1.0.5#N#x#", true, {}}, CasoVersione{"RispostaVuota", "", true, {}},
        CasoVersione{"NonPiuGestita",
                     "1.0.0#1.0.5#S#x#",
                     false,
                     {{"Controllo Versione",
                       "La presente versione dell'applicativo ( 1.0.5 ) non è più gestita dalla Regione.\r\n"
                       "Impossibile effettuare la trasmissione, per ulteriori informazioni contattare il servizio di "
                       "assistenza KVR."}}},
        CasoVersione{
            "Annullata", "1.0.0#1.0.5#A#Trasmissioni sospese#", false, {{"Trasmissione", "Trasmissioni sospese"}}},
        CasoVersione{"MessaggioEPoiConfronto", "1.0.0#1.0.5#M#Avviso#", true, {{"Trasmissione", "Avviso"}}},
        CasoVersione{"MessaggioEPoiRifiuto",
                     "1.0.6#1.0.7#M#Avviso#",
                     false,
                     {{"Trasmissione", "Avviso"},
                      {"Controllo Versione",
                       "La presente versione dell'applicativo ( 1.0.5 ) non è autorizzata a trasmettere.\r\n"
                       "Scaricare da Internet la nuova versione: 1.0.7"}}},
        CasoVersione{"NonLaPiuRecente",
                     "1.0.0#1.0.6#N##",
                     true,
                     {{"Controllo Versione",
                       "La presente versione dell'applicativo ( 1.0.5 ) non è la più recente.\r\n"
                       "Si consiglia di scaricare da Internet la nuova versione: 1.0.6\r\n"
                       "La trasmissione avverrà comunque."}}},
        // As texts, "1.0.5" is not below "1.0.10".
        CasoVersione{"ConfrontoComeTesto", "1.0.10#1.0.10#N##", true, {}},
        CasoVersione{"StatoMinuscoloNonEUnoStato", "1.0.0#1.0.5#s#x#", true, {}},
        CasoVersione{"ErroreInQualsiasiMaiuscola",
                     "Errore: servizio sospeso",
                     false,
                     {{"Errore restituito dal Server",
                       "). Il server ha restituito il seguente messaggio di errore: \r\n\r\nErrore: servizio sospeso"
                       "\r\n\r\nControllare i dati immessi"}}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ServerProva, VersioneIlCorpoEILeCredenzialiArrivanoAlServer) {
  risponde("VERSIONE", "1.0.0#1.0.5#N##");
  Collegamento inet;
  ASSERT_TRUE(inet.ControlloVersione(true));
  const QString ultima = server_->ultima("VERSIONE");
  EXPECT_TRUE(ultima.contains("UTENTE qb63zal\r\nPASSWORD Borvalle2018\r\n")) << ultima.toStdString();
  EXPECT_TRUE(ultima.contains("INTESTAZIONE Proxy-Connection: Keep-Alive")) << ultima.toStdString();
  EXPECT_EQ(corpoRicevuto("VERSIONE"), QByteArray("applicativo=QB63ZAL&anno=2018"));
  EXPECT_EQ(ChiamateServizio().Servizio, QString("127.0.0.1:%1/VERSIONE").arg(server_->portaHttps()));
  // The upload window asks with the address as configured.
  ASSERT_TRUE(inet.ControlloVersione(false));
  EXPECT_TRUE(server_->ultima("VERSIONE").contains("UTENTE \r\n"));
}

TEST_F(ServerProva, VersioneUnaPaginaHtmlVieneSalvataEAperta) {
  cartella.write("ErrServer.html", "vecchia");
  ASSERT_TRUE(server_->controllo("servizio=VERSIONE&modo=html"));
  ui->expectBox("ERRORE", ui::vbOK,
                "Si è verificato un errore sul server " + Installazione().Server +
                    QString(" (servizio: 127.0.0.1:%1/VERSIONE)").arg(server_->portaHttps()));
  Collegamento inet;
  EXPECT_FALSE(inet.ControlloVersione(true));
  EXPECT_EQ(ui->openedUrls, QStringList{cartella.file("ErrServer.html")});
  EXPECT_TRUE(cartella.read("ErrServer.html").startsWith("<html>"));
  EXPECT_TRUE(cartella.read("ErrServer.html").endsWith("</html>\r\n"));
}

TEST_F(ServerProva, VersioneUnCertificatoNonFidatoDaUnSoloMessaggioConIlConsiglio) {
  VariabileAmbiente senzaCa("QB63ZAL_EXTRA_CA", "");
  ui->expectBox("Errore di trasmissione", ui::vbOK,
                "E' necessario installare il certificato di autorizzazione per l'accesso al server " +
                    Installazione().Server +
                    ".\r\nIl certificato e le istruzioni per l'installazione sono reperibili "
                    "all'indirizzo:\r\n\r\n" +
                    QString("http://127.0.0.1:%1/fpl/procedure-sw/certificato.html").arg(server_->portaHttp()));
  Collegamento inet;
  EXPECT_FALSE(inet.ControlloVersione(true));
  EXPECT_EQ(inet.CodiceErrore, 12045);
}

TEST_F(ServerProva, VersioneUnIndirizzoVuotoEUnControlloFallitoConIlMessaggioDiConnessione) {
  for (const QString& indirizzo : {QString(), QString("non un indirizzo")}) {
    SCOPED_TRACE(indirizzo.toStdString());
    indirizzoVersione(indirizzo);
    ui->expectBox("Errore di connessione", ui::vbOK,
                  "Errore di connessione al server (server: " + Installazione().Server);
    Collegamento inet;
    EXPECT_FALSE(inet.ControlloVersione(true));
  }
}

TEST_F(ServerProva, VersioneUnServerSpentoDaIlCodiceEPoiIlMessaggioDiConnessione) {
  indirizzoVersione(QString("https://127.0.0.1:%1/VERSIONE").arg(StandIn::portaChiusa()));
  ui->expectBox("Errore di trasmissione", ui::vbOK, "Si è verificato un errore in trasmissione, 12029 : ");
  ui->expectBox("Errore di connessione", ui::vbOK, "/VERSIONE). Riprovare in un secondo momento");
  Collegamento inet;
  EXPECT_FALSE(inet.ControlloVersione(true));
}

TEST(CampoN, TagliaAlSeparatoreEPerdeLUltimoCarattereSenzaSeparatore) {
  const QString t = "1.0.5#1.0.6#M#Testo#";
  EXPECT_EQ(CampoN(t, '#', 1), "1.0.5");
  EXPECT_EQ(CampoN(t, '#', 2), "1.0.6");
  EXPECT_EQ(CampoN(t, '#', 3), "M");
  EXPECT_EQ(CampoN(t, '#', 4), "Testo");
  EXPECT_EQ(CampoN(t.chopped(1), '#', 4), "Test");
  EXPECT_EQ(CampoN("a#b#", '#', 5), "b");
  EXPECT_EQ(CampoN("", '#', 1), "");
}

TEST(IndirizzoConPWD, MetteLeCredenzialiNellIndirizzoSenzaCucireTesto) {
  EXPECT_EQ(IndirizzoConPWD("https://server.borvalle.it/qb/VERSIONE", "utente:pa#ss@"),
            "https://utente:pa%23ss@server.borvalle.it/qb/VERSIONE");
  EXPECT_EQ(IndirizzoConPWD("https://server.borvalle.it/qb/VERSIONE", ""), "https://server.borvalle.it/qb/VERSIONE");
  EXPECT_EQ(IndirizzoConPWD("", "u:p@"), "");
}

}  // namespace
