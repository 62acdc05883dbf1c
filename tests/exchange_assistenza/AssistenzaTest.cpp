// The help-desk request: the workstation's description, the archive, the
// request's fields and the page address, and the window's road.
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrlQuery>

#include "app/exchange/Browser.h"
#include "app/exchange/Browser_Dati.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/ImpostazioniUtente.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/clsFileINI.h"
#include "platform/zip/Zip.h"
#include "tests/support/BaseTest.h"
#include "tests/support/Foto.h"

namespace {

// The figures come from the /proc/meminfo text, each kB value divided by 1024 and rounded to a
// whole megabyte. The last line is a difference: CommitLimit minus Committed_AS is 10000384 kB,
// exactly 9766 MB. CommitLimit itself is 11719.5 MB and goes up to 11720, where 7812.5 goes down
// to 7812, so a rounding that treats every half alike fails here.
TEST(AssistenzaDati, StatoMemoriaInMegabyte) {
  const QString meminfo = QStringLiteral(
      "MemTotal:        8000000 kB\nMemFree:          100000 kB\nMemAvailable:    1536512 kB\n"
      "CommitLimit:    12000768 kB\nCommitted_AS:    2000384 kB\n");
  EXPECT_EQ(StatoMemoria(meminfo), QStringLiteral("     Total RAM = 7812MB\r\n"      // 7812.5, half to even
                                                  "     Available RAM = 1500MB\r\n"  // 1500.5
                                                  "     Total Virtual Memory = 11720MB\r\n"
                                                  "     Available Virtual Memory = 9766MB"));
}

// The text is cut at the first NUL both in the returned value and in the argument, so a caller's
// variable is shortened too. Text without a NUL comes back whole.
TEST(AssistenzaDati, TroncaAlNul) {
  QString t = QStringLiteral("Service Pack 3") + QChar(0) + QStringLiteral("resto");
  EXPECT_EQ(TroncaAlNul(t), "Service Pack 3");
  EXPECT_EQ(t, "Service Pack 3");
  QString s = QStringLiteral("intero");
  EXPECT_EQ(TroncaAlNul(s), "intero");
}

// The content depends on the machine that runs the test, so just the shape is fixed: five spaces
// of indent, and two CRLF-separated lines for the system.
TEST(AssistenzaDati, DescrizioniInDueEUnaRiga) {
  const QStringList righe = DescrizioneSistemaOperativo().split(QStringLiteral("\r\n"));
  // Fatal, because the next lines index both elements.
  ASSERT_EQ(righe.size(), 2);
  EXPECT_TRUE(righe[0].startsWith(QStringLiteral("     ")));
  EXPECT_TRUE(righe[1].startsWith(QStringLiteral("     Versione: ")));
  EXPECT_TRUE(DescrizioneBrowser().startsWith(QStringLiteral("     ")));
}

// Gives each test its own copy of the database, opened through the settings as a multi-user
// installation, with a known operator, request and clock. The expected archive name and query are
// built from these values.
class Assistenza : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    database = copiaBaseDati();
    // The file name is set before anything is written, and each setSezione chooses the section
    // that the following Scrivi goes to.
    FileINI().setNomeFile(cartella.file(QStringLiteral("QB63ZAL.INI")));
    FileINI().setSezione(QStringLiteral("BaseDati"));
    FileINI().Scrivi(QStringLiteral("Database"), database);
    FileINI().setSezione(QStringLiteral("Installazione"));
    FileINI().Scrivi(QStringLiteral("PROVIDER"), QString::fromLatin1(kProvider));
    Installazione().Database = database;
    Installazione().TipoInstallazione = QStringLiteral("Multiutenza");
    ApriBaseDati();
    // Group A, operator 123 and request 7 give the "A123-0007" part of the archive name. The
    // company name carries "&" and a line break on purpose, the characters that would break an
    // address if they were not encoded.
    ContestoDomanda& d = ContestoDiProva();
    d.GrupOpe = QStringLiteral("A");
    d.Operatore = 123;
    d.Domanda = 7;
    d.DenominazioneOP = QStringLiteral("ALFA & BETA\r\nSRL");
    // The archive name contains the day, so the clock is fixed: 10 December 2019 becomes
    // 10-12-2019.
    ui->setNow(QDateTime(QDate(2019, 12, 10), QTime(10, 0)));
  }
  QString database;
};

