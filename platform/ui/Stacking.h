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

}  // namespace ui
