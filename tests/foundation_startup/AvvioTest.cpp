// The start of the program: every way it ends, with its message, its title and
// what it leaves in the settings file; the first run through both dialogs; the
// order in which the start runs its steps.
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "app/foundation/Avvio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Frm_Impostazioni.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/MDI_Main.h"
#include "app/foundation/RigaDiComando.h"
#include "app/foundation/SplashScreen.h"
#include "app/main/Main.h"
#include "platform/db/Db.h"
#include "platform/ui/Ui.h"
#include "tests/foundation_startup/AmbienteAvvio.h"
#include "tests/support/NomeCaso.h"

namespace {

// One failing start per row: first what goes into the folder, then the answer to the box, then
// what must be seen. The rows are filled by position, so a field added or moved here means
// changing each row of the table below.
struct UscitaAvvio {
  const char* nome;
  // How the folder is prepared: 0 no settings file, 1 with the keys below.
  bool conIni;
  const char* tipo;
  const char* database;  // "@" for a valid database file, "#" for a file that is no database
  const char* versione;
  const char* provider;
  int risposta;  // answer to the box
  const char* titolo;
  // Either the whole message or a part of it: VersioneMinuscola gives the full text, VersioneVuota
  // only "riguardo la versione" out of the same message.
  const char* testo;
  bool azzerata;  // Database, NFileDB and Tipo blanked
};

class UsciteAvvio : public AmbienteAvvio, public ::testing::WithParamInterface<UscitaAvvio> {};

// Builds the folder from the row, queues the one box the start may show, runs the start until it
// ends the program, then compares the box and the settings file with the row.
TEST_P(UsciteAvvio, MessaggioTitoloEImpostazioni) {
  const UscitaAvvio& c = GetParam();
  QString database = QString::fromLatin1(c.database);
  if (database == QLatin1String("@")) database = creaBaseDati();
  if (database == QLatin1String("#")) {
    database = cartella.file(QStringLiteral("rotto.mdb"));
    // The file has to exist, or the start would stop earlier with the "Imposta base dati" box of
    // the missing database. With 4096 bytes of 'x' it is found but cannot be opened as a database,
    // which is the "Errore di inizializzazione" case.
    cartella.write(QStringLiteral("rotto.mdb"), QByteArray(4096, 'x'));
  }
  if (c.conIni) {
    scriviIni(QString::fromLatin1(c.tipo), database, QString::fromLatin1(c.versione));
    // scriviIni writes a fixed provider, so a row with another one has its name swapped in the
    // finished file. Wrapping the row's text in a QByteArray compares the characters; two plain
    // char pointers would be compared as addresses.
    if (QByteArray(c.provider) != "Microsoft.Jet.OLEDB.4.0") {
      QByteArray t = cartella.read(QStringLiteral("QB63ZAL.INI"));
      t.replace("Microsoft.Jet.OLEDB.4.0", c.provider);
      cartella.write(QStringLiteral("QB63ZAL.INI"), t);
    }
  }
  collegaMain();
  bool tabelleCaricate = false;
  // Replaces the loading step with a flag. It refers to a local variable, so the hook is valid
  // only while this test body runs.
  Passi().CaricaTabelleDecodifica = [&] { tabelleCaricate = true; };
  // Queued before the start runs, because the answer is needed at the moment the box opens.
  ui->expectBox(QString::fromUtf8(c.titolo), c.risposta, QString::fromUtf8(c.testo));

  EXPECT_TRUE(expectProgramEnd([] { AvviaProgramma(); }).has_value());

  EXPECT_FALSE(tabelleCaricate) << "nothing is loaded after a failed start";
  EXPECT_FALSE(MDI_Main::Caricata());
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].icon(), ui::vbCritical);
  // Only the missing database asks a question; the other failures just inform. The title tells the
  // two apart, so a new row with a Yes/No box under another title needs this line changed.
  EXPECT_EQ(ui->boxes[0].buttons(), QByteArray(c.titolo) == "Imposta base dati" ? ui::vbYesNo : ui::vbOKOnly);
  // With no settings file there are no keys to compare, so the row ends here once the file is
  // known to be still absent.
  if (!c.conIni) {
    EXPECT_FALSE(cartella.exists(QStringLiteral("QB63ZAL.INI"))) << "the settings file is never created";
    return;
  }
  const QString tipo = leggiIni(QStringLiteral("Installazione"), QStringLiteral("Tipo"));
  const QString db = leggiIni(QStringLiteral("BaseDati"), QStringLiteral("Database"));
  const QString nome = leggiIni(QStringLiteral("BaseDati"), QStringLiteral("NFileDB"));
  if (c.azzerata) {
    EXPECT_EQ(tipo, QString());
    EXPECT_EQ(db, QString());
    EXPECT_EQ(nome, QString());
  } else {
    EXPECT_EQ(tipo, QString::fromLatin1(c.tipo));
    // The path is expected back without surrounding blanks: BaseDatiSoloSpazi writes three spaces
    // and must read back an empty text. The row is still not a blanked one, as its Tipo stays
    // "Multiutenza".
    EXPECT_EQ(db, database.trimmed());
  }
  // The reset touches nothing else.
  EXPECT_EQ(leggiIni(QStringLiteral("Installazione"), QStringLiteral("Versione")), QString::fromLatin1(c.versione));
  EXPECT_EQ(leggiIni(QStringLiteral("Installazione"), QStringLiteral("PROVIDER")), QString::fromLatin1(c.provider));
  EXPECT_EQ(leggiIni(QStringLiteral("BaseDati"), QStringLiteral("NumDoma")), QStringLiteral("0"));
}

