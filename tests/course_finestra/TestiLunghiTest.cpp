// The long texts of an edition: the view buttons open the text read-only, a
// click or a first key opens it for editing, and the edited text comes back
// into the box.
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/course/ContestoCorsi.h"
#include "app/course/Testo.h"
#include "tests/course_finestra/FinestraCorsiProva.h"
#include "tests/support/CasellaDiChiusura.h"
#include "tests/support/ScriptedUi.h"

namespace {
class TestiLunghi : public FinestraCorsiProva {};

TEST_F(TestiLunghi, IlPulsanteMostraIlTestoInLetturaEIlBoxNonCambia) {
  edizione("0001");
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  mostra(f);
  ui->onDialog("Testo", [](QDialog& d) {
    auto& t = static_cast<Testo&>(d);
    EXPECT_EQ(t.txtTesto->toPlainText(), "");
    EXPECT_TRUE(t.txtTesto->isReadOnly());
    EXPECT_EQ(t.lblMaxRighe->text(), "Numero massimo di righe:  6");
    EXPECT_EQ(
        t.lblTesto->text(),
        "Descrizione dei locali (aule e laboratori) destinati alla formazione\r\n(mq, dotazione collettiva, ecc...)");
    EXPECT_EQ(t.cmAnnTesto->text(), "Esci");
    t.cmAnnTesto_Click();
  });
  w<QPushButton>(f, "cmdViewE")->click();
  EXPECT_EQ(ui->dialogsShown, QStringList{"Testo"});
  EXPECT_EQ(f.testo("txtDescrizioneLocali"), "");
  EXPECT_FALSE(f.editor().var.Modificato);

  // A click into the box opens it for editing; Conferma writes it back.
  ui->onDialog("Testo", [](QDialog& d) {
    auto& t = static_cast<Testo&>(d);
    EXPECT_FALSE(t.txtTesto->isReadOnly());
    t.txtTesto->setPlainText("Aula di 40 mq");
    t.cmdConfTesto_Click();
  });
  f.SSTab1->setCurrentIndex(10);
  QTest::mouseClick(w<QPlainTextEdit>(f, "txtDescrizioneLocali")->viewport(), Qt::LeftButton);
  EXPECT_EQ(f.testo("txtDescrizioneLocali"), "Aula di 40 mq");
  EXPECT_TRUE(f.editor().var.Modificato);

  // The close box is Annulla, which asks nothing: the box keeps its text.
  ui->onDialog("Testo", [](QDialog& d) {
    auto& t = static_cast<Testo&>(d);
    t.txtTesto->setPlainText("Aula di 40 mq e laboratorio");
    CasellaDiChiusura(t);
    EXPECT_FALSE(t.isVisible());
  });
  QTest::mouseClick(w<QPlainTextEdit>(f, "txtDescrizioneLocali")->viewport(), Qt::LeftButton);
  EXPECT_EQ(f.testo("txtDescrizioneLocali"), "Aula di 40 mq");
}

TEST_F(TestiLunghi, IlPrimoTastoApreIlTestoEIlCancellettoDelleDelegheERifiutato) {
  edizione("0001");
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  mostra(f);
  auto* descrizione = w<QPlainTextEdit>(f, "txtDelegaDescrizione");
  descrizione->setEnabled(true);  // as the option "Si" of the delegation leaves it
  descrizione->setFocus();
  // The typed character is in the text, the caret after it; Annulla keeps it.
  ui->onDialog("Testo", [](QDialog& d) {
    auto& t = static_cast<Testo&>(d);
    EXPECT_EQ(t.txtTesto->toPlainText(), "a");
    EXPECT_EQ(t.txtTesto->textCursor().position(), 1);
    EXPECT_EQ(t.lblMaxRighe->text(), "Numero massimo di righe:  10");
    EXPECT_FALSE(t.txtTesto->isReadOnly());
    t.cmAnnTesto_Click();
  });
  QTest::keyClicks(descrizione, "a");
  EXPECT_EQ(f.testo("txtDelegaDescrizione"), "a");
  EXPECT_TRUE(f.editor().var.Modificato);
  // "#" delimits the transmission file's fields: refused from the first key,
  // and no window opens for it.
  ui->expectBox("Verifica cancelletto", ui::vbOK, "Non è possibile inserire il carattere #.");
  QTest::keyClicks(descrizione, "#");
  EXPECT_EQ(f.testo("txtDelegaDescrizione"), "a");
  EXPECT_EQ(ui->dialogsShown.size(), 1);
  EXPECT_FALSE(ContestoCorso().TestoModificato);
  // Pasted text too: a "#" in it refuses the whole paste.
  auto* motivazioni = w<QPlainTextEdit>(f, "txtDelegaMotivazioni");
  motivazioni->setEnabled(true);
  motivazioni->setFocus();
  QApplication::clipboard()->setText("delega #1");
  ui->expectBox("Verifica cancelletto", ui::vbOK, "Non è possibile inserire il carattere #.");
  QTest::keyClick(motivazioni, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f.testo("txtDelegaMotivazioni"), "");
  EXPECT_EQ(ui->dialogsShown.size(), 1);
  QApplication::clipboard()->setText("delega 1");
  ui->onDialog("Testo", [](QDialog& d) {
    auto& t = static_cast<Testo&>(d);
    EXPECT_EQ(t.txtTesto->toPlainText(), "delega 1");
    t.cmAnnTesto_Click();
  });
  QTest::keyClick(motivazioni, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f.testo("txtDelegaMotivazioni"), "delega 1");

  // The reason of a programme change takes upper case; after Conferma the
  // box holds the edited text with the caret at its start.
  auto* motivo = w<QPlainTextEdit>(f, "txtMotivCorso");
  motivo->setFocus();
  ui->onDialog("Testo", [](QDialog& d) {
    auto& t = static_cast<Testo&>(d);
    EXPECT_EQ(t.txtTesto->toPlainText(), "B");
    EXPECT_EQ(t.lblTesto->text(), "MOTIVAZIONE DEL CORSO.");
    t.txtTesto->setPlainText("B\nriga due");
    t.cmdConfTesto_Click();
  });
  QTest::keyClicks(motivo, "b");
  EXPECT_EQ(f.testo("txtMotivCorso"), "B\r\nriga due");
  EXPECT_EQ(motivo->textCursor().position(), 0);
  EXPECT_EQ(ui->dialogsShown.size(), 3) << "the text written back opens nothing";
}
}  // namespace
