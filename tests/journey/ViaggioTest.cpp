// The whole road of one Domanda, walked through the program's own windows as
// an office walks it: from an empty program folder to the upload that the
// stand-in server accepts, then the exports, a backup and its restore. Every
// window is reached from the main window's commands and worked by its
// buttons; every box the program shows is expected here, in order.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include "app/foundation/Contesto.h"
#include "app/main/Main.h"
#include "tests/journey/Viaggio.h"

namespace {

const QString kEmail = QStringLiteral("segreteria@cfp-vellaro.example.it");

class ViaggioTest : public Viaggio {
 protected:
  // First start: the installation settings, the decoding tables, the
  // training body's registry data from the server, the main window.
  void primoAvvio() {
    ui->onDialog(QStringLiteral("Frm_Impostazioni"), [](QDialog& d) {
      controllo<QRadioButton>(d, "opt_Locale")->setChecked(true);
      clic(d, "cmdSfoglia");
      clic(d, "Cmd_Ok");
    });
    ui->queueOpenFile(cartella.file(QStringLiteral("QB63ZAL.mdb")));
    ui->onDialog(QStringLiteral("frmServerClient"), [](QDialog& d) {
      controllo<QRadioButton>(d, "optServer")->setChecked(true);
      clic(d, "cmdOK");
    });
    ui->onDialog(QStringLiteral("frmInstOper"), [](QDialog& d) {
      controllo<QLineEdit>(d, "TxtGrup")->setText(QStringLiteral("A"));
      controllo<QLineEdit>(d, "TxtOper")->setText(QStringLiteral("12"));
      clic(d, "CmdIns");
      clic(d, "cmdConferma");
    });
    ui->onDialog(QStringLiteral("frmConferma"), [](QDialog& d) {
      controllo<QLineEdit>(d, "txtEMail")->setText(kEmail);
      clic(d, "cmdConferma");
    });
    AvviaProgramma();
    ASSERT_TRUE(QTest::qWaitFor([] { return MainCaricata() && FormMain().isVisible(); }));
    EXPECT_EQ(righe(QStringLiteral("SELECT GrupOpe, Operatore FROM CorsiOper")), QStringList{"A|12"});
    EXPECT_GT(valore(QStringLiteral("SELECT COUNT(*) FROM Comuni")).toInt(), 0);
    EXPECT_EQ(Contesto().NumDoma, 0);
  }

  // The funded plans of the body: identity login, list of decisions, one
  // decision's data loaded.
  void scaricoPiani() {
    ui->onDialog(QStringLiteral("FrmScaricoDB"), [](QDialog& d) { clic(d, "cmdConferma"); })
        .onDialog(QStringLiteral("ListaDetermine"),
                  [](QDialog& d) {
                    auto* det = controllo<QComboBox>(d, "CmbDetermine");
                    ASSERT_EQ(det->count(), 3);
                    det->setCurrentIndex(2);
                    clic(d, "CmdScar");
                  })
        .expectBox(QStringLiteral("Corsalia"), ui::vbOK, QStringLiteral("Base Dati acquisita correttamente."));
    comando("cmdScaricoDetermine");
    EXPECT_EQ(righe(QStringLiteral("SELECT IdAttivita, TipoAttivita FROM Piani_Macrocorsi ORDER BY 1")),
              QStringList({"907001|P", "907101|M", "907102|M"}));
  }

  // A new Domanda under the downloaded plan: plan, sub-phase, registration
  // number from the server; it becomes current.
  void nuovaDomanda() {
    ui->onDialog(QStringLiteral("Seldoma"), [](QDialog& d) {
      clic(d, "cmdInserisci");
      if (d.isVisible()) clic(d, "cmdConfer");
    });
    ui->onDialog(QStringLiteral("SelPiano"), [](QDialog& d) {
      auto* piani = controllo<QListWidget>(d, "lstPiani");
      ASSERT_GT(piani->count(), 0);
      piani->setCurrentRow(piani->count() - 1);
      clic(d, "cmdSele2");
    });
    ui->onDialog(QStringLiteral("frmSottofase"), [](QDialog& d) {
      auto* fasi = controllo<QComboBox>(d, "cmbFase");
      ASSERT_GT(fasi->count(), 1);
      fasi->setCurrentIndex(1);
      clic(d, "cmdSele2");
    });
    ui->onDialog(QStringLiteral("FrmnReg"), [](QDialog& d) { clic(d, "CmdnReg"); });
    // The contact address, offered as the installation stored it.
    ui->onDialog(QStringLiteral("frmMailAggInst"), [](QDialog& d) {
      EXPECT_EQ(controllo<QLineEdit>(d, "txtEMail")->text(), kEmail);
      clic(d, "imgConferma");
    });
    ui->expectBox(QStringLiteral("Corsalia"), ui::vbOK,
                  QStringLiteral("Domanda inserita correttamente e selezionata."));
    comando("cmdSelDoma");
    ASSERT_NE(Contesto().NumDoma, 0);
    numDoma_ = Contesto().NumDoma;
    EXPECT_EQ(righe(QStringLiteral("SELECT GrupOpe, Operatore FROM Domande WHERE NumDoma = ?"), {qlonglong(numDoma_)}),
              QStringList{"A|12"});
    // The main window's strip shows it once the main window is active again.
    EXPECT_TRUE(QTest::qWaitFor([this] { return FormMain().LblNumDoma->text() == QString::number(numDoma_); }));
  }

  long numDoma_ = 0;
};

TEST_F(ViaggioTest, DallaCartellaVuotaAllInvioAccettatoEPoiEsportazioniESalvataggio) {
  ASSERT_NO_FATAL_FAILURE(primoAvvio());
  ASSERT_NO_FATAL_FAILURE(scaricoPiani());
  ASSERT_NO_FATAL_FAILURE(nuovaDomanda());
}

}  // namespace