// The same text that scriviIni writes, so rows using it leave the file as written.
const char* const kJet = "Microsoft.Jet.OLEDB.4.0";

using nome_caso::PrintTo;

// The two BaseDatiMancante rows differ only in the answer: Yes blanks the installation keys, No
// leaves them for the next start. A wrong Versione blanks nothing, unlike a wrong Tipo or a
// database that does not open. The lower-case "standalone" and "server" rows show that both keys
// are compared with regard to case. The first field becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Avvio, UsciteAvvio,
    ::testing::Values(
        UscitaAvvio{"SenzaFileIni", false, "", "", "", kJet, ui::vbOK, "Errore di inizializzazione",
                    "Impossibile trovare il file QB63ZAL.INI.\r\nLa procedura verrà terminata.", false},
        UscitaAvvio{"TipoInMinuscolo", true, "standalone", "@", "SERVER", kJet, ui::vbOK, "Errore di inizializzazione",
                    "E' stata rilevata una situazione anomala in fase di inizializzazione.\r\nLe impostazioni di "
                    "QB63ZAL.INI non sono valide.\r\nIl programma verrà terminato.\r\nLa procedura cercherà di "
                    "correggere il problema automaticamente.\r\nSarà chiesta nuovamente l'impostazione "
                    "dell'installazione.\r\nEventuali dati salvati non verranno persi.\r\nPremere 'Ok' quindi "
                    "riavviare il programma.\r\nSe il problema persiste, contattare l'assistenza tecnica.",
                    true},
        UscitaAvvio{"BaseDatiMancanteSi", true, "StandAlone", "/non/esiste.mdb", "SERVER", kJet, ui::vbYes,
                    "Imposta base dati",
                    "File base dati non presente./non/esiste.mdb\r\nNon è possibile utilizzare il programma.\r\n\r\n"
                    "La base dati è stata rimossa o spostata oppure alcune impostazioni del file QB63ZAL.INI sono "
                    "errate.\r\n\r\nE' possibile correggere l'errore reimpostando l'installazione del programma, "
                    "eventuali dati salvati non verranno persi.\r\nPremere 'Sì' per procedere alla correzione "
                    "automatica, quindi riavviare il programma.\r\nSe il problema persiste contattare l'assistenza "
                    "tecnica.",
                    true},
        UscitaAvvio{"BaseDatiMancanteNo", true, "StandAlone", "/non/esiste.mdb", "SERVER", kJet, ui::vbNo,
                    "Imposta base dati", "Premere 'Sì' per procedere alla correzione automatica", false},
        UscitaAvvio{"BaseDatiSoloSpazi", true, "Multiutenza", "   ", "SERVER", kJet, ui::vbNo, "Imposta base dati",
                    "File base dati non presente.", false},
        UscitaAvvio{"FileNonBaseDati", true, "StandAlone", "#", "SERVER", kJet, ui::vbOK, "Errore di inizializzazione",
                    "Errore ", true},
        UscitaAvvio{"ProviderSconosciuto", true, "Multiutenza", "@", "SERVER", "Altro.Provider", ui::vbOK,
                    "Errore di inizializzazione", "Errore 3706\r\n", true},
        UscitaAvvio{"VersioneMinuscola", true, "StandAlone", "@", "server", kJet, ui::vbOK, "Errore nel file ini",
                    "Le impostazioni del file QB63ZAL.INI riguardo la versione\r\nNon sono valide. Contattare "
                    "l'assistenza tecnica.",
                    false},
        UscitaAvvio{"VersioneVuota", true, "Multiutenza", "@", "", kJet, ui::vbOK, "Errore nel file ini",
                    "riguardo la versione", false}),
    [](const ::testing::TestParamInfo<UscitaAvvio>& i) { return std::string(i.param.nome); });

