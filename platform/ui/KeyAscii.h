#pragma once
// The one mapping from a key press to the character codes a key-press
// handler receives: the Windows-1252 code of each typed character (63, "?",
// for a character outside the code page), 8 for Backspace and 127 for
// Ctrl+Backspace, 13 for Enter, 27 for Esc, the control code 1..26 for
// Ctrl with a letter, 27..29 for Ctrl with "[", "\" and "]", a blank for
// Ctrl+Space. Keys that type nothing give no code: Tab, arrows, function
// keys, Ctrl with any other key, and Alt with a key (a menu key). AltGr
// (Ctrl+Alt together) types its character.
#include <QList>

class QKeyEvent;

namespace ui {

QList<int> keyAsciiOf(const QKeyEvent& e);

}  // namespace ui
