// The loads of the training bodies' files: the conversions of each file, the
// legal-seat correspondence, and every failure that ends the installation with
// CorsiOper left empty, so that the next start installs again.
#include <QDialog>
#include <QLabel>
#include <QWidget>

#include "app/foundation/Installa.h"
#include "app/foundation/InstallaAvanzamento.h"
#include "tests/foundation_install/AmbienteInstallazione.h"
#include "tests/support/NomeCaso.h"

namespace {

const QString kTitolo = QStringLiteral("Installazione Base Dati");

// ---------------------------------------------------------------------------
// Conversions: one line of a file, the columns it gives.
enum class File { Oper, Compo, SediOcc, SediUtil };

// The line goes into a file, its loader runs, and sql must then give exactly the rows in attese,
// written the way righeDi writes them.
struct CasoConversione {
  const char* nome;
  File file;
  QString riga;
  QString sql;
  QStringList attese;
};

class ConversioneTest : public AmbienteInstallazione, public ::testing::WithParamInterface<CasoConversione> {};

// Runs the loader the case names on a file of one line and compares the stored rows. The promoter
// row inserted first is site 3 of A 12, the key that two of the Compo cases load, so those write
// over it; the case with site 4 adds a row.
TEST_P(ConversioneTest, EachFieldIsStoredAsItsFileSays) {
  const auto& c = GetParam();
  // A promoter's site already known keeps its own e-mail when written over.
  db->execute(
      QStringLiteral("INSERT INTO PromotoriSostenitori_Compo (GrupOpe, Operatore, Componente, Email, "
                     "Riferimento) VALUES ('A',12,3,'sede@esempio.it','Bianchi')"));
  // The loaders take a full path, scrivi a name inside the folder. dir() is joined without a
  // slash, so it must end in one.
  const QString f = dir() + QStringLiteral("riga.tx1");
  scrivi(QStringLiteral("riga.tx1"), {c.riga});
  switch (c.file) {
    case File::Oper:
      CaricaOperatori(*db, f, QStringLiteral("CorsiOper"));
      break;
    case File::Compo:
      CaricaComponenti(*db, f, QStringLiteral("CorsiCompo"));
      break;
    case File::SediOcc:
      // CaricaSediOcc is given the folder as well, so a use file with one line is put there. In a
      // whole installation, occasional sites beside an empty use file are refused.
      scrivi(QStringLiteral("sediutil.tx1"), {QStringLiteral("#A#,#12#,#3#,#501#")});
      CaricaSediOcc(*db, f, QStringLiteral("CorsiSediOcc"), dir());
      break;
    case File::SediUtil:
      CaricaSediOccUtil(*db, f, QStringLiteral("CorsiSediOccUtil"));
      break;
  }
  EXPECT_EQ(righeDi(c.sql), c.attese);
  EXPECT_TRUE(ui->boxes.empty());
}

// The last column joins six fields. In SQL, joining with Null gives Null, so an empty result shows
// that all six hold empty text. The birth date arrives as one field: 14031968 becomes 14, 03 and
// 1968.
const QString kOperSql = QStringLiteral(
    "SELECT GrupOpe, Operatore, Denominazione, LegGGNasc, LegMMNasc, LegAAAANasc, AttEcono, Corrispondenza, "
    "ContIBAN || ContDesBanca || ContAge || ContIndirAge || ContNumCC || ContIntCC FROM CorsiOper");
// Reads the site and its promoter twin side by side, so Tel and Email appear twice. The twin's
// Email must survive the load, while its Riferimento, Bianchi before, must come back empty. The
// join leaves out the group, which is enough with one site in each table.
const QString kCompoSql = QStringLiteral(
    "SELECT c.GrupOpe, c.Tel, c.Fax, c.Cod_Quartiere, c.ID_ATECO_2007, c.Email, p.Tel, p.Pref, p.Email, "
    "p.Riferimento FROM CorsiCompo c JOIN PromotoriSostenitori_Compo p USING (Operatore, Componente)");
// TipoCompo must read UO, though no field of the loaded lines holds it.
const QString kOccSql =
    QStringLiteral("SELECT SedeOcc, Denominazione, Indirizzo, Cap, Fax, Cod_Quartiere, TipoCompo FROM CorsiSediOcc");

using nome_caso::PrintTo;

// Texts are cut first and trimmed after: 99 letters, two blanks and "tail" are cut at 100, and
// trimming the blank leaves 99; an address of three blanks and 50 letters is cut at 50 and ends as
// 47. A group keeps one character: AB gives A, a leading blank gives nothing. Numbers stop at the
// first letter, so 12B gives 12. A phone keeps what follows its last slash, so 1/2/3 gives 3 and
// 12/ gives nothing. The case names become test names, so they must be unique and without blanks.
INSTANTIATE_TEST_SUITE_P(
    File, ConversioneTest,
    ::testing::Values(
        CasoConversione{"OperWellFormed", File::Oper, kRigaOperatore, kOperSql, {"A|12|Centro Prova|14|03|1968|15|0|"}},
        CasoConversione{"OperGroupWithLeadingBlankIsEmpty",
                        File::Oper,
                        "# A#,#12#,#N#,##,##,##,##,##,##,##,##,##,#1#",
                        kOperSql,
                        {"|12|N||||1|0|"}},
        CasoConversione{"OperNameCutAt100ThenTrimmed",
                        File::Oper,
                        "#A#,#1#,#" + QString(99, 'n') + "  tail#,##,##,##,##,##,#1403196#,##,##,##,#1#",
                        kOperSql,
                        {"A|1|" + QString(99, 'n') + "|14|03|196|1|0|"}},
        CasoConversione{"CompoPhonesAfterTheLastSlash",
                        File::Compo,
                        "#A#,#12#,#3#,#SO#,#S#,##,##,##,#0301#,#1/2/3#,##,#12/#,#12B#,##,#Lugano#,# 7 #",
                        kCompoSql,
                        {"A|3||12|7||3|0301|sede@esempio.it|"}},
        CasoConversione{
            "CompoShortLineReadsEmptyFields", File::Compo, "#A#,#12#,#3#", kCompoSql, {"A|||0|0||||sede@esempio.it|"}},
        // A mirror row added by the load: the foreign city is no e-mail address.
        CasoConversione{"CompoNewMirrorRowHasNoEmail",
                        File::Compo,
                        "#A#,#12#,#4#,#SO#,#S#,##,##,##,##,##,##,##,##,#Svizzera#,#Lugano#,##",
                        "SELECT c.CittaEstero, p.CittaEstero, p.Email, c.Email FROM CorsiCompo c "
                        "JOIN PromotoriSostenitori_Compo p USING (GrupOpe, Operatore, Componente)",
                        {"Lugano|Lugano||"}},
        CasoConversione{"SediOccCutsAndLeadingNumber",
                        File::SediOcc,
                        "#501#,#" + QString(120, 'd') + "#,#   " + QString(50, 'i') + "#,#001001#,##,##,##,##,##,#12B#",
                        kOccSql,
                        {"501|" + QString(100, 'd') + "|" + QString(47, 'i') + "|||12|UO"}},
        CasoConversione{
            "SediOccShortLine", File::SediOcc, "#502#,#Sala#,#Via#,#001001#", kOccSql, {"502|Sala|Via|||0|UO"}},
        CasoConversione{"SediUtilGroupKeepsOneLetter",
                        File::SediUtil,
                        "#AB#,#12#,#3#,#501#",
                        "SELECT * FROM CorsiSediOccUtil",
                        {"A|12|3|501||"}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(AmbienteInstallazione, ABodyLoadsItsPromoterTwinAndShowsItsCount) {
  // Already present with the group and code of kRigaOperatore, so a plain insert would collide
  // with it or double it.
  db->execute(QStringLiteral("INSERT INTO PromotoriSostenitori_Oper VALUES ('A',12,'vecchio','','',7)"));
  // The label is a child of the window, which frees it. It is found again below by its object
  // name, and one loaded line must leave "1" in it.
  QWidget finestra;
  (new QLabel(&finestra))->setObjectName(QStringLiteral("lblNRec"));
  AvanzamentoCaricamento avanzamento(&finestra);
  scrivi(QStringLiteral("oper.tx1"), {kRigaOperatore});
  CaricaOperatori(*db, dir() + QStringLiteral("oper.tx1"), QStringLiteral("CorsiOper"), &avanzamento);
  // Updated in place, not doubled; its correspondence stays.
  EXPECT_EQ(righeDi(QStringLiteral("SELECT * FROM PromotoriSostenitori_Oper")),
            QStringList{"A|12|Centro Prova|01|80012340012|7"});
  EXPECT_EQ(finestra.findChild<QLabel*>(QStringLiteral("lblNRec"))->text(), QStringLiteral("1"));
}

// ---------------------------------------------------------------------------
// Legal seats.
TEST_F(AmbienteInstallazione, EachBodyCorrespondsToItsOwnLegalSeat) {
  // Group A has its legal seat at site 3 and group B at site 1, both with code 12. A lookup by
  // code alone would give them the same seat.
  db->execute(QStringLiteral("INSERT INTO CorsiOper (GrupOpe, Operatore) VALUES ('A',12), ('B',12)"));
  db->execute(QStringLiteral("INSERT INTO PromotoriSostenitori_Oper (GrupOpe, Operatore) VALUES ('A',12), ('B',12)"));
  db->execute(
      QStringLiteral("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo) VALUES "
                     "('A',12,1,'SO'), ('A',12,3,'SL'), ('B',12,1,'SL'), ('B',12,2,'SO')"));
  AllineaCorrispondenze(*db, QStringLiteral("Installazione"));
  const QStringList attese{"A|12|3", "B|12|1"};
  EXPECT_EQ(righeDi(QStringLiteral("SELECT GrupOpe, Operatore, Corrispondenza FROM CorsiOper ORDER BY GrupOpe")),
            attese);
  EXPECT_EQ(righeDi(QStringLiteral(
                "SELECT GrupOpe, Operatore, Corrispondenza FROM PromotoriSostenitori_Oper ORDER BY GrupOpe")),
            attese);
  // Outside the installation a body without seat is no error.
  EXPECT_EQ(SedeLegaleOperatore(*db, QStringLiteral("C"), 5, QStringLiteral("aggiornamento")), QStringLiteral("0"));
  EXPECT_EQ(SedeLegaleOperatore(*db, QStringLiteral("C"), 5, QStringLiteral("installazione")), QStringLiteral("0"));
  EXPECT_TRUE(ui->boxes.empty());
}

// ---------------------------------------------------------------------------
// The whole installation from files put beside the program, with the
// selection window closed at once. Every failure ends it with CorsiOper empty.
struct CasoFallimento {
  // The files listed are put in the program folder before the run. A name left out means an absent
  // file, which is not the same as an empty one: a use file with sediocc.tx1 absent and one with
  // it empty expect different texts.
  const char* nome;
  std::vector<std::pair<QString, QStringList>> file;  // name, lines ({} = zero bytes)
  QString titolo;
  QString testo;  // a part of the message
};

class FallimentoTest : public AmbienteInstallazione, public ::testing::WithParamInterface<CasoFallimento> {};

// Puts the files in place, closes the selection window and expects one box and the end of the
// program. What counts is the state left behind: an empty CorsiOper makes the next start install
// again, and the files must still be there for it.
TEST_P(FallimentoTest, TheInstallationEndsAndWillBeOfferedAgain) {
  const auto& c = GetParam();
  for (const auto& [nome, righe] : c.file) {
    // A list holding one empty text is not empty: it goes to scrivi and gives CR LF, so that file
    // has a line and fails in its load, not in the check for empty files.
    if (righe.isEmpty())
      cartella.write(nome, {});
    else
      scrivi(nome, righe);
  }
  // Leaving the selection at once downloads nothing, so the installation goes on with the files
  // already in the folder.
  ui->onDialog(QStringLiteral("frmInstOper"), [](QDialog& d) { d.reject(); });
  ui->expectBox(c.titolo, ui::vbOK, c.testo);
  // The program ends without unwinding: nothing may be left uncommitted then,
  // or the next start would roll back the emptied CorsiOper with the rest.
  ui->onEnd = [&] {
    // The count alone would look right inside an open transaction too, since the same connection
    // sees its own changes before they are committed.
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(conta(QStringLiteral("CorsiOper")), 0);
  };
  AvanzamentoCaricamento avanzamento;
  expectProgramEnd([&] { InstallaBaseDati(*db, dir(), avanzamento); });
  EXPECT_EQ(conta(QStringLiteral("CorsiOper")), 0);
  EXPECT_TRUE(InstallazioneIniziale().PrimaInstallazione);
  EXPECT_TRUE(InstallazioneIniziale().InstallazioneInCorso);
  // Nothing reached CAR: the files stay for the next attempt.
  EXPECT_FALSE(cartella.exists(QStringLiteral("CAR")));
}

// These two lines belong together: body A 12 and its site 3, marked SL. Cases that use both lists
// have valid bodies, sites and legal seat, so they fail only over the occasional-site files.
const QStringList kOper{kRigaOperatore};
const QStringList kCompo{kRigaSedeLegale};

// An empty last field in the body line or an x as site number ends the load with an error. The two
// occasional-site files must agree: one with lines beside an empty one is refused, and so is a use
// file alone. Where an expected text holds a line break it is LF then CR, and it must keep that
// order to match.
INSTANTIATE_TEST_SUITE_P(
    Fine, FallimentoTest,
    ::testing::Values(
        CasoFallimento{
            "NoFiles", {}, kTitolo, "In tal caso, spostare da tale cartella tutti i files .TX1 nella cartella "},
        CasoFallimento{"OnlyTheUseFile",
                       {{"oper.tx1", kOper}, {"compo.tx1", kCompo}, {"sediutil.tx1", {"#A#,#12#,#3#,#501#"}}},
                       kTitolo,
                       "In tal caso, spostate da tale cartella"},
        CasoFallimento{"EmptyEconomicActivity",
                       {{"oper.tx1", {"#A#,#12#,#Centro#,##,##,##,##,##,##,##,##,##,##"}}, {"compo.tx1", kCompo}},
                       kTitolo,
                       "Errore  13 --> Tipo non corrispondente\n\rdurante il caricamento dei dati anagrafici "
                       "dell' OPERATORE/I"},
        CasoFallimento{"EmptyBodyFile",
                       {{"oper.tx1", {}}, {"compo.tx1", kCompo}},
                       kTitolo,
                       "ATTENZIONE: non è presente alcun OPERATORE da caricare nella base dati.\n\r"
                       "Impossibile utilizzare il programma."},
        CasoFallimento{"EmptySiteFile",
                       {{"oper.tx1", kOper}, {"compo.tx1", {}}},
                       kTitolo,
                       "non è presente alcun COMPONENTE da caricare"},
        CasoFallimento{"SiteNotANumber",
                       {{"oper.tx1", kOper}, {"compo.tx1", {kRigaSedeLegale, "#A#,#12#,#x#,#SO#"}}},
                       kTitolo,
                       "durante il caricamento dei dati anagrafici dei COMPONENTI"},
        CasoFallimento{"BodyWithoutLegalSeat",
                       {{"oper.tx1", kOper}, {"compo.tx1", {"#A#,#12#,#1#,#SO#,#Sede operativa#"}}},
                       "Installazione/Aggiornamento Base Dati",
                       "Manca la sede legale dell'Operatore A - 12. Impossibile utilizzare il programma."},
        CasoFallimento{"OccasionalSitesWithoutUses",
                       {{"oper.tx1", kOper},
                        {"compo.tx1", kCompo},
                        {"sediocc.tx1", {"#501#,#Palestra#", "#502#,#Sala#", "#503#,#Aula#"}},
                        {"sediutil.tx1", {}}},
                       kTitolo,
                       "ATTENZIONE: il file con i dati di utilizzo delle sedi occasionali è vuoto. La base dati è "
                       "incompleta.\n\rImpossibile continuare l'installazione."},
        CasoFallimento{
            "UsesWithoutOccasionalSites",
            {{"oper.tx1", kOper}, {"compo.tx1", kCompo}, {"sediocc.tx1", {}}, {"sediutil.tx1", {"#A#,#12#,#3#,#501#"}}},
            kTitolo,
            "ma non lo è quello con i dati di utilizzo delle sedi stesse."},
        CasoFallimento{"EmptyOccasionalSiteLine",
                       {{"oper.tx1", kOper},
                        {"compo.tx1", kCompo},
                        {"sediocc.tx1", {""}},
                        {"sediutil.tx1", {"#A#,#12#,#3#,#501#"}}},
                       kTitolo,
                       "durante il caricamento dei dati anagrafici delle SEDI OCCASIONALI"},
        // One empty line is a line: the check passes and its load fails.
        CasoFallimento{
            "UseFileOfOneEmptyLine",
            {{"oper.tx1", kOper}, {"compo.tx1", kCompo}, {"sediocc.tx1", {"#501#,#Palestra#"}}, {"sediutil.tx1", {""}}},
            kTitolo,
            "durante il caricamento dei dati di utilizzo delle SEDI OCCASIONALI"},
        CasoFallimento{"UseOfAnUnknownSiteNumber",
                       {{"oper.tx1", kOper},
                        {"compo.tx1", kCompo},
                        {"sediocc.tx1", {"#501#,#Palestra#"}},
                        {"sediutil.tx1", {"#A#,#12#,##,#501#"}}},
                       kTitolo,
                       "durante il caricamento dei dati di utilizzo delle SEDI OCCASIONALI"}),
    [](const auto& info) { return std::string(info.param.nome); });

// A step without a handler of its own fails: the unexpected-error box, and
// nothing is deleted: the bodies loaded stay, so the next start installs no more.
TEST_F(AmbienteInstallazione, AnUnexpectedErrorKeepsWhatWasLoaded) {
  // Both files are valid, so bodies and sites load and the run gets as far as the correspondences.
  scrivi(QStringLiteral("oper.tx1"), kOper);
  scrivi(QStringLiteral("compo.tx1"), kCompo);
  // Only updates of Corrispondenza are refused, so the insert of the body passes and the later
  // step that writes its seat fails. RAISE(ABORT) undoes that one statement and leaves the earlier
  // work in place.
  db->execute(
      QStringLiteral("CREATE TRIGGER rifiuta BEFORE UPDATE OF Corrispondenza ON CorsiOper "
                     "BEGIN SELECT RAISE(ABORT, 'rifiutato'); END"));
  ui->onDialog(QStringLiteral("frmInstOper"), [](QDialog& d) { d.reject(); });
  ui->expectBox(QStringLiteral("Errore di installazione/aggiornameto"), ui::vbOK,
                QStringLiteral("\r\n\r\nSi è verificato un errore imprevisto.\r\nRiavviare l'applicativo. Se il "
                               "problema dovesse persistere, contattare l'assistenza tecnica."));
  // A transaction still open at the end would take the loaded rows with it, and here they must be
  // kept.
  ui->onEnd = [&] { EXPECT_FALSE(db->inTransaction()); };
  AvanzamentoCaricamento avanzamento;
  expectProgramEnd([&] { InstallaBaseDati(*db, dir(), avanzamento); });
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_TRUE(ui->boxes[0].text.startsWith(QStringLiteral("Errore "))) << ui->boxes[0].text.toStdString();
  EXPECT_EQ(ui->boxes[0].icon(), ui::vbCritical);
  // The body stays with correspondence 0, its update to 3 having been refused. In the failure
  // cases above the same table ends empty.
  EXPECT_EQ(righeDi(QStringLiteral("SELECT GrupOpe, Operatore, Corrispondenza FROM CorsiOper")), QStringList{"A|12|0"});
  EXPECT_EQ(conta(QStringLiteral("CorsiCompo")), 1);
  EXPECT_FALSE(cartella.exists(QStringLiteral("CAR")));
}

TEST_F(AmbienteInstallazione, TheOccasionalSitesOfAFailedUseLoadAreEmptied) {
  // Sites beside an empty use file, as in one of the cases above, but here the sites table is
  // examined as well: it must be emptied along with CorsiOper.
  scrivi(QStringLiteral("oper.tx1"), kOper);
  scrivi(QStringLiteral("compo.tx1"), kCompo);
  copiaFixture(QStringLiteral("sediocc-three.tx1"), QStringLiteral("sediocc.tx1"));
  copiaFixture(QStringLiteral("sediutil-empty.tx1"), QStringLiteral("sediutil.tx1"));
  ui->onDialog(QStringLiteral("frmInstOper"), [](QDialog& d) { d.reject(); });
  ui->expectBox(kTitolo, ui::vbOK, QStringLiteral("sedi occasionali è vuoto"));
  AvanzamentoCaricamento avanzamento;
  expectProgramEnd([&] { InstallaBaseDati(*db, dir(), avanzamento); });
  EXPECT_EQ(conta(QStringLiteral("CorsiSediOcc")), 0);
  EXPECT_EQ(conta(QStringLiteral("CorsiOper")), 0);
}

// A failed run left sites, occasional sites and uses behind: the next run
// must neither fail on their keys nor double them.
TEST_F(AmbienteInstallazione, ARetryAfterAFailedInstallationLoadsCleanly) {
  // The first run has no legal seat and fails after its site is stored, as the count of 1 in
  // CorsiCompo below shows.
  copiaFixture(QStringLiteral("oper-one-body.tx1"), QStringLiteral("oper.tx1"));
  copiaFixture(QStringLiteral("compo-no-legal-seat.tx1"), QStringLiteral("compo.tx1"));
  scrivi(QStringLiteral("sediocc.tx1"), {QStringLiteral("#501#,#Palestra#")});
  scrivi(QStringLiteral("sediutil.tx1"), {QStringLiteral("#A#,#12#,#1#,#501#")});
  // Leftovers planted with the keys of the two files just written, 501 for the site and A, 12, 1,
  // 501 for its use, so a load that only inserts would collide with them or double them.
  db->execute(QStringLiteral("INSERT INTO CorsiSediOcc (SedeOcc) VALUES (501)"));
  db->execute(
      QStringLiteral("INSERT INTO CorsiSediOccUtil (GrupOpe, Operatore, Componente, SedeOcc) "
                     "VALUES ('A',12,1,501)"));
  ui->onDialog(QStringLiteral("frmInstOper"), [](QDialog& d) { d.reject(); });
  ui->expectBox(QStringLiteral("Installazione/Aggiornamento Base Dati"), ui::vbOK, QStringLiteral("Manca la sede"));
  AvanzamentoCaricamento avanzamento;
  expectProgramEnd([&] { InstallaBaseDati(*db, dir(), avanzamento); });
  // The second run needs both: an empty CorsiOper, or it would install nothing, and a leftover
  // site to replace.
  ASSERT_EQ(conta(QStringLiteral("CorsiOper")), 0);
  ASSERT_EQ(conta(QStringLiteral("CorsiCompo")), 1);

  // Only the site file changes, now with site 1 as legal seat. The other three are still in the
  // folder from the failed run.
  scrivi(QStringLiteral("compo.tx1"), {QStringLiteral("#A#,#12#,#1#,#SL#,#Sede legale#")});
  ui->onDialog(QStringLiteral("frmInstOper"), [](QDialog& d) { d.reject(); });
  InstallaBaseDati(*db, dir(), avanzamento);

  // Site 1 is the seat, so the correspondence is 1. One row in each table shows that the leftovers
  // were replaced and not added to.
  EXPECT_EQ(righeDi(QStringLiteral("SELECT GrupOpe, Operatore, Corrispondenza FROM CorsiOper")), QStringList{"A|12|1"});
  EXPECT_EQ(righeDi(QStringLiteral("SELECT Componente, TipoCompo FROM CorsiCompo")), QStringList{"1|SL"});
  EXPECT_EQ(conta(QStringLiteral("CorsiSediOcc")), 1);
  EXPECT_EQ(conta(QStringLiteral("CorsiSediOccUtil")), 1);
  for (const char* f : {"oper", "compo", "sediocc", "sediutil"}) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(cartella.exists(QStringLiteral("CAR/%1.car").arg(QLatin1String(f))));
    EXPECT_FALSE(cartella.exists(QStringLiteral("%1.tx1").arg(QLatin1String(f))));
  }
}

TEST_F(AmbienteInstallazione, AnInstalledDatabaseIsLeftAlone) {
  // One row in CorsiOper is what marks the database as installed, even with a body file waiting in
  // the folder.
  db->execute(QStringLiteral("INSERT INTO CorsiOper (GrupOpe, Operatore) VALUES ('A',12)"));
  scrivi(QStringLiteral("oper.tx1"), kOper);
  // Both flags start as true so that the checks below show the call clearing them, not a default
  // value.
  InstallazioneIniziale().PrimaInstallazione = true;
  InstallazioneIniziale().InstallazioneInCorso = true;
  AvanzamentoCaricamento avanzamento;
  InstallaBaseDati(*db, dir(), avanzamento);  // no window may open
  EXPECT_FALSE(InstallazioneIniziale().PrimaInstallazione);
  EXPECT_FALSE(InstallazioneIniziale().InstallazioneInCorso);
  EXPECT_TRUE(cartella.exists(QStringLiteral("oper.tx1")));
  EXPECT_TRUE(ui->dialogsShown.isEmpty());
}

TEST_F(AmbienteInstallazione, HandPlacedFilesWithoutOccasionalSitesInstall) {
  // Having neither occasional-site file is valid, unlike a use file without its sites. No copy may
  // appear in CAR for a file that was absent.
  scrivi(QStringLiteral("oper.tx1"), kOper);
  scrivi(QStringLiteral("compo.tx1"), kCompo);
  ui->onDialog(QStringLiteral("frmInstOper"), [](QDialog& d) { d.reject(); });
  AvanzamentoCaricamento avanzamento;
  InstallaBaseDati(*db, dir(), avanzamento);
  EXPECT_EQ(conta(QStringLiteral("CorsiOper")), 1);
  EXPECT_EQ(conta(QStringLiteral("CorsiSediOcc")), 0);
  EXPECT_TRUE(cartella.exists(QStringLiteral("CAR/oper.car")));
  EXPECT_TRUE(cartella.exists(QStringLiteral("CAR/compo.car")));
  EXPECT_FALSE(cartella.exists(QStringLiteral("CAR/sediocc.car")));
}

TEST_F(AmbienteInstallazione, EmptyOccasionalSiteFilesInstallAndReplaceOlderFiledCopies) {
  scrivi(QStringLiteral("oper.tx1"), kOper);
  scrivi(QStringLiteral("compo.tx1"), kCompo);
  // Zero bytes in both files agree with each other, so they are accepted where one empty file
  // beside a filled one is refused.
  cartella.write(QStringLiteral("sediocc.tx1"), {});
  cartella.write(QStringLiteral("sediutil.tx1"), {});
  // Copies from an earlier installation hold each target name, so filing has to replace them and
  // not stop at them.
  for (const char* f : {"oper", "compo", "sediocc", "sediutil"})
    cartella.write(QStringLiteral("CAR/%1.car").arg(QLatin1String(f)), "vecchio");
  ui->onDialog(QStringLiteral("frmInstOper"), [](QDialog& d) { d.reject(); });
  AvanzamentoCaricamento avanzamento;
  InstallaBaseDati(*db, dir(), avanzamento);
  EXPECT_EQ(conta(QStringLiteral("CorsiOper")), 1);
  EXPECT_EQ(conta(QStringLiteral("CorsiSediOcc")), 0);
  EXPECT_EQ(conta(QStringLiteral("CorsiSediOccUtil")), 0);
  // Text from kRigaOperatore proves that the content is new; a file of that name existed before
  // the run.
  EXPECT_TRUE(cartella.read(QStringLiteral("CAR/oper.car")).contains("Centro Prova"));
  for (const char* f : {"sediocc", "sediutil"}) {
    SCOPED_TRACE(f);
    EXPECT_FALSE(cartella.exists(QStringLiteral("%1.tx1").arg(QLatin1String(f))));
    EXPECT_TRUE(cartella.exists(QStringLiteral("CAR/%1.car").arg(QLatin1String(f))));
    EXPECT_TRUE(cartella.read(QStringLiteral("CAR/%1.car").arg(QLatin1String(f))).isEmpty());
  }
}

}  // namespace
