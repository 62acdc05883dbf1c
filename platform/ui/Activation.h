#pragma once
// Which window of the program holds the keyboard when one of its windows is
// shown or closes, or when the window manager activates a window that takes
// no input. The window manager decides the activation; these only ask it, and
// never while the user works in another application.
#include <functional>

class QEvent;
class QWidget;

namespace ui {

// Called once at the program's start (and in the tests' main), before any
// window is shown; later calls do nothing. From then on the program follows
// the desktop's rule against taking the keyboard: while the user works in
// another application, no window of the program takes it. Where the user
// works is read from the X server at each decision (a window shown, on the
// screen, or about to be closed, an activation the windowing library asks
// for), once the window manager has handled everything sent to it before (a
// click on another application waits there until the manager moves the
// keyboard), from every change of the keyboard's window among the program's
// windows that the server made before it, whether or not the program has run
// its events since: the keyboard coming to a window of the program, or
// leaving one that the program did not close itself. The program's own
// moves of the keyboard carry the decision's time, so that whatever the user
// does after the decision wins over them, in whichever order the manager and
// the server take the two. A grab's moving of the keyboard (the window
// manager's own keys, a popup) takes the user nowhere, but a window shown
// while the grab lasts is held back as if the user were elsewhere (Alt held
// in the manager's switcher may end in another application); the window
// manager's active window is never read.
//  - A window shown while the user works elsewhere (an end message, a window
//    the program opens by itself) appears without the keyboard and asks for
//    attention; it gets the keyboard when the user comes to it.
//  - No activation is asked of the manager meanwhile, by the program or by
//    the windowing library on its behalf.
//  - When a window of the program that holds the keyboard closes while the
//    user works in the program (the user's key, click or close box, the
//    manager's close key), the window the user goes back to gets it before
//    the window goes: the topmost modal window still shown, otherwise the
//    nearest window still shown of those the closed one was opened from,
//    otherwise the window of the program the user activated last. A window
//    that closes by itself while the user works elsewhere, or behind the
//    window the user works in, takes nothing.
// On starting, it checks that the windowing library calls the program's own
// gate on its requests and its unmaps (the executable exports it); when it
// does not, it says so once on the standard error, and the program works on
// without holding its windows back.
void InstallActivationRules();

// True when the windowing library calls the program's gate on its requests
// and its unmaps.
bool GateInPlace();

// For the changeEvent of a window that stays disabled while the user works in
// another window of the program: a disabled window takes no click, yet the
// window manager activates it when the user clicks it, and the keys typed next
// would reach no window. When `e` tells that `window` became active while
// disabled, `passOn` runs once the events queued meanwhile have run (the
// manager may have moved the activation on already), if the window is still
// active and disabled then; it activates the window the user works in.
void PassOnActivationWhileDisabled(QWidget& window, QEvent* e, std::function<void()> passOn);

}  // namespace ui
