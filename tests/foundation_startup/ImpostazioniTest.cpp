// The settings-file object and the scrambling of the credentials.
#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/clsFileINI.h"
#include "tests/foundation_startup/AmbienteAvvio.h"

namespace {

using FileIni = AmbienteAvvio;

// A bare name gets the program folder in front, and a name without an extension gets ".ini"; the
// two rules apply independently. "conf" needs both and becomes <folder>/conf.ini, while
// "/etc/altro.cfg" needs neither and stays as it is.
TEST_F(FileIni, NomeFileCompletato) {
  const QString app = cartella.path();
  // The drive path with backslashes counts as complete on whatever platform the test runs, so no
  // folder may be put before it. "/cartella/senzapunto" has its folder already and gains just the
  // extension.
  struct Caso {
    const char* valore;
    QString atteso;
  } casi[] = {{"QB63ZAL.INI", app + QStringLiteral("/QB63ZAL.INI")},
              {"conf", app + QStringLiteral("/conf.ini")},
              {"/etc/altro.cfg", QStringLiteral("/etc/altro.cfg")},
              {"C:\\Prog\\qb.ini", QStringLiteral("C:\\Prog\\qb.ini")},
              {"/cartella/senzapunto", QStringLiteral("/cartella/senzapunto.ini")}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.valore);
    // A new object for each case, so that no name set by the case before can influence the result.
    clsFileINI f;
    f.setNomeFile(QString::fromLatin1(c.valore));
    EXPECT_EQ(f.NomeFile(), c.atteso);
  }
}

TEST_F(FileIni, LetturaEScrittura) {
  // Longer than a read can return: of these 300 characters the read below gives back 254.
  const QByteArray lungo(300, 'x');
  cartella.write(QStringLiteral("QB63ZAL.INI"),
                 "[BaseDati]\r\nNumDoma=12\r\nVuota=\r\nLunga=" + lungo + "\r\n[Installazione]\r\nTipo=StandAlone\r\n");
  // A reference to the shared object. RilasciaFileINI below releases that object, so f must not be
  // used after that call.
  clsFileINI& f = FileINI();
  f.setNomeFile(QStringLiteral("QB63ZAL.INI"));
  // Section and key are written here in another case than in the file ("basedati" for [BaseDati],
  // "numDoma" for NumDoma), since the lookup ignores case in both.
  f.setSezione(QStringLiteral("basedati"));
  EXPECT_EQ(f.Leggi(QStringLiteral("numDoma"), QStringLiteral("0")), QStringLiteral("12"));
  EXPECT_EQ(f.Leggi(QStringLiteral("Vuota"), QStringLiteral("d")), QString()) << "present but empty";
  // The default stands in for a missing key but not for an empty one: Manca gives "d", while Vuota
  // above gives an empty string.
  EXPECT_EQ(f.Leggi(QStringLiteral("Manca"), QStringLiteral("d")), QStringLiteral("d"));
  EXPECT_EQ(f.Leggi(QStringLiteral("Lunga")).size(), 254);
  f.setSezione(QStringLiteral("Nuova"));
  // The section [Nuova] is not in the file yet, so the write has to create it along with the key.
  // A result other than zero means success.
  EXPECT_NE(f.Scrivi(QStringLiteral("Chiave"), QStringLiteral("valore")), 0);
  // A separate object with its own state: it can find the value just if the write reached the
  // file, not merely the memory of the shared object.
  clsFileINI altro;
  altro.setNomeFile(cartella.file(QStringLiteral("QB63ZAL.INI")));
  altro.setSezione(QStringLiteral("NUOVA"));
  EXPECT_EQ(altro.Leggi(QStringLiteral("chiave")), QStringLiteral("valore")) << "seen at once by another reader";
  // Adding a section must leave the existing ones readable.
  altro.setSezione(QStringLiteral("Installazione"));
  EXPECT_EQ(altro.Leggi(QStringLiteral("Tipo")), QStringLiteral("StandAlone"));
  RilasciaFileINI();
  EXPECT_EQ(FileINI().NomeFile(), QString()) << "a released object is created anew";
}

TEST_F(FileIni, FileMancanteDaIlPredefinito) {
  clsFileINI f;
  f.setNomeFile(QStringLiteral("nessuno.ini"));
  f.setSezione(QStringLiteral("Help"));
  EXPECT_EQ(f.Leggi(QStringLiteral("FILEHELP"), QStringLiteral("x")), QStringLiteral("x"));
  EXPECT_FALSE(cartella.exists(QStringLiteral("nessuno.ini"))) << "reading never creates the file";
}

