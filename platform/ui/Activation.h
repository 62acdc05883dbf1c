#pragma once
// Which window of the program holds the keyboard when one of its windows
// closes, or when the window manager activates a window that takes no input.
// The window manager decides the activation; these only ask it, and never
// while the user works in another application.
#include <functional>

class QEvent;
class QWidget;

namespace ui {

// Called once at the program's start (and in the tests' main), before any
// window is shown; later calls do nothing. From then on, whenever a window of
// the program closes while the program holds the keyboard, the window the user
// goes back to asks the window manager for the activation: the topmost modal
// window still shown, otherwise the nearest window still shown of those the
// closed one was opened from, otherwise the window of the program the user
// activated last. "The program holds the keyboard" means: the window
// manager's active window is no other application's, and the keyboard is
// with the window closing, or with a window of the program already gone (the
// message box over it), or with no window of the program. A window the user
// works in stays as it is, and so does another application: the program may
// ask for attention by showing a window, never take the keyboard back.
//
// Left alone, the manager gives the keyboard to the window it had focused
// before the one closing, which is the other application when the user came
// back from it to that window; and a window that closes before the manager
// has answered the close of a message box over it leaves the manager giving
// the keyboard to a window that is gone, and then to none.
void InstallActivationRules();

// For the changeEvent of a window that stays disabled while the user works in
// another window of the program: a disabled window takes no click, yet the
// window manager activates it when the user clicks it, and the keys typed next
// would reach no window. When `e` tells that `window` became active while
// disabled, `passOn` runs once the events queued meanwhile have run (the
// manager may have moved the activation on already), if the window is still
// active and disabled then; it activates the window the user works in.
void PassOnActivationWhileDisabled(QWidget& window, QEvent* e, std::function<void()> passOn);

}  // namespace ui
