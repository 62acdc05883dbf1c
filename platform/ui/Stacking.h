#pragma once
// The order in which the window manager stacks the program's windows.
class QWidget;

namespace ui {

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
// shown from now on. Where no window manager is told anything (the
// offscreen platform) it does nothing.
void LeaveOutOfWindowCycle(QWidget& window, bool out);

}  // namespace ui
