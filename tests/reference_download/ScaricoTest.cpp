// The download windows against the stand-in: the whole road from the body to
// the loaded plans, the bodies the server receives, and every way a call
// ends badly.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "app/foundation/ChiamataServizio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Righe.h"
#include "app/reference/AggiornaBaseDati.h"
#include "app/reference/AttesaScarico.h"
#include "app/reference/FrmScaricoDB.h"
#include "app/reference/ListaDetermine.h"
#include "app/reference/Orlix2.h"
#include "app/reference/ScaricoDB.h"
#include "platform/text/Lines.h"
#include "platform/ui/Job.h"
#include "platform/ui/Ui.h"
#include "tests/reference_download/AmbienteScarico.h"
#include "tests/support/CasellaDiChiusura.h"
#include "tests/support/NomeCaso.h"

namespace {

using ScaricoTest = AmbienteScarico;

// The title as a QString, the type the box expectations take.
const QString kProgramma = QString::fromLatin1(ui::kProgramTitle);

// Runs the command from end to end: the first window picks the body and fetches the decision list,
// the second fetches the plans of one decision, then the files are loaded. Later checks look at
// what the server received and at what reached the database and the folder.
TEST_F(ScaricoTest, WholeDownloadOfTheThirdDecisionLoadsItsPlans) {
  // The download calls go to their addresses as read: never with these.
  Installazione().PWD = QStringLiteral("utente:segreto@");
  // Handlers and boxes are queued beforehand, because the command returns only after both windows
  // have closed.
  ui->onDialog(QStringLiteral("FrmScaricoDB"),
               [](QDialog& d) {
                 auto& f = static_cast<FrmScaricoDB&>(d);
                 // The three bodies of the fixture. A 12 comes before A 57 although it was
                 // inserted after it.
                 ASSERT_EQ(f.CmbOpe->count(), 3);
                 EXPECT_EQ(f.CmbOpe->currentText(), QStringLiteral("A - 12 - Centro di Formazione - Vellaro"))
                     << "the first body in group and code order";
                 f.cmdConferma->click();
               })
      .onDialog(QStringLiteral("ListaDetermine"),
                [this](QDialog& d) {
                  auto& l = static_cast<ListaDetermine&>(d);
                  EXPECT_FALSE(cartella.exists(QStringLiteral("Determine.tx1"))) << "read once and deleted";
                  ASSERT_EQ(l.CmbDetermine->count(), 3);
                  // The third decision; its string, iddet=907, must come back in the request body
                  // checked below.
                  l.CmbDetermine->setCurrentIndex(2);
                  EXPECT_EQ(l.CmbStringaInet->currentText(), QStringLiteral("iddet=907"));
                  l.CmdScar->click();
                })
      .expectBox(kProgramma, ui::vbOK, QStringLiteral("Base Dati acquisita correttamente."));
  cmdScaricoDetermine(nullptr);
  EXPECT_EQ(corpoRicevuto(QStringLiteral("LISTADETERMINE")),
            QStringLiteral("gruppo=A&codice=12&orlix_id=") + kIdStandIn);
  // The user line must be empty: the credentials put in PWD at the start were not sent.
  for (const char* servizio : {"LISTADETERMINE", "SERVERCORSI"})
    EXPECT_TRUE(server_->ultima(QString::fromLatin1(servizio)).contains(QStringLiteral("\r\nUTENTE \r\n"))) << servizio;
  EXPECT_EQ(corpoRicevuto(QStringLiteral("SERVERCORSI")),
            QStringLiteral("gruppo=A&codice=12&iddet=907&orlix_id=") + kIdStandIn);
  // Plans and macro-courses share one table, told apart by P and M: one plan and its two courses.
  EXPECT_EQ(righeDi(QStringLiteral("SELECT IdAttivita, TipoAttivita, CodAreaTerr FROM Piani_Macrocorsi ORDER BY 1")),
            QStringList({"907001|P|1", "907101|M|1", "907102|M|1"}));
  EXPECT_EQ(conta(QStringLiteral("Macrocorsi_Spese")), 4);
  EXPECT_EQ(righeDi(QStringLiteral("SELECT CodComune FROM Piani_Comuni")), QStringList({"001003"}));
  // The four plan files end up in CAR, and the temporary package is gone from the program folder.
  EXPECT_EQ(QDir(dir() + QStringLiteral("CAR")).entryList(QDir::Files).size(), 4);
  EXPECT_FALSE(cartella.exists(QStringLiteral("tmpFiles.tx1")));
  EXPECT_FALSE(ui->waitCursor);
}

TEST_F(ScaricoTest, PastedIdIsReusedWithoutALoginAndGoesEncoded) {
  // Any visit to the identity page would fail with boxes the test does not expect.
  punta(QStringLiteral("ORLIX"), QStringLiteral("http://127.0.0.1:%1/ORLIX").arg(StandIn::portaChiusa()));
  // Each of &, =, + and % would change the meaning of the body if it were sent as it stands.
  IdOrlix = QStringLiteral("48273&01=+%");
  // Written by hand, this file replaces the list call. A line holds the request string and the
  // title, and EOF closes the list.
  scrivi(QStringLiteral("Determine.tx1"), {QStringLiteral("#iddet=903#,#Prima#"), QStringLiteral("EOF")});
  FrmScaricoDB scarico;
  // Item 0 is A 12. The list window is built on this one, and the body chosen here appears in its
  // request.
  scarico.CmbOpe->setCurrentIndex(0);
  ListaDetermine lista(scarico);
  lista.CaricaDetermine();
  // The stand-in does not know that id: its refusal names the marker.
  ui->expectBox(QStringLiteral("AGGIORNAMENTO DB"), ui::vbOK, QStringLiteral("ERRORE: autenticazione non valida"));
  lista.CmdScar->click();
  EXPECT_EQ(corpoRicevuto(QStringLiteral("SERVERCORSI")),
            QStringLiteral("gruppo=A&codice=12&iddet=903&orlix_id=48273%2601%3D%2B%25"));
  // The refusal does not keep the window open, unlike a failed call of the first window.
  EXPECT_EQ(lista.result(), QDialog::Accepted) << "one call, then the window closes";
}

// ---------------------------------------------------------------------------
// The list call of the download window.
struct CasoLista {
  // Also the name of the test case, so it must be unique and made of letters, digits and
  // underscores.
  const char* nome;
  int voce;            // item of CmbOpe
  QString modo;        // control query for LISTADETERMINE ("" normal)
  QString indirizzo;   // "" the stand-in
  QStringList titoli;  // boxes in order
  QString testo;       // part of the last box
};

// A new fixture object for each case, so an address set by punta() does not reach the next one.
class ListaTest : public AmbienteScarico, public ::testing::WithParamInterface<CasoLista> {};

// However the call fails, the user must be able to try again: the window stays usable, the button
// and cursor are back, and no half-read list is left for the next window.
TEST_P(ListaTest, FailedListCallLeavesTheWindowOpenAndNoFile) {
  const CasoLista& c = GetParam();
  if (!c.modo.isEmpty()) {
    ASSERT_TRUE(server_->controllo(QStringLiteral("servizio=LISTADETERMINE&") + c.modo));
  }
  // The closed port is known only at run time, so the table holds a mark that is replaced here.
  if (!c.indirizzo.isEmpty())
    punta(QStringLiteral("LISTADETERMINE"),
          QString(c.indirizzo).replace(QStringLiteral("<chiusa>"), QString::number(StandIn::portaChiusa())));
  // Queued by title only; the text of the last box is checked once the call has ended.
  for (const QString& t : c.titoli) ui->expectBox(t);
  FrmScaricoDB f;
  f.CmbOpe->setCurrentIndex(c.voce);
  f.cmdConferma->click();
  // Has to be an ASSERT: back() on an empty list is undefined.
  ASSERT_EQ(ui->boxes.size(), size_t(c.titoli.size()));
  EXPECT_TRUE(ui->boxes.back().text.contains(c.testo)) << ui->boxes.back().text.toStdString();
  EXPECT_FALSE(cartella.exists(QStringLiteral("Determine.tx1")));
  // Rejected is also the value of a dialog nobody has closed, so this shows that the window was
  // not accepted.
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_TRUE(f.cmdConferma->isEnabled());
  EXPECT_FALSE(ui->waitCursor);
}

const CasoLista kCasiLista[] = {
    {"ErroreInSmallLetters",
     2,
     {},
     {},
     {"SCARICO DB"},
     "errore: l'operatore B - 345 non ha determine di finanziamento."},
    {"HtmlPage", 0, "modo=html500", {}, {"ERRORE"}, "(servizio: LISTADETERMINE), cliccando su OK"},
    {"CannotConnect",
     0,
     {},
     "http://127.0.0.1:<chiusa>/LISTADETERMINE",
     {"Errore di trasmissione", "Errore di connessione"},
     "Errore di connessione al server. Si consiglia di riprovare in un secondo momento."},
    {"NameNotResolved",
     0,
     {},
     "http://nessun-server.invalid/LISTADETERMINE",
     {"Errore di trasmissione", "Errore di connessione"},
     "Errore di connessione al server."},
};

using nome_caso::PrintTo;

INSTANTIATE_TEST_SUITE_P(Lista, ListaTest, ::testing::ValuesIn(kCasiLista),
                         [](const auto& info) { return std::string(info.param.nome); });

// The two failures differ in advice and in boxes: an unresolved name speaks of the proxy and adds
// a connection box, an untrusted certificate names the root file and stops there.
TEST_F(ScaricoTest, TransmissionErrorTextsAddTheirAdvice) {
  punta(QStringLiteral("LISTADETERMINE"), QStringLiteral("http://nessun-server.invalid/LISTADETERMINE"));
  ui->expectBox(QStringLiteral("Errore di trasmissione"), ui::vbOK,
                QStringLiteral("\r\nProvare a cambiare le impostazioni del server Proxy tramite il tasto "
                               "'Impostazioni'.\r\nSe dovesse continuare a non funzionare"))
      .expectBox(QStringLiteral("Errore di connessione"));
  FrmScaricoDB f;
  f.CmbOpe->setCurrentIndex(0);
  f.cmdConferma->click();
  // The text opens with the error number, 12007 for the name and 12045 for the certificate below.
  EXPECT_TRUE(ui->boxes.at(0).text.startsWith(QStringLiteral("Si è verificato un errore in trasmissione, 12007 : ")));

  // A certificate the station does not trust: the advice, no connection box.
  ui->boxes.clear();
  punta(QStringLiteral("LISTADETERMINE"), server_->indirizzo(QStringLiteral("LISTADETERMINE"), true));
  ui->expectBox(QStringLiteral("Errore di trasmissione"), ui::vbOK, QStringLiteral("CA_ROOT.DER"));
  // The same window is used again, which works only because the first failure enabled the button.
  f.cmdConferma->click();
  // The list was cleared after the first call, so a single box means that the connection box did
  // not follow.
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_TRUE(ui->boxes[0].text.startsWith(QStringLiteral("Si è verificato un errore in trasmissione, 12045 : ")));
}

// The window as it stands while the list call waits for the server: looked
// at as soon as that call has begun (a look every 10 ms while events run),
// however long the login before it took. The server holds its answer far
// longer than that.
TEST_F(ScaricoTest, WaitPanelFollowsTheCallAndItsButtonsRest) {
  // An answer held for 1500 ms against a look every 10 ms leaves ample time to catch the call in
  // progress.
  ASSERT_TRUE(server_->controllo(QStringLiteral("servizio=LISTADETERMINE&modo=ritardo&ritardo=1500")));
  FrmScaricoDB f;
  f.show();
  // B 345 is refused in the end, hence the SCARICO DB box queued below.
  f.CmbOpe->setCurrentIndex(2);
  bool visto = false;
  QTimer durante;
  durante.setInterval(10);
  // Ticks during the login are passed over, since InCorso() is still false then. The timer stops
  // before the checks so that they run once.
  QObject::connect(&durante, &QTimer::timeout, &f, [&] {
    if (!f.InetCorsi->InCorso()) return;
    durante.stop();
    visto = true;
    EXPECT_TRUE(f.PanAttesa->isVisible());
    EXPECT_EQ(f.PanAttesa->LblInf2->text(), QStringLiteral("Connessione al Server ... "));
    EXPECT_FALSE(f.cmdConferma->isEnabled()) << "no second call while one runs";
    EXPECT_FALSE(f.cmdEsci->isEnabled());
  });
  // Started before the click, because click() returns only when the call is over.
  durante.start();
  ui->expectBox(QStringLiteral("SCARICO DB"));
  f.cmdConferma->click();
  // Without this the test would pass even if the checks in the timer had never run.
  EXPECT_TRUE(visto) << "no events ran while the list call waited";
  EXPECT_FALSE(f.PanAttesa->isVisible());
  EXPECT_TRUE(f.cmdEsci->isEnabled());
}

// Esc or the close box while the list call waits: the window has no cancel
// for its call, so both are refused (a beep, the program's word); the window
// stays, and the call ends as it would have.
TEST_F(ScaricoTest, EscOrCloseBoxDuringTheCallAreRefused) {
  // Two rounds, each with a new window and a newly delayed answer, since the first round's call
  // runs to its end.
  for (const bool esc : {true, false}) {
    SCOPED_TRACE(esc ? "Esc" : "close box");
    ASSERT_TRUE(server_->controllo(QStringLiteral("servizio=LISTADETERMINE&modo=ritardo&ritardo=800")));
    FrmScaricoDB f;
    f.show();
    f.CmbOpe->setCurrentIndex(2);
    bool visibile = false;
    QTimer durante;
    durante.setInterval(10);
    QObject::connect(&durante, &QTimer::timeout, &f, [&] {
      if (!f.InetCorsi->InCorso()) return;
      durante.stop();
      // Esc arrives as a key press, the close box through its own helper; the two are refused in
      // different ways.
      if (esc)
        QTest::keyClick(&f, Qt::Key_Escape);
      else
        CasellaDiChiusura(f);
      // Recorded while the call is still going on; the check after the click covers the window
      // once the call has ended.
      visibile = f.isVisible();
    });
    durante.start();
    // The counter runs on from round to round, so only the difference belongs to this one.
    const int beeps = ui->beeps;
    // The box refusing the close comes during the call, before the box with the server's answer,
    // and must be queued first.
    if (!esc) ui->expectBox(QString::fromLatin1(ui::kProgramTitle), ui::vbOK, ui::kJobRunningText);
    ui->expectBox(QStringLiteral("SCARICO DB"));
    f.cmdConferma->click();
    EXPECT_TRUE(visibile) << "the window went with its call going on";
    EXPECT_TRUE(f.isVisible());
    // Esc gives one beep and no box; the close box gives a box and no counted beep.
    EXPECT_EQ(ui->beeps - beeps, esc ? 1 : 0);
  }
}

TEST_F(ScaricoTest, NoBodyChosenAsksForOne) {
  // The fixture's bodies must go before the window is built, as the window fills its list on
  // creation.
  db().execute(QStringLiteral("DELETE FROM CorsiOper"));
  FrmScaricoDB f;
  EXPECT_EQ(f.CmbOpe->count(), 0);
  ui->expectBox(QStringLiteral("Scarico Dati"), ui::vbOK,
                QStringLiteral("Selezionare un Operatore dal menù a tendina"));
  f.cmdConferma->click();
}

// ---------------------------------------------------------------------------
// The determination call of the list window.
struct CasoDetermina {
  // As in CasoLista, the name becomes part of the test name.
  const char* nome;
  QString modo;  // control query for SERVERCORSI
  QStringList titoli;
  QString testo;
  int pianiScritti;  // plan files in the program folder afterwards
};

// Shares the fixture with ListaTest but drives the second window, with the list file written by
// hand.
class DeterminaTest : public AmbienteScarico, public ::testing::WithParamInterface<CasoDetermina> {};

// Success, refusal and server page all close the window as accepted; only the boxes and the files
// left in the folder tell them apart.
TEST_P(DeterminaTest, OneCallThenTheWindowCloses) {
  const CasoDetermina& c = GetParam();
  if (!c.modo.isEmpty()) {
    ASSERT_TRUE(server_->controllo(QStringLiteral("servizio=SERVERCORSI&") + c.modo));
  }
  // A stored id is used again without a login, so only the SERVERCORSI call is at work here.
  IdOrlix = kIdStandIn;
  // Five lines, two of them usable: the empty one, the one without a second field and EOF give no
  // entry.
  scrivi(QStringLiteral("Determine.tx1"), {QStringLiteral("#iddet=903#,#Prima#"), QString(), QStringLiteral("#rotta"),
                                           QStringLiteral("#iddet=904#,#Seconda#"), QStringLiteral("EOF")});
  FrmScaricoDB scarico;
  scarico.CmbOpe->setCurrentIndex(0);
  ListaDetermine lista(scarico);
  lista.CaricaDetermine();
  ASSERT_EQ(lista.CmbDetermine->count(), 2) << "empty, EOF and refused lines are skipped";
  // The second usable line, iddet=904: positions count only the lines accepted.
  lista.CmbDetermine->setCurrentIndex(1);
  for (const QString& t : c.titoli) ui->expectBox(t);
  lista.CmdScar->click();
  ASSERT_EQ(ui->boxes.size(), size_t(c.titoli.size()));
  if (!c.testo.isEmpty()) {
    EXPECT_TRUE(ui->boxes.back().text.contains(c.testo)) << ui->boxes.back().text.toStdString();
  }
  EXPECT_EQ(lista.result(), QDialog::Accepted);
  // Adds one for each file present: four after a success, none after the other answers.
  int piani = 0;
  for (const char* f : {"Piani.txt", "Macrocorsi.txt", "Macrocorsi_Spese.txt", "Piani_Comuni.txt"})
    piani += cartella.exists(QString::fromLatin1(f));
  EXPECT_EQ(piani, c.pianiScritti);
  EXPECT_FALSE(cartella.exists(QStringLiteral("tmpFiles.tx1")));
}

// The word counts as an error only with its colon, in capitals or small letters, and an HTML page
// takes precedence over it. Texts are percent-encoded because they go into a query:
// ERRORE%20senza%20due%20punti arrives as "ERRORE senza due punti".
const CasoDetermina kCasiDetermina[] = {
    {"Success", {}, {}, {}, 4},
    {"ErroreWithoutColonIsNoError", "modo=testo&testo=ERRORE%20senza%20due%20punti", {}, {}, 0},
    {"ErroreColonInSmallLetters",
     "modo=testo&testo=Attenzione%3A%20errore%3A%20determina%20chiusa",
     {"AGGIORNAMENTO DB"},
     "errore: determina chiusa",
     0},
    {"HtmlPageWinsOverErrore",
     "modo=testo&testo=%3Chtml%3EERRORE%3A%20interno%3C%2Fhtml%3E",
     {"ERRORE"},
     "Si è verificato un errore sul server (servizio: SERVERCORSI)",
     0},
};

INSTANTIATE_TEST_SUITE_P(Determina, DeterminaTest, ::testing::ValuesIn(kCasiDetermina),
                         [](const auto& info) { return std::string(info.param.nome); });

// A list with no usable line is not a failure: the window opens empty and asks for a choice when
// the button is pressed.
TEST_F(ScaricoTest, EmptyListAnswersChooseADecision) {
  scrivi(QStringLiteral("Determine.tx1"), {QStringLiteral("EOF"), QString()});
  FrmScaricoDB scarico;
  ListaDetermine lista(scarico);
  lista.CaricaDetermine();
  EXPECT_EQ(lista.CmbDetermine->count(), 0);
  ui->expectBox(kProgramma, ui::vbOK, QStringLiteral("Selezionare una Determina dal menù a tendina"));
  lista.CmdScar->click();
  EXPECT_EQ(ui->boxes.at(0).icon(), 0);
}

// No list file is written here. Unlike an empty list, a missing one is fatal; expectProgramEnd()
// catches the end of the program and returns a value when it came.
TEST_F(ScaricoTest, MissingDecisionListEndsTheProgram) {
  FrmScaricoDB scarico;
  ListaDetermine lista(scarico);
  ui->expectBox(QStringLiteral("Anomalia in fase di scarico."), ui::vbOK,
                QStringLiteral("Si è verificato un errore in fase di scarico del file 'Determine.tx1'\r\n"));
  EXPECT_TRUE(expectProgramEnd([&] { lista.CaricaDetermine(); }).has_value());
  EXPECT_FALSE(BaseDatiAperta()) << "the connection is closed first";
}

TEST_F(ScaricoTest, CommandLoadsFilesLeftBehindOnlyWhenAllFourAreThere) {
  // Lines in the package's own form: fields between # signs, parted by commas, with CR LF at the
  // end.
  const QByteArray piani =
      "#903001#,#P#,##,#903001#,#A#,#12#,#P#,#2018#,#1#,#5#,#2018#,#1#,#Piano#,#A#,#1#,#1#,##,##,##,##,#1#,#P#,"
      "#01/01/2018#,#903#,#01/01/2018#,#0#,#001#\r\n";
  cartella.write(QStringLiteral("Piani.txt"), piani);
  // In capitals on purpose of the check: the file must be found whatever the case of its name.
  cartella.write(QStringLiteral("MACROCORSI.TXT"),
                 "#903101#,#M#,##,#903001#,#A#,#12#,#C#,#2018#,#1#,#5#,#2018#,#1#,#Corso#,#A#,#1#,#1#,#1#,#1#,#1#,"
                 "#10#\r\n");
  // An empty file is enough here: it counts as present, and the load still succeeds.
  cartella.write(QStringLiteral("Piani_Comuni.txt"), "");
  // Leaves the first window by its exit button, so nothing is downloaded and only the files
  // already in the folder can be loaded.
  const auto esci = [](QDialog& d) { static_cast<FrmScaricoDB&>(d).cmdEsci->click(); };
  // Three files: nothing loaded, nothing said.
  ui->onDialog(QStringLiteral("FrmScaricoDB"), esci);
  cmdScaricoDetermine(nullptr);
  EXPECT_TRUE(ui->boxes.empty());
  EXPECT_EQ(conta(QStringLiteral("Piani_Macrocorsi")), 0);
  // The fourth, under the name the package gives it: loaded after the exit.
  cartella.write(QStringLiteral("Macrocorsi_Spese.txt"), "#903101#,#41#,#1#,#0#,#903001#,#150,5#,#10#,#12#,#1500#\r\n");
  ui->onDialog(QStringLiteral("FrmScaricoDB"), esci)
      .expectBox(kProgramma, ui::vbOK, QStringLiteral("Base Dati acquisita correttamente."));
  cmdScaricoDetermine(nullptr);
  // The plan 903001 and its course 903101.
  EXPECT_EQ(conta(QStringLiteral("Piani_Macrocorsi")), 2);
  EXPECT_EQ(ui->boxes.at(0).icon(), ui::vbInformation);
}

// The four files are present but empty, so the load starts and fails on PIANI.TXT. The boxes come
// in this order: the reason, the failed download, the database restored, and last the command's
// own advice.
TEST_F(ScaricoTest, FailedLoadTellsTheUserToDownloadAgain) {
  for (const char* f : {"Piani.txt", "Macrocorsi.txt", "Macrocorsi_Spese.txt", "Piani_Comuni.txt"})
    cartella.write(QString::fromLatin1(f), "");
  ui->onDialog(QStringLiteral("FrmScaricoDB"), [](QDialog& d) { static_cast<FrmScaricoDB&>(d).cmdEsci->click(); })
      .expectBox(QStringLiteral("Aggiornamento Base Dati"), ui::vbOK, QStringLiteral("PIANI.TXT risulta vuoto"))
      .expectBox(QStringLiteral("Scarico Determine Finanziate"))
      .expectBox(QStringLiteral("Aggiornamento Base Dati"), ui::vbOK,
                 QStringLiteral("Ripristino della base dati riuscito"))
      .expectBox(kProgramma, ui::vbOK,
                 QStringLiteral("Si è verificato un errore in fase di acquisizione della base dati.\r\nE' necessario "
                                "rieffettuare lo scarico."));
  cmdScaricoDetermine(nullptr);
  EXPECT_EQ(ui->boxes.back().icon(), 0);
}

}  // namespace

