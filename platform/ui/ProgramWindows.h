#pragma once
// The program's windows as the windowing library knows them, for the rules
// of Activation.cpp: which of them takes the keyboard for which, which may
// stand above which, and which the user goes back to when one closes.
#include <xcb/xcb.h>

#include <QPointer>
#include <set>
#include <vector>

class QWidget;
class QWindow;

namespace ui::windows {

// A window of its own: a top level window or dialog, not a tool window,
// popup or tooltip.
bool ofItsOwn(const QWidget& w);

// A window of the program the keyboard can go to: every top level window but
// a popup and a tooltip, which the windowing library shows without it.
bool takesTheKeyboard(const QWidget& w);

// The window of the program whose X window is `id` (a top level one).
QWindow* windowOf(xcb_window_t id);

// The window that takes the keyboard when the user asks for `window`: the
// modal window that blocks it, if one does (the windowing library would pass
// the keyboard on to it), otherwise `window` itself.
QWindow* takerFor(QWindow* window);

// The windows of the program that may stand above `window` as it takes the
// keyboard: those opened from it (the manager keeps them above it); for a
// window gone back to that is not modal, every window of the program, left
// as the user stacked them. Not so for a window just shown: a manager that
// did not give it the keyboard as it mapped it may have stacked it under the
// window that had it.
std::set<xcb_window_t> mayStandAbove(const QWindow& window, bool justShown = false);
std::set<xcb_window_t> mayStandAbove(xcb_window_t id);

// The order in which the user goes back through the program's windows.
class GoingBack {
 public:
  // `window` became active.
  void activated(QWidget& window);
  // The window the user goes back to once `closing` is hidden (the windowing
  // library no longer counts it among the modal windows shown): the topmost
  // modal window still shown, otherwise the nearest window still shown of
  // those `closing` was opened from, otherwise the window of the program
  // activated last.
  QWidget* windowGoneBackTo(const QWidget& closing) const;

 private:
  // The program's windows from the one activated last: a window opened from
  // none goes back to the one the user worked in before it.
  std::vector<QPointer<QWidget>> lastActivated_;
};

}  // namespace ui::windows
