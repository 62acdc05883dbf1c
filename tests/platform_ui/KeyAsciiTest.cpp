// The one mapping from a key press to the character codes a key-press
// handler receives.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "platform/ui/KeyAscii.h"

namespace {

TEST(KeyAscii, TypedKeysGiveTheirCharacterCodes) {
  struct Case {
    const char* name;
    // Zero in the rows whose expected codes must come from the text alone.
    int key;
    Qt::KeyboardModifiers mods;
    // May be empty although a code is due: Ctrl+V carries no text here and still expects 22, the
    // place of V in the alphabet (86 - 64).
    QString text;
    // In typing order, one per character; empty when the press must give no code. Characters above
    // ASCII have their Windows-1252 value, so the euro is 0x80, and one with no place there
    // becomes 63, the question mark.
    QList<int> codes;
  };
  // Ctrl and Alt together count as AltGr, so the sharp keeps its code 35, while a digit with only
  // one of them gives none.
  const Case cases[] = {
      {"letter", Qt::Key_A, Qt::NoModifier, "a", {97}},
      {"e grave", Qt::Key_Egrave, Qt::NoModifier, QString::fromUtf8("è"), {0xE8}},
      {"euro", 0, Qt::NoModifier, QString::fromUtf8("€"), {0x80}},
      {"outside the code page", 0, Qt::NoModifier, QString::fromUtf8("→"), {63}},
      {"backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", {8}},
      {"ctrl backspace", Qt::Key_Backspace, Qt::ControlModifier, "\x7f", {127}},
      {"enter", Qt::Key_Return, Qt::NoModifier, "\r", {13}},
      {"escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", {27}},
      {"ctrl v", Qt::Key_V, Qt::ControlModifier, "", {22}},
      {"ctrl c", Qt::Key_C, Qt::ControlModifier, "\x03", {3}},
      {"ctrl digit types nothing", Qt::Key_1, Qt::ControlModifier, "1", {}},
      {"alt letter is a menu key", Qt::Key_A, Qt::AltModifier, "a", {}},
      {"alt digit is a menu key", Qt::Key_1, Qt::AltModifier, "1", {}},
      {"ctrl bracket", Qt::Key_BracketLeft, Qt::ControlModifier, "\x1b", {27}},
      {"ctrl backslash", Qt::Key_Backslash, Qt::ControlModifier, "\x1c", {28}},
      {"ctrl space", Qt::Key_Space, Qt::ControlModifier, " ", {32}},
      {"two characters of one key", 0, Qt::NoModifier, "a\u00e8", {97, 0xE8}},
      {"sharp by AltGr", Qt::Key_NumberSign, Qt::ControlModifier | Qt::AltModifier, "#", {35}},
      {"arrow", Qt::Key_Left, Qt::NoModifier, "", {}},
      {"tab", Qt::Key_Tab, Qt::NoModifier, "\t", {}},
  };
  for (const Case& c : cases) {
    // A failed EXPECT_EQ does not stop the loop, so the trace tells which row failed.
    SCOPED_TRACE(c.name);
    QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.text);
    EXPECT_EQ(ui::keyAsciiOf(e), c.codes);
  }
}

}  // namespace
