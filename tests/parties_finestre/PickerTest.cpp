// The company and ATECO pickers as the user drives them.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "app/parties/StatoParti.h"
#include "app/parties/TabAEcoL4.h"
#include "app/parties/frmElencoAziende.h"
#include "app/parties/frmVaiAzienda.h"
#include "tests/support/ArchivioParti.h"

namespace {

class Picker : public ArchivioParti {};

// Joins the first two columns of the current row into one key: group "A" and operator "103" give
// "A103".
QString corrente(frmElencoAziende& e) {
  const int r = e.grdOper->currentIndex().row();
  return e.Elenco().Testo(r, 0) + e.Elenco().Testo(r, 1);
}

// One window is used throughout, so each search starts from the row where the previous step left
// the grid; reordering the steps changes the expected rows.
TEST_F(Picker, CercaScendeLeMaiuscoleArrivanoEIlDuplicatoSiRifiuta) {
  frmElencoAziende e;
  e.show();
  QTest::keyClicks(e.txtRicOper, QStringLiteral("rossi"));
  EXPECT_EQ(e.txtRicOper->text(), QStringLiteral("ROSSI"));
  e.cmdCerca->click();
  EXPECT_EQ(corrente(e), QStringLiteral("A103"));
  // Return in the box searches like the button and goes on below the current row: from A103 the
  // same text now finds B201, not A103 again.
  QTest::keyClick(e.txtRicOper, Qt::Key_Return);
  EXPECT_EQ(corrente(e), QStringLiteral("B201"));
  // The expected box is registered before the click that raises it. With no further match the
  // current row stays on B201.
  ui->expectBox(QStringLiteral("Ricerca Operatore"), ui::vbOK, QStringLiteral("Nessun Operatore trovato."));
  e.cmdCerca->click();
  EXPECT_EQ(corrente(e), QStringLiteral("B201"));
  // Blanks only: no search at all.
  e.txtRicOper->setText(QStringLiteral("   "));
  // No box is registered for this click, unlike the failed search above.
  e.cmdCerca->click();
  // Enter in the empty fiscal-code box looks for an empty code: none below
  // (B 202 has none at all).
  ui->expectBox(QStringLiteral("Ricerca Operatore"), ui::vbOK, QStringLiteral("Nessun Operatore trovato."));
  QTest::keyClick(e.txtRicCod, Qt::Key_Return);
  EXPECT_EQ(corrente(e), QStringLiteral("B201"));
  e.txtRicOper->setText(QStringLiteral("VETRERIA"));
  e.cmdCerca->click();
  EXPECT_EQ(corrente(e), QStringLiteral("B202"));
  ui->expectBox(QStringLiteral("Selezione operatore"), ui::vbOK, QStringLiteral("è già stato selezionato"));
  e.cmdConferma->click();
  EXPECT_TRUE(e.isVisible());
  // The refusal keeps the window open but still changes the shared choice: the group is emptied
  // and the operator becomes "0", while the name of the refused company remains.
  EXPECT_EQ(Parti().GrupOpeAziendaScelta, QString());
  EXPECT_EQ(Parti().OperatoreAziendaScelto, QStringLiteral("0"));
  EXPECT_EQ(Parti().DenominazioneAziendaScelta, QStringLiteral("VETRERIA DEL LAGO"));
  e.optC->setChecked(true);
  ui->expectBox(QStringLiteral("Corsalia"), ui::vbOK, QStringLiteral("Selezionare un Operatore oppure Uscire"));
  e.cmdConferma->click();
  // Going back to the full list puts the current row on the first company again, not on the B202
  // found earlier.
  e.optTutti->setChecked(true);
  EXPECT_EQ(corrente(e), QStringLiteral("A101"));
}

// In SQL, comparing Null with '' is never true, so B202 can't match an empty code. The first pass
// therefore warns and stays on A101; the second, with '' stored for 203, lands on B203.
TEST_F(Picker, InvioSulCodiceFiscaleVuotoCercaUnCodiceVuotoNonUnoMancante) {
  // B 202 has no fiscal code (Null); an empty one is another thing.
  for (const bool vuoto : {false, true}) {
    SCOPED_TRACE(vuoto ? "B 203 with an empty code" : "no empty code");
    // Done before the window is built, so the grid has the changed row from the start.
    if (vuoto) c().execute(QStringLiteral("UPDATE Operatori SET CodFisc='' WHERE Operatore=203"));
    frmElencoAziende e;
    e.show();
    if (!vuoto)
      ui->expectBox(QStringLiteral("Ricerca Operatore"), ui::vbOK, QStringLiteral("Nessun Operatore trovato."));
    QTest::keyClick(e.txtRicCod, Qt::Key_Return);
    EXPECT_EQ(corrente(e), vuoto ? QStringLiteral("B203") : QStringLiteral("A101"));
  }
}

TEST_F(Picker, UnRegistroVuotoAvvisaEChiude) {
  c().execute(QStringLiteral("DELETE FROM Operatori"));
  // A marker value: finding "Q" again at the end shows that the rejected dialog left the earlier
  // choice alone.
  Parti().GrupOpeAziendaScelta = QStringLiteral("Q");
  ui->expectBox(QStringLiteral("Corsalia"), ui::vbOK, QStringLiteral("NESSUNA AZIENDA DISPONIBILE in base dati."));
  frmElencoAziende e;
  // The handler does nothing, so the Rejected result doesn't come from a click made by the test.
  ui->onDialog(QStringLiteral("frmElencoAziende"), [](QDialog&) {});
  EXPECT_EQ(ui::Exec(e), QDialog::Rejected);
  EXPECT_EQ(Parti().GrupOpeAziendaScelta, QStringLiteral("Q"));
  EXPECT_EQ(ui->boxes.at(0).style, ui::vbOKOnly + 80);
}

TEST_F(Picker, AtecoConfermaLaPrimaSenzaToccareEAnnullaSvuota) {
  {
    TabAEcoL4 t;
    // Confirmed with no row picked first: the first row, 01.11, is taken.
    t.cmdSele2->click();
    EXPECT_EQ(Parti().CodAtecoL4Scelto, QStringLiteral("01.11"));
  }
  // A second picker, opened with 01.11 still in the shared state. That makes the empty code at the
  // end proof that cancelling clears it, rather than a value that was never set.
  TabAEcoL4 t;
  t.txtRicComu->setText(QStringLiteral("NIENTE DI SIMILE"));
  ui->expectBox(QStringLiteral("Ricerca Attività Economica"), ui::vbOK, QStringLiteral("Nessuna descrizione trovata"));
  t.cmdCerca2->click();
  EXPECT_EQ(t.GrdAEco->currentIndex().row(), 0);
  t.cmdEsci2->click();
  EXPECT_EQ(Parti().CodAtecoL4Scelto, QString());
}

}  // namespace

namespace {

// Starts from A101 so that the final B202 can only come from the jump. Confirming with nothing
// chosen warns and leaves the window open; after that, row 1 is made current and Return in the
// list confirms and closes it.
TEST_F(Picker, IlSaltoSenzaSceltaAvvisaEInvioConferma) {
  Parti().GrupOpeAziendaScelta = QStringLiteral("A");
  Parti().OperatoreAziendaScelto = QStringLiteral("101");
  frmVaiAzienda v;
  v.show();
  EXPECT_EQ(v.lstAziende->count(), 2);  // Z 999 has no registry row
  ui->expectBox(QStringLiteral("Vai all'azienda..."), ui::vbOK, QStringLiteral("Scegliere un'azienda."));
  v.cmdConferma->click();
  EXPECT_TRUE(v.isVisible());
  v.lstAziende->setCurrentRow(1);
  QTest::keyClick(v.lstAziende, Qt::Key_Return);
  EXPECT_FALSE(v.isVisible());
  EXPECT_EQ(Parti().GrupOpeAziendaScelta + Parti().OperatoreAziendaScelto, QStringLiteral("B202"));
}

}  // namespace
