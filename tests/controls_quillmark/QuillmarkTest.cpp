// The key-filtering text box as its host sees it: geometry in twips, the key
// filters per input kind, paste, the "#" replacement and the format check on
// leaving, the range message, the stored properties and late-bound access.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "controls/quillmark/Module1.h"
#include "controls/quillmark/Quillmark.h"
#include "platform/controls/PropertyBag.h"
#include "platform/controls/Shape.h"
#include "platform/controls/StdFont.h"
#include "platform/text/VbError.h"
#include "tests/support/ScriptedUi.h"

namespace {

// The test of kind 7 compares the shown message with this string using EXPECT_EQ, so the spelling,
// the CR LF line ends and the leading blanks must match the control's own text character for
// character. Changing one side alone breaks the test.
const QString kRangeText = QStringLiteral(
    "Si possono immetere solo i Valori:\r\n 0 - Nessuna formattazione\r\n 1 - Maiuscolo\r\n 2 - Solo testo\r\n"
    " 3 - Codice Fiscale/Partita IVA\r\n 4 - Solo numeri");
const QString kFormatText =
    QStringLiteral("Il formato del codice fiscale specificato o la partita IVA\r\nsono errati!");

// Records the notified property names in order and keeps repeats, so a comparison with changed
// also catches a notification that is extra, absent or out of place. The tests declare the site
// before the control that gets its address, so it is destroyed after that control.
struct RecordingSite : controls::Site {
  QStringList changed;
  void propertyChanged(const QString& name) override { changed << name; }
  QFont ambientFont() const override { return QFont("DejaVu Sans", 9); }
};

// A window holding the control and a second box to move the focus to.
struct Form {
  // The window owns both child widgets, so Form has no destructor of its own. The connections
  // capture the Form's address to reach the counters, so a Form has to stay where it was built.
  QWidget window;
  Quillmark* q;
  QLineEdit* other;
  int changes = 0;
  int clicks = 0;
  Form() {
    q = new Quillmark(&window);
    q->move(0, 0);
    other = new QLineEdit(&window);
    other->setObjectName("other");
    other->move(0, 60);
    window.resize(300, 120);
    QObject::connect(q, &Quillmark::Change, [this] { ++changes; });
    QObject::connect(q, &Quillmark::Click, [this] { ++clicks; });
  }
  void show() {
    window.show();
    window.activateWindow();
    // Focus tests depend on this wait, because a Qt widget reports hasFocus() only while its
    // window is the active one. The helper returns void because ASSERT_TRUE needs a function
    // without a return value.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  // The choice is made anew at each call from the current MultiLinea value. Tests that want the
  // multi-line box therefore set that property before they call enter() or type.
  QWidget* box() const {
    return q->get_MultiLinea() ? static_cast<QWidget*>(q->text1M()) : static_cast<QWidget*>(q->text1());
  }
  void enter() {
    box()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(box()->hasFocus());
  }
  void leave() { other->setFocus(Qt::TabFocusReason); }
};

// Types text as a keyboard would, accented letters included.
void typeText(QWidget* w, const QString& text) {
  // Qt's key codes for accented Latin-1 letters are those of the capitals, while the text argument
  // keeps the letter as typed. For "è" (U+00E8) the key is U+00C8 and the text stays "è", so any
  // "È" found in the box was made by the control's filter and not by this helper.
  for (QChar ch : text) {
    if (ch.unicode() < 0x80)
      QTest::keyClick(w, char(ch.unicode()));
    else
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
  }
}

QRectF at(const Quillmark& q, const QWidget* w) { return q.twipsGeometry(w); }

// --- geometry ----------------------------------------------------------------

TEST(QuillmarkGeometry, NewInstanceAtDefaultSize) {
  ScopedUi ui;
  RecordingSite site;
  Quillmark q;
  // The site has to be attached before initNew(), since the notifications raised by that call are
  // compared below. The expected list has twelve entries, with "Enabled" in it twice.
  q.setSite(&site);
  q.initNew();
  EXPECT_EQ(q.get_Text(), "Quillmark");
  EXPECT_EQ(q.extentWidth(), 2370);
  EXPECT_EQ(q.extentHeight(), 390);
  EXPECT_TRUE(q.get_Shadow());
  EXPECT_FALSE(q.get_MultiLinea());
  EXPECT_FALSE(q.text1()->isHidden());
  EXPECT_TRUE(q.text1M()->isHidden());
  EXPECT_EQ(q.get_TipoInserimento(), 0);
  EXPECT_EQ(q.get_MaxLength(), 0);
  EXPECT_EQ(q.get_Alignment(), 0);
  EXPECT_EQ(quint32(q.get_BackColor()), 0x80000005u);
  EXPECT_EQ(quint32(q.get_ShadowBackColor()), 0x606060u);
  // Both rectangles follow from the extent of 2370 by 390. The box is 70 twips smaller each way,
  // 2300 by 320, and the shadow keeps the full extent but starts at 70, 70, so it shows along the
  // right and bottom edges.
  EXPECT_EQ(at(q, q.text1()), QRectF(0, 0, 2300, 320));
  EXPECT_EQ(at(q, q.shape1()), QRectF(70, 70, 2370, 390));
  // Every setter of the new-instance steps told the host, in order.
  EXPECT_EQ(site.changed,
            (QStringList{"Text", "Enabled", "Shadow", "BackColor", "Enabled", "TipoInserimento", "MaxLength",
                         "Alignment", "ShadowBackColor", "Locked", "MultiLinea", "SelStart"}));
  // The boxes take the font object's attributes.
  EXPECT_EQ(q.text1()->font().family(), q.get_Font()->Name());
  EXPECT_EQ(q.text1M()->font().family(), q.get_Font()->Name());
}

// Sizes are in twips. A requested size is first raised to at least 590 by 390, each direction on
// its own, and the other values follow from the result. A request of 100 by 1000 becomes 590 by
// 1000, which gives a box of 520 by 930 and a shadow of 590 by 1000 placed at 70, 70.
struct SizeCase {
  const char* name;
  double w, h;
  QRectF box, shadow;
  QSizeF extent;
};

// GoogleTest finds this overload through the type's namespace and prints the case name in its
// messages. Without it the parameter would be printed as raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class QuillmarkResize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(QuillmarkResize, BoxesAndShadowFollowTheSize) {
  const SizeCase& c = GetParam();
  Quillmark q;
  q.setExtent(c.w, c.h);
  EXPECT_EQ(QSizeF(q.extentWidth(), q.extentHeight()), c.extent);
  EXPECT_EQ(at(q, q.text1()), c.box);
  // The hidden multi-line box has to follow the size as well, because switching MultiLinea later
  // only changes which of the two boxes is visible.
  EXPECT_EQ(at(q, q.text1M()), c.box);
  EXPECT_EQ(at(q, q.shape1()), c.shadow);
  // Placed in pixels at 15 twips a pixel on this screen.
  const double tpp = 1440.0 / q.logicalDpiX();
  // There are 1440 twips to an inch, so at 96 dots per inch tpp is 15. The "Large" case has a box
  // of 2930 twips, and 2930 / 15 = 195.33 rounds to 195 pixels, while the whole control is 3000 /
  // 15 = 200 pixels wide.
  EXPECT_EQ(q.text1()->width(), qRound(c.box.width() / tpp));
  EXPECT_EQ(q.width(), qRound(c.extent.width() / tpp));
}

// The last argument turns each case name into a part of the test name. GoogleTest accepts only
// letters, digits and underscores there and needs every name to be unique, so new cases have to
// keep to that form.
INSTANTIATE_TEST_SUITE_P(
    Sizes, QuillmarkResize,
    ::testing::Values(SizeCase{"Below_both_minimums", 400, 200, {0, 0, 520, 320}, {70, 70, 590, 390}, {590, 390}},
                      SizeCase{"Exactly_the_minimum", 590, 390, {0, 0, 520, 320}, {70, 70, 590, 390}, {590, 390}},
                      SizeCase{"Narrow_and_tall", 100, 1000, {0, 0, 520, 930}, {70, 70, 590, 1000}, {590, 1000}},
                      SizeCase{"Large", 3000, 1200, {0, 0, 2930, 1130}, {70, 70, 3000, 1200}, {3000, 1200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuillmarkGeometry, TurningTheShadowOnDoesNotMoveIt) {
  Quillmark q;
  controls::PropertyBag bag;
  // A font has to be in the bag even though this test is about the shadow, because load() raises
  // error 424 without one.
  bag.set("font", QFont("DejaVu Sans", 9));
  bag.set("shadow", false);
  q.load(bag);
  q.setExtent(3000, 600);
  EXPECT_EQ(at(q, q.shape1()), QRectF(60, 30, 1785, 420));  // never had the shadow on
  q.put_Shadow(true);
  EXPECT_FALSE(q.shape1()->isHidden());
  EXPECT_EQ(at(q, q.shape1()), QRectF(60, 30, 1785, 420));
  q.setExtent(3000, 700);
  EXPECT_EQ(at(q, q.shape1()), QRectF(70, 70, 3000, 700));
  q.put_Shadow(false);
  // This resize happens with the shadow off and must leave the shape alone. The shape therefore
  // still has its 3000 by 700 rectangle when the shadow comes back, although the control is now
  // 1000 by 500.
  q.setExtent(1000, 500);
  q.put_Shadow(true);
  EXPECT_EQ(at(q, q.shape1()), QRectF(70, 70, 3000, 700));  // where the last resize with it on left it
}

TEST(QuillmarkGeometry, HostSizingInPixelsRunsTheResizeRule) {
  Quillmark q;
  // Qt holds back the resize event of a hidden widget until it is shown. Showing the control first
  // makes the resize below run the size rule at once.
  q.show();
  q.resize(20, 10);  // a layout squeezing it: 300 x 150 twips
  EXPECT_EQ(q.extentWidth(), 590);
  EXPECT_EQ(q.extentHeight(), 390);
  EXPECT_EQ(at(q, q.text1()), QRectF(0, 0, 520, 320));
}

// A form's layout that offers less than the control's least size: the control,
// grown back to it by its resize rule, would lie over the next row.
TEST(QuillmarkGeometry, ALayoutNeverSqueezesItOverTheNextRow) {
  QWidget form;
  auto* righe = new QVBoxLayout(&form);
  righe->setSpacing(0);
  auto* q = new Quillmark(&form);
  auto* sotto = new QLineEdit(&form);
  righe->addWidget(q);
  righe->addWidget(sotto);
  righe->addStretch();
  form.resize(300, 40);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(q->extentHeight(), 390);
  // QRect::bottom() is y + height - 1, so rows that just touch pass. A control at y 11 that is 26
  // pixels high, which is 390 twips at 15 a pixel, ends at 36, and the next row starts at 37.
  EXPECT_LE(q->geometry().bottom(), sotto->geometry().top());
}

// --- key filters -------------------------------------------------------------

struct KeyCase {
  // One row of the filter table. The text in before is assigned by code, which no filter touches,
  // so it may hold characters its kind would refuse from the keyboard. The key, if there is one,
  // is pressed first and typed follows it. The beep count is exact, so a row with 0 also proves
  // that a refusal was silent.
  const char* name;
  int kind;
  int maxLength;
  const char* before;
  int key;  // a Qt key, typed without modifiers unless ctrl
  QString typed;
  bool ctrl;
  const char* after;
  int beeps;
  Qt::KeyboardModifiers extra = Qt::NoModifier;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

constexpr int kNoKey = 0;  // nothing but the typed text

class QuillmarkKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(QuillmarkKeys, TypedKeyIsFiltered) {
  const KeyCase& c = GetParam();
  ScopedUi ui;
  // The clipboard is filled for every row so that the paste keys have something to insert. Text
  // such as "xy" shows whether a paste was filtered: in kind 1 typed letters become capitals,
  // while the pasted ones stay as they are.
  QApplication::clipboard()->setText("xy");
  Quillmark q;
  q.put_TipoInserimento(qint16(c.kind));
  q.put_MaxLength(qint16(c.maxLength));
  q.put_Text(c.before);
  // Moves the cursor behind the last character without selecting anything. Typed text is then
  // appended and Backspace removes just the last character, "123456" becoming "12345". With a
  // selection the key would replace or delete all the selected text.
  q.text1()->end(false);
  if (c.key != kNoKey)
    QTest::keyClick(q.text1(), Qt::Key(c.key), (c.ctrl ? Qt::ControlModifier : Qt::NoModifier) | c.extra);
  typeText(q.text1(), c.typed);
  EXPECT_EQ(q.get_Text().toStdString(), QString::fromUtf8(c.after).toStdString());
  // The single-line box took the key, but the hidden multi-line box must hold the same text after
  // each accepted or refused key.
  EXPECT_EQ(q.text1M()->toPlainText(), q.get_Text());
  EXPECT_EQ(ui->beeps, c.beeps);
}

// A maxLength of 0 means no limit: "Kind4_no_limit_digits_pass" starts with "123456", gets 7 and
// then "89", and ends with nine digits. The length rule does not depend on the kind, so in kind
// -1, which filters nothing, a "c" typed after "ab" is still refused at a limit of 2.
INSTANTIATE_TEST_SUITE_P(
    Kinds, QuillmarkKeys,
    ::testing::Values(
        // A full box refuses a further digit: with the beep only in the digits-only kind.
        KeyCase{"Full_kind0_digit_silent", 0, 6, "123456", Qt::Key_7, {}, false, "123456", 0},
        KeyCase{"Full_kind1_digit_silent", 1, 6, "123456", Qt::Key_7, {}, false, "123456", 0},
        KeyCase{"Full_kind2_digit_silent", 2, 6, "123456", Qt::Key_7, {}, false, "123456", 0},
        KeyCase{"Full_kind3_digit_silent", 3, 6, "123456", Qt::Key_7, {}, false, "123456", 0},
        KeyCase{"Full_kind4_digit_beeps", 4, 6, "123456", Qt::Key_7, {}, false, "123456", 1},
        KeyCase{"Full_kind0_backspace", 0, 6, "123456", Qt::Key_Backspace, {}, false, "12345", 0},
        KeyCase{"Full_kind2_backspace", 2, 6, "123456", Qt::Key_Backspace, {}, false, "12345", 0},
        KeyCase{"Full_kind3_backspace", 3, 6, "123456", Qt::Key_Backspace, {}, false, "12345", 0},
        KeyCase{"Full_kind4_backspace", 4, 6, "123456", Qt::Key_Backspace, {}, false, "12345", 0},
        KeyCase{"Kind4_no_limit_digits_pass", 4, 0, "123456", Qt::Key_7, "89", false, "123456789", 0},
        KeyCase{"Kind4_below_limit_digit_passes", 4, 6, "12345", Qt::Key_6, {}, false, "123456", 0},
        // Digits only: everything else is dropped with the beep, Enter silently.
        KeyCase{"Kind4_letter", 4, 0, "1", kNoKey, "a", false, "1", 1},
        KeyCase{"Kind4_blank", 4, 0, "1", Qt::Key_Space, {}, false, "1", 1},
        KeyCase{"Kind4_point", 4, 0, "1", kNoKey, ".", false, "1", 1},
        KeyCase{"Kind4_sharp", 4, 0, "1", kNoKey, "#", false, "1", 1},
        KeyCase{"Kind4_ctrl_v", 4, 0, "1", Qt::Key_V, {}, true, "1", 1},
        KeyCase{"Kind4_enter_silent", 4, 0, "1", Qt::Key_Return, {}, false, "1", 0},
        KeyCase{"Kind4_backspace", 4, 0, "12", Qt::Key_Backspace, {}, false, "1", 0},
        // Text without digits.
        KeyCase{"Kind2_digit_dropped", 2, 0, "ab", Qt::Key_5, {}, false, "ab", 0},
        KeyCase{"Kind2_letters_keep_case", 2, 0, "", kNoKey, "aB", false, "aB", 0},
        KeyCase{"Kind2_sharp_passes", 2, 0, "a", kNoKey, "#", false, "a#", 0},
        // Upper case by the Windows-1252 rules.
        KeyCase{"Kind1_a", 1, 0, "", kNoKey, "a", false, "A", 0},
        KeyCase{"Kind1_e_grave", 1, 0, "", kNoKey, QString::fromUtf8("è"), false, "È", 0},
        KeyCase{"Kind3_a", 3, 0, "", kNoKey, "a", false, "A", 0},
        KeyCase{"Kind3_e_grave", 3, 0, "", kNoKey, QString::fromUtf8("è"), false, "È", 0},
        KeyCase{"Kind1_y_diaeresis", 1, 0, "", kNoKey, QString::fromUtf8("ÿ"), false, "Ÿ", 0},
        KeyCase{"Kind1_sharp_s_unchanged", 1, 0, "", kNoKey, QString::fromUtf8("ß"), false, "ß", 0},
        // Ctrl+V is a key like others: it passes where the filter lets code 22 through.
        KeyCase{"Kind1_ctrl_v_pastes_unfiltered", 1, 0, "", Qt::Key_V, {}, true, "xy", 0},
        KeyCase{"Full_kind1_ctrl_v_dropped", 1, 2, "ab", Qt::Key_V, {}, true, "ab", 0},
        // Shift+Insert pastes without a character: no filter sees it.
        KeyCase{
            "Kind4_shift_insert_pastes_unfiltered", 4, 0, "1", Qt::Key_Insert, {}, false, "1xy", 0, Qt::ShiftModifier},
        // Alt with a letter or Ctrl with a digit types nothing.
        KeyCase{"Kind0_alt_letter_types_nothing", 0, 0, "x", Qt::Key_A, {}, false, "x", 0, Qt::AltModifier},
        KeyCase{"Kind4_ctrl_digit_types_nothing", 4, 0, "1", Qt::Key_2, {}, true, "1", 0},
        // No filter at all.
        KeyCase{"Kind0_lower_case", 0, 0, "", kNoKey, "a5#", false, "a5#", 0},
        KeyCase{"KindMinus1_no_filter", -1, 0, "", kNoKey, "a5", false, "a5", 0},
        KeyCase{"KindMinus1_length_rule_holds", -1, 2, "ab", kNoKey, "c", false, "ab", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// QDialog presses its default button when an unhandled Return key travels up to it from the
// focused child. The box must therefore pass the key on, also in kind 4 where the filter drops it
// from the text. If the box consumed it, the dialog's result would not become Accepted.
TEST(QuillmarkKeysInADialog, EnterStillReachesTheDefaultButton) {
  ScopedUi ui;
  for (int kind : {0, 4}) {
    SCOPED_TRACE(kind);
    QDialog dialog;
    auto* q = new Quillmark(&dialog);
    auto* ok = new QPushButton("OK", &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    q->put_TipoInserimento(qint16(kind));
    q->put_Text("12");
    dialog.show();
    QTest::keyClick(q->text1(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(q->get_Text(), "12");
  }
  EXPECT_EQ(ui->beeps, 0);
}

TEST(QuillmarkPaste, ContextMenuAndTextBypassTheFilter) {
  ScopedUi ui;
  for (int kind : {1, 2, 3, 4}) {
    SCOPED_TRACE(kind);
    Quillmark q;
    q.put_TipoInserimento(qint16(kind));
    q.put_Text("ab1");
    EXPECT_EQ(q.get_Text(), "ab1");
    // The clipboard has to be filled before the menu is built, because Qt decides at that moment
    // whether Paste is enabled, and triggering a disabled action does nothing.
    QApplication::clipboard()->setText("x#9");
    q.text1()->end(false);
    // The caller owns the menu returned by createStandardContextMenu(), so the unique_ptr frees it
    // at the end of each round.
    std::unique_ptr<QMenu> menu(q.text1()->createStandardContextMenu());
    QAction* paste = nullptr;
    // The action is found by its label. The mnemonic's ampersand is removed first, and only the
    // start is compared because Qt may append the shortcut to the text.
    for (QAction* a : menu->actions())
      if (a->text().remove('&').startsWith("Paste")) paste = a;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    EXPECT_EQ(q.get_Text(), "ab1x#9");
    // Dropped text would be one more way around the filter: the boxes take none.
    EXPECT_FALSE(q.text1()->acceptDrops());
    EXPECT_FALSE(q.text1M()->viewport()->acceptDrops());
  }
  EXPECT_EQ(ui->beeps, 0);
}

// A dead key or a compose sequence reaches the box as an input method's
// committed text, not as a key: it is typed text all the same.
TEST(QuillmarkKeys, TextComposedByAnInputMethodIsFiltered) {
  // Committed text is filtered one character at a time and not accepted or refused as a whole. In
  // kind 2, "5ä" loses its digit and keeps the letter, so "1" becomes "1ä". In kind 4 the "é" is
  // dropped with one beep, in the single-line and the multi-line box alike.
  struct Case {
    int kind;
    bool multi;
    const char* committed;
    const char* after;
    int beeps;
  };
  for (const Case& c : {Case{4, false, "é", "1", 1}, Case{4, true, "é", "1", 1}, Case{1, false, "é", "1É", 0},
                        Case{1, true, "é", "1É", 0}, Case{2, false, "5ä", "1ä", 0}, Case{0, false, "é", "1é", 0}}) {
    SCOPED_TRACE(
        QStringLiteral("kind %1 %2 %3").arg(c.kind).arg(c.multi ? "multi" : "single").arg(c.committed).toStdString());
    ScopedUi ui;
    Quillmark q;
    q.put_TipoInserimento(qint16(c.kind));
    q.put_MultiLinea(c.multi);
    q.put_Text("1");
    QWidget* box = c.multi ? static_cast<QWidget*>(q.text1M()) : static_cast<QWidget*>(q.text1());
    if (c.multi)
      q.text1M()->moveCursor(QTextCursor::End);
    else
      q.text1()->end(false);
    // This event carries only the text still being composed and commits nothing. It must neither
    // change the stored text nor beep, otherwise kind 4 would count more than the one beep
    // expected for the committed letter.
    QInputMethodEvent composing(QStringLiteral("´"), {});
    QApplication::sendEvent(box, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8(c.committed));
    QApplication::sendEvent(box, &commit);
    EXPECT_EQ(q.get_Text().toStdString(), c.after);
    EXPECT_EQ(q.text1M()->toPlainText(), q.get_Text());
    EXPECT_EQ(ui->beeps, c.beeps);
  }
}

// --- focus loss ---------------------------------------------------------------

TEST(QuillmarkFocus, SharpBecomesSHARPOnLeavingAndChangeFiresTwice) {
  ScopedUi ui;
  for (bool multi : {false, true}) {
    SCOPED_TRACE(multi ? "multi-line" : "single-line");
    Form f;
    f.q->put_MultiLinea(multi);
    f.show();
    f.enter();
    QTest::keyClicks(f.box(), "a#b");
    EXPECT_EQ(f.q->get_Text(), "a#b");  // typing does not replace
    // Typing "a#b" has already raised Change twice per character, so the counter is cleared here.
    // The 2 expected below then belongs to the replacement made on leaving and to nothing else.
    f.changes = 0;
    f.leave();
    EXPECT_EQ(f.q->get_Text(), "aSHARPb");
    EXPECT_EQ(f.q->text1()->text(), "aSHARPb");
    EXPECT_EQ(f.q->text1M()->toPlainText(), "aSHARPb");
    EXPECT_EQ(f.changes, 2);
  }
}

TEST(QuillmarkFocus, TextSetByCodeKeepsSharpUntilFocusLoss) {
  ScopedUi ui;
  Form f;
  f.show();
  // The text has two "#" signs, one inside and one at the end, to show that each of them is
  // replaced: "x#y#" becomes "xSHARPySHARP".
  f.q->put_Text("x#y#");
  EXPECT_EQ(f.q->get_Text(), "x#y#");
  f.enter();
  f.changes = 0;
  f.leave();
  EXPECT_EQ(f.q->get_Text(), "xSHARPySHARP");
  // A text without "#" is assigned back unchanged: nothing is raised.
  f.enter();
  f.changes = 0;
  f.leave();
  EXPECT_EQ(f.changes, 0);
}

TEST(QuillmarkFocus, LosingFocusToAnotherWindowChangesNothing) {
  ScopedUi ui;
  Form f;
  f.show();
  // In kind 3 the text "a#" would be changed to "aSHARP" and fail the format check if the steps
  // for leaving the box ran. The unchanged text shows that they do not run when only the active
  // window changes and the box remains its own window's focus widget.
  f.q->put_TipoInserimento(3);
  f.q->put_Text("a#");
  f.enter();
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  EXPECT_EQ(f.q->get_Text(), "a#");
}

TEST(QuillmarkFocus, RemovingTheFocusedControlRunsNoFocusLoss) {
  ScopedUi ui;  // fails on any message box
  Form f;
  f.q->put_TipoInserimento(3);
  f.show();
  f.enter();
  QTest::keyClicks(f.box(), "ab#");
  // Deleting a child removes it from its parent, so the window will not delete it a second time.
  // From here on f.q dangles, and box(), enter() and leave-time reads through it must not be used.
  // The text "ab#" would fail the check in kind 3, so a focus loss run during destruction would
  // show up as a message box.
  delete f.q;
  EXPECT_TRUE(ui->boxes.empty());
}

struct CodeCase {
  const char* name;
  const char* text;
  bool passes;
};

void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }

class QuillmarkFiscalCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(QuillmarkFiscalCode, FormatCheck) { EXPECT_EQ(Quillmark::VerificaCodFisc(GetParam().text), GetParam().passes); }

// Two shapes pass: eleven digits, or sixteen characters in a fixed pattern. Counting from 1,
// positions 7, 8, 10, 11, 13, 14 and 15 take a digit or a capital, while a digit at 6, 9, 12 or 16
// fails. The SHARP case is what a sixteen-character text with one "#" turns into: 16 - 1 + 5 = 20
// characters, too long for the pattern.
INSTANTIATE_TEST_SUITE_P(
    Codes, QuillmarkFiscalCode,
    ::testing::Values(
        CodeCase{"Vat_eleven_digits", "01234567890", true}, CodeCase{"Ten_digits", "0123456789", false},
        CodeCase{"Ten_digits_and_a_letter", "0123456789A", false}, CodeCase{"Fiscal_code", "RSSMRA80A01H501U", true},
        CodeCase{"Capitals_at_7_8_14", "RSSMRALMA01H5M1U", true},
        CodeCase{"Capitals_at_10_11_13_15", "RSSMRA80AMNHPMQU", true},
        CodeCase{"Digit_at_6", "RSSMR080A01H501U", false}, CodeCase{"Digit_at_9", "RSSMRA80001H501U", false},
        CodeCase{"Digit_at_12", "RSSMRA80A011501U", false}, CodeCase{"Digit_at_16", "RSSMRA80A01H5019", false},
        CodeCase{"Hyphen_at_14", "RSSMRA80A01H5-1U", false}, CodeCase{"Lower_case", "rssmra80a01h501u", false},
        CodeCase{"Sixteen_with_SHARP", "RSSMRA8SHARPA01H501U", false}, CodeCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty box is left without a message although VerificaCodFisc("") returns false, so leaving
// has to skip the check for empty text. Otherwise a user could not tab past an optional field.
TEST(QuillmarkFocus, FiscalCodeKindChecksOnLeavingAndKeepsTheFocus) {
  struct Case {
    const char* typed;
    bool message;
  };
  for (const Case& c : {Case{"RSSMRA80A01H501U", false}, Case{"01234567890", false}, Case{"", false},
                        Case{"0123456789", true}, Case{"RSSMRA8#A01H501U", true}}) {
    SCOPED_TRACE(c.typed);
    ScopedUi ui;
    // The answer to the message box has to be prepared before leave(), because the box appears
    // while the focus is moving.
    if (c.message) ui->expectBox("Verifica dati", ui::vbOK, kFormatText);
    Form f;
    f.q->put_TipoInserimento(3);
    f.q->put_Text("");
    f.show();
    f.enter();
    QTest::keyClicks(f.box(), c.typed);
    f.leave();
    ASSERT_EQ(ui->boxes.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(ui->boxes[0].text, kFormatText);
      EXPECT_EQ(ui->boxes[0].style, ui::vbOKOnly + ui::vbCritical);
      // The focus may come back only after further events have been processed, so the test waits
      // for it with the event loop running instead of checking at once.
      EXPECT_TRUE(QTest::qWaitFor([&] { return f.q->text1()->hasFocus(); }));
      EXPECT_EQ(f.q->get_Text().toStdString(), QString(c.typed).replace("#", "SHARP").toStdString());
    } else {
      EXPECT_TRUE(f.other->hasFocus());
    }
  }
}

// --- input kind --------------------------------------------------------------

TEST(QuillmarkKind, AboveFourShowsTheRangeMessageAndStoresZero) {
  ScopedUi ui;
  ui->expectBox("Quillmark", ui::vbOK, kRangeText);
  RecordingSite site;
  Quillmark q;
  q.setSite(&site);
  // Kind 3 is stored first so that the 0 read afterwards must come from the refused 7 and not from
  // the initial value. The refused assignment still notifies the host, which is why the name is
  // recorded twice.
  q.put_TipoInserimento(3);
  q.put_TipoInserimento(7);
  EXPECT_EQ(q.get_TipoInserimento(), 0);
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].text, kRangeText);
  EXPECT_EQ(ui->boxes[0].style, ui::vbOKOnly);
  EXPECT_EQ(site.changed, (QStringList{"TipoInserimento", "TipoInserimento"}));
}

TEST(QuillmarkKind, NegativeKindIsStoredAndChecksNothing) {
  ScopedUi ui;
  Form f;
  // A negative kind gets no message and is not reset to 0, unlike one above 4. The replacement on
  // leaving does not depend on the kind, so "x#1" still becomes "xSHARP1", while the format check
  // of kind 3 does not run.
  f.q->put_TipoInserimento(-1);
  EXPECT_EQ(f.q->get_TipoInserimento(), -1);
  f.show();
  f.enter();
  QTest::keyClicks(f.box(), "x#1");
  f.leave();
  EXPECT_EQ(f.q->get_Text(), "xSHARP1");
  EXPECT_TRUE(ui->boxes.empty());
}

TEST(QuillmarkKind, StoredKindOutOfRangeShowsTheMessageWhileLoading) {
  ScopedUi ui;
  ui->expectBox("Quillmark", ui::vbOK, " 4 - Solo numeri");
  controls::PropertyBag bag;
  bag.set("font", QFont("DejaVu Sans", 9));
  // The stored 9 goes through the same range rule as an assignment, so a bad stored value brings
  // up the message during load() and ends as 0. The answer has to be prepared before the load.
  bag.set("tipoinserimento", 9);
  Quillmark q;
  q.load(bag);
  EXPECT_EQ(q.get_TipoInserimento(), 0);
}

// --- boxes, mirroring, multi-line ----------------------------------------------

TEST(QuillmarkBoxes, ChangeFiresTwicePerTypedCharacterAndNeverForTheSameText) {
  ScopedUi ui;
  Quillmark q;
  int changes = 0;
  QObject::connect(&q, &Quillmark::Change, [&] { ++changes; });
  QStringList hostEvents;
  q.setEventHandler([&](controls::DispId id, const QString& name, QVariantList&) {
    hostEvents << QStringLiteral("%1:%2").arg(id).arg(name);
  });
  // One assignment counts as one change however long the text is: "ab" raises Change twice, not
  // four times. Assigning "ab" again raises nothing, and typing "c" adds two more, which makes the
  // four events the host handler must also see.
  q.put_Text("ab");
  EXPECT_EQ(changes, 2);
  q.put_Text("ab");
  EXPECT_EQ(changes, 2);
  QTest::keyClicks(q.text1(), "c");
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(q.text1M()->toPlainText(), "abc");
  EXPECT_EQ(hostEvents, QStringList(4, "2:Change"));
}

TEST(QuillmarkBoxes, MultiLineSwapsBoxesAndKeepsTheText) {
  ScopedUi ui;
  Quillmark q;
  q.put_Text("uno\r\ndue");
  q.text1()->setCursorPosition(2);
  q.put_MultiLinea(true);
  EXPECT_TRUE(q.get_MultiLinea());
  EXPECT_TRUE(q.text1()->isHidden());
  EXPECT_FALSE(q.text1M()->isHidden());
  EXPECT_EQ(q.text1M()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(q.get_Text(), "uno\r\ndue");
  EXPECT_EQ(q.text1M()->toPlainText(), "uno\ndue");
  QTextCursor c = q.text1M()->textCursor();
  // Moves only the multi-line box's cursor, to a place that differs from the single-line box's 2,
  // so the next check can tell which box get_SelStart() reads.
  c.setPosition(6);
  q.text1M()->setTextCursor(c);
  EXPECT_EQ(q.get_SelStart(), 2);  // still the single-line box's position
  // A line typed in the multi-line box reaches the getter with CR LF.
  q.text1M()->moveCursor(QTextCursor::End);
  QTest::keyClick(q.text1M(), Qt::Key_Return);
  QTest::keyClicks(q.text1M(), "tre");
  EXPECT_EQ(q.get_Text(), "uno\r\ndue\r\ntre");
  // The two boxes count a line end differently. In "uno\r\ndue" the "d" has position 5, since CR
  // and LF are two characters, but the multi-line document counts the break as one, so the same
  // place is 4 there. The setter has to convert, and the getter must still return 5.
  q.put_SelStart(5);  // after the line end: position 5 of "uno\r\ndue"
  EXPECT_EQ(q.text1M()->textCursor().position(), 4);
  EXPECT_EQ(q.get_SelStart(), 5);
}

TEST(QuillmarkBoxes, RefusedValuesLeaveBothBoxesUnchanged) {
  struct Case {
    const char* name;
    std::function<void(Quillmark&)> set;
    long error;
  };
  // Two steps refuse a value. One that does not fit 16 bits, such as 70000 or 1e10, raises 6
  // (overflow), and one that fits but is not permitted, such as alignment 3, raises 380 (invalid
  // property value). Error 424 (object required) is for a value that is no font.
  const Case cases[] = {
      {"alignment beyond 16 bits", [](Quillmark& q) { q.put_Alignment(70000); }, 6},
      {"alignment 3", [](Quillmark& q) { q.put_Alignment(3); }, 380},
      {"negative length", [](Quillmark& q) { q.put_MaxLength(-1); }, 380},
      {"negative position", [](Quillmark& q) { q.put_SelStart(-1); }, 380},
      {"colour that names nothing", [](Quillmark& q) { q.put_BackColor(0x12000000); }, 380},
      {"alignment through the dispatch", [](Quillmark& q) { q.putProperty(Quillmark::DISPID_Alignment, 1e10); }, 6},
      {"font that is no font", [](Quillmark& q) { q.putref_Font(QVariant("Arial")); }, 424},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quillmark q;
    // Values other than the defaults are set first. If a refused setter reset the property instead
    // of leaving it alone, a default of 0 would hide that.
    q.put_Alignment(1);
    q.put_MaxLength(5);
    try {
      c.set(q);
      ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
      EXPECT_EQ(e.number, c.error);
    }
    EXPECT_EQ(q.get_Alignment(), 1);
    EXPECT_EQ(q.text1M()->document()->defaultTextOption().alignment(), Qt::AlignRight);
    EXPECT_EQ(q.get_MaxLength(), 5);
    EXPECT_EQ(quint32(q.get_BackColor()), 0x80000005u);
  }
}

TEST(QuillmarkBoxes, FontCopiesFourAttributesIntoTheSameObject) {
  Quillmark q;
  // The address is kept to prove that assigning a font copies its attributes into the existing
  // object. Code that got the object earlier can go on using it, and a size set through it must
  // still reach the boxes.
  controls::StdFont* before = q.get_Font();
  QFont f("DejaVu Serif", 12);
  f.setBold(true);
  f.setItalic(true);
  f.setUnderline(true);
  q.putref_Font(f);
  EXPECT_EQ(q.get_Font(), before);
  for (QWidget* box : {static_cast<QWidget*>(q.text1()), static_cast<QWidget*>(q.text1M())}) {
    EXPECT_EQ(box->font().family(), "DejaVu Serif");
    EXPECT_TRUE(box->font().bold());
    EXPECT_TRUE(box->font().italic());
    EXPECT_EQ(box->font().pointSizeF(), 12);
    EXPECT_FALSE(box->font().underline());  // not passed on
  }
  // A change made on the object the getter gave reaches the boxes.
  q.get_Font()->setSize(14);
  EXPECT_EQ(q.text1()->font().pointSizeF(), 14);
}

// --- stored properties and dispatch -------------------------------------------

TEST(QuillmarkStore, SaveWritesNonDefaultsInOrderAndLoadReadsAnyCase) {
  ScopedUi ui;
  Quillmark q;
  q.initNew();
  q.put_TipoInserimento(4);
  q.put_MaxLength(6);
  q.put_Alignment(1);
  q.put_Text("12");
  controls::PropertyBag bag;
  q.save(bag);
  // Nine keys are expected although only four properties were set after initNew(), so a property
  // not touched here can be written too. Enabled, Shadow and Locked are left out. The comparison
  // also fixes the order of writing.
  EXPECT_EQ(bag.keys(), (QStringList{"MultiLinea", "Text", "Font", "BackColor", "TipoInserimento", "MaxLength",
                                     "Alignment", "ShadowBackColor", "SelStart"}));
  // The host's stored form holds the keys in lower case.
  controls::PropertyBag stored;
  for (const QString& k : bag.keys()) stored.set(k.toLower(), bag.ReadProperty(k));
  // These two values differ from what a new instance has, so reading them back proves that load()
  // applied them and did not just leave the initial state.
  stored.set("shadow", false);
  stored.set("multilinea", true);
  Quillmark r;
  r.load(stored);
  EXPECT_EQ(r.get_Text(), "12");
  EXPECT_EQ(r.get_TipoInserimento(), 4);
  EXPECT_EQ(r.get_MaxLength(), 6);
  EXPECT_EQ(r.get_Alignment(), 1);
  EXPECT_FALSE(r.get_Shadow());
  EXPECT_TRUE(r.get_MultiLinea());
  EXPECT_EQ(r.get_Font()->Name(), q.get_Font()->Name());
}

TEST(QuillmarkStore, MissingKeysLeaveTheCurrentStateAndMissingFontFailsTheLoad) {
  Quillmark q;
  q.put_Text("kept");
  q.put_MaxLength(3);
  controls::PropertyBag withFont;
  withFont.set("FONT", QFont("DejaVu Sans", 9));
  // Loading does not reset the control first: a key that is absent keeps the current value, here
  // "kept" and 3. The upper-case "FONT" is also found, so lookup ignores case in this direction
  // too.
  q.load(withFont);
  EXPECT_EQ(q.get_Text(), "kept");
  EXPECT_EQ(q.get_MaxLength(), 3);

  controls::PropertyBag noFont;
  noFont.set("text", "x");
  try {
    q.load(noFont);
    ADD_FAILURE() << "the load went through without a font";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number, 424);
  }
}

TEST(QuillmarkStore, NewInstanceOnADisabledFormStaysEnabled) {
  ScopedUi ui;
  QWidget form;
  // Qt's isEnabled() is false for each child of a disabled parent. The property has to report the
  // control's own setting instead, or save() would store a disabled state that belongs to the
  // form, and the control would stay disabled when loaded elsewhere.
  form.setEnabled(false);
  auto* q = new Quillmark(&form);
  q->initNew();
  EXPECT_TRUE(q->get_Enabled());
  controls::PropertyBag bag;
  q->save(bag);
  EXPECT_FALSE(bag.contains("Enabled"));  // equal to its default, so not written
  form.setEnabled(true);
  EXPECT_TRUE(q->text1()->isEnabled());
}

TEST(QuillmarkDispatch, PropertiesByFixedIdentifier) {
  ScopedUi ui;
  Quillmark q;
  // The calls go through the base class, as a late-bound host makes them, using the numbers
  // directly. Renumbering a property would break callers that hold its identifier, which is why
  // the test spells the numbers out. Names are looked up without regard to case.
  controls::Control& c = q;
  c.putProperty(0x6803000B, QString("abc"));
  EXPECT_EQ(q.get_Text(), "abc");
  EXPECT_EQ(c.getProperty(0x6803000B).toString(), "abc");
  c.putProperty(0x68030006, 4);
  EXPECT_EQ(c.getProperty(0x68030006).toInt(), 4);
  c.putProperty(0x68030001, true);
  EXPECT_TRUE(q.get_MultiLinea());
  EXPECT_EQ(c.idOfName("tipoinserimento"), 0x68030006);
  EXPECT_EQ(c.idOfName("ShowAboutBox"), -552);
  EXPECT_NO_THROW(c.invoke(-552));
  // The font comes back as a plain QObject, and its attributes are read by property name, so a
  // caller does not need to know the StdFont type.
  QObject* font = c.getProperty(0x68030008).value<QObject*>();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->property("Name").toString(), q.get_Font()->Name());
  EXPECT_EQ(q.propertyNames(),
            (QStringList{"Text", "Enabled", "BackColor", "Font", "Shadow", "TipoInserimento", "MaxLength", "Alignment",
                         "ShadowBackColor", "Locked", "MultiLinea", "SelStart"}));
  try {
    c.getProperty(0x68030099);
    ADD_FAILURE() << "an unknown identifier was answered";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number, 438);
  }
}

TEST(QuillmarkModule1, Sostituisci) {
  EXPECT_EQ(Module1::Sostituisci("a#b#", "#", "SHARP"), "aSHARPbSHARP");
  // Neighbouring matches are replaced one by one, so two signs give two full copies of the
  // replacement.
  EXPECT_EQ(Module1::Sostituisci("##", "#", "SHARP"), "SHARPSHARP");
  EXPECT_EQ(Module1::Sostituisci("abc", "B", "x"), "abc");  // case-sensitive
  EXPECT_EQ(Module1::Sostituisci("", "#", "SHARP"), "");
}

}  // namespace
