#pragma once
// The windows of the program a modal window blocks, and what they tell the
// window manager of the keyboard.
//
// A window blocked by a modal window of the program takes no keyboard while
// the user works in the program, and says so (ICCCM's input model): a
// manager's switcher then passes over it, instead of stopping on it and
// having the windowing library pass the keyboard on to the modal window,
// which would keep the user in the program (a click on it, a task bar's
// request for it, are passed on by the program itself). Not while the user
// works elsewhere, nor while a window shown while the user worked elsewhere
// waits for the user: the user comes back through the windows it blocks as
// well, and a manager that keeps a modal window out of its switcher (as
// metacity does with one opened from another) has no other window of the
// program to stop on.
//
// A window no longer blocked takes the keyboard again only once the program
// has read where the user is, with the window manager done with everything
// sent to it before: the window that blocked it is still on the screen as the
// windowing library unblocks it, and a manager that reads an Alt+Tab the user
// made as it closed would stop on the window that takes the keyboard again,
// and keep the user in the program (UnAltTabMentreLaModaleSiChiudeEsce). When
// the user is still in the program, it takes the keyboard again as it gets
// it, as the manager's active window (takesItAgainNow).
#include <xcb/xcb.h>

#include <set>

class QWindow;

namespace ui {

class ManagerHabits;

class BlockedWindows {
 public:
  explicit BlockedWindows(ManagerHabits& habits) : habits_(habits) {}

  // `window` is blocked by a modal window (true), or no longer (false).
  void blocked(xcb_window_t window, bool blocked);
  // `window` is hidden.
  void hidden(xcb_window_t window);
  bool anyBlocked() const { return !blocked_.empty(); }
  bool anyUnblocked() const { return !unblocked_.empty(); }

  // The windows blocked refuse the keyboard, or take it (`told`: the user
  // works elsewhere, or a window waits for the user).
  void refresh(bool told);
  // The windows no longer blocked take the keyboard again.
  void takeAgain();
  // `window`, no longer blocked, says it takes the keyboard again as the
  // program gives it the keyboard, in the same breath (on the connection `c`
  // that moves the keyboard), not after: a manager that sees the keyboard
  // come to a window that says it takes none leaves that window out of its
  // switcher for good (kwin_x11 takes it out of the order its switcher
  // follows, and puts it back only when it sees it take the keyboard again;
  // DopoUnaModaleChiusaUnAltTabTorna), and the user could not come back to it
  // by Alt+Tab. Not before either: a manager would read an Alt+Tab the user
  // made meanwhile with the closing window still its active one, and stop on
  // this one.
  void takesItAgainNow(QWindow& window, xcb_connection_t* c);

 private:
  // `window` refuses the keyboard, or takes it again, told on `c`. Not so
  // for a window the program leaves out of the switcher of its own, which
  // stays so.
  void refuse(QWindow& window, bool refuse, xcb_connection_t* c);

  ManagerHabits& habits_;
  std::set<xcb_window_t> blocked_;
  // Windows no longer blocked that have not taken the keyboard again yet.
  std::set<xcb_window_t> unblocked_;
};

}  // namespace ui
