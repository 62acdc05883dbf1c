// The database update menu: its refusals, its choices, and that every way
// out but a refusal leaves the database in the installation's own mode.
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpontaneKeyEvent>
#include <QTest>

#include "app/exchange/FrmScaricoAziende.h"
#include "app/exchange/ScaricoAziende.h"
#include "app/exchange/frmFlagAgg.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/clsFileINI.h"
#include "app/foundation/frmInstOper.h"
#include "tests/support/BaseTest.h"
#include "tests/support/CasellaDiChiusura.h"

namespace {

// Drives the update menu with a panel that just records what it is told. Dialog handlers and
// expected boxes are registered first, then menu() runs everything to the end, and the recorded
// state shows what was left behind.
class MenuAggiornamento : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    database_ = copiaBaseDati();
    FileINI().setNomeFile(cartella.file(QStringLiteral("QB63ZAL.INI")));
    FileINI().setSezione(QStringLiteral("Installazione"));
    FileINI().Scrivi(QStringLiteral("PROVIDER"), QString::fromLatin1(kProvider));
    Installazione().Database = database_;
    Installazione().TipoInstallazione = QStringLiteral("Multiutenza");
    ApriBaseDati();
    RicollegaComandiDE();
    // A request number other than zero gets past the menu's first refusal; the first case of the
    // refusals test sets it back to 0.
    ContestoDiProva().NumDoma = 3;
    ContestoDiProva().GrupOpe = QStringLiteral("A");
    ContestoDiProva().Operatore = 12;
    pannello_.mostra = [this](const QString& d) {
      visibile_ = true;
      didascalia_ = d;
    };
    pannello_.nascondi = [this] { visibile_ = false; };
  }
  void TearDown() override {
    // The connection is closed before the base class takes its environment down, whichever mode
    // the test ended in.
    ChiudiBaseDati();
    BaseTest::TearDown();
  }
  // The two questions in the order the menu asks them, both accepted. Call it before each run that
  // has to get beyond them, since every run asks again.
  void conferme() {
    ui->expectBox("Trasmissione dati", ui::vbOK, "Attivazione collegamento con Internet.\r\nProcedere solo dopo");
    ui->expectBox("Aggiornamento Base Dati", ui::vbYes,
                  "ATTENZIONE: prima di procedere assicurarsi che nessuna installazione CLIENT sia connessa alla base "
                  "dati.\r\n\r\nContinuare ?");
  }
  // The callback stands for the update itself: it counts its calls and reports success, so a test
  // can tell a menu that was cancelled from one that did the work.
  void menu() {
    cmdAggInst_Click(stato_, pannello_, [this] {
      ++aggiornamenti_;
      return true;
    });
  }
  // The database is back in the installation's mode: another station gets in.
  void condivisa() {
    EXPECT_EQ(DE().CorsiDB->mode(), db::OpenMode::Shared);
    EXPECT_NO_THROW(db::Connection::open(database_, QString::fromLatin1(kPasswordBaseDati)));
  }

  QString database_;
  StatoAggiornamento stato_;
  PannelloAttesaMain pannello_;
  bool visibile_ = false;
  QString didascalia_;
  int aggiornamenti_ = 0;
};

TEST_F(MenuAggiornamento, RifiutiPrimaDiToccareLaBaseDati) {
  // Each row gets one question further than the row before it. An answer of 0 means that the box
  // must not appear, so no expectation is registered for it.
  struct Caso {
    const char* nome;
    long numDoma;
    int trasmissione;  // 0: not asked
    int attenzione;
  } const casi[] = {
      {"no Domanda", 0, 0, 0},
      {"cancel on the connection notice", 3, ui::vbCancel, 0},
      {"no to the warning", 3, ui::vbOK, ui::vbNo},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    ContestoDiProva().NumDoma = k.numDoma;
    if (!k.trasmissione)
      ui->expectBox("Funzione non disponibile", ui::vbOK,
                    "Selezionare prima la DOMANDA da compilare (Inserisci/Seleziona Domanda)");
    else
      ui->expectBox("Trasmissione dati", k.trasmissione);
    if (k.attenzione) ui->expectBox("Aggiornamento Base Dati", k.attenzione);
    // The address of the connection object is noted before the run. A menu that closed and
    // reopened the database would leave a different object here, even if the mode were the same.
    const db::Connection* prima = DE().CorsiDB.get();
    menu();
    EXPECT_EQ(DE().CorsiDB.get(), prima) << "the connection is not reopened";
    EXPECT_FALSE(visibile_);
    EXPECT_EQ(aggiornamenti_, 0);
  }
}