using Avvio = AmbienteAvvio;

// "Client" is refused because of its case, although type and database are valid. The refusal must
// leave neither an open connection nor a step already run.
TEST_F(Avvio, VersioneNonValidaChiudeLaConnessionePrimaDiCaricareLeTabelle) {
  scriviIni(QStringLiteral("Multiutenza"), creaBaseDati(), QStringLiteral("Client"));
  collegaMain();
  bool tabelle = false, installazione = false;
  Passi().CaricaTabelleDecodifica = [&] { tabelle = true; };
  Passi().InstallaBaseDati = [&] { installazione = true; };
  ui->expectBox(QStringLiteral("Errore nel file ini"));
  expectProgramEnd([] { AvviaProgramma(); });
  EXPECT_FALSE(tabelle);
  EXPECT_FALSE(installazione);
  EXPECT_FALSE(BaseDatiAperta());
}

TEST_F(Avvio, AvvioCompletoMostraMainConLaDomandaUnica) {
  const QString percorso = creaBaseDati();
  {
    // The block closes this connection before the start. StandAlone opens the file exclusively,
    // and a connection still held here would make that opening fail.
    auto c = db::Connection::open(percorso, QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Exclusive);
    // The only Domanda in the database. The settings file says NumDoma=0, so the start must pick
    // this one by itself: 7 ends up in Contesto and in the file, and group 'A' with operator 12
    // makes the filter checked below.
    c->execute(
        QStringLiteral("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, CodAreaTerr) "
                       "VALUES (7, 'A', 12, 1, 'X1')"));
  }
  scriviIni(QStringLiteral("StandAlone"), percorso, QStringLiteral("SERVER"));
  collegaMain();
  QStringList ordine;
  // The three hooks only note their turn in ordine, so the test checks the sequence and not the
  // work of the real steps.
  Passi().CaricaTabelleDecodifica = [&] {
    ordine << QStringLiteral("tabelle");
    EXPECT_TRUE(MainCaricata()) << "the main window checks its settings before any table is loaded";
  };
  Passi().InstallaBaseDati = [&] { ordine << QStringLiteral("installazione"); };
  Passi().RimuoviAvanzi = [&] { ordine << QStringLiteral("avanzi"); };

  AvviaProgramma();
  EXPECT_EQ(ordine,
            (QStringList{QStringLiteral("avanzi"), QStringLiteral("tabelle"), QStringLiteral("installazione")}));
  // Polls while events are processed, since the window may become visible only after
  // AvviaProgramma has returned.
  EXPECT_TRUE(QTest::qWaitFor([] { return MainCaricata() && FormMain().isVisible(); }));
  // Both windows fit the screen (offscreen: 800 x 600), frames included.
  for (QWidget* w : {static_cast<QWidget*>(&FormMain()), static_cast<QWidget*>(&MDI_Main::Forma())}) {
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()));
  }
  EXPECT_FALSE(SplashScreen::Caricata());
  EXPECT_TRUE(FormMain().windowTitle().endsWith(QStringLiteral("- Ver. 1.0.5 ***SERVER***")))
      << FormMain().windowTitle().toStdString();
  EXPECT_EQ(DE().CorsiDB->mode(), db::OpenMode::Exclusive);
  EXPECT_EQ(Contesto().NumDoma, 7);
  EXPECT_EQ(Contesto().FiltroOperatore, QStringLiteral("GrupOpe='A' AND Operatore=12"));
  EXPECT_EQ(leggiIni(QStringLiteral("BaseDati"), QStringLiteral("NumDoma")), QStringLiteral("7"));
  // SetUp emptied this field, so the value found here was set during the start.
  EXPECT_EQ(Installazione().CartellaProgramma, cartella.path() + QLatin1Char('/'));
  EXPECT_EQ(Installazione().PWD, QStringLiteral("qb63zal:Borvalle2018@"));
  EXPECT_EQ(Installazione().Server, QStringLiteral("http://127.0.0.1:18080"));

  // A later activation of the parent window loads nothing again: the main
  // window's check of the settings does not run a second time.
  Main* main = &FormMain();
  // The spoiled Versione is a trap: if the check ran again it would find "rotto" and raise an
  // error box. No box is queued, and the test ends by requiring that none was shown.
  QByteArray ini = cartella.read(QStringLiteral("QB63ZAL.INI"));
  ini.replace("Versione=SERVER", "Versione=rotto");
  cartella.write(QStringLiteral("QB63ZAL.INI"), ini);
  MDI_Main::Forma().MDIForm_Activate();
  EXPECT_EQ(&FormMain(), main);
  EXPECT_TRUE(FormMain().isVisible());

  // A click on the parent brings a minimized main window back, as it was.
  for (const Qt::WindowStates prima : {Qt::WindowStates(Qt::WindowNoState), Qt::WindowStates(Qt::WindowMaximized)}) {
    // The state is set before minimizing because Qt keeps the maximized flag beside the minimized
    // one. In the second pass both are set, and the activation must drop only the minimized one,
    // so isMaximized is true again; in the first pass it stays false.
    FormMain().setWindowState(prima);
    FormMain().showMinimized();
    ASSERT_TRUE(FormMain().isMinimized());
    MDI_Main::Forma().MDIForm_Activate();
    EXPECT_FALSE(FormMain().isMinimized());
    EXPECT_EQ(FormMain().isMaximized(), prima.testFlag(Qt::WindowMaximized));
  }
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(Avvio, PrimoAvvioAttraversoIDueDialoghi) {
  // A database named with the extension in mixed case is accepted.
  const QString percorso = creaBaseDati(QStringLiteral("Dati.Mdb"));
  // Tipo, Database and Versione all empty, which is what makes both dialogs appear.
  scriviIni(QString(), QString(), QString());
  collegaMain();
  // The handlers are registered before the start and run while their dialog is open, since
  // AvviaProgramma does not return until the dialogs are done.
  ui->onDialog(QStringLiteral("Frm_Impostazioni"), [&](QDialog& d) {
    EXPECT_FALSE(SplashScreen::Caricata()) << "the splash closes before the settings dialog";
    auto* salva = d.findChild<QPushButton*>(QStringLiteral("Cmd_Ok"));
    QTest::mouseClick(salva, Qt::LeftButton);  // no database chosen yet
    // Takes the path queued with queueOpenFile below, so the second press on Cmd_Ok finds a
    // database chosen.
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdSfoglia")), Qt::LeftButton);
    QTest::mouseClick(salva, Qt::LeftButton);
  });
  ui->onDialog(QStringLiteral("frmServerClient"), [](QDialog& d) {
    auto* ok = d.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    QTest::mouseClick(ok, Qt::LeftButton);  // no role chosen
    d.findChild<QRadioButton*>(QStringLiteral("optServer"))->setChecked(true);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  // One box for each press made too early: cmdOK without a role and Cmd_Ok without a database.
  // Both dialogs must stay open afterwards, as the same handler goes on to press again.
  ui->expectBox(QStringLiteral("Controllo dati"), ui::vbOK,
                QStringLiteral("Scegliere la versione dell'applicativo: SERVER o CLIENT"));
  ui->expectBox(QStringLiteral("Controllo dati"), ui::vbOK, QStringLiteral("Selezionare una base dati."));
  ui->queueOpenFile(percorso);

  AvviaProgramma();

  EXPECT_EQ(ui->dialogsShown, (QStringList{QStringLiteral("Frm_Impostazioni"), QStringLiteral("frmServerClient")}));
  // The test picks no installation type, so StandAlone is what the dialog saves when left as it
  // opens.
  EXPECT_EQ(leggiIni(QStringLiteral("Installazione"), QStringLiteral("Tipo")), QStringLiteral("StandAlone"));
  EXPECT_EQ(leggiIni(QStringLiteral("Installazione"), QStringLiteral("Versione")), QStringLiteral("SERVER"));
  EXPECT_EQ(leggiIni(QStringLiteral("BaseDati"), QStringLiteral("Database")), percorso);
  EXPECT_EQ(leggiIni(QStringLiteral("BaseDati"), QStringLiteral("NFileDB")), QStringLiteral("Dati.Mdb"));
  EXPECT_TRUE(QTest::qWaitFor([] { return MainCaricata() && FormMain().isVisible(); }));
  // Both windows fit the screen (offscreen: 800 x 600), frames included.
  for (QWidget* w : {static_cast<QWidget*>(&FormMain()), static_cast<QWidget*>(&MDI_Main::Forma())}) {
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()));
  }
  EXPECT_EQ(Contesto().NumDoma, 0) << "no Domanda exists yet";
}