// XOR with the same key undoes itself, so one function both scrambles and restores. The samples
// include an empty text, accented letters and the euro sign, whose code does not fit in one byte.
TEST(XorTesto, DueVolteRestituisceIlTesto) {
  const QString testi[] = {QString(), QStringLiteral("qb63zal:Borvalle2018@"), QStringLiteral("àèìòù€ ~"),
                           QString(QChar(0x7F)) + QStringLiteral("#;=")};
  for (const QString& t : testi) {
    SCOPED_TRACE(t.toStdString());
    // Key 0x00 changes nothing and 0xFF flips all eight bits of the key's byte; the other two lie
    // in between.
    for (unsigned char k : {0x00, 0x06, 0x55, 0xFF}) {
      const QString s = XorTesto(t, k);
      EXPECT_EQ(s.size(), t.size());
      EXPECT_EQ(XorTesto(s, k), t);
    }
  }
  // The settings file of the trial holds the credentials scrambled with the program's key.
  EXPECT_EQ(XorTesto(QStringLiteral("wd05|gj<Ditpgjjc467>F"), kChiavePWD), QStringLiteral("qb63zal:Borvalle2018@"));
  // A worked value: "A" is 0x41, and 0x41 XOR 0x20 is 0x61, which is "a".
  EXPECT_EQ(XorTesto(QStringLiteral("A"), 0x20), QStringLiteral("a"));
}

}  // namespace

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/foundation/Frm_Impostazioni.h"
#include "app/foundation/frmServerClient.h"

