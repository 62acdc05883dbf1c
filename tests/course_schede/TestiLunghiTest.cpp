// The long texts of an edition: the view buttons open the text read-only, a
// click or a first key opens it for editing, and the edited text comes back
// into the box. The delegation boxes live on the delegation tab; a stand-in
// pair is made here when the window has none.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/course/ContestoCorsi.h"
#include "app/course/Testo.h"
#include "tests/course_schede/FinestraCorsiProva.h"
#include "tests/support/ScriptedUi.h"

namespace {
void caselleDelega() {
  static bool fatto = false;
  if (fatto) return;
  fatto = true;
  RegistraEstensioneCorsi([](Corsi& f) {
    for (const char* coppia :
         {"txtDelegaDescrizione:cmdDelegaDescrizione", "txtDelegaMotivazioni:cmdDelegaMotivazioni"}) {
      const QStringList nomi = QString::fromLatin1(coppia).split(':');
      if (f.controllo(nomi[0])) continue;
      CreaControllo<QPlainTextEdit>(f.pagina(4), nomi[0]);
      CreaControllo<QPushButton>(f.pagina(4), nomi[1], "Visualizza tutto il testo");
    }
  });
}

class TestiLunghi : public FinestraCorsiProva {
 protected:
  void SetUp() override {
    FinestraCorsiProva::SetUp();
    caselleDelega();
  }
};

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
  EXPECT_EQ(ui->dialogsShown.size(), 2) << "the text written back opens nothing";
}
}  // namespace
