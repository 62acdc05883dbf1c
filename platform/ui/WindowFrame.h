#pragma once
// The frame the window manager draws around a window of the program.
class QWidget;

namespace ui {

// A fixed dialog frame without control box: the manager is asked for a title
// bar that shows the caption and moves the window, with no close box, no
// minimise or maximise button and no window menu, so that the only way out is
// a button of the window (what Esc and a close asked of the manager do stays
// the window's own affair). Called in the window's constructor, before the
// window is first shown; it holds for every showing after.
//
// The manager is told through the window's Motif hints, which every manager
// reads: the functions it offers (moving only) and the decorations it draws (a
// title bar and a border, none of the title bar's buttons). A manager that
// honours the functions one by one draws the title bar without buttons; one
// that keeps the buttons of its theme on every title bar, whatever the window
// asks, still draws the title, and its close button then only asks the window
// to close, as its close request does: the window answers it as its own. Where
// no window manager is told anything (the offscreen platform) only the
// window's flags are set.
void FrameWithoutControlBox(QWidget& window);

}  // namespace ui
