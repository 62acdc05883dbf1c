// The production side of the message service, offscreen: each button set
// shows Qt's Italian texts, the default button is the one asked for, and the
// button pressed comes back as its runtime answer value.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/ui/QtService.h"

namespace {

struct BoxCase {
  const char* name;
  int style;
  QStringList texts;    // every button, sorted, without accelerator marks
  QString defaultText;  // the button Enter would press
  QString press;        // the button the user presses
  int answer;
  friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};

QString plain(const QString& s) { return QString(s).remove(u'&'); }

class QtBoxCases : public ::testing::TestWithParam<BoxCase> {};

TEST_P(QtBoxCases, ItalianButtonsDefaultAndAnswer) {
  ASSERT_TRUE(ui::installItalianTexts()) << "the Italian Qt translation is missing";
  const BoxCase& c = GetParam();
  QStringList seen;
  QString seenDefault, seenTitle, seenText;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seenTitle = box->windowTitle();
    seenText = box->text();
    QAbstractButton* toPress = nullptr;
    for (QAbstractButton* b : box->buttons()) {
      seen << plain(b->text());
      if (plain(b->text()) == c.press) toPress = b;
    }
    if (box->defaultButton()) seenDefault = plain(box->defaultButton()->text());
    ASSERT_NE(toPress, nullptr) << c.press.toStdString();
    toPress->click();
  });
  ui::QtService service;
  const int answer = service.messageBox({QStringLiteral("Testo"), QStringLiteral("Titolo"), c.style});
  seen.sort();
  EXPECT_EQ(seen, c.texts);
  EXPECT_EQ(seenDefault, c.defaultText);
  EXPECT_EQ(seenTitle, "Titolo");
  EXPECT_EQ(seenText, "Testo");
  EXPECT_EQ(answer, c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, QtBoxCases,
    ::testing::Values(
        BoxCase{"Ok", ui::vbOKOnly + ui::vbCritical, {"OK"}, "OK", "OK", ui::vbOK},
        BoxCase{"OkCancel", ui::vbOKCancel, {"Annulla", "OK"}, "OK", "Annulla", ui::vbCancel},
        BoxCase{"YesNoSecondDefault",
                ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2,
                {"No", QString::fromUtf8("Sì")},
                "No",
                QString::fromUtf8("Sì"),
                ui::vbYes},
        BoxCase{"YesNoCancel",
                ui::vbYesNoCancel,
                {"Annulla", "No", QString::fromUtf8("Sì")},
                QString::fromUtf8("Sì"),
                "No",
                ui::vbNo},
        BoxCase{"RetryCancel",
                ui::vbRetryCancel + ui::vbCritical,
                {"Annulla", "Riprova"},
                "Riprova",
                "Riprova",
                ui::vbRetry},
        BoxCase{"RetryCancelCancelled", ui::vbRetryCancel, {"Annulla", "Riprova"}, "Riprova", "Annulla", ui::vbCancel}),
    [](const auto& i) { return std::string(i.param.name); });

// A question without Cancel must be answered: Esc and the close box do
// nothing (Qt alone would answer "No"); with Cancel they answer Cancel.
TEST(QtBox, EscapeAndCloseBoxOnlyWhereThereIsCancel) {
  struct C {
    int style;
    int answer;
  };
  for (const C& c : {C{ui::vbYesNo, ui::vbYes}, C{ui::vbAbortRetryIgnore, ui::vbYes},
                     C{ui::vbYesNoCancel, ui::vbCancel}, C{ui::vbOKOnly, ui::vbOK}}) {
    SCOPED_TRACE(c.style);
    bool stayed = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      QTest::keyClick(box, Qt::Key_Escape);
      box->close();
      stayed = box->isVisible();
      if (stayed) {
        // Answer with the first button, whatever it is; report it as Yes.
        box->buttons().first()->click();
      }
    });
    ui::QtService service;
    int answer = service.messageBox({QStringLiteral("Testo"), QStringLiteral("Titolo"), c.style});
    if (stayed) answer = ui::vbYes;
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(stayed, c.answer == ui::vbYes);
  }
}

}  // namespace
