// The companies download against the local stand-in server: each package the
// AZIENDE service can send, the server's refusals, the certificate failure,
// and the update menu's way out of the exclusive database.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "app/exchange/FrmScaricoAziende.h"
#include "app/exchange/ScaricoAziende.h"
#include "app/exchange/frmFlagAgg.h"
#include "app/foundation/ChiamataServizio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/ImpostazioniUtente.h"
#include "app/foundation/Inizializza.h"
#include "platform/net/Transfer.h"
#include "tests/support/BaseTest.h"
#include "tests/support/StandIn.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// One server serves the whole suite and is reset around each test. Every test makes its selection
// with scegli(), picks the server's reply with modo() if it wants something other than the
// complete package, registers the boxes and then calls ScaricoAziende directly, without going
// through the menu.
class ScaricoStandInTest : public BaseTest {
 protected:
  static void SetUpTestSuite() {
    server_ = new StandIn;
    // A server that did not start is not reported here; the check in SetUp makes each test fail
    // with its message.
    if (!server_->errore().isEmpty()) return;
    for (const char* nome : {"AZIENDE_Operatori.txt", "AZIENDE_Componenti.txt"}) {
      // QFile::copy does not overwrite an existing file, so an older copy has to go first.
      QFile::remove(server_->dati() + "/" + nome);
      QFile::copy(QStringLiteral(QB_SOURCE_DIR "/data/standin/") + nome, server_->dati() + "/" + nome);
    }
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    BaseTest::SetUp();
    // A fatal failure in SetUp keeps GoogleTest from running the test body, which would otherwise
    // work against a server that is not there.
    ASSERT_TRUE(server_->errore().isEmpty()) << server_->errore().toStdString();
    server_->azzera();
    apriBaseDati();
    Installazione().PWD = StandIn::Credenziali();
    Installazione().Server = QStringLiteral("https://127.0.0.1:%1").arg(server_->portaHttps());
    ContestoDiProva().GrupOpe = QStringLiteral("A");
    ContestoDiProva().Operatore = 12;
    // Returns the member at the moment of the call and not a copy made now, which is why modo()
    // can change the address after SetUp has finished.
    ChiamateServizio().LeggiIndirizzo = [this](const QString&) { return indirizzo_; };
    indirizzo_ = server_->indirizzo(QStringLiteral("AZIENDE"));
    pannello_.mostra = [this](const QString& d) {
      visibile_ = true;
      didascalia_ = d;
    };
    pannello_.nascondi = [this] { visibile_ = false; };
    pannello_.contatore = [this](const QString& t) { contatori_ << t; };
  }
  void TearDown() override {
    // The service state holds a function that captured this fixture. It is replaced before the
    // object goes, so that nothing later calls into a destroyed test.
    ChiamateServizio() = StatoChiamateServizio{};
    server_->azzera();
    BaseTest::TearDown();
  }

  // The operator selection with the presenting operator listed, as after its "Conferma".
  void scegli() {
    stato_.scaricoAziende = new FrmScaricoAziende();
    // Adds the presenting operator set in the context by SetUp, A/12, which is what the request
    // body "g=A&c=12" asks for.
    stato_.scaricoAziende->CmdIns_Click();
    ASSERT_EQ(stato_.scaricoAziende->Voci().size(), 1);
  }
  // Appends the mode to the service address as a query. The text is added as it is, so a caller
  // can pass further parameters after an "&".
  void modo(const char* m) { indirizzo_ = server_->indirizzo(QStringLiteral("AZIENDE")) + "?modo=" + m; }
  long righe(const char* tabella) {
    return c().queryOne(QStringLiteral("SELECT count(*) FROM %1").arg(tabella))->value(0).toLongLong();
  }
  QString servizio() const { return QStringLiteral("127.0.0.1:%1/AZIENDE").arg(server_->portaHttps()); }

  static StandIn* server_;
  // Built with the fixture object, after the suite has started the server and before SetUp, so the
  // server's certificate authority is in the environment by the time a test makes a call.
  VariabileAmbiente ca_{"QB63ZAL_EXTRA_CA", server_ ? server_->ca().toLocal8Bit() : QByteArray()};
  QString indirizzo_;
  StatoAggiornamento stato_;
  PannelloAttesaMain pannello_;
  // Starts as true, as if the menu had already shown the panel. A false at the end of a test
  // therefore proves that the download hid it.
  bool visibile_ = true;
  QString didascalia_;
  QStringList contatori_;
};
StandIn* ScaricoStandInTest::server_ = nullptr;

