// A whole first installation against the local stand-in server: the user lists
// two bodies, the package is downloaded, split, confirmed and loaded.
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <functional>

#include "app/foundation/ChiamataServizio.h"
#include "app/foundation/ImpostazioniUtente.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/Installa.h"
#include "app/foundation/InstallaAvanzamento.h"
#include "app/foundation/frmConferma.h"
#include "app/foundation/frmInstOper.h"
#include "tests/foundation_install/AmbienteInstallazione.h"

#ifdef QB_STANDIN
namespace {

// Runs a server process for each test and points the address lookup at it, so the installation
// does its downloads over local HTTP. SetUp must learn the port before it replaces the lookup, and
// TearDown undoes both.
class InstallaServerTest : public AmbienteInstallazione {
 protected:
  void SetUp() override {
    AmbienteInstallazione::SetUp();
    // The server is told to write its ports to this file, since with port 0 the system picks a
    // free one that can't be known beforehand.
    const QString porte = cartella.file(QStringLiteral("porte.txt"));
    server_.start(QStringLiteral(QB_STANDIN),
                  {QStringLiteral("--http-port"), QStringLiteral("0"), QStringLiteral("--data"),
                   QStringLiteral(QB_SOURCE_DIR "/data/standin"), QStringLiteral("--ports-file"), porte});
    ASSERT_TRUE(server_.waitForStarted(10000));
    // The file may be missing or still without its line at first, so it is read again every 50 ms,
    // 200 times at most, about ten seconds. From a line "HTTP 8080" the first five characters are
    // dropped, leaving "8080".
    for (int i = 0; i < 200 && porta_.isEmpty(); ++i) {
      QFile f(porte);
      if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& riga : f.readAll().split('\n'))
          if (riga.startsWith("HTTP ")) porta_ = QString::fromLatin1(riga.mid(5).trimmed());
      }
      if (porta_.isEmpty()) QThread::msleep(50);
    }
    ASSERT_FALSE(porta_.isEmpty()) << "the stand-in did not report its port";
    // Kept for TearDown, because the table of calls lives outside the fixture and the next test
    // would meet the replacement.
    leggiIndirizzo_ = ChiamateServizio().LeggiIndirizzo;
    const QString porta = porta_;
    ChiamateServizio().LeggiIndirizzo = [porta](const QString& chiave) {
      return QStringLiteral("http://127.0.0.1:") + porta + QLatin1Char('/') + chiave;
    };
    Installazione().PWD = QStringLiteral("qb63zal:Borvalle2018@");
  }
  void TearDown() override {
    ChiamateServizio().LeggiIndirizzo = leggiIndirizzo_;
    // Killed and then waited for, up to five seconds, so that the process can be gone before the
    // base TearDown runs.
    server_.kill();
    server_.waitForFinished(5000);
    AmbienteInstallazione::TearDown();
  }

  // Enters a body as a user would, through the fields and the button, so the window's own handlers
  // run.
  static void inserisci(frmInstOper& f, const char* gruppo, const char* codice) {
    f.TxtGrup->setText(QLatin1String(gruppo));
    f.TxtOper->setText(QLatin1String(codice));
    f.CmdIns->click();
  }

  QProcess server_;
  QString porta_;
  std::function<QString(const QString&)> leggiIndirizzo_;
};

