#pragma once
// Which window of the program holds the keyboard when one of its windows is
// shown or closes, when the user comes back to the program, or when the
// window manager activates a window that takes no input. The program moves
// the keyboard into its windows itself, stamped, and never asks the window
// manager to, nor lets it do so by its own rules for new windows.
#include <functional>

class QEvent;
class QWidget;

namespace ui {

// Called once at the program's start (and in the tests' main), before any
// window is shown; later calls do nothing. From then on the program follows
// the desktop's rule against taking the keyboard: while the user works in
// another application, no window of the program takes it, under any window
// manager. Where the user works is read from the X server at each decision (a
// window shown, on the screen, or about to be closed, an activation the
// windowing library asks for), once the window manager has handled
// everything sent to it before (a click on another application waits there
// until the manager moves the keyboard), from every change of the keyboard's
// window among the program's windows that the server made before it, whether
// or not the program has run its events since: the keyboard coming to a
// window of the program, or leaving one that the program did not close
// itself. The program's own moves of the keyboard carry the decision's time
// (or, with a manager that does not answer, the time of the user's last act
// in the program), so that whatever the user does after the decision wins
// over them: the X server refuses a move stamped before the keyboard's last
// one. A grab's moving of the keyboard (the window manager's own keys, a
// popup) takes the user nowhere, but a window shown while the grab lasts is
// held back as if the user were elsewhere (Alt held in the manager's switcher
// may end in another application); one shown in answer to the user's close
// (the box a close by the manager's close key shows) takes it once the grab
// ends in the program. The window manager's active window is never read.
//  - Every window of the program is mapped saying it takes no input and
//    asking not to be told to take it (ICCCM's input model), so that no
//    manager gives it the keyboard as it maps it; once it is on the screen
//    with the user still in the program, it is given back to the manager and
//    takes the keyboard. A modal one is modal for the manager only from then
//    on, where the manager shows that state given back: some managers'
//    switchers stop on a modal window whatever it says of the keyboard.
//  - A window shown while the user works elsewhere (an end message, a window
//    the program opens by itself) stays so, and asks for attention (the
//    EWMH state and the ICCCM urgency); when the user comes back to the
//    program to it or to a window it blocks, by a click, the manager's
//    switcher or a task bar, it comes to the front with the keyboard.
//  - No activation is asked of the manager, by the program or by the
//    windowing library on its behalf: some managers grant one whatever its
//    time says.
//  - A window blocked by a modal window of the program refuses the
//    keyboard while the user works in the program, so that one Alt+Tab
//    leaves it (a click on it, a task bar's request for it, go to the modal
//    window), and takes it again while the user works elsewhere, so that the
//    user can come back through it. Once no longer blocked, it takes it again
//    only after the program has read where the user is and, with the user
//    still in the program, has given it the keyboard: no manager's switcher
//    stops on it for an Alt+Tab made as the modal window closed.
//  - When a window of the program that holds the keyboard closes while the
//    user works in the program (the user's key, click or close box, the
//    manager's close key), the window the user goes back to gets it before
//    the window goes, and comes to the front when another application's
//    window stands over it: the topmost modal window still shown, otherwise
//    the nearest window still shown of those the closed one was opened from,
//    otherwise the window of the program the user activated last. A window
//    that closes by itself while the user works elsewhere, or behind the
//    window the user works in, takes nothing.
//  - A click the user made in the program acts, whatever the user does right
//    after it: a button's release with no move of the pointer reported since
//    its press is taken where the press was, though the X server, thawing
//    events a window manager's grab held back, may report it at the place
//    the pointer went to next (another application clicked at once).
// On starting, it checks that the windowing library calls the program's own
// gate on its requests, its maps and its unmaps (the executable exports it,
// Gate.h), and opens a connection of its own to the display the windowing
// library opened (Whereabouts.h); when either fails, it says so once on the
// standard error, and the program works on without holding its windows
// back. Nothing of the program's stays on the display's root window, and an
// idle program does no work when other applications' windows move, but while
// a modal window blocks one of its windows or one refuses the keyboard: a
// task bar's request for such a window is read then (Whereabouts.h,
// hearRequests).
//
// The layer's files, a job each: Gate.h (the gate, the input model it writes,
// and the one builder of the window state message), Whereabouts.h (where the
// user works, the program's stamped moves of the keyboard, the task bars'
// requests), Covered.h (whether another window stands over one of the
// program's), BlockedWindows.h (what the windows a modal window blocks tell
// the manager), ProgramWindows.h (what the program's windows are to each
// other), ManagerHabits.h (what single window managers need), X11.h (the
// display, its root window and its atoms), and this one (the rules
// themselves). Stacking.h and WindowFrame.h tell the manager how to stack and
// frame the program's windows.
void InstallActivationRules();

// True when the windowing library calls the program's gate on its requests,
// its maps and its unmaps.
bool GateInPlace();

// Tells the window manager, while `refuse`, that `window` takes no keyboard
// (ICCCM's input model: no input, no WM_TAKE_FOCUS), as a window disabled
// behind the one the user works in does: no manager gives it the keyboard,
// and no manager's switcher stops on it. A click on it still brings the user
// to the program: the window that takes the keyboard for it (a modal window
// that blocks it, or the window itself, which passes it on) gets it for the
// click. Where no window manager is told anything (the offscreen platform) it
// does nothing.
void RefuseTheKeyboard(QWidget& window, bool refuse);

// For the changeEvent of a window that stays disabled while the user works in
// another window of the program: a disabled window takes no click, yet the
// window manager activates it when the user clicks it, and the keys typed next
// would reach no window. When `e` tells that `window` became active while
// disabled, `passOn` runs once the events queued meanwhile have run (the
// manager may have moved the activation on already), if the window is still
// active and disabled then; it activates the window the user works in.
void PassOnActivationWhileDisabled(QWidget& window, QEvent* e, std::function<void()> passOn);

}  // namespace ui