namespace {

// The stand-in's registry package, split into the program folder.
void scaricaRegistro(const QString& cartella) {
  // Fetches the package, writes the answer to a temporary file and has DividiFile() cut it into
  // the single files that AggiornaBaseDati() then loads.
  ChiamataServizio chiamata;
  // The safety copy reads the settings again: the credentials of the stand-in.
  Installazione().PWD = StandIn::Credenziali();
  // A failure here leaves only this helper; the calling test goes on to its own checks.
  ASSERT_TRUE(chiamata.Esegui(QStringLiteral("AGGIORNADB"), QStringLiteral("g=A&c=12&g=B&c=7")));
  chiamata.Concludi();
  textfile::LineWriter pacchetto(cartella + QStringLiteral("$tmpDenOp.tx1"));
  pacchetto.writeLine(chiamata.TestoRisposta);
  // Closed before DividiFile() reads the file by name, so that the text is complete on disk.
  pacchetto.close();
  DividiFile(cartella, QStringLiteral("$tmpDenOp.tx1"));
}

TEST_F(ScaricoTest, TheStandInsRegistryUpdateLoadsOverItsInstallation) {
  TitoloMain = [] { return QStringLiteral("QB63ZAL ***SERVER***"); };
  // Removes the fixture's three bodies, so the rows compared come from the packages alone.
  db().execute(QStringLiteral("DELETE FROM CorsiOper"));
  scaricaRegistro(dir());
  EXPECT_TRUE(AggiornaBaseDati());
  const QStringList installato = righeDi(QStringLiteral("SELECT Denominazione FROM CorsiOper ORDER BY 1"));

  // From here the same service answers with the update package, so the second call of the helper
  // brings different data.
  ASSERT_TRUE(server_->controllo(QStringLiteral("servizio=AGGIORNADB&modo=aggiornamento")));
  scaricaRegistro(dir());
  EXPECT_TRUE(cartella.exists(QStringLiteral("aggiorna.tab")));
  EXPECT_TRUE(AggiornaBaseDati());
  // A global hook: put back to empty so that the title does not reach later tests.
  TitoloMain = nullptr;
  EXPECT_TRUE(ui->boxes.empty());
  EXPECT_EQ(conta(QStringLiteral("ParamPFA")), 8);
  // Car and CAR are one folder to the user: the first update made it.
  EXPECT_TRUE(cartella.exists(QStringLiteral("CAR/ParamPFA.txt")));
  // The names must differ, otherwise the second load would have changed nothing visible.
  EXPECT_NE(righeDi(QStringLiteral("SELECT Denominazione FROM CorsiOper ORDER BY 1")), installato);
  EXPECT_EQ(righeDi(QStringLiteral("SELECT Componente FROM CorsiCompo WHERE GrupOpe='A' AND Operatore=12 ORDER BY 1")),
            QStringList({"1", "2", "3", "4"}));
  // Two bodies remain after the update, both with the value 1.
  EXPECT_EQ(righeDi(QStringLiteral("SELECT Corrispondenza FROM CorsiOper ORDER BY GrupOpe")), QStringList({"1", "1"}));
}

}  // namespace

namespace {

// The same question is answered twice: No keeps the window, Yes closes it.
TEST_F(ScaricoTest, ExitQuestionOnlyWhileADecisionMustBeDownloaded) {
  FrmScaricoDB f;
  f.show();
  // A global flag that outlives the window; it is cleared at the end so that other tests can leave
  // the window without the question.
  ObbligoScaricoDetermina = true;
  const QString domanda = QStringLiteral(
      "Dopo l'installazione è necessario scaricare almeno una determina. Se si esce senza aver scaricato una "
      "determina la sessione di lavoro verrà terminata e sarà necessario riavviare l'applicativo.\r\n\r\nSi vuole "
      "uscire comunque?");
  ui->expectBox(QStringLiteral("Scarico Determine"), ui::vbNo, domanda);
  f.cmdEsci->click();
  EXPECT_TRUE(f.isVisible());
  ui->expectBox(QStringLiteral("Scarico Determine"), ui::vbYes, domanda);
  f.cmdEsci->click();
  EXPECT_FALSE(f.isVisible());
  ObbligoScaricoDetermina = false;
  EXPECT_EQ(ui->boxes.at(0).icon(), 0);
}

}  // namespace
