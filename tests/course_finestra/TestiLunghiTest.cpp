// The long texts of an edition: the view buttons open the text read-only, a
// click or a first key opens a stored one for editing, and the edited text
// comes back into the box; the texts stored nowhere take no typing.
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

  // The rooms' description is stored nowhere: its box takes neither a click
  // nor a key, so nothing is typed there to be dropped.
  f.SSTab1->setCurrentIndex(10);
  auto* locali = w<QPlainTextEdit>(f, "txtDescrizioneLocali");
  EXPECT_FALSE(locali->isEnabled());
  QTest::mouseClick(locali->viewport(), Qt::LeftButton);
  locali->setFocus();
  EXPECT_FALSE(locali->hasFocus());
  EXPECT_EQ(ui->dialogsShown.size(), 1);
  EXPECT_EQ(f.testo("txtDescrizioneLocali"), "");
  EXPECT_FALSE(f.editor().var.Modificato);

  // A stored text: a click into its box opens it for editing; Conferma
  // writes it back.
  f.SSTab1->setCurrentIndex(4);
  auto* descrizione = w<QPlainTextEdit>(f, "txtDelegaDescrizione");
  descrizione->setEnabled(true);  // as the option "Si" of the delegation leaves it
  ui->onDialog("Testo", [](QDialog& d) {
    auto& t = static_cast<Testo&>(d);
    EXPECT_FALSE(t.txtTesto->isReadOnly());
    t.txtTesto->setPlainText("Analisi di 40 ore");
    t.cmdConfTesto_Click();
  });
  QTest::mouseClick(descrizione->viewport(), Qt::LeftButton);
  EXPECT_EQ(f.testo("txtDelegaDescrizione"), "Analisi di 40 ore");
  EXPECT_TRUE(f.editor().var.Modificato);

  // The close box is Annulla, which asks nothing: the box keeps its text.
  ui->onDialog("Testo", [](QDialog& d) {
    auto& t = static_cast<Testo&>(d);
    t.txtTesto->setPlainText("Analisi di 40 ore e colloqui");
    CasellaDiChiusura(t);
    EXPECT_FALSE(t.isVisible());
  });
  QTest::mouseClick(descrizione->viewport(), Qt::LeftButton);
  EXPECT_EQ(f.testo("txtDelegaDescrizione"), "Analisi di 40 ore");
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

  // After Conferma the box holds the edited text, its lines ending in CR LF,
  // with the caret at its start.
  ui->onDialog("Testo", [](QDialog& d) {
    auto& t = static_cast<Testo&>(d);
    EXPECT_EQ(t.txtTesto->toPlainText(), "delega 1b");
    t.txtTesto->setPlainText("B\nriga due");
    t.cmdConfTesto_Click();
  });
  QTest::keyClicks(motivazioni, "b");
  EXPECT_EQ(f.testo("txtDelegaMotivazioni"), "B\r\nriga due");
  EXPECT_EQ(motivazioni->textCursor().position(), 0);
  EXPECT_EQ(ui->dialogsShown.size(), 3) << "the text written back opens nothing";

  // The reason of a programme change is stored nowhere: its box takes no key.
  auto* motivo = w<QPlainTextEdit>(f, "txtMotivCorso");
  EXPECT_FALSE(motivo->isEnabled());
  QTest::mouseClick(motivo->viewport(), Qt::LeftButton);
  motivo->setFocus();
  EXPECT_FALSE(motivo->hasFocus());
  EXPECT_EQ(ui->dialogsShown.size(), 3);
}
}  // namespace
