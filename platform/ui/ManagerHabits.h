#pragma once
// What the window layer does for the habits of single window managers, each
// named by what the manager does and the case of the real-window tests that
// shows it (tests/foundation_windows). Everything else the layer does holds
// for every manager. All of it runs on the windowing library's own thread,
// and asks the manager on the windowing library's connection.
#include <xcb/xcb.h>

#include <functional>
#include <set>

namespace ui {

class ManagerHabits {
 public:
  // xfwm4 counts a modal window as one that takes the keyboard whatever it
  // says, and its switcher would stop on a window held back as soon as it is
  // mapped, give it nothing, and keep the user who pressed Alt+Tab just then
  // in the program (UnAltTabMentreLaModaleAppareEsce). So a window mapped
  // with its modal state (`modal`: one shown with the user in the program;
  // some managers take the state from an application only as they map its
  // window) loses it again right after the map, until the program gives it
  // back as the window takes the keyboard (givenBack). Not with a manager
  // seen not to show the state given back (closing).
  void mapped(xcb_window_t window, bool modal);
  // True when `window` lost its modal state right after its map, and has
  // not been given it back.
  bool takenAtTheMap(xcb_window_t window) const { return takenAtTheMap_.contains(window); }
  // The program gives `window` its modal state back.
  void givenBack(xcb_window_t window);

  // `window`, a window of the program's own (`modal` or not), is about to be
  // taken away. `readTheManager` waits until the manager has handled all it
  // was sent.
  //  - fluxbox takes an application's request for the modal state but writes
  //    it into the window's states only when it rewrites them for a change of
  //    its own (ModaleNelProgramma): the first window given its state back is
  //    read as it closes, and with such a manager no window loses it at its
  //    map from then on.
  //  - fluxbox passes the keyboard given to a window a modal window blocks on
  //    to that modal window: as the program gives the keyboard to the window
  //    gone back to, the modal window closing would get it back, and at its
  //    unmap the window fluxbox focused before it (the other application
  //    when the user came back from it; AltF4DopoUnaVisita, ModaleDallaPrincipale).
  //    A modal window is modal no more as it goes, before the decision's
  //    wait for the manager.
  void closing(xcb_window_t window, bool modal, const std::function<void()>& readTheManager);

  // `window`, blocked by a modal window of the program (`modal` and shown,
  // or not), refuses the keyboard or takes it again (`refuse`), on the
  // connection `c` that says so. xfwm4's switcher stops on a window that
  // refuses the keyboard all the same, and on every modal window whatever
  // else it says (DaUnaModaleUnAltTabEsceEUnAltroTorna): a blocked window is
  // also left out of pagers, which that switcher follows, for as long, and a
  // modal one loses its modal state until it is hidden (a manager that takes
  // that state only as it maps a window keeps it all the while). Given back
  // as the window it blocks goes, the state would bring the window into the
  // switcher of a manager that reads a user's Alt+Tab made just before only
  // after that, and keep the user in the program.
  void blocked(xcb_connection_t* c, xcb_window_t window, bool refuse, bool modalShown);

  // `window` is hidden: what was noted of it goes.
  void hidden(xcb_window_t window);

 private:
  enum class StateGivenBack { Unknown, Kept, Lost };
  StateGivenBack givenBack_ = StateGivenBack::Unknown;
  // The windows that lost their modal state right after their map, and those
  // of them that have been given it back since.
  std::set<xcb_window_t> takenAtTheMap_;
  std::set<xcb_window_t> askedBack_;
  // The modal windows that lost their modal state while blocked.
  std::set<xcb_window_t> takenWhileBlocked_;
};

}  // namespace ui
