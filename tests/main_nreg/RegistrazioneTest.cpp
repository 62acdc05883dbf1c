// The registration of a new Domanda against the local stand-in server: the
// request as the server receives it, the new row, every answer that is not a
// number, the e-mail refused, the retry and the end after a failed connection.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "app/foundation/ChiamataServizio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/ImpostazioniUtente.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/clsFileINI.h"
#include "app/main/FrmnReg.h"
#include "app/main/FrmnReg_Registrazione.h"
#include "app/main/Griglia.h"
#include "app/main/SelPiano.h"
#include "app/main/Seldoma.h"
#include "app/main/Seldoma_Comandi.h"
#include "app/main/frmMailAggInst.h"
#include "app/main/frmSottofase.h"
#include "tests/support/AmbienteMain.h"
#include "tests/support/StandIn.h"

namespace {

// Runs RegistraNuovaDomanda against a StandIn server that the whole suite shares, then reads back
// the row count, the current NumDoma, the scripted boxes and what the server received.
// SetUpTestSuite starts the server and lays down fixed answers. SetUp then points the settings
// file and Installazione() at a service name, and a test picks another answer by calling indirizzo
// again before it registers. The callbacks in vista take the place of the window, so a test
// decides there whether the e-mail is given and sees how far the filling went. The last test
// leaves vista aside and clicks through the real dialogs.
class Registrazione : public AmbienteMain {
 protected:
  static void SetUpTestSuite() {
    server_ = new StandIn;
    // A server that did not start has no folder to write to. The early return leaves the pointer
    // set, so that SetUp can fail each test with the server's own error text.
    if (!server_->errore().isEmpty()) return;
    // Answers of a server of another mind, served as they stand.
    auto scrivi = [](const char* nome, const QByteArray& testo) {
      QFile f(server_->dati() + "/" + nome);
      // ASSERT_TRUE leaves only this lambda, so the files after a failed one are still written.
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(testo);
    };
    // Blanks and a line end surround the digits on purpose: CifreFraSpaziSonoUnNumero expects
    // exactly 12345 from this answer.
    scrivi("NREG_SPAZI.txt", " 12345 \r\n");
    scrivi("NREG_ZERO.txt", "0");
    scrivi("NREG_VUOTA.txt", "");
    // A well-formed number, but the test database already has a Domanda 1002, so the refusal has
    // to come from the database and not from reading the answer.
    scrivi("NREG_GIA_USATO.txt", "1002");
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    AmbienteMain::SetUp();
    ASSERT_TRUE(server_->errore().isEmpty()) << server_->errore().toStdString();
    server_->azzera();
    // ChiamateServizio() hands out shared settings that outlive the fixture, so the value is kept
    // here for TearDown to put back.
    timeout_ = ChiamateServizio().TimeoutMs;
    Installazione().PWD = StandIn::Credenziali();
    indirizzo("NREG");
    // The plus sign matters: in a form body a bare + reads as a space, so the request must carry
    // it as %2B.
    ScriviImpostazioneUtente("E-Mail", "mario.rossi+corsi@ente.example");
    vista.ChiediEmail = [this] {
      ++richiesteEmail;
      return true;
    };
    // riempimento keeps the last value reported. Its starting -1 therefore means the filling step
    // was not reached at all.
    vista.Riempimento = [this](int p) { riempimento = p; };
  }
  void TearDown() override {
    ChiamateServizio().TimeoutMs = timeout_;
    AmbienteMain::TearDown();
  }
  // The NREG address of the settings file.
  void indirizzo(const QString& servizio, int porta = 0) {
    // Port 0 stands for the running server. Another port builds the same kind of address by hand,
    // which the tests of a failed connection use with a closed port.
    const QString a =
        porta ? QStringLiteral("https://127.0.0.1:%1/%2").arg(porta).arg(servizio) : server_->indirizzo(servizio);
    cartella.write("QB63ZAL.INI", ("[BaseDati]\r\nNumDoma=0\r\n[CONNESSIONE]\r\nNREG=" + a + "\r\n").toLatin1());
    FileINI().setNomeFile(cartella.file("QB63ZAL.INI"));
    // Derived from the same address as the NREG entry just written. The two must change together,
    // since the messages name both the server and the service.
    Installazione().Server = ServerDaIndirizzo(a);
  }
  // Carries no Domanda number, because the registration works that out itself: for A 123 the tests
  // expect 6, the next one in the test database.
  NuovaDomanda nuova() {
    NuovaDomanda d;
    d.GrupOpe = "A";
    d.Operatore = 123;
    d.IdPiano = 501;
    d.Fase = 1;
    d.Sottofase = 2;
    d.CodAreaTerr = "0";
    return d;
  }
  // The test database starts with three rows, so 4 means one Domanda was added and 3 means none
  // was.
  long righe() { return long(valore("SELECT COUNT(*) FROM Domande").toLongLong()); }
  QString server() const { return QStringLiteral("https://127.0.0.1:%1").arg(server_->portaHttps()); }

