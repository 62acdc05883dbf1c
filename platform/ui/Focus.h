#pragma once
// When a box gets and loses the focus, as the person at the keyboard sees it.
// Qt tells a box of every focus change, those of its window's activation
// included; a box's "got the focus" and "lost the focus" follow one rule:
//
//  - it gets the focus when the user or the code gives it the focus, and
//    also when the focus comes to it with its window's activation (the
//    window's first one included) while it did not hold the focus before;
//  - it loses the focus when the focus moves to another control of its
//    window, not when a message box, another window, a menu or a popup takes
//    the activation or the focus for a while;
//  - a box that held the focus when its window lost the activation, and holds
//    it again when the window is active again, has neither lost nor got it;
//  - the focus moved by code while the window is not active (a message box
//    is up and the code after it gives another control the focus) is a move:
//    the box that held it has lost it and the box that takes it has got it,
//    at once, as when the window is active.
//
// Every window of the program tells its boxes' focus events apart through
// this one rule.
#include <functional>

class QWidget;

namespace ui {

// Runs `gotFocus` each time `box` gets the focus and `lostFocus` each time it
// loses it, under the rule above; either may be empty. The watch ends with
// the box. The handlers run inside Qt's event dispatch: they must not throw.
void TrackFocus(QWidget* box, std::function<void()> gotFocus, std::function<void()> lostFocus);

}  // namespace ui