TEST_F(Avvio, UscitaDalPrimoAvvioSoloDopoConferma) {
  // Versione is already given while Tipo and Database are empty, so only the settings dialog is
  // due.
  scriviIni(QString(), QString(), QStringLiteral("CLIENT"));
  ui->onDialog(QStringLiteral("Frm_Impostazioni"), [](QDialog& d) {
    auto* esci = d.findChild<QPushButton*>(QStringLiteral("cmdEsci"));
    QTest::mouseClick(esci, Qt::LeftButton);  // No: the dialog stays
    EXPECT_TRUE(d.isVisible());
    QTest::mouseClick(esci, Qt::LeftButton);  // Yes: the program ends
  });
  // The answers are used in order: No for the first press on cmdEsci, Yes for the second.
  ui->expectBox(QStringLiteral("Installazione"), ui::vbNo,
                QStringLiteral("Si è sicuri di voler interrompere l'installazione?"));
  ui->expectBox(QStringLiteral("Installazione"), ui::vbYes);
  EXPECT_TRUE(expectProgramEnd([] { AvviaProgramma(); }).has_value());
  // Versione was set: the version dialog did not open; nothing was written.
  EXPECT_EQ(ui->dialogsShown, QStringList{QStringLiteral("Frm_Impostazioni")});
  EXPECT_EQ(leggiIni(QStringLiteral("Installazione"), QStringLiteral("Tipo")), QString());
}

// The whole line must equal one of the two words exactly: lower case, a leading blank or a second
// word switches nothing on.
TEST_F(Avvio, RigaDiComando) {
  struct Caso {
    const char* riga;
    bool debug, stampa;
  } casi[] = {{"DEBUG", true, false},  {"STAMPA_SU_FILE", false, true},
              {"debug", false, false}, {"DEBUG STAMPA", false, false},
              {"", false, false},      {" DEBUG", false, false}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.riga);
    // The cases share one RigaDiComando, so each call must also clear what the one before set:
    // after "DEBUG", the line "STAMPA_SU_FILE" has to give Debug false.
    LeggiRigaComando(QString::fromLatin1(c.riga));
    EXPECT_EQ(RigaDiComando().Debug, c.debug);
    EXPECT_EQ(RigaDiComando().StampaSuFile, c.stampa);
  }
}

}  // namespace
