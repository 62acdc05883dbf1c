// A close that does not happen gives the box back as the user left it: the
// trainees' income of the editions window, whose close box closes nothing
// (Esc is a key the amount refuses), takes the next digit after "5071" as
// typed (it showed 5.071,00 and lost the digit); the partner's activity,
// whose close is cancelled at the save question, keeps the caret where it was
// (it went to the start, so "c" made "caSHARPb") and stores what was typed
// once the dialog closes.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/course/FrmPartner.h"
#include "tests/course_schede/SchedeProva.h"
#include "tests/support/CasellaDiChiusura.h"
#include "tests/support/NomeCaso.h"

namespace {
class CasellaRestituita : public SchedeProva {};

TEST_F(CasellaRestituita, RedditoAllieviDopoLaCasellaDiChiusura) {
  edizione("0001", {{"RetribuzioneAllievi", "S"}, {"ContPrivato", 1.0}});
  f = apri();
  f->SSTab1->setCurrentIndex(5);
  auto* b2 = c_<QLineEdit>(*f, "txt4B2");
  QTest::mouseClick(b2, Qt::LeftButton);
  ASSERT_TRUE(b2->hasFocus());
  b2->selectAll();
  QTest::keyClicks(b2, QStringLiteral("5071"));
  CasellaDiChiusura(*f);
  ASSERT_TRUE(f->isVisible());
  ASSERT_TRUE(b2->hasFocus());
  EXPECT_TRUE(f->editor().var.InModificaB2) << "entered again";
  EXPECT_EQ(b2->text(), "5071");
  EXPECT_EQ(b2->cursorPosition(), 4);
  QTest::keyClicks(b2, QStringLiteral("2"));
  QTest::keyClick(b2, Qt::Key_Tab);
  EXPECT_EQ(b2->text(), "50.712,00");
}

// The partner's activity, closed by Esc or by the close box.
struct Caso {
  const char* nome;
  bool esc;
};
using nome_caso::PrintTo;

class AttivitaDelPartner : public SchedeProva, public ::testing::WithParamInterface<Caso> {
 protected:
  static void chiudi(QWidget& finestra, QWidget* casella, bool esc) {
    if (esc)
      QTest::keyClick(casella, Qt::Key_Escape);
    else
      CasellaDiChiusura(finestra);
  }
};

TEST_P(AttivitaDelPartner, LaProssimaBattutaContinuaLaDigitazione) {
  const bool esc = GetParam().esc;
  edizione("0001", {{"Partner", "S"}});
  f = apri();
  ui->onDialog("FrmPartner", [&](QDialog& d) {
    auto& p = static_cast<FrmPartner&>(d);
    p.impostaTesto(p.txtDenominazione, QStringLiteral("ALFA"));
    p.impostaTesto(p.txtCodFiscale, QStringLiteral("AAA"));
    p.txtAttivitaSvolta->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.txtAttivitaSvolta->hasFocus(); }));
    QTest::keyClicks(p.txtAttivitaSvolta, QStringLiteral("a#b"));
    ui->expectBox("Dati Anagrafici Soggetto Partner", ui::vbCancel, "Salvare le modifiche ?");
    chiudi(p, p.txtAttivitaSvolta, esc);
    ASSERT_TRUE(p.isVisible());
    ASSERT_TRUE(p.txtAttivitaSvolta->hasFocus());
    EXPECT_EQ(p.txtAttivitaSvolta->toPlainText(), "a#b");
    EXPECT_EQ(p.txtAttivitaSvolta->textCursor().position(), 3);
    QTest::keyClicks(p.txtAttivitaSvolta, QStringLiteral("c"));
    ui->expectBox("Dati Anagrafici Soggetto Partner", ui::vbYes, "Salvare le modifiche ?");
    chiudi(p, p.txtAttivitaSvolta, esc);
    EXPECT_FALSE(p.isVisible());
  });
  c_<QPushButton>(*f, "CmdInsPartner")->click();
  EXPECT_EQ(c().scalar("SELECT AttivitaSvolta FROM CorsiPartner").toString(), "aSHARPbc");
}

INSTANTIATE_TEST_SUITE_P(Casi, AttivitaDelPartner,
                         ::testing::Values(Caso{"CasellaDiChiusura", false}, Caso{"Esc", true}), NomeCaso());
}  // namespace
