// The PFA window as the user drives it: the card switch, the area change, the
// key filters of the name and description boxes, save and exit, the
// read-only mode, and a restart the database refuses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "app/foundation/Contesto.h"
#include "app/plan/StatoPiano.h"
#include "app/plan/frmPianoArea.h"
#include "platform/controls/Control.h"
#include "tests/support/ArchivioPiano.h"
#include "tests/support/CasellaDiChiusura.h"

namespace {

// The tests rest on the base fixture's sql, righe and ui. righe gives one string for each row with
// the columns joined by "|", so PFA 0001 with area 0 reads "0001|0". A box is announced with
// expectBox, answer included, before the action that raises it.
class PianoArea : public ArchivioPiano {
 protected:
  // Typed keys must go to the line edit inside the control, not to the control's own widget, so it
  // is looked up among the children. The result is null when there is none, and the caller asserts
  // on it.
  QLineEdit* casellaNome(frmPianoArea& f) {
    auto edits = f.txtDenPFA->widget()->findChildren<QLineEdit*>();
    return edits.isEmpty() ? nullptr : edits.first();
  }
  QStringList comuni() { return righe(QStringLiteral("SELECT PFA, CodComune FROM SchedePFA_Comuni ORDER BY 1, 2")); }
};

// Opening the window with no card stored writes an empty 0001 with area 0. While that area is 0
// the second card is refused and the list goes back to 0001.
TEST_F(PianoArea, LaSecondaSchedaAspettaLaPrimaCompleta) {
  frmPianoArea f;
  f.show();
  EXPECT_EQ(Piano().PFA, QStringLiteral("0001"));
  EXPECT_EQ(righe(QStringLiteral("SELECT PFA, COD_AREA FROM SchedePFA")), QStringList({"0001|0"}));
  EXPECT_EQ(f.lblProvincia->text(), QStringLiteral("VL"));
  EXPECT_EQ(f.cmbAsse->currentText(), QStringLiteral("10  ASSE DIECI"));

  ui->expectBox(titolo(), ui::vbOK, QStringLiteral("Compilare prima i dati del PFA 0001"));
  // Qt emits activated for a user's choice but not for setCurrentIndex, so the test emits it by
  // hand after moving the index.
  f.cmbPFA->setCurrentIndex(1);
  emit f.cmbPFA->activated(1);
  EXPECT_EQ(f.cmbPFA->currentText(), QStringLiteral("0001"));
  EXPECT_EQ(Piano().PFA, QStringLiteral("0001"));
  EXPECT_EQ(ui->boxes.back().style, ui::vbOKOnly);

  // The area is written straight to the database and no box of the window is touched, so the same
  // choice, accepted now, is judged by the stored row. The move then writes 0002, again with area
  // 0.
  sql(QStringLiteral("UPDATE SchedePFA SET COD_AREA=1 WHERE PFA='0001'"));
  f.cmbPFA->setCurrentIndex(1);
  emit f.cmbPFA->activated(1);
  EXPECT_EQ(Piano().PFA, QStringLiteral("0002"));
  EXPECT_EQ(righe(QStringLiteral("SELECT PFA, COD_AREA FROM SchedePFA ORDER BY 1")), QStringList({"0001|1", "0002|0"}));
  EXPECT_EQ(f.lblTotC->text(), QStringLiteral("0"));
}

// Changing area drops the data tied to the old one, so the window asks first. The No leaves the
// buttons and the rows as they were; the Yes clears the municipalities of the shown card.
TEST_F(PianoArea, IlCambioDAreaChiedeESiNoLasciaTutto) {
  sql(
      QStringLiteral("INSERT INTO SchedePFA (NumDoma, PFA, DenPFA, COD_AREA, AmbitoTerr) VALUES "
                     "(7, '0001', 'PIANO', 1, 'TERRITORIO DELLA CITTA'' METROPOLITANA DI VELLARO')"));
  // The same municipality is given to 0002 as well, to prove that the deletion is limited to card
  // 0001: after the Yes, "0002|001010" is the row that remains.
  sql(QStringLiteral("INSERT INTO SchedePFA_Comuni VALUES (7, '0001', '001010'), (7, '0002', '001010')"));
  frmPianoArea f;
  f.show();
  EXPECT_TRUE(f.optTerritoriale->isChecked());
  EXPECT_EQ(f.lstTerritoriale->count(), 1);
  EXPECT_FALSE(f.cmdComu->isHidden());

  ui->expectBox(QStringLiteral("Cambio area"), ui::vbNo, QStringLiteral("sull'area Territoriale."));
  f.optSettoriale->click();
  EXPECT_TRUE(f.optTerritoriale->isChecked());
  EXPECT_FALSE(f.optSettoriale->isChecked());
  EXPECT_EQ(comuni().size(), 2);

  ui->expectBox(QStringLiteral("Cambio area"), ui::vbYes);
  f.optSettoriale->click();
  EXPECT_TRUE(f.optSettoriale->isChecked());
  EXPECT_FALSE(f.optTerritoriale->isChecked());
  EXPECT_FALSE(f.cmdsett->isHidden());
  EXPECT_TRUE(f.cmdComu->isHidden());
  EXPECT_EQ(f.lstTerritoriale->count(), 0);
  EXPECT_EQ(comuni(), QStringList({"0002|001010"}));

  f.optProfessionale->click();  // no data left: no question
  EXPECT_TRUE(f.optProfessionale->isChecked());
  EXPECT_FALSE(f.txtProfessionale->isHidden());
}

// The name box and the description box follow the same rules by separate routes, so typing is
// tried on both, and pasting and composed input on the description.
TEST_F(PianoArea, NomeEDescrizioneInMaiuscoloSenzaCancellettoEFinoA255) {
  frmPianoArea f;
  f.show();
  QLineEdit* nome = casellaNome(f);
  ASSERT_NE(nome, nullptr);
  ui->expectBox(QStringLiteral("Verifica cancelletto"), ui::vbOK,
                QStringLiteral("Non è possibile inserire il carattere #."));
  // The "#" is dropped with one message and the "b" after it still arrives, which gives "AB".
  QTest::keyClicks(nome, QStringLiteral("a#b"));
  EXPECT_EQ(f.testoDenPFA(), QStringLiteral("AB"));
  // With 254 characters in place there is room for one more: the "y" goes in as "Y" and the "z" is
  // lost.
  f.setTestoDenPFA(QString(254, QLatin1Char('X')));
  QTest::keyClicks(nome, QStringLiteral("yz"));
  EXPECT_EQ(f.testoDenPFA(), QString(254, QLatin1Char('X')) + QStringLiteral("Y"));

  // The description box is shown for this area, so the area is chosen first. The card has no data
  // to lose, hence no question is expected.
  f.optProfessionale->click();
  QPlainTextEdit* d = f.txtProfessionale;
  ui->expectBox(QStringLiteral("Verifica cancelletto"), ui::vbOK);
  QTest::keyClicks(d, QStringLiteral("a#b"));
  EXPECT_EQ(d->toPlainText(), QStringLiteral("AB"));
  QApplication::clipboard()->setText(QStringLiteral("c#d"));
  ui->expectBox(QStringLiteral("Verifica cancelletto"), ui::vbOK);
  QTest::keyClick(d, Qt::Key_V, Qt::ControlModifier);  // a "#" refuses the whole paste
  EXPECT_EQ(d->toPlainText(), QStringLiteral("AB"));
  QApplication::clipboard()->setText(QStringLiteral("cd"));
  QTest::keyClick(d, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(d->toPlainText(), QStringLiteral("ABCD"));
  ui->expectBox(QStringLiteral("Verifica cancelletto"), ui::vbOK);
  QInputMethodEvent composto;
  composto.setCommitString(QStringLiteral("e#f"));  // composed: as typed, character by character
  QApplication::sendEvent(d, &composto);
  EXPECT_EQ(d->toPlainText(), QStringLiteral("ABCDEF"));
  d->setPlainText(QString(254, QLatin1Char('X')));
  // setPlainText leaves the cursor at the start; it is moved so that the keys are added at the
  // end, where "y" makes 255 and "z" is refused.
  d->moveCursor(QTextCursor::End);
  QTest::keyClicks(d, QStringLiteral("yz"));
  EXPECT_EQ(d->toPlainText().size(), 255);
}

// The save button confirms with a box, while the exit saves without one. Both run the same check
// on the name, and a failed check keeps the window open.
TEST_F(PianoArea, SalvaConfermaMentreLUscitaSalvaInSilenzio) {
  frmPianoArea f;
  f.show();
  f.setTestoDenPFA(QStringLiteral("PIANO UNO"));
  sql(QStringLiteral("INSERT INTO SchedePFA_Comuni VALUES (7, '0001', '001010')"));
  f.optTerritoriale->click();
  f.chkPOC->setChecked(true);
  ui->expectBox(QStringLiteral("Sezione 2 - Piano Formativo di Area"), ui::vbOK,
                QStringLiteral("Salvataggio della scheda P.F.A. effettuato."));
  f.cmdSalva->click();
  // In order: the name, area 1 from the territorial button, axis 10 as chosen in the list, and -1
  // for the ticked box.
  EXPECT_EQ(righe(QStringLiteral("SELECT DenPFA, COD_AREA, CodAsse, chkPOC FROM SchedePFA")),
            QStringList({"PIANO UNO|1|10|-1"}));

  // The checks fail: the window stays, on the tab of the problem.
  f.setTestoDenPFA(QStringLiteral("  "));
  // Two blanks count as no name.
  ui->expectBox(QStringLiteral("Verifica dati"), ui::vbOK, QStringLiteral("Indicare la Denominazione del P.F.A."));
  f.cmdEsci->click();
  EXPECT_TRUE(f.isVisible());

  f.setTestoDenPFA(QStringLiteral("PIANO DUE"));
  // No box is announced here, because this exit has to save and close without a message.
  f.cmdEsci->click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(righe(QStringLiteral("SELECT DenPFA FROM SchedePFA")), QStringList({"PIANO DUE"}));
}

// With the application already printed, the window warns and locks whatever would change data. The
// card list, the totals panel and the exit still work, so the user can look and leave.
TEST_F(PianoArea, DomandaStampataSoloLettura) {
  ContestoDiProva().DomandaStampata = true;
  // Announced before the window is built, since the message comes up while it opens.
  ui->expectBox(QStringLiteral("Sezione 2 - Piano Formativo di Area"), ui::vbOK,
                QStringLiteral("Domanda già stampata in definitivo\r\nNon sarà possibile modificarne i dati"));
  frmPianoArea f;
  f.show();
  EXPECT_FALSE(f.denPFAAbilitato());
  // The object name in the failure message tells which widget of the loop was left enabled.
  for (QWidget* w : std::initializer_list<QWidget*>{f.optTerritoriale, f.cmdAggiungi, f.cmdRimuoviSede, f.cmdElimina,
                                                    f.cmdSalva, f.chkPOC2, f.txtProfessionale})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(f.cmbPFA->isEnabled());
  EXPECT_TRUE(f.cmdSez23->isEnabled());
  f.cmdEsci->click();
  EXPECT_FALSE(f.isVisible());
}

// The municipality has no card row beside it, and the script makes the database refuse the new
// card. The window must report the error, keep the municipality and go on answering to its
// buttons.
TEST_F(PianoArea, UnaRipartenzaRifiutataLasciaLaFinestraUsabile) {
  sql(QStringLiteral("INSERT INTO SchedePFA_Comuni VALUES (7, '0001', '001010')"));
  carica(QStringLiteral("schedepfa-insert-refused.sql"));
  ui->expectBox(titolo(), ui::vbOK, QStringLiteral("Errore "));
  frmPianoArea f;
  f.show();
  EXPECT_EQ(comuni(), QStringList({"0001|001010"}));
  // The same handler opens and closes the totals panel: the first call shows it, the second
  // restores the ">>" caption.
  f.cmdSez23_Click();
  EXPECT_FALSE(f.frmDatiComp->isHidden());
  EXPECT_FALSE(f.lblWarning->isHidden());  // "VL" has no upper bound
  f.cmdSez23_Click();
  EXPECT_EQ(f.cmdSez23->text(), QStringLiteral("Visualizza dati complessivi del piano formativo >>"));
}

// Deleting the shown card does not leave the window without one: the row is written again as an
// empty 0001 and stays the current card.
TEST_F(PianoArea, LEliminazioneSvuotaLaSchedaMostrataELaRiscriveVuota) {
  sql(QStringLiteral("DELETE FROM CorsiProp"));
  sql(QStringLiteral(
      "INSERT INTO SchedePFA (NumDoma, PFA, DenPFA, COD_AREA, chkPOC) VALUES (7, '0001', 'PIANO', 1, -1)"));
  sql(QStringLiteral("INSERT INTO SchedePFA_Comuni VALUES (7, '0001', '001010')"));
  frmPianoArea f;
  f.show();
  EXPECT_TRUE(f.chkPOC->isChecked());
  // The totals panel is opened first so that the test can see the deletion close it.
  f.cmdSez23_Click();
  ui->expectBox(QStringLiteral("Elimina Scheda P.F.A."), ui::vbYes,
                QStringLiteral("Sei sicuro di voler eliminare la scheda 0001?"));
  f.cmdElimina->click();
  EXPECT_EQ(f.testoDenPFA(), QString());
  EXPECT_FALSE(f.optTerritoriale->isChecked());
  EXPECT_FALSE(f.chkPOC->isChecked());
  EXPECT_TRUE(f.frmDatiComp->isHidden());
  EXPECT_EQ(f.cmdSez23->text(), QStringLiteral("Visualizza dati complessivi del piano formativo >>"));
  EXPECT_EQ(f.lstTerritoriale->count(), 0);
  // Area 0 and nothing after the last "|", that is, no name.
  EXPECT_EQ(righe(QStringLiteral("SELECT PFA, COD_AREA, DenPFA FROM SchedePFA")), QStringList({"0001|0|"}));
  EXPECT_EQ(Piano().PFA, QStringLiteral("0001"));
}

// The sector list and the description panel open over the card. The test opens both, closes the
// second by its label and the first by changing tab.
TEST_F(PianoArea, IPannelliSiApronoESiChiudonoAlCambioDiParte) {
  sql(QStringLiteral("INSERT INTO SchedePFA (NumDoma, PFA, DenPFA, COD_AREA) VALUES (7, '0001', 'PIANO', 2)"));
  sql(QStringLiteral("INSERT INTO SchedePFA_ATECO VALUES (7, '0001', 7, 'A')"));
  frmPianoArea f;
  f.show();
  f.cmdsett->click();
  EXPECT_FALSE(f.frmSett->isHidden());
  EXPECT_EQ(f.cmdsett->text(), QStringLiteral("Nascondi elenco"));
  f.lstSettoriale->setCurrentRow(0);
  // Selecting a row does not raise the double click, so the signal is emitted with the item the
  // user would have hit.
  emit f.lstSettoriale->itemDoubleClicked(f.lstSettoriale->item(0));
  EXPECT_FALSE(f.frmDesc->isHidden());
  // The number takes three places, so 7 is preceded by two blanks.
  EXPECT_EQ(f.txtDesc->toPlainText(), QStringLiteral("  7 - 01.1   COLTIVAZIONE DI COLTURE AGRICOLE NON PERMANENTI"));
  QTest::mouseClick(f.lblChiudi, Qt::LeftButton);
  EXPECT_TRUE(f.frmDesc->isHidden());
  f.SSTab1->setCurrentIndex(1);  // another part of the card closes the lists
  EXPECT_TRUE(f.frmSett->isHidden());
  EXPECT_EQ(f.cmdsett->text(), QStringLiteral("Visualizza elenco"));
}

}  // namespace

namespace {

// Closing by the window's own box must take the same path as the exit button: check, silent save,
// close. The missing name refuses the first attempt; the second stores "PIANO TRE" with area 1.
TEST_F(PianoArea, LaCasellaDiChiusuraEsceComeEsci) {
  frmPianoArea f;
  f.show();
  sql(QStringLiteral("INSERT INTO SchedePFA_Comuni VALUES (7, '0001', '001010')"));
  f.optTerritoriale->click();
  // A card with an area is never left unsaved: refused, the window stays.
  ui->expectBox(QStringLiteral("Verifica dati"), ui::vbOK, QStringLiteral("Indicare la Denominazione del P.F.A."));
  CasellaDiChiusura(f);
  EXPECT_TRUE(f.isVisible());
  f.setTestoDenPFA(QStringLiteral("PIANO TRE"));
  CasellaDiChiusura(f);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(righe(QStringLiteral("SELECT DenPFA, COD_AREA FROM SchedePFA")), QStringList({"PIANO TRE|1"}));
}

}  // namespace