TEST_F(Assistenza, NomeDellArchivioEQuery) {
  EXPECT_EQ(PercorsoZipAssistenza(), cartella.file(QStringLiteral("QB63ZAL_10-12-2019_A123-0007.zip")));
  const auto campi = CampiRichiestaAssistenza("so", "ie", "mem", "/x/a.zip");
  // The composed query is plain text: values are joined as they are, so the "&" of the company
  // name looks like a separator here. Encoding belongs to the address checked below.
  EXPECT_EQ(ComponiQueryAssistenza(campi),
            QStringLiteral("fr=Indirizzo e-mail...&su=QB63ZAL (ver. 1.0.5)&g=A&c=123&d=ALFA & BETA\r\nSRL&cp=&so=so"
                           "&h=assistenza@kvrborvalle.it&ie=ie&mem=mem&tel=&rif=&prb=&ap=QB63ZAL&file=/x/a.zip"));
  // In the address each value travels whole, "&" and line breaks included.
  const QUrl indirizzo(IndirizzoPaginaAssistenza(campi));
  EXPECT_EQ(indirizzo.path(), "/cgi-bin/fp/upload/form_allegato_bin_upload.cgi");
  const QUrlQuery q(indirizzo);
  // FullyDecoded is needed because the default decoding of QUrlQuery can leave characters such as
  // "&" percent-encoded.
  EXPECT_EQ(q.queryItemValue("d", QUrl::FullyDecoded), "ALFA & BETA\r\nSRL");
  EXPECT_EQ(q.queryItemValue("c"), "123");
  // One item for each field. A bare "&" in the company name would split it and give 16.
  EXPECT_EQ(q.queryItems().size(), 15);
  // Once the user has an e-mail setting, it takes the place of the prompt text in the "fr" field.
  ScriviImpostazioneUtente(QStringLiteral("E-Mail"), QStringLiteral("ufficio@ente.example"));
  EXPECT_TRUE(ComponiQueryAssistenza(CampiRichiestaAssistenza("", "", "", "")).startsWith("fr=ufficio@ente.example&"));
}

TEST_F(Assistenza, AccediArchiviaEApreLaPagina) {
  Browser f;
  EXPECT_EQ(f.ContestoAiuto(), 7100);
  // The click runs the whole request before it returns, so the archive, the opened address and the
  // label can be checked straight after it.
  f.Command2->click();
  const QString archivio = cartella.file(QStringLiteral("QB63ZAL_10-12-2019_A123-0007.zip"));
  const auto voci = ziparchive::Elenco(archivio);
  ASSERT_TRUE(voci && voci->size() == 1);
  EXPECT_EQ(voci->front().nome, "QB63ZAL.mdb");
  ASSERT_EQ(ui->openedUrls.size(), 1);
  // toPercentEncoding also encodes the slashes, so the archive path must appear in the address as
  // a single encoded value.
  EXPECT_TRUE(ui->openedUrls[0].contains("&file=" + QUrl::toPercentEncoding(archivio)));
  EXPECT_EQ(f.Label1->text(), "Collegamento effettuato");
  // Back in the installation's own mode: another station may open it.
  EXPECT_TRUE(BaseDatiAperta());
  EXPECT_EQ(DE().CorsiDB->mode(), db::OpenMode::Shared);
  // Opening a second connection is the practical proof of the shared mode: it would throw if this
  // station still held the database for itself.
  EXPECT_NO_THROW(db::Connection::open(database, QString::fromLatin1(kPasswordBaseDati)));
  SalvaFoto(f, QStringLiteral("Browser"));
}

// A machine that cannot open the page: the window says so and shows the
// address, which the user can select and copy into a browser.
TEST_F(Assistenza, SenzaBrowserLIndirizzoSiPuoCopiare) {
  ui->openUrlSucceeds = false;
  Browser f;
  f.Command2->click();
  ASSERT_EQ(ui->openedUrls.size(), 1);
  EXPECT_NE(f.Label1->text().toStdString(), "Collegamento effettuato");
  EXPECT_TRUE(f.Label1->text().contains(QStringLiteral("copiare l'indirizzo"))) << f.Label1->text().toStdString();
  EXPECT_EQ(f.WebBrowser1->toPlainText().toStdString(), ui->openedUrls[0].toStdString());
  EXPECT_TRUE(f.WebBrowser1->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
  // The selection must be exactly the address, with nothing before or after it, so that a copy
  // gives something the user can paste.
  EXPECT_EQ(f.WebBrowser1->textCursor().selectedText().toStdString(), ui->openedUrls[0].toStdString())
      << "selected, ready to copy";
  SalvaFoto(f, QStringLiteral("Browser-senza-browser"));
}

TEST_F(Assistenza, UnAltraPostazioneCollegataBloccaLaRichiesta) {
  // Kept in a variable so that the other station stays connected during the click. The request
  // then stops before it writes the archive or opens the page, and this station must still have
  // its database open afterwards.
  auto altra = db::Connection::open(database, QString::fromLatin1(kPasswordBaseDati));
  Browser f;
  ui->expectBox(QStringLiteral("Contatta l'assistenza"), ui::vbOK, QStringLiteral("L'operazione non è consentita."));
  f.Command2->click();
  EXPECT_TRUE(ui->openedUrls.isEmpty());
  EXPECT_FALSE(cartella.exists(QStringLiteral("QB63ZAL_10-12-2019_A123-0007.zip")));
  EXPECT_TRUE(BaseDatiAperta());
}

}  // namespace
