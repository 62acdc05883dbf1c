// The windows of the Domanda life cycle, worked as a user would: the
// selection with its grid, the plan and sub-phase choices, the e-mail prompt,
// the summary and the send dialog. With QB_SCREENSHOTS set to a folder, each
// window is also saved there as a picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "app/foundation/ImpostazioniUtente.h"
#include "app/foundation/Inizializza.h"
#include "app/main/FrmnReg.h"
#include "app/main/Griglia.h"
#include "app/main/Invia.h"
#include "app/main/Main_Comandi.h"
#include "app/main/SelPiano.h"
#include "app/main/Seldoma.h"
#include "app/main/Seldoma_Comandi.h"
#include "app/main/frmMailAggInst.h"
#include "app/main/frmRiepDomanda.h"
#include "app/main/frmSottofase.h"
#include "tests/support/AmbienteMain.h"

namespace {

// Does nothing unless QB_SCREENSHOTS is set and not empty, so an ordinary run is not slowed by it.
// When it does run, the window stays shown afterwards, and a failed save goes unnoticed because
// the result of save() is dropped.
void Fotografa(QWidget& w, const QString& nome) {
  const QByteArray cartella = qgetenv("QB_SCREENSHOTS");
  if (cartella.isEmpty()) return;
  w.show();
  QTest::qWait(1);  // one paint
  w.grab().save(QString::fromLocal8Bit(cartella) + "/" + nome + ".png");
}

// Apritori() gives access to shared openers that a test may replace. They are copied once the base
// environment is ready and put back before it is torn down, so an opener that captures a test's
// local variables does not outlive that test.
class Finestre : public AmbienteMain {
 protected:
  void SetUp() override {
    AmbienteMain::SetUp();
    salvati_ = Apritori();
  }
  void TearDown() override {
    Apritori() = salvati_;
    AmbienteMain::TearDown();
  }
  ApritoriMain salvati_;
};

TEST_F(Finestre, GrigliaFiltroOrdineERigaCorrente) {
  Griglia g;
  using T = ColonnaGrigliaDati::Tipo;
  g.setColonne({{"n.", "NumDoma", 900, T::Numero},
                {"stampata", "DomandaStampata", 900, T::SiNo},
                {"nascosta", "CorsiCompo.Denominazione", 900, T::Nascosta}});
  g.setSorgente(c(), "QryDomande");
  // The value is bound to the placeholder. Domande 1001 and 1002 match, and the descending order
  // puts 1002 first.
  g.setFiltro("GrupOpe = ? AND DomandaStampata = 0", {"A"});
  g.setOrdine("NumDoma DESC");
  g.Aggiorna();
  ASSERT_EQ(g.Righe(), 2);
  EXPECT_EQ(g.ValoreCorrente("NumDoma").toLongLong(), 1002);  // the first row
  EXPECT_TRUE(g.isColumnHidden(2));
  // The width of 900 given to setColonne becomes 60 pixels, 15 units to a pixel.
  EXPECT_EQ(g.columnWidth(0), 60);
  // Moves the current row off the first one, so that the requery below has a position to restore.
  ASSERT_TRUE(g.TrovaRiga("NumDoma", qlonglong(1001)));
  // A requery keeps filter, order and the current row.
  sql("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda) VALUES (1003, 'A', 123, 3)");
  // The row is found again by its key, not by its position: with 1003 added on top, 1001 moves
  // from index 1 to index 2 and must still be current.
  g.Aggiorna("NumDoma");
  EXPECT_EQ(g.Righe(), 3);
  EXPECT_EQ(g.modello()->rowAt(0).value("NumDoma").toLongLong(), 1003);
  EXPECT_EQ(g.ValoreCorrente("NumDoma").toLongLong(), 1001);
  EXPECT_FALSE(g.TrovaRiga("NumDoma", qlonglong(1005)));  // filtered out
  g.setFiltro("GrupOpe = ?", {"Z"});
  // The key asked for is no longer in the result, so no row may stay current and the value must be
  // null, not the old 1001.
  g.Aggiorna("NumDoma");
  EXPECT_TRUE(g.NessunaRiga());
  EXPECT_TRUE(g.NessunaRigaCorrente());
  EXPECT_TRUE(g.ValoreCorrente("NumDoma").isNull());
}

TEST_F(Finestre, SeldomaScegliCorpoConfermaElimina) {
  RendiCorrente(1001);
  Seldoma w;
  // At opening every Domanda is listed and the current one is the current row.
  EXPECT_EQ(w.CmbOpe->currentText(), "A  123  FORMAZIONE - SERVIZI SRL");
  EXPECT_EQ(w.grdDomande->Righe(), 3);
  EXPECT_EQ(w.grdDomande->ValoreCorrente("NumDoma").toLongLong(), 1001);
  EXPECT_EQ(w.grdDomande->model()->headerData(4, Qt::Horizontal).toString(), "stampata");
  // The stored flag is shown as a word; the printed Domanda is in the third row, the unprinted
  // ones above it.
  EXPECT_EQ(w.grdDomande->model()->index(2, 4).data().toString(), "Sì");
  EXPECT_EQ(w.grdDomande->model()->index(0, 4).data().toString(), "No");
  Fotografa(w, "Seldoma");

  // A body without Domande: an empty grid; confirm and delete refuse.
  w.CmbOpe->setCurrentIndex(1);
  EXPECT_EQ(w.Corpo().Nome, "ENTE");
  EXPECT_TRUE(w.grdDomande->NessunaRiga());
  // A box must be announced before the click that raises it, because it is answered while click()
  // is still running.
  ui->expectBox("Selezione Domanda", ui::vbOK, "E' necessario inserire una domanda");
  w.cmdConfer->click();
  ui->expectBox("Elimina Domanda", ui::vbOK, "Nessuna riga da eliminare.");
  w.cmdElimina->click();

  // Back to the first body: delete the current Domanda through the grid.
  w.CmbOpe->setCurrentIndex(0);
  ASSERT_TRUE(w.grdDomande->TrovaRiga("NumDoma", qlonglong(1001)));
  ui->expectBox("Corsalia", ui::vbOK, "Confermi la cancellazione della domanda n. 1001 ?")
      .expectBox("Elimina Proposta", ui::vbOK);
  w.cmdElimina->click();
  EXPECT_EQ(w.grdDomande->Righe(), 2);
  // The deleted Domanda was the current one, so 1002 takes its place. The context, the INI file
  // and the grid's row must all agree on it.
  EXPECT_EQ(Contesto().NumDoma, 1002);
  EXPECT_EQ(numDomaIni(), "1002");
  EXPECT_EQ(w.grdDomande->ValoreCorrente("NumDoma").toLongLong(), 1002);

  w.grdDomande->TrovaRiga("NumDoma", qlonglong(1005));
  w.cmdConfer->click();
  EXPECT_EQ(Contesto().NumDoma, 1005);
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

// The wait panel of an insert or a delete shows over the list: the list keeps
// its place and size.
TEST_F(Finestre, SeldomaAttesaSopraLaLista) {
  Seldoma w;
  w.show();
  // The list's geometry is read only once the window is exposed, when its layout has been applied.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const QRect lista = w.grdDomande->geometry();
  w.panel_Attesa->show();
  // Lets any pending layout work run first; without it a panel that pushed the list aside could go
  // unnoticed by the comparison.
  QApplication::processEvents();
  EXPECT_EQ(w.grdDomande->geometry(), lista);
  ASSERT_TRUE(w.panel_Attesa->isVisible());
  // childAt() wants window coordinates, so the panel's corner is mapped to them. It returns the
  // topmost child at that point, which proves that the panel lies in front of the list.
  const QRect pannello(w.panel_Attesa->mapTo(&w, QPoint()), w.panel_Attesa->size());
  EXPECT_EQ(w.childAt(pannello.center()), w.panel_Attesa);
  w.panel_Attesa->hide();
  QApplication::processEvents();
  EXPECT_EQ(w.grdDomande->geometry(), lista);
}

TEST_F(Finestre, SeldomaChiusaSenzaDomandaChiedePrima) {
  Seldoma w;
  w.show();
  ui->expectBox("Selezione Domanda", ui::vbYes, "Premere SI' per selezionarla ora");
  QTest::keyClick(&w, Qt::Key_Escape);
  // Answering Yes means choosing now, so the window stays open; only No lets Escape close it.
  EXPECT_TRUE(w.isVisible());
  ui->expectBox("Selezione Domanda", ui::vbNo);
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  // With a Domanda current nothing is asked.
  RendiCorrente(1002);
  Seldoma w2;
  w2.show();
  QTest::keyClick(&w2, Qt::Key_Escape);
  EXPECT_FALSE(w2.isVisible());
  // Both boxes come from the first window; the second one added none.
  EXPECT_EQ(ui->boxes.size(), 2u);
}

TEST_F(Finestre, SeldomaInserisceAttraversoLeSueFinestre) {
  RendiCorrente(1002);
  // The handlers are set before the insert starts, since the three windows open one inside the
  // other's flow during a single click(). Each cast relies on the name the handler is registered
  // under.
  ui->onDialog("SelPiano",
               [](QDialog& d) {
                 auto& p = static_cast<SelPiano&>(d);
                 Fotografa(p, "SelPiano");
                 p.lstPiani->setCurrentRow(1);
                 p.cmdSele2->click();
               })
      .onDialog("frmSottofase",
                [](QDialog& d) {
                  auto& s = static_cast<frmSottofase&>(d);
                  Fotografa(s, "frmSottofase");
                  s.cmdSele2->click();  // the empty first line: nothing happens
                  EXPECT_TRUE(s.isVisible());
                  s.cmbFase->setCurrentIndex(2);
                  s.cmdSele2->click();
                })
      .onDialog("FrmnReg", [](QDialog& d) {
        auto& r = static_cast<FrmnReg&>(d);
        // These lines only imitate a registration under way, for the picture.
        r.lblAttesa->show();
        r.PgrBar->show();
        r.PgrBar->setValue(40);
        r.CmdnReg->setEnabled(false);
        r.Command2->setEnabled(false);
        Fotografa(r, "FrmnReg");
        // A disabled button ignores click(), so it has to be enabled again before it can close the
        // window.
        r.Command2->setEnabled(true);
        r.Command2->click();
      });
  Installazione().Server = "https://server.example";
  ui->expectBox("Corsalia", ui::vbOK, "Ritiro del numero di registrazione nuova domanda dal server");
  Seldoma w;
  w.cmdInserisci->click();
  // The second plan in the list was chosen and is remembered, but the registration was not
  // completed, so 1002 remains the current Domanda.
  EXPECT_EQ(General().IdPiano, 502);
  EXPECT_EQ(Contesto().NumDoma, 1002);
  // The window is not shown in this test, so isVisible() would be false in any case; isHidden()
  // tells whether the panel itself was put away.
  EXPECT_TRUE(w.panel_Attesa->isHidden());
}

TEST_F(Finestre, EmailControllataESalvata) {
  ScriviImpostazioneUtente("E-Mail", "");
  frmMailAggInst w;
  // With an empty setting the field opens on its prompt text.
  EXPECT_EQ(w.txtEMail->text(), "Indirizzo e-mail...");
  Fotografa(w, "frmMailAggInst");
  w.txtEMail->setText("senza.chiocciola");
  ui->expectBox("Indirizzo e-mail", ui::vbOK, "L'indirizzo e-mail deve contenere il carattere '@'.");
  w.imgConferma->click();
  EXPECT_NE(w.result(), QDialog::Accepted);
  // The refusal leaves the same window usable: the corrected address is accepted without a further
  // box, then read back from the user's settings.
  w.txtEMail->setText("mario@ente.example");
  w.imgConferma->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(LeggiImpostazioneUtente("E-Mail"), "mario@ente.example");
}

TEST_F(Finestre, RiepilogoAllegatiETotali) {
  RendiCorrente(1001);
  frmRiepDomanda w;
  EXPECT_TRUE(w.chk[0]->isChecked());  // whatever Allega_1 holds
  EXPECT_EQ(w.txtTotSpesaCorsi->text(), "1.234,50");
  EXPECT_EQ(w.Riquadro.lblProposta->text(), "1001");
  EXPECT_TRUE(w.chk[2]->isHidden());
  for (int t = 0; t < 3; ++t) {
    w.SSTab1->setCurrentIndex(t);
    Fotografa(w, QStringLiteral("frmRiepDomanda_%1").arg(t + 1));
  }
  // The first attachment is compulsory, so confirming without it raises the box and does not
  // accept.
  w.chk[0]->setChecked(false);
  ui->expectBox("Corsalia", ui::vbOK, "E' obbligatorio spuntare la voce 'originale del formulario...'");
  w.cmdConferma->click();
  EXPECT_NE(w.result(), QDialog::Accepted);
  w.chk[0]->setChecked(true);
  w.chk[1]->setChecked(true);
  w.cmdConferma->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // A ticked attachment is stored as -1. Allega_3 and Allega_7 are -1 too, though the test ticks
  // only the first two boxes. A null in any of the four would make the whole joined text null and
  // fail the comparison.
  EXPECT_EQ(valore("SELECT Allega_1 || Allega_2 || Allega_3 || Allega_7 FROM Domande WHERE NumDoma = 1001").toString(),
            "-1-1-1-1");
}

TEST_F(Finestre, RiepilogoDiUnaDomandaStampataSoloLettura) {
  RendiCorrente(1005);
  // The warning comes up while the window is being constructed, so it must be expected before w is
  // declared.
  ui->expectBox("Riepilogo dati della Proposta", ui::vbOK,
                "Domanda già stampata in definitivo\r\nNon sarà possibile modificarne i dati");
  frmRiepDomanda w;
  for (QCheckBox* c : w.chk) EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  EXPECT_EQ(w.txtTotCorsi->text(), "0");
  w.cmdConferma->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(valore("SELECT Allega_1 FROM Domande WHERE NumDoma = 1005").toLongLong(), -1);
}

TEST_F(Finestre, InviaApreTrasmisEPoiSiChiude) {
  RendiCorrente(1001);
  Invia w;
  EXPECT_EQ(w.Riquadro.lblOpePres->text(), "123");
  EXPECT_EQ(w.Riquadro.lblProposta->text(), "1001");
  EXPECT_EQ(w.Riquadro.lblProv->text(), "0");
  EXPECT_EQ(w.Label3->text(), "2.  Copia del file di trasmissione della domanda  (OPZIONALE)");
  Fotografa(w, "Invia");
  int trasmis = 0;
  // Replaced after the window is built, which works because the opener is looked up at the click.
  // It captures the local counter by reference; TearDown removes it.
  Apritori().Trasmis = [&] { ++trasmis; };
  w.cmdConf->click();
  EXPECT_EQ(trasmis, 1);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  Invia w2;
  w2.cmdAnnul->click();
  // Cancelling leaves the count at 1: the transmission window is opened only by the confirm
  // button.
  EXPECT_EQ(trasmis, 1);
}

}  // namespace
