// The scripted message service, and the pattern for driving a modal dialog
// from a test: queue a script for the dialog, run the code that opens it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "tests/support/ScriptedUi.h"

namespace {

// A small form in the style of the program's dialogs: a name box, OK refuses
// an empty name with a box, Annulla asks before giving up.
class NameDialog : public QDialog {
 public:
  NameDialog() {
    setObjectName("frmNome");
    auto* l = new QVBoxLayout(this);
    txtNome = new QLineEdit(this);
    txtNome->setObjectName("txtNome");
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    auto* annulla = new QPushButton("Annulla", this);
    annulla->setObjectName("cmdAnnulla");
    l->addWidget(txtNome);
    l->addWidget(ok);
    l->addWidget(annulla);
    connect(ok, &QPushButton::clicked, this, [this] {
      if (txtNome->text().trimmed().isEmpty()) {
        ui::MsgBox("Inserire il nome.", ui::vbExclamation, "Dati mancanti");
        return;
      }
      result = txtNome->text();
      accept();
    });
    connect(annulla, &QPushButton::clicked, this, [this] {
      if (ui::MsgBox("Uscire senza salvare?", ui::vbYesNo + ui::vbQuestion, "Conferma") == ui::vbYes) reject();
    });
  }
  QLineEdit* txtNome;
  QString result;
};

// The caller in the program's style: opens the form modally, reads its result.
QString askName() {
  NameDialog dlg;
  if (ui::Exec(dlg) != QDialog::Accepted) return {};
  return dlg.result;
}

template <typename W>
W* child(QDialog& d, const char* name) {
  auto* w = d.findChild<W*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

TEST(ScriptedUi, DrivesADialogThroughItsBoxes) {
  ScopedUi ui;
  ui->expectBox("Dati mancanti", ui::vbOK, "Inserire il nome.");
  ui->onDialog("frmNome", [](QDialog& d) {
    QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);  // empty: refused
    EXPECT_TRUE(d.isVisible());
    QTest::keyClicks(child<QLineEdit>(d, "txtNome"), "ROSSI");
    QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
  });
  EXPECT_EQ(askName(), "ROSSI");
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].icon(), ui::vbExclamation);
}

TEST(ScriptedUi, AnswersQueuedInOrder) {
  ScopedUi ui;
  ui->expectBox("Conferma", ui::vbNo).expectBox("Conferma", ui::vbYes);
  ui->onDialog("frmNome", [](QDialog& d) {
    auto* annulla = child<QPushButton>(d, "cmdAnnulla");
    QTest::mouseClick(annulla, Qt::LeftButton);  // No: stays open
    EXPECT_TRUE(d.isVisible());
    QTest::mouseClick(annulla, Qt::LeftButton);  // Yes: gives up
  });
  EXPECT_EQ(askName(), QString());
  EXPECT_EQ(ui->boxes[1].defaultButton(), 1);
}

TEST(ScriptedUi, UnexpectedBoxFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScopedUi ui;
        ui::MsgBox("Imprevisto", ui::vbOKOnly, "Titolo");
      },
      "unexpected box");
}

TEST(ScriptedUi, ExpectedBoxNotShownFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScopedUi ui;
        ui->expectBox("Mai visto");
      },
      "expected box not shown");
}

TEST(ScriptedUi, WrongTitleFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScopedUi ui;
        ui->expectBox("Atteso");
        ui::MsgBox("x", ui::vbOKOnly, "Diverso");
      },
      "Atteso");
}

// A script is written for one form and may take the dialog for that form's
// class: another dialog opening in its place fails the test without running
// it, and the script waits for its own dialog.
TEST(ScriptedUi, AnotherDialogIsRefusedWithoutRunningTheScript) {
  ScopedUi ui;
  bool eseguito = false;
  ui->onDialog("frmAltro", [&](QDialog& d) {
    eseguito = true;
    d.accept();
  });
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(askName(), QString()), "unexpected dialog: frmNome (expected frmAltro)");
  EXPECT_FALSE(eseguito);
  QDialog altro;
  altro.setObjectName("frmAltro");
  EXPECT_EQ(ui::Exec(altro), QDialog::Accepted);
  EXPECT_TRUE(eseguito);
}

// The whole-box expectation: a text that only contains the expected one, or
// another icon, button set or default button, fails; the exact box passes.
TEST(ScriptedUi, WholeBoxChecksTextIconAndButtons) {
  const int stile = ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2;
  {
    ScopedUi ui;
    ui->expectBox("Conferma", "Salvare?", stile, ui::vbYes);
    EXPECT_EQ(ui::MsgBox("Salvare?", stile, "Conferma"), ui::vbYes);
  }
  struct Caso {
    const char* nome;
    const char* testo;
    int stile;
    const char* errore;
  } casi[] = {{"longer text", "Salvare? Sì", stile, "Salvare? Sì"},
              {"other icon", "Salvare?", ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2, "icon"},
              {"other buttons", "Salvare?", ui::vbYesNoCancel + ui::vbQuestion + ui::vbDefaultButton2, "buttons"},
              {"other default", "Salvare?", ui::vbYesNo + ui::vbQuestion, "default button"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_NONFATAL_FAILURE(
        {
          ScopedUi ui;
          ui->expectBox("Conferma", "Salvare?", ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, ui::vbYes);
          ui::MsgBox(QString::fromUtf8(c.testo), c.stile, "Conferma");
        },
        c.errore);
  }
}

TEST(ScriptedUi, EndStopsTheCallerAndIsRecorded) {
  ScopedUi ui;
  bool after = false;
  auto code = expectProgramEnd([&] {
    ui::End(3);
    after = true;
  });
  EXPECT_EQ(code, 3);
  EXPECT_FALSE(after);
  EXPECT_EQ(ui->endedWith, 3);
}

TEST(ScriptedUi, DefaultTitleIsTheProgramsAndStyleSplits) {
  ScopedUi ui;
  ui->expectBox("Corsalia", ui::vbCancel);
  EXPECT_EQ(ui::MsgBox("?", ui::vbRetryCancel + ui::vbCritical + ui::vbDefaultButton2), ui::vbCancel);
  EXPECT_EQ(ui->boxes[0].buttons(), ui::vbRetryCancel);
  EXPECT_EQ(ui->boxes[0].icon(), ui::vbCritical);
  EXPECT_EQ(ui->boxes[0].defaultButton(), 2);
}

TEST(ScriptedUi, InputsChoosersAndClock) {
  ScopedUi ui;
  ui->queueInput(QString("abc")).queueInput(std::nullopt).queueOpenFile("/tmp/x.zip");
  EXPECT_EQ(ui::InputBox("p").value(), "abc");
  EXPECT_FALSE(ui::InputBox("p").has_value());
  EXPECT_EQ(ui::service().chooseOpenFile("t", "*.zip", "/"), "/tmp/x.zip");
  const QDateTime t(QDate(2026, 12, 12), QTime(9, 5));
  ui->setNow(t);
  EXPECT_EQ(ui::Now(), t);
  {
    ui::WaitCursorGuard w;
    EXPECT_TRUE(ui->waitCursor);
  }
  EXPECT_FALSE(ui->waitCursor);
}

}  // namespace
