#pragma once
// A text the user is asked to copy into another program (an address for a
// browser of their own) stands in a read-only box of its own, whole and
// selected, the box holding the focus: Ctrl+C copies it at once, and the
// mouse and the keyboard select in it as in any box. The help desk's window
// and the message boxes that carry such a text show it this one way.
class QLineEdit;
class QString;
class QTextEdit;

namespace ui {

void ShowToCopy(QTextEdit& box, const QString& text);
void ShowToCopy(QLineEdit& box, const QString& text);

}  // namespace ui
