// The delegation tab: the list given by "Si", the filter of the delegable
// sub-items (cleared by a move), the double click on "Selezionato", "No"
// answered No, and the answer stored with the list.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "app/course/GrigliaCorso.h"
#include "tests/course_schede/SchedeProva.h"

namespace {
class SchedaDelega : public SchedeProva {
 protected:
  GrigliaCorso* griglia() { return c_<GrigliaCorso>(*f, "GrdSottoVociSpesa"); }
  void doppioClic(int riga, int colonna) {
    const QModelIndex i = griglia()->model()->index(riga, colonna);
    QTest::mouseClick(griglia()->viewport(), Qt::LeftButton, {}, griglia()->visualRect(i).center());
    QTest::mouseDClick(griglia()->viewport(), Qt::LeftButton, {}, griglia()->visualRect(i).center());
  }
  int selezionata(const char* voce, const char* sotto) {
    return c()
        .scalar("SELECT Selezionato FROM CorsiSottoVociSpesa WHERE VoceSpesa=? AND SottoVoceSpesa=?", {voce, sotto})
        .toInt();
  }
};

TEST_F(SchedaDelega, SiDaLElencoIlDoppioClicSegnaENoRispostoNoRimetteSi) {
  edizione("0001", {{"Delega", "S"}, {"DelegaDescrizione", "DESCRITTA"}});
  f = apri();
  ASSERT_EQ(righe("CorsiSottoVociSpesa", "0001"), 3) << "showing the stored Si gives the edition its list";
  f->SSTab1->setCurrentIndex(4);
  ASSERT_EQ(griglia()->Righe(), 3);

  // Only "Selezionato" of a delegable sub-item turns.
  f->editor().var.Modificato = false;
  doppioClic(0, 8);
  EXPECT_EQ(selezionata("A", "1"), 0);
  doppioClic(1, 10);  // A2 is not delegable
  EXPECT_EQ(selezionata("A", "2"), 0);
  EXPECT_FALSE(f->editor().var.Modificato);
  doppioClic(0, 10);
  EXPECT_EQ(selezionata("A", "1"), -1);
  EXPECT_EQ(griglia()->TestoCorrente(10), "SI");
  EXPECT_TRUE(f->editor().var.Modificato);
  Fotografa(*f, "Corsi-scheda4");
  doppioClic(0, 10);
  EXPECT_EQ(selezionata("A", "1"), 0);

  // The filter shows the delegable ones and writes nothing.
  c_<QCheckBox>(*f, "chkSel")->click();
  EXPECT_EQ(griglia()->Righe(), 2);
  c_<QCheckBox>(*f, "chkSel")->click();
  EXPECT_EQ(griglia()->Righe(), 3);

  // No, answered No: "Si" comes back, the rows and the texts stay.
  ui->expectBox("Corsalia", ui::vbNo, "Sono presenti delle sotto voci di spesa");
  c_<QRadioButton>(*f, "OptDelega(1)")->click();
  EXPECT_TRUE(c_<QRadioButton>(*f, "OptDelega(0)")->isChecked());
  EXPECT_FALSE(c_<QRadioButton>(*f, "OptDelega(1)")->isChecked());
  EXPECT_EQ(righe("CorsiSottoVociSpesa", "0001"), 3);
  EXPECT_TRUE(c_<QPlainTextEdit>(*f, "txtDelegaDescrizione")->isEnabled());

  // Yes: the rows go, the texts are emptied and locked.
  ui->expectBox("Corsalia", ui::vbYes, "Sono presenti delle sotto voci di spesa");
  c_<QRadioButton>(*f, "OptDelega(1)")->click();
  EXPECT_EQ(righe("CorsiSottoVociSpesa", "0001"), 0);
  EXPECT_EQ(griglia()->Righe(), 0);
  EXPECT_FALSE(c_<QPlainTextEdit>(*f, "txtDelegaDescrizione")->isEnabled());
  EXPECT_EQ(c_<QPlainTextEdit>(*f, "txtDelegaDescrizione")->toPlainText(), "");
}
}  // namespace

namespace {
TEST_F(SchedaDelega, SpostarsiSuUnAltraEdizioneToglieIlFiltroDeiSelezionabili) {
  for (const char* corso : {"0001", "0002"}) {
    edizione(corso, {{"Delega", "S"}, {"DelegaDescrizione", "DESCRITTA"}, {"DelegaMotivazioni", "MOTIVATA"}});
    azienda(corso, "C", 77, 1, 10);
    sql("INSERT INTO CorsiSottoVociSpesa (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, VoceSpesa, "
        "SottoVoceSpesa, Selezionato) SELECT 500, 'B', 123, 12, ?, VoceSpesa, SottoVoceSpesa, -1 FROM SottoVociSpesa",
        {corso});
  }
  f = apri();
  f->SSTab1->setCurrentIndex(4);
  c_<QCheckBox>(*f, "chkSel")->click();
  ASSERT_EQ(griglia()->Righe(), 2);
  f->cmdNext->click();
  ASSERT_EQ(f->testo("lblCorso"), "0002");
  EXPECT_FALSE(c_<QCheckBox>(*f, "chkSel")->isChecked());
  EXPECT_EQ(griglia()->Righe(), 3) << "every sub-item of the edition shows again";
}

// The list given by "Si" carries the edition's answer with it: a run ended
// before the edition is saved leaves no list that the stored answer denies.
TEST_F(SchedaDelega, SiMemorizzaLaRispostaConLElenco) {
  edizione("0001");  // stored "No"
  f = apri();
  c_<QRadioButton>(*f, "OptDelega(0)")->click();
  EXPECT_EQ(righe("CorsiSottoVociSpesa", "0001"), 3);
  EXPECT_EQ(c().scalar("SELECT Delega FROM CorsiProp WHERE Corso='0001'").toString(), "S")
      << "without the edition's save";
}
}  // namespace