// Cancel and the close box both leave the choice as "annulla", hide the
// panel, and give the database back to the other stations.
TEST_F(MenuAggiornamento, AnnullaOChiusuraDellaSceltaRiapreLaBaseDati) {
  for (const bool chiusura : {false, true}) {
    SCOPED_TRACE(chiusura ? "close box" : "Annulla");
    // Starts empty and is filled inside the dialog handler, so the comparison after the menu also
    // fails if the dialog never appeared.
    std::optional<SceltaAggiornamento> risposta;
    conferme();
    // The handler runs while menu() is still waiting on the dialog. It is the place to see the
    // exclusive mode and the visible panel, since both are undone by the time menu() returns.
    ui->onDialog("frmFlagAgg", [&](QDialog& d) {
      auto& f = static_cast<frmFlagAgg&>(d);
      EXPECT_TRUE(f.optAggiorna->isChecked());
      EXPECT_EQ(DE().CorsiDB->mode(), db::OpenMode::Exclusive);
      EXPECT_TRUE(visibile_);
      if (chiusura)
        CasellaDiChiusura(f);
      else
        f.cmdAnnulla->click();
      // Taken while the dialog is still at hand, after it has been dismissed.
      risposta = f.Risposta();
    });
    menu();
    EXPECT_EQ(risposta, SceltaAggiornamento::Annulla);
    EXPECT_EQ(aggiornamenti_, 0) << "the earlier choice does not run again";
    EXPECT_FALSE(visibile_);
    condivisa();
  }
}

// The operator selection kept for the next update belongs to the window that
// opened the menu: when that window goes, the state no longer points at it.
TEST_F(MenuAggiornamento, LaSceltaOperatoriVaConLaFinestraCheLHaAperta) {
  // Created on the heap so that it can be destroyed in the middle of the test, while stato_ lives
  // on.
  auto* principale = new QWidget;
  conferme();
  ui->onDialog("frmFlagAgg", [](QDialog& d) { static_cast<frmFlagAgg&>(d).cmdAnnulla->click(); });
  // The empty callback is enough because the choice is cancelled and no update is run.
  cmdAggInst_Click(stato_, pannello_, {}, principale);
  ASSERT_TRUE(stato_.scaricoAziende);
  EXPECT_EQ(stato_.scaricoAziende->parent(), principale);
  // Qt deletes a widget's children with it, so the selection goes here as well. The state must
  // then read as empty instead of keeping the old address.
  delete principale;
  EXPECT_FALSE(stato_.scaricoAziende);
  conferme();
  ui->onDialog("frmFlagAgg", [](QDialog& d) { static_cast<frmFlagAgg&>(d).cmdAnnulla->click(); });
  menu();
  EXPECT_TRUE(stato_.scaricoAziende) << "a new selection for the next menu";
  condivisa();
}

// Runs the same path twice, first dropped in the operator window and then confirmed.
// aggiornamenti_ is not reset between the passes, so the order matters: the cancelled pass must
// come first to expect 0, and the confirmed one then expects 1.
TEST_F(MenuAggiornamento, AggiornamentoListaDegliOperatoriEConferma) {
  sql("INSERT INTO CorsiOper (GrupOpe, Operatore) VALUES ('A', 12)");
  sql("INSERT INTO CorsiOper (GrupOpe, Operatore) VALUES ('B', 345)");
  for (const bool conferma : {false, true}) {
    SCOPED_TRACE(conferma ? "confirmed" : "ANNULLA");
    conferme();
    ui->onDialog("frmFlagAgg", [](QDialog& d) { static_cast<frmFlagAgg&>(d).cmdOK->click(); });
    ui->onDialog("frmInstOper", [&](QDialog& d) {
      auto& f = static_cast<frmInstOper&>(d);
      EXPECT_EQ(f.LstElenco->count(), 2);
      // An entry is the group padded to six characters, " - ", and the code right-aligned in five.
      // Code 12 therefore has four spaces after the dash and 345 has three.
      EXPECT_EQ(f.LstElenco->item(0)->text(), "A      -    12");
      EXPECT_EQ(f.LstElenco->item(1)->text(), "B      -   345");
      EXPECT_EQ(f.Label1->text(), "Impostare la lista in modo che contenga gli Operatori da aggiornare/inserire");
      // Checked from inside the window, because the panel is hidden again once the menu ends.
      EXPECT_EQ(didascalia_, "Aggiornamento base dati in corso.\r\nAttendere...");
      if (conferma)
        f.accept();  // what the operator window does once the download is accepted
      else
        f.cmdAnnulla->click();
    });
    // The success message is expected in the confirmed pass alone; a cancelled one ends without a
    // further box.
    if (conferma) ui->expectBox("Aggiorna Base Dati", ui::vbOK, "Aggiornamento Base Dati effettuato.");
    menu();
    EXPECT_EQ(aggiornamenti_, conferma ? 1 : 0);
    EXPECT_FALSE(visibile_);
    EXPECT_FALSE(ui->waitCursor);
    condivisa();
  }
}

// Leaving the operator selection turns an accepted companies choice into a cancel, and the
// database must still come back shared.
TEST_F(MenuAggiornamento, AziendeAnnullateNellaSceltaDegliOperatori) {
  conferme();
  std::optional<SceltaAggiornamento> risposta;
  ui->onDialog("frmFlagAgg", [&](QDialog& d) {
    auto& f = static_cast<frmFlagAgg&>(d);
    f.optAziende->setChecked(true);
    f.cmdOK->click();
    // OK was pressed, yet the answer read here is expected to be Annulla.
    risposta = f.Risposta();
  });
  // Registered before menu() starts, because this second window opens during the same run.
  ui->onDialog("FrmScaricoAziende", [](QDialog& d) { static_cast<FrmScaricoAziende&>(d).CmdEsci_Click(); });
  menu();
  EXPECT_EQ(risposta, SceltaAggiornamento::Annulla);
  EXPECT_FALSE(visibile_);
  condivisa();
}

}  // namespace