namespace {

using PrimoAvvio = AmbienteAvvio;

// Choosing the client role renames the server's data files to the extension .cli. A file whose
// target name is already taken stays where it is, so nothing is overwritten.
TEST_F(PrimoAvvio, ClientMetteDaParteIFileDelServer) {
  // The arguments are the installation type, the database path and the station's role; all three
  // are empty, as before the first choice.
  scriviIni(QString(), QString(), QString());
  FileINI().setNomeFile(cartella.file(QStringLiteral("QB63ZAL.INI")));
  cartella.write(QStringLiteral("QB63ZAL.mdb"), "db");
  cartella.write(QStringLiteral("OPER.TX1"), "oper");  // found whatever its case
  cartella.write(QStringLiteral("compo.tx1"), "compo");
  cartella.write(QStringLiteral("compo.cli"), "già qui");  // target there: skipped
  frmServerClient f;
  f.show();
  f.optClient->setChecked(true);
  QTest::mouseClick(f.cmdOK, Qt::LeftButton);
  EXPECT_EQ(leggiIni(QStringLiteral("Installazione"), QStringLiteral("Versione")), QStringLiteral("CLIENT"));
  EXPECT_EQ(cartella.read(QStringLiteral("QB63ZAL.cli")), QByteArray("db"));
  EXPECT_FALSE(cartella.exists(QStringLiteral("QB63ZAL.mdb")));
  // The source was written as OPER.TX1, yet the renamed file is looked up in lower case.
  EXPECT_EQ(cartella.read(QStringLiteral("oper.cli")), QByteArray("oper"));
  // Because compo.cli existed, both files must keep their own content.
  EXPECT_EQ(cartella.read(QStringLiteral("compo.tx1")), QByteArray("compo"));
  EXPECT_EQ(cartella.read(QStringLiteral("compo.cli")), QByteArray("già qui"));
  EXPECT_FALSE(f.isVisible());
}

// The box shows a shortened path while the tooltip and the settings hold the full one. Code that
// needs the path must not take it from the box, whose text ends in three dots.
TEST_F(PrimoAvvio, PercorsoLungoAbbreviatoNellaCasella) {
  scriviIni(QString(), QString(), QStringLiteral("SERVER"));
  FileINI().setNomeFile(cartella.file(QStringLiteral("QB63ZAL.INI")));
  QDir::setCurrent(cartella.path());  // as the start leaves it
  const QString lungo = cartella.file(QStringLiteral("una/cartella/con/un/nome/molto/lungo/davvero/dati.MDB"));
  // The folder object takes names relative to itself, so its own path and the slash after it
  // (hence the + 1) are cut off.
  cartella.write(lungo.mid(cartella.path().size() + 1), "x");
  // The length of the temporary folder varies. At 56 characters or more the first 55 really are a
  // shortening; below that the check of the box would prove nothing.
  ASSERT_GE(lungo.size(), 56);
  Frm_Impostazioni f;
  // The answer of the file dialog is queued before the click, because the click itself asks for
  // it.
  ui->queueOpenFile(lungo);
  QTest::mouseClick(f.cmdSfoglia, Qt::LeftButton);
  EXPECT_EQ(f.txtDatabase->text(), lungo.left(55) + QStringLiteral("..."));
  EXPECT_EQ(f.txtDatabase->toolTip(), lungo);
  // A cancelled second choice keeps the first.
  ui->queueOpenFile(QString());
  QTest::mouseClick(f.cmdSfoglia, Qt::LeftButton);
  EXPECT_EQ(f.txtDatabase->text(), lungo.left(55) + QStringLiteral("..."));
  f.opt_InRete->setChecked(true);
  QTest::mouseClick(f.Cmd_Ok, Qt::LeftButton);
  EXPECT_EQ(Installazione().Database, lungo) << "the settings keep the whole path";
  EXPECT_EQ(Installazione().NFileDB, QStringLiteral("dati.MDB"));
  EXPECT_EQ(Installazione().TipoInstallazione, QStringLiteral("Multiutenza"));
}

// Without a role the settings dialog opens the role dialog, and opens it again if it was closed
// with nothing chosen.
TEST_F(PrimoAvvio, VersioneChiusaSenzaOkSiRiapre) {
  scriviIni(QString(), QString(), QString());
  FileINI().setNomeFile(cartella.file(QStringLiteral("QB63ZAL.INI")));
  QDir::setCurrent(cartella.path());  // as the start leaves it
  // The handlers serve the dialogs in the order they are registered: this one takes the first
  // opening, the next one the second. Esc asks for confirmation, while close() shuts the dialog
  // with no question, so one expected box is enough.
  ui->onDialog(QStringLiteral("frmServerClient"), [](QDialog& d) {
    QTest::keyClick(&d, Qt::Key_Escape);  // asks as "Annulla"; No keeps it open
    EXPECT_TRUE(d.isVisible());
    d.close();  // the close box: no role chosen
  });
  ui->onDialog(QStringLiteral("frmServerClient"), [](QDialog& d) {
    d.findChild<QRadioButton*>(QStringLiteral("optServer"))->setChecked(true);
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  });
  // Queued before show(), since the dialogs and this question come up as a result of showing the
  // window.
  ui->expectBox(QStringLiteral("Installazione"), ui::vbNo, QStringLiteral("Si è sicuri di voler interrompere"));
  Frm_Impostazioni f;
  f.show();
  // The wait keeps the event loop turning until both openings have been counted and a role is set;
  // a check right after show() could come too early.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ui->dialogsShown.size() == 2 && !Installazione().Versione.isEmpty(); }));
  EXPECT_EQ(leggiIni(QStringLiteral("Installazione"), QStringLiteral("Versione")), QStringLiteral("SERVER"));
  EXPECT_TRUE(f.isVisible()) << "only Salva closes the settings dialog";
}

TEST_F(PrimoAvvio, ControlliDelFileScelto) {
  scriviIni(QString(), QString(), QStringLiteral("SERVER"));
  FileINI().setNomeFile(cartella.file(QStringLiteral("QB63ZAL.INI")));
  QDir::setCurrent(cartella.path());  // as the start leaves it
  cartella.write(QStringLiteral("dati.txt"), "x");
  struct Caso {
    QString scelto;
    const char* messaggio;
  } casi[] = {{cartella.file(QStringLiteral("dati.txt")), "Il file selezionato non è un database Microsoft Access."},
              {cartella.file(QStringLiteral("manca.mdb")), "File inesistente."}};
  // A new dialog for each case, so the file refused before is not still selected.
  for (const auto& c : casi) {
    SCOPED_TRACE(c.messaggio);
    Frm_Impostazioni f;
    ui->queueOpenFile(c.scelto);
    QTest::mouseClick(f.cmdSfoglia, Qt::LeftButton);
    // Expected after the browse click and before the OK click: the choice is accepted as it comes
    // and checked when the settings are confirmed.
    ui->expectBox(QStringLiteral("Controllo dati"), ui::vbOK, QString::fromUtf8(c.messaggio));
    QTest::mouseClick(f.Cmd_Ok, Qt::LeftButton);
    EXPECT_EQ(Installazione().Database, QString());
    // A refused file leaves the database path empty but the installation type already assigned, so
    // a failed OK is not without effect.
    EXPECT_EQ(Installazione().TipoInstallazione, QStringLiteral("StandAlone")) << "set before any check";
  }
}

}  // namespace