TEST_F(ScaricoStandInTest, PacchettoCompletoCaricatoSpostatoEDataDelloScarico) {
  scegli();
  // The recorded date of the last download comes from this clock: 7 March 2018 is stored as
  // 07/03/2018.
  ui->setNow(QDateTime(QDate(2018, 3, 7), QTime(10, 0)));
  ui->expectBox("Aggiornamento", ui::vbOK, "Aggiornamento 'Aziende Committenti' effettuato con successo.");
  ScaricoAziende(stato_, "g=A&c=12", pannello_);

  EXPECT_EQ(righe("Operatori"), 1);
  EXPECT_GE(righe("Componenti"), 1);
  EXPECT_EQ(c().queryOne("SELECT Denominazione FROM Operatori WHERE GrupOpe='A' AND Operatore=12")->value(0),
            "Centro di Formazione Professionale Vellarese");
  EXPECT_TRUE(cartella.exists("Car/Operatori.txt"));
  EXPECT_TRUE(cartella.exists("Car/Componenti.txt"));
  EXPECT_FALSE(cartella.exists("Operatori.txt"));
  // The working file of the transfer must not be left in the folder.
  EXPECT_FALSE(cartella.exists("$tmpFiles.tx1"));
  EXPECT_FALSE(cartella.exists("Scarico.log")) << "one operator asked, one returned";
  EXPECT_EQ(LeggiImpostazioneUtente("LastUpdate"), "07/03/2018");
  EXPECT_FALSE(visibile_);
  EXPECT_FALSE(ui->waitCursor);
  EXPECT_FALSE(stato_.scaricoAziende) << "the selection is let go once the download reaches the load";
  // The server's record of the request is split into lines, and contains() on a list wants a whole
  // element. The body must be exactly this text, with nothing added to it.
  EXPECT_TRUE(server_->ultima("AZIENDE").split(kCrLf).contains("CORPO g=A&c=12"));
}

// A package that lacks Componenti.txt must not load the one an earlier
// download left behind.
TEST_F(ScaricoStandInTest, SenzaComponentiIlFileVecchioNonVieneCaricato) {
  scegli();
  // Same operator as the request, but seat 9 from another download. If the load picked it up, the
  // count of Componenti below would be 1.
  cartella.write("Componenti.txt", "#A#,#12#,#9#,#SEDE DI UN ALTRO SCARICO#,#001001#,#NULL#,#Via Vecchia 1#\r\n");
  modo("senzacomponenti");
  ui->expectBox("Aggiornamento", ui::vbOK, "Durante l'aggiornamento 'Aziende Committenti' si sono verificati");
  ScaricoAziende(stato_, "g=A&c=12", pannello_);

  EXPECT_EQ(righe("Operatori"), 1);
  EXPECT_EQ(righe("Componenti"), 0);
  EXPECT_TRUE(cartella.exists("Car/Operatori.txt"));
  EXPECT_FALSE(cartella.exists("Componenti.txt"));
  // "mai" is the default returned when the setting does not exist. A partial load still records
  // its date; the downloads that are refused leave the setting unwritten.
  EXPECT_NE(LeggiImpostazioneUtente("LastUpdate", "mai"), "mai");
}

// With no company returned, the download writes the log, shows two messages and opens the operator
// selection again. Leaving that window ends the whole call with Annulla.
TEST_F(ScaricoStandInTest, OperatoriVuotoLogPoiDiNuovoLaSceltaEAnnulla) {
  scegli();
  modo("operatorivuoto");
  ui->expectBox("SCARICO AZIENDE", ui::vbOK, "Scarico.log");
  ui->expectBox("Scarico soggetti Proponenti / Sostenitori", ui::vbOK,
                "Non è stato scaricato nessun soggetto Proponente / Sostenitore valido.\r\n\r\nControllare l'elenco");
  bool listaMostrata = false;
  // Reads the list before it closes the window, since the check concerns what the user finds on
  // its return.
  ui->onDialog("FrmScaricoAziende", [&](QDialog& d) {
    listaMostrata = static_cast<FrmScaricoAziende&>(d).Voci().size() == 1;
    static_cast<FrmScaricoAziende&>(d).CmdEsci_Click();
  });
  const SceltaAggiornamento risposta = ScaricoAziende(stato_, "g=A&c=12", pannello_);

  EXPECT_TRUE(listaMostrata) << "the selection comes back with the list of the request just made";
  EXPECT_EQ(risposta, SceltaAggiornamento::Annulla);
  EXPECT_EQ(righe("Operatori"), 0);
  EXPECT_TRUE(cartella.read("Scarico.log").contains("Azienda: A      -    12"));
  EXPECT_EQ(LeggiImpostazioneUtente("LastUpdate", "mai"), "mai");
  EXPECT_FALSE(visibile_);
}

// One refusal by the server: the mode that provokes it, the box it must produce, and in pagina
// whether the reply is kept as ErrServer.html.
struct CasoRifiuto {
  const char* nome;
  const char* modo;
  const char* titolo;
  const char* testo;
  bool pagina;
};
// GoogleTest finds this function by the type of its argument and uses it to describe the
// parameter. Without it a failure would show the raw bytes of the struct.
void PrintTo(const CasoRifiuto& c, std::ostream* os) { *os << c.nome; }

class RifiutiTest : public ScaricoStandInTest, public ::testing::WithParamInterface<CasoRifiuto> {};

