// The estimate's amount box on a real display with a window manager, where a
// message box takes the window's activation and the window manager gives it
// back: what the user types after a message is taken as typed.
#include <QCheckBox>

#include "tests/course_finestra/FinestraCorsiProva.h"
#include "tests/support/SchermoReale.h"
#include "tests/support/ScriptedUi.h"

namespace {
// The longest wait for the window manager.
constexpr int kAttesa = 30'000;

class FuocoReale : public FinestraCorsiProva {
 protected:
  // The stored edition in a window the window manager has made active, on
  // the estimate's tab.
  void apri(Corsi& f) {
    ASSERT_TRUE(f.Form_Load());
    f.show();
    ASSERT_TRUE(SchermoReale::attendiAttiva(f));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.editor().var.PrimaAttivazione; }, kAttesa));
    f.SSTab1->setCurrentIndex(5);
  }
  // The window active again after a message, its focus on the box.
  static void attendiIlRitorno(Corsi& f, QLineEdit* box) {
    ASSERT_TRUE(SchermoReale::attendiAttiva(f));
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, kAttesa));
  }
};

// The trainees' income ticked and left at zero: the store's check says so
// and gives the box the focus while its message is still up; the window
// manager then gives the window, and the box, the activation back.
TEST_F(FuocoReale, DopoIlMessaggioDelRedditoAllieviLaCasellaPrendeCioCheSiDigita) {
  edizione("0001");
  azienda("0001", "C", 9, 1, 10);
  Corsi f;
  ASSERT_NO_FATAL_FAILURE(apri(f));
  auto* spunta = w<QCheckBox>(f, "chkRetribuzioneAllievi");
  auto* b2 = w<QLineEdit>(f, "txt4B2");
  QTest::mouseClick(spunta, Qt::LeftButton);
  ASSERT_TRUE(spunta->isChecked());
  digita(f, "txt4B2", "0");
  spunta->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(b2->text(), "0,00");

  ui->expectBox("Verifica dati", ui::vbOK, "Specificare l'importo del reddito allievi.");
  ui->onBox = [](const ui::MessageBoxCall&) { SchermoReale::fotografa("reddito-messaggio"); };
  QTest::mouseClick(f.cmdSalva, Qt::LeftButton);
  ASSERT_EQ(ui->boxes.size(), 1u);
  ASSERT_NO_FATAL_FAILURE(attendiIlRitorno(f, b2));
  EXPECT_EQ(f.SSTab1->currentIndex(), 5);
  EXPECT_TRUE(f.editor().var.InModificaB2) << "the box has the focus";
  EXPECT_EQ(b2->text(), "") << "a zero amount is emptied when the box gets the focus";
  QTest::keyClicks(b2, "50");
  EXPECT_EQ(b2->text(), "50") << "kept as typed while the box has the focus";
  SchermoReale::fotografa("reddito-digitato");
  EXPECT_EQ(f.testo("lblTot"), "5.370,00");
  QTest::keyClick(b2, Qt::Key_Tab);
  EXPECT_FALSE(b2->hasFocus());
  EXPECT_EQ(b2->text(), "50,00");
}

// A box that held the focus while a message was up has not left it: the
// refused key's message leaves the amount being typed as it was, and the
// keys after it go on with it.
TEST_F(FuocoReale, UnaCasellaCheTieneIlFuocoDuranteUnMessaggioNonLoPerde) {
  edizione("0001", {{"RetribuzioneAllievi", "S"}, {"ContPrivato", 1000.0}, {"CostoTotale", 6320.0}});
  Corsi f;
  ASSERT_NO_FATAL_FAILURE(apri(f));
  auto* b2 = w<QLineEdit>(f, "txt4B2");
  ASSERT_EQ(b2->text(), "1.000,00");
  digita(f, "txt4B2", "12,");
  ASSERT_EQ(b2->text(), "12,");

  ui->expectBox("Campo Numerico", ui::vbOK, "Carattere non numerico");
  QTest::keyClicks(b2, "x");
  ASSERT_EQ(ui->boxes.size(), 1u);
  ASSERT_NO_FATAL_FAILURE(attendiIlRitorno(f, b2));
  EXPECT_TRUE(f.editor().var.InModificaB2);
  EXPECT_EQ(b2->text(), "12,") << "neither reformatted as if left nor emptied as if entered again";
  QTest::keyClicks(b2, "5");
  EXPECT_EQ(b2->text(), "12,5");
  SchermoReale::fotografa("importo-dopo-tasto-rifiutato");
  QTest::keyClick(b2, Qt::Key_Tab);
  EXPECT_EQ(b2->text(), "12,50");
}
}  // namespace
