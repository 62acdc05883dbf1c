#pragma once
// The order in which the window manager stacks the program's windows, and
// where a window opened from another stands.
class QWidget;

namespace ui {

// Called once at the program's start (and in the tests' main), before any
// window is shown; later calls do nothing. From then on, each time a window
// opened from another (a window, or dialog, with a parent) is shown:
//  - it names to the window manager, as the window it belongs to, the nearest
//    window still shown among those it was opened from (its parent's window,
//    that window's parent's...): the manager keeps it above that window and
//    raises the two together, and a click on it brings it to the front. A
//    dialog always names it; a window of its own (the help viewer) only when
//    that window is modal, and otherwise stays a window of its own. A window
//    opened from windows none of which is shown is left as the windowing
//    library shows it;
//  - a dialog stands centred over the window it was opened from where the
//    display holds that window: the windowing library centres it over the
//    place it has recorded for that window, which is brought in line with
//    the display first. The window manager's report of where a window
//    without a frame stands may have been made while the manager was still
//    placing it, at the corner of the screen, and it reports nothing later.
//    Where no window manager is told anything (the offscreen platform) the
//    record is taken as it is.
void InstallStackingRules();

// Asks the window manager to keep `window` in front of `owner` whatever the
// user clicks, as a window opened inside another stays in it: a click on the
// owner raises `window` with it. Told now if `window` is shown, and again
// each time it is shown from now on, for as long as both exist. Where no
// window manager is told anything (the offscreen platform) it does nothing.
void KeepAbove(QWidget& window, QWidget& owner);

// Asks the window manager to leave `window` out of its window switcher
// (Alt+Tab) and out of a taskbar while `out`, and to take it in again once
// not: a frame that stays disabled behind the window the user works in is no
// stop of its own. Told now if `window` is shown, and again each time it is
// shown from now on. While out, the window also refuses the keyboard
// (RefuseTheKeyboard), which is what most managers' switchers go by. Where no
// window manager is told anything (the offscreen platform) it does nothing.
void LeaveOutOfWindowCycle(QWidget& window, bool out);

}  // namespace ui