// Nothing is loaded and the files of an earlier download stay as they were.
TEST_P(RifiutiTest, NienteCaricatoEFileEsistentiIntatti) {
  const CasoRifiuto& k = GetParam();
  scegli();
  // Stands for an earlier download. A refused one must leave it byte for byte as it was, and the
  // empty Operatori table shows that it was not loaded either.
  cartella.write("Operatori.txt", "#A#,#1#,#SCARICO PRECEDENTE#\r\n");
  modo(k.modo);
  // The port is known when the server has started, after the cases have been written down, so
  // their text carries "<servizio>" and the real address, mode included, is put in here.
  ui->expectBox(k.titolo, ui::vbOK, QString::fromUtf8(k.testo).replace("<servizio>", servizio() + "?modo=" + k.modo));
  ScaricoAziende(stato_, "g=A&c=12", pannello_);

  EXPECT_EQ(righe("Operatori"), 0);
  EXPECT_EQ(cartella.read("Operatori.txt"), "#A#,#1#,#SCARICO PRECEDENTE#\r\n");
  EXPECT_FALSE(cartella.exists("$tmpFiles.tx1"));
  EXPECT_EQ(cartella.exists("ErrServer.html"), k.pagina);
  EXPECT_EQ(LeggiImpostazioneUtente("LastUpdate", "mai"), "mai");
  EXPECT_FALSE(visibile_);
  EXPECT_FALSE(ui->waitCursor);
  EXPECT_TRUE(stato_.scaricoAziende) << "the selection keeps its list for another try";
}

// The function at the end names each case by its nome field, so these must be unique and made of
// characters that GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(
    Risposte, RifiutiTest,
    ::testing::Values(
        CasoRifiuto{"SenzaEOF", "senzaeof", "Errore di trasmissione",
                    "Si sono verificati degli errori in fase di trasmissione.\r\nSi consiglia di riprovare in un "
                    "secondo momento.",
                    false},
        CasoRifiuto{"ErroreNelNomeDiUnAzienda", "erroreinnome", "Errore restituito dal Server",
                    "Operazione non riuscita (servizio: <servizio>). Il server ha restituito il seguente messaggio "
                    "di errore: \r\n\r\nOperatori.txt\r\n#A#,#12#,#Terrorem Centro",
                    false},
        CasoRifiuto{"PaginaHtml", "html500", "ERRORE", "Si è verificato un errore sul server ", true}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ScaricoStandInTest, CertificatoNonFidatoIlConsiglioDelCertificato) {
  scegli();
  // Declared after the fixture's own setting of the same variable, so it replaces that value for
  // this test.
  VariabileAmbiente senzaCa("QB63ZAL_EXTRA_CA", "");
  // Uses the name localhost in place of the numeric address; the advice in the message must show
  // that host in capitals.
  indirizzo_ = server_->indirizzo(QStringLiteral("AZIENDE"), true, "localhost");
  const QString trasmissione =
      "Si è verificato un errore in trasmissione, 12045 : " + net::errorInfo(12045) +
      "\r\n\r\nE' necessario installare il certificato di autorizzazione per l'accesso al server sicuro "
      "LOCALHOST.\r\nPer procedere alla reinstallazione, cercare nel sistema il file CA_ROOT.DER ed eseguire un "
      "doppio click su di esso.\r\nSe il file è assente dal sistema, contattare il servizio assistenza";
  ui->expectBox("Errore di trasmissione", ui::vbOK, trasmissione);
  // The same text is expected twice under two titles: first for the transmission, then for the
  // answer of the service.
  ui->expectBox("Errore restituito dal Server", ui::vbOK, trasmissione);
  ScaricoAziende(stato_, "g=A&c=12", pannello_);
  EXPECT_EQ(righe("Operatori"), 0);
  EXPECT_FALSE(visibile_);
}

}  // namespace

namespace {

// The wait panel's cancel button ends a download that waits for its answer.
TEST_F(ScaricoStandInTest, AnnullaDelPannelloDuranteLAttesa) {
  scegli();
  // The added parameter makes the server hold its answer back, which leaves time for the cancel to
  // arrive during the wait.
  modo("ritardo&ritardo=20000");
  bool annullabile = false;
  // The panel receives a function while there is something to cancel and an empty one afterwards.
  // The flag keeps the latest state, so the final check shows that the button was disarmed.
  pannello_.suAnnulla = [&](std::function<void()> annulla) {
    annullabile = static_cast<bool>(annulla);
    // A timer of zero runs the cancel from the event loop after this callback has returned, when
    // the download is already waiting. Calling it directly would cancel from inside the set-up of
    // the wait.
    if (annulla) QTimer::singleShot(0, annulla);  // the user presses it while the call waits
  };
  ui->expectBox("Errore di trasmissione");
  ui->expectBox("Errore restituito dal Server");
  ScaricoAziende(stato_, "g=A&c=12", pannello_);
  EXPECT_FALSE(annullabile) << "the button does nothing once the wait is over";
  EXPECT_EQ(righe("Operatori"), 0);
  EXPECT_FALSE(visibile_);
  EXPECT_FALSE(ui->waitCursor);
  server_->azzera();
}

}  // namespace
