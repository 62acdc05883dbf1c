#pragma once
// The gate on the windowing library's requests, and the input model it
// writes. The windowing library asks the window manager for the keyboard by
// itself, with no setting to stop it (for a modal window as it maps it, for a
// window clicked, for a modal window when the keyboard leaves a window it
// blocks); it tells the manager that its windows take input, which lets the
// manager give a new window the keyboard by its own rules; and it maps and
// unmaps a window with no step of the program's around it. So four functions
// of the X protocol library are defined in Gate.cpp as well; the program's
// executables export them (CMakeLists.txt), so that the windowing library's
// plugin, loaded at run time, calls them in place of the library's. They hand
// everything on to the library but what the rules (Activation.cpp) take: an
// application's activation request, and the input model and the modal state
// of a window the rules hold back. Until the rules are installed, the gate
// hands everything on.
#include <xcb/xcb.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <vector>

namespace ui::gate {

// The atoms the rules and the gate look for, once the rules are installed on
// an X display, with the windowing library's own connection. Read by the
// gate, which the windowing library may call from any thread: atomics.
struct Atoms {
  std::atomic<xcb_connection_t*> connection{nullptr};
  std::atomic<uint32_t> activeWindow{XCB_ATOM_NONE};
  std::atomic<uint32_t> state{XCB_ATOM_NONE};
  std::atomic<uint32_t> modal{XCB_ATOM_NONE};
  std::atomic<uint32_t> demandsAttention{XCB_ATOM_NONE};
  std::atomic<uint32_t> skipPager{XCB_ATOM_NONE};
  std::atomic<uint32_t> protocols{XCB_ATOM_NONE};
  std::atomic<uint32_t> takeFocus{XCB_ATOM_NONE};
  std::atomic<uint32_t> userTime{XCB_ATOM_NONE};
  std::atomic<uint32_t> userTimeWindow{XCB_ATOM_NONE};
};
Atoms& atoms();

// Interns the atoms on `c`, the windowing library's connection, and opens
// the gate to the rules' `hooks` for that connection's requests.
struct Hooks {
  // An application's activation request (`event`, _NET_ACTIVE_WINDOW) about
  // to go out: true when it is taken, and does not go out.
  std::function<bool(xcb_connection_t*, const char* event)> activationRequest;
  // The library's unmap of `window`, before it goes out.
  std::function<void(xcb_window_t)> beforeTheUnmap;
  // The library's map of `window`, just after it went out.
  std::function<void(xcb_window_t)> afterTheMap;
  // True when the modal state is left out of the states the library writes
  // on `window` (_NET_WM_STATE).
  std::function<bool(xcb_window_t)> withoutModalState;
};
void Open(xcb_connection_t* c, Hooks hooks);

// The X protocol library's own xcb_change_property, which the gate stands in
// front of: what the rules write themselves.
xcb_void_cookie_t ChangeAsIs(xcb_connection_t* c, uint8_t mode, xcb_window_t window, xcb_atom_t property,
                             xcb_atom_t type, uint8_t format, uint32_t length, const void* data);

// Asks the window manager to add (or remove) `state`, and `second` where
// given, to the states of `window` (_NET_WM_STATE, as an application's
// request), on `c`: the one builder of that message in the layer.
void AskState(xcb_connection_t* c, xcb_window_t window, xcb_atom_t state, bool add, xcb_atom_t second = XCB_ATOM_NONE);

// How each window of the windowing library's asks for the keyboard (ICCCM's
// input model), kept by the gate from what the library writes.
//
// A window the manager must not give the keyboard (one not yet on the screen,
// or shown while the user works elsewhere) says it takes no input (WM_HINTS)
// and leaves WM_TAKE_FOCUS out of its protocols: no manager that keeps to the
// model gives it the keyboard or asks it to take it, whatever its own rules
// for new windows (some focus a new window whatever its user time says). The
// program gives it the keyboard itself once the user comes to it. Every other
// window is as the windowing library has it: the manager gives it the
// keyboard when the user asks for it, at once, whether or not the program is
// running its events then.
class InputModel {
 public:
  static constexpr size_t kHintWords = 9;

  // The protocols and the hints the windowing library writes on `window`, as
  // they go out: what goes out instead.
  std::vector<uint32_t> protocolsAsked(xcb_window_t window, const uint32_t* values, uint32_t length);
  std::vector<uint32_t> hintsAsked(xcb_window_t window, const uint32_t* values, uint32_t length);
  void userTimeWindowAsked(xcb_window_t window, xcb_window_t userTimeWindow);

  // Takes `window` out of the manager's hands (true): it says it takes no
  // input and leaves WM_TAKE_FOCUS out; or gives it back (false): the
  // window's protocols and hints are the windowing library's again.
  void untold(xcb_connection_t* c, xcb_window_t window, bool untold);
  // The same for as long as the program wants `window` to refuse the
  // keyboard, of its own or because a modal window blocks it (`blocked`),
  // whether held back or not. True when that changed. `c` is the connection
  // the change goes out on.
  bool refuse(xcb_connection_t* c, xcb_window_t window, bool refuse, bool blocked = false);
  // True when the program wants `window` to refuse the keyboard whether a
  // modal window blocks it or not.
  bool refusesOfItsOwn(xcb_window_t window);
  bool refuses(xcb_window_t window);
  // Sets or clears the urgency of `window` (ICCCM's way of asking for the
  // user's attention, which every manager shows).
  void urgent(xcb_connection_t* c, xcb_window_t window, bool urgent);
  bool isUrgent(xcb_window_t window);
  // Where the user time of `window` is written.
  xcb_window_t userTimeWindow(xcb_window_t window);
  void forget(xcb_window_t window);

 private:
  struct Protocols {
    // The protocols and the hints as the windowing library wrote them.
    std::vector<uint32_t> asked;
    std::array<uint32_t, kHintWords> hints{};
    bool hasHints = false;
    // Told nothing by the manager (WM_TAKE_FOCUS left out).
    bool untold = false;
    bool refused = false;
    bool blocked = false;
    bool urgent = false;
    // Where the window's user time is kept (_NET_WM_USER_TIME_WINDOW).
    xcb_window_t userTimeWindow = XCB_WINDOW_NONE;
  };
  // True when one of `flags` is set for `window` (none for a window the
  // library has written nothing on).
  bool any(xcb_window_t window, std::initializer_list<bool Protocols::*> flags);
  static std::vector<uint32_t> told(const Protocols& p);
  static std::vector<uint32_t> hints(const Protocols& p);
  static void write(xcb_connection_t* c, xcb_window_t window, const std::vector<uint32_t>& protocols,
                    const std::vector<uint32_t>& hintValues);

  std::mutex mutex_;
  std::map<xcb_window_t, Protocols> windows_;
};
InputModel& inputModel();

}  // namespace ui::gate