  static StandIn* server_;
  int timeout_ = 0;
  // Initialized when the fixture is constructed, which is after SetUpTestSuite and before SetUp.
  // The server's certificate authority is thus known by the time SetUp or the test body runs.
  VariabileAmbiente ca_{"QB63ZAL_EXTRA_CA", server_ ? server_->ca().toLocal8Bit() : QByteArray()};
  VistaRegistrazione vista;
  int richiesteEmail = 0;
  int riempimento = -1;
};
StandIn* Registrazione::server_ = nullptr;

TEST_F(Registrazione, NumeroDelServerDiventaLaDomanda) {
  ASSERT_TRUE(RegistraNuovaDomanda(nuova(), vista));
  const long numero = Contesto().NumDoma;
  EXPECT_GT(numero, 100000);
  // The server's number is only the key NumDoma. The Domanda column is a separate count, here 6.
  EXPECT_EQ(valore("SELECT Domanda FROM Domande WHERE NumDoma = ?", {qlonglong(numero)}).toLongLong(), 6);
  EXPECT_EQ(righe(), 4);
  EXPECT_EQ(riempimento, 9);
  EXPECT_FALSE(ui->waitCursor);
  const QStringList ricevuta = server_->ultima("NREG").split("\r\n");
  // The body is compared as one whole line, so the order of the fields, the empty compo and the
  // encoding are all fixed: + becomes %2B while @ stays as it is.
  EXPECT_TRUE(
      ricevuta.contains("CORPO gruppo=A&codice=123&compo=&applicativo=QB63ZAL&email=mario.rossi%2Bcorsi@ente."
                        "example"))
      << ricevuta.join('\n').toStdString();
  EXPECT_TRUE(ricevuta.contains("UTENTE qb63zal"));
  // The next call gets the next number.
  ASSERT_TRUE(RegistraNuovaDomanda(nuova(), vista));
  EXPECT_EQ(Contesto().NumDoma, numero + 1);
}

TEST_F(Registrazione, CifreFraSpaziSonoUnNumero) {
  indirizzo("NREG_SPAZI");
  ASSERT_TRUE(RegistraNuovaDomanda(nuova(), vista));
  EXPECT_EQ(Contesto().NumDoma, 12345);
  // The three columns are joined without separators: A, 123 and 6 give A1236.
  EXPECT_EQ(valore("SELECT GrupOpe || Operatore || Domanda FROM Domande WHERE NumDoma = 12345").toString(), "A1236");
}

// Answers that are no number: the server-error box, the answer shown from
// ErrServer.html, no row.
struct CasoErrore {
  const char* nome;
  const char* servizio;
  // Applies to the service NREG alone. The cases served from a file leave it empty, and their
  // answer comes from the file's content.
  const char* modo;  // control mode of NREG, or nothing
  // A part of the text that ErrServer.html must hold. For the answer "0" it is "0" with a line end
  // after it, and for the empty answer just the line end.
  const char* pagina;
};
void PrintTo(const CasoErrore& c, std::ostream* os) { *os << c.nome; }
class RispostaNonNumero : public Registrazione, public ::testing::WithParamInterface<CasoErrore> {};
TEST_P(RispostaNonNumero, ErroreSulServer) {
  indirizzo(GetParam().servizio);
  // Tests the first character, so an empty modo sends no control request.
  if (*GetParam().modo) server_->controllo(QStringLiteral("servizio=NREG&modo=") + GetParam().modo);
  ui->expectBox("ERRORE", ui::vbOK,
                "Si è verificato un errore sul server " + server() +
                    " (servizio: 127.0.0.1:" + QString::number(server_->portaHttps()) + "/" + GetParam().servizio +
                    "), cliccando su OK il sistema cercherà di visualizzare ulteriori informazioni sull'errore.");
  // Set before the call so that a failure which touched the current Domanda would show: 1001 must
  // still be current afterwards.
  ContestoDiProva().NumDoma = 1001;
  EXPECT_FALSE(RegistraNuovaDomanda(nuova(), vista));
  EXPECT_EQ(Contesto().NumDoma, 1001);
  EXPECT_EQ(righe(), 3);
  EXPECT_EQ(ui->openedUrls, QStringList{cartella.file("ErrServer.html")});
  EXPECT_TRUE(cartella.read("ErrServer.html").contains(GetParam().pagina));
  EXPECT_FALSE(ui->waitCursor);
}
INSTANTIATE_TEST_SUITE_P(Risposte, RispostaNonNumero,
                         ::testing::Values(CasoErrore{"Zero", "NREG_ZERO", "", "0\r\n"},
                                           CasoErrore{"Vuota", "NREG_VUOTA", "", "\r\n"},
                                           CasoErrore{"TestoErrore", "NREG", "errore", "ERRORE"},
                                           CasoErrore{"Html500", "NREG", "html500", "<html>"}),
                         [](const auto& info) { return std::string(info.param.nome); });

// The answer 1002 passes as a number, so this box differs from the one for unreadable answers. Row
// 1002 must keep its Domanda 2, which shows that it was not overwritten.
TEST_F(Registrazione, NumeroGiaNellaBaseDati) {
  indirizzo("NREG_GIA_USATO");
  ui->expectBox(
      "QB63ZAL", ui::vbOK,
      "Numero registrazione Nuova Proposta non valido, o impossibile da recuperare. Si è verificato un errore "
      "sul server " +
          server());
  EXPECT_FALSE(RegistraNuovaDomanda(nuova(), vista));
  EXPECT_EQ(righe(), 3);
  EXPECT_EQ(valore("SELECT Domanda FROM Domande WHERE NumDoma = 1002").toLongLong(), 2);
}

// The first refusal is answered Yes, which asks for the address again; the second is answered No,
// which ends the attempt. Hence two requests, three boxes, and a riempimento still at -1.
TEST_F(Registrazione, EmailRifiutataNonChiamaIlServer) {
  vista.ChiediEmail = [this] {
    ++richiesteEmail;
    return false;
  };
  ui->expectBox("E-Mail", ui::vbYes,
                "E' necessario specificare un indirizzo e-mail per procedere.\r\nSpecificarlo ora?")
      .expectBox("E-Mail", ui::vbNo)
      .expectBox("ERRORE", ui::vbOK, "E' impossibile continuare.\r\nTrasmissione interrotta.");
  // Were the server called in spite of the refusal, it would answer with an error and bring a box
  // that the script above does not contain.
  server_->controllo("servizio=NREG&modo=errore&testo=NON%20CHIAMARE");
  EXPECT_FALSE(RegistraNuovaDomanda(nuova(), vista));
  EXPECT_EQ(richiesteEmail, 2);
  EXPECT_EQ(righe(), 3);
  EXPECT_EQ(riempimento, -1);
}

TEST_F(Registrazione, RiprovaDopoLaConnessioneFallitaCreaUnaRiga) {
  const int chiusa = StandIn::portaChiusa();
  indirizzo("NREG", chiusa);
  vista.ChiediEmail = [&] {
    // The second attempt reads the address again: the server is reachable now.
    if (++richiesteEmail == 2) indirizzo("NREG");
    return true;
  };
  ui->expectBox("Errore", ui::vbOK, "Si è verificato un errore: 12029 : ")
      .expectBox("ERRORE", ui::vbOK,
                 QStringLiteral("Si è verificato un errore in fase di connessione con il server https://127.0.0.1:%1 "
                                "(servizio: 127.0.0.1:%1/NREG), è probabile che si tratti di un errore temporaneo, "
                                "Riprovare?")
                     .arg(chiusa));
  EXPECT_TRUE(RegistraNuovaDomanda(nuova(), vista));
  EXPECT_EQ(richiesteEmail, 2);
  // Two attempts but a single new row: the failed one left nothing behind.
  EXPECT_EQ(righe(), 4);
}

TEST_F(Registrazione, AnnullaDopoLaConnessioneFallitaTerminaIlProgramma) {
  const int chiusa = StandIn::portaChiusa();
  indirizzo("NREG", chiusa);
  const QString srv = QStringLiteral("https://127.0.0.1:%1").arg(chiusa);
  // The same two boxes as in the retry test, but Cancel on the second brings the closing message
  // and then the end of the program in place of a new attempt.
  ui->expectBox("Errore").expectBox("ERRORE", ui::vbCancel, "Riprovare?");
  ui->expectBox("ERRORE", ui::vbOK,
                "riscaricarlo da Internet dall'indirizzo: \r\n\r\n" + srv +
                    "/fpl/procedure-sw/certificato.html\r\n\r\nPer ulteriori chiarimenti, contattare il servizio di "
                    "assistenza K.V.R.Impossibile continuare");
  // The program's end is caught by expectProgramEnd, so the row count can still be checked
  // afterwards.
  EXPECT_TRUE(expectProgramEnd([&] { RegistraNuovaDomanda(nuova(), vista); }).has_value());
  EXPECT_EQ(righe(), 3);
}

// While the server takes its time, the window's buttons are off and the
// pointer waits; both come back once the Domanda is made. The look comes in
// the first pass of events after the wait panel shows, which is the call's
// wait for the server: nothing between them lets events run.
TEST_F(Registrazione, DuranteUnaChiamataLentaPulsantiSpenti) {
  // The delay of 400 ms keeps the call waiting long enough for the zero timer below to fire while
  // the answer is still due.
  server_->controllo("servizio=NREG&modo=ritardo&ritardo=400");
  QWidget finestra;
  auto* ok = new QPushButton("OK", &finestra);
  auto* annulla = new QPushButton("Annulla", &finestra);
  vista.finestra = &finestra;
  vista.pulsanti = {ok, annulla};
  bool attesaMostrata = false, vistoDurante = false;
  vista.MostraAttesa = [&] {
    attesaMostrata = true;
    // The timer only queues the look. Reading the buttons directly in MostraAttesa would show
    // their state before the wait itself.
    QTimer::singleShot(0, &finestra,
                       [&] { vistoDurante = !ok->isEnabled() && !annulla->isEnabled() && ui->waitCursor; });
  };
  ASSERT_TRUE(RegistraNuovaDomanda(nuova(), vista));
  EXPECT_TRUE(attesaMostrata);
  EXPECT_TRUE(vistoDurante);
  EXPECT_FALSE(ui->waitCursor);
}

// The whole insert from the selection window, through each of its dialogs,
// against the server: the new Domanda is current, in the settings file and the
// grid's current row.
TEST_F(Registrazione, InserimentoDallaFinestraDiSelezione) {
  RendiCorrente(1002);
  // The handlers are set before the click because cmdInserisci opens the dialogs one inside the
  // flow of the other and returns only when the insert is over.
  ui->onDialog("SelPiano", [](QDialog& d) { static_cast<SelPiano&>(d).cmdSele2->click(); })
      .onDialog("frmSottofase",
                [](QDialog& d) {
                  auto& s = static_cast<frmSottofase&>(d);
                  s.cmbFase->setCurrentIndex(1);
                  s.cmdSele2->click();
                })
      .onDialog("FrmnReg", [](QDialog& d) { static_cast<FrmnReg&>(d).CmdnReg->click(); })
      .onDialog("frmMailAggInst", [](QDialog& d) {
        auto& m = static_cast<frmMailAggInst&>(d);
        // The address is already filled in from the user setting that SetUp wrote, so confirming
        // is enough.
        EXPECT_EQ(m.txtEMail->text(), "mario.rossi+corsi@ente.example");
        m.imgConferma->click();
      });
  ui->expectBox("Corsalia", ui::vbOK, "Domanda inserita correttamente e selezionata.");
  Seldoma w;
  w.cmdInserisci->click();
  const long nuova = Contesto().NumDoma;
  EXPECT_GT(nuova, 100000);
  EXPECT_EQ(Contesto().Domanda, 6);
  EXPECT_EQ(numDomaIni(), QString::number(nuova));
  // The grid is checked apart from Contesto(), since a new row could be current in one and not in
  // the other.
  EXPECT_EQ(w.grdDomande->ValoreCorrente("NumDoma").toLongLong(), nuova);
  EXPECT_EQ(valore("SELECT IdPiano || '/' || Fase || '/' || Sottofase || '/' || DenominazioneSL FROM Domande "
                   "WHERE NumDoma = ?",
                   {qlonglong(nuova)})
                .toString(),
            "501/1/1/SEDE LEGALE A123");
}

}  // namespace