TEST_F(InstallaServerTest, AFirstInstallationDownloadsConfirmsAndLoadsTheChosenBodies) {
  QStringList confermati;
  // Both handlers are set before InstallaBaseDati is called, because the windows open inside that
  // call.
  ui->onDialog(QStringLiteral("frmInstOper"), [](QDialog& d) {
    auto& f = static_cast<frmInstOper&>(d);
    inserisci(f, "A", "12");
    inserisci(f, "B", "345");
    inserisci(f, "C", "12");  // the same code in another group
    f.cmdConferma->click();
  });
  ui->onDialog(QStringLiteral("frmConferma"), [&](QDialog& d) {
    auto& c = static_cast<frmConferma&>(d);
    // Seven characters hold the group letter and the code padded to six: "A12" with four blanks,
    // "B345" with three.
    for (int i = 0; i < c.Lista->count(); ++i) confermati << c.Lista->item(i)->text().left(7);
    c.txtEMail->setText(QStringLiteral("segreteria@cfp-vellaro.example.it"));
    c.cmdConferma->click();
  });

  AvanzamentoCaricamento avanzamento;
  InstallaBaseDati(*db, dir(), avanzamento);

  EXPECT_EQ(confermati, (QStringList{"A12    ", "B345   ", "C12    "}));
  // A and C share the code 12, so three rows here show that a body is identified by group and code
  // together.
  EXPECT_EQ(righeDi(QStringLiteral("SELECT GrupOpe, Operatore, Corrispondenza FROM CorsiOper ORDER BY GrupOpe")),
            (QStringList{"A|12|1", "B|345|1", "C|12|1"}));
  EXPECT_EQ(conta(QStringLiteral("PromotoriSostenitori_Oper")), 3);
  EXPECT_EQ(conta(QStringLiteral("CorsiCompo")), 9);
  EXPECT_EQ(conta(QStringLiteral("PromotoriSostenitori_Compo")), 9);
  EXPECT_EQ(righeDi(QStringLiteral("SELECT SedeOcc FROM CorsiSediOcc ORDER BY SedeOcc")),
            (QStringList{"1001", "1003", "1004"}));
  EXPECT_EQ(conta(QStringLiteral("CorsiSediOccUtil")), 5);
  EXPECT_EQ(LeggiImpostazioneUtente(QStringLiteral("E-Mail")), QStringLiteral("segreteria@cfp-vellaro.example.it"));
  // Each loaded file must have left the program folder and be kept in CAR with the extension .car.
  for (const char* f : {"oper", "compo", "sediocc", "sediutil"}) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(cartella.exists(QStringLiteral("CAR/%1.car").arg(QLatin1String(f))));
    EXPECT_FALSE(cartella.exists(QStringLiteral("%1.tx1").arg(QLatin1String(f))));
  }
  EXPECT_FALSE(cartella.exists(QStringLiteral("$tmpDenOp.tx1")));
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(InstallaServerTest, ARejectedDownloadLeavesTheListForAnotherTry) {
  // All three attempts happen inside this one handler, with the same selection window open: one
  // refused by the server, one dropped at the confirmation, one accepted.
  ui->onDialog(QStringLiteral("frmInstOper"), [this](QDialog& d) {
    auto& f = static_cast<frmInstOper&>(d);
    inserisci(f, "C", "12");
    // The server refuses an unknown body: its text, and the list stays.
    inserisci(f, "D", "999");
    ui->expectBox(QStringLiteral("Errore restituito dal Server"), ui::vbOK,
                  QStringLiteral("non risulta registrato all'anagrafe regionale"));
    f.cmdConferma->click();
    // The refusal removes no entry. Row 1 is the second one, D 999, so C 12 alone remains for the
    // next attempts.
    ASSERT_EQ(f.LstElenco->count(), 2);
    f.LstElenco->setCurrentRow(1);
    f.CmdCanc->click();
    // The user throws the download away, then accepts it.
    ui->onDialog(QStringLiteral("frmConferma"), [](QDialog& c) { static_cast<frmConferma&>(c).cmdAnnulla->click(); });
    f.cmdConferma->click();
    // Dropping the download deletes its file, and the button stays usable for the next try.
    EXPECT_FALSE(cartella.exists(QStringLiteral("oper.tx1")));
    EXPECT_TRUE(f.cmdConferma->isEnabled());
    ui->onDialog(QStringLiteral("frmConferma"), [](QDialog& c) {
      auto& conferma = static_cast<frmConferma&>(c);
      conferma.txtEMail->setText(QStringLiteral("info@ilponte.example.it"));
      conferma.cmdConferma->click();
    });
    f.cmdConferma->click();
  });
  AvanzamentoCaricamento avanzamento;
  InstallaBaseDati(*db, dir(), avanzamento);
  EXPECT_EQ(righeDi(QStringLiteral("SELECT GrupOpe, Operatore FROM CorsiOper")), QStringList{"C|12"});
  EXPECT_EQ(conta(QStringLiteral("CorsiSediOcc")), 1);
}

// A close box acts as the window's cancel: closing the confirmation throws the
// download away, and closing the selection after it installs nothing.
TEST_F(InstallaServerTest, CloseBoxesInstallNothing) {
  // A QDialog gets close() from its close box and reject() from Esc; both must count as
  // cancelling.
  struct Caso {
    const char* nome;
    std::function<void(frmConferma&)> conferma;
  } casi[] = {
      {"close box", [](frmConferma& c) { c.close(); }},
      {"Esc", [](frmConferma& c) { c.reject(); }},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    ui->onDialog(QStringLiteral("frmInstOper"), [&](QDialog& d) {
      auto& f = static_cast<frmInstOper&>(d);
      inserisci(f, "A", "12");
      ui->onDialog(QStringLiteral("frmConferma"), [&](QDialog& c) { caso.conferma(static_cast<frmConferma&>(c)); });
      f.cmdConferma->click();
      EXPECT_FALSE(cartella.exists(QStringLiteral("oper.tx1"))) << "the download was not thrown away";
      f.close();
    });
    ui->expectBox(QStringLiteral("Installazione Base Dati"), ui::vbOK, QStringLiteral("la base dati è incompleta"));
    AvanzamentoCaricamento avanzamento;
    expectProgramEnd([&] { InstallaBaseDati(*db, dir(), avanzamento); });
    // Both cases use the same database and folder, so anything the first left behind would spoil
    // the second.
    EXPECT_EQ(conta(QStringLiteral("CorsiOper")), 0);
    for (const char* f : {"oper", "compo", "sediocc", "sediutil"})
      EXPECT_FALSE(cartella.exists(QLatin1String(f) + QStringLiteral(".tx1"))) << f;
  }
}

}  // namespace
#endif
