#include "platform/ui/Activation.h"

#include <dlfcn.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/ui/X11.h"

// The functions of the X protocol library the gate below stands in front of,
// as the library defines them.
namespace {
template <class Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

xcb_void_cookie_t changeAsIs(xcb_connection_t* c, uint8_t mode, xcb_window_t window, xcb_atom_t property,
                             xcb_atom_t type, uint8_t format, uint32_t length, const void* data) {
  static const auto change = next<decltype(&xcb_change_property)>("xcb_change_property");
  return change(c, mode, window, property, type, format, length, data);
}
}  // namespace

namespace ui {
namespace {

using x11::Atom;

// WM_HINTS: its flags, and the bits of the two the program sets.
constexpr uint32_t kInputHint = 1U << 0;
constexpr uint32_t kUrgencyHint = 1U << 8;
constexpr size_t kHintWords = 9;

xcb_window_t rootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// The values of a 32-bit property of `w` (empty when it has none).
std::vector<uint32_t> property32s(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name, xcb_atom_t type) {
  xcb_get_property_reply_t* r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, 4096), nullptr);
  std::vector<uint32_t> values;
  if (r && r->type == type && r->format == 32) {
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
    values.assign(v, v + xcb_get_property_value_length(r) / 4);
  }
  std::free(r);
  return values;
}

// Whether a window given the keyboard is brought to the front.
enum class Raise {
  // When another application's window stands over it (a manager may take a
  // raise for an activation, and give the keyboard to a modal window of the
  // program's still shown over it).
  IfCovered,
  // Always (a window held back, which the manager may have left under the
  // window it blocks).
  Always,
};

// Where the user works, as the X server tells it.
enum class Where {
  InProgram,
  // In the program, the keyboard held by a grab for now (the window
  // manager's switcher or close key, a popup).
  InProgramGrabbed,
  Elsewhere,
};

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

Atoms& atoms() {
  static Atoms a;
  return a;
}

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
struct Protocols {
  // The protocols and the hints as the windowing library wrote them.
  std::vector<uint32_t> asked;
  std::array<uint32_t, kHintWords> hints{};
  bool hasHints = false;
  // Told nothing by the manager (WM_TAKE_FOCUS left out).
  bool untold = false;
  // Says it takes no keyboard for as long as the program wants it to, or
  // while a modal window of the program blocks it (below).
  bool refused = false;
  bool blocked = false;
  bool urgent = false;
  // Where the window's user time is kept (_NET_WM_USER_TIME_WINDOW).
  xcb_window_t userTimeWindow = XCB_WINDOW_NONE;
};

class InputModel {
 public:
  // The protocols the windowing library writes on `window`, as they go out.
  std::vector<uint32_t> protocolsAsked(xcb_window_t window, const uint32_t* values, uint32_t length) {
    std::lock_guard lock(mutex_);
    Protocols& p = windows_[window];
    p.asked.assign(values, values + length);
    return told(p);
  }

  // The hints the windowing library writes on `window`, as they go out.
  std::vector<uint32_t> hintsAsked(xcb_window_t window, const uint32_t* values, uint32_t length) {
    std::lock_guard lock(mutex_);
    Protocols& p = windows_[window];
    p.hints.fill(0);
    std::copy_n(values, std::min<size_t>(length, kHintWords), p.hints.begin());
    p.hasHints = true;
    return hints(p);
  }

  void userTimeWindowAsked(xcb_window_t window, xcb_window_t userTimeWindow) {
    std::lock_guard lock(mutex_);
    windows_[window].userTimeWindow = userTimeWindow;
  }

  // Takes `window` out of the manager's hands (true): it says it takes no
  // input and leaves WM_TAKE_FOCUS out; or gives it back (false): the
  // window's protocols and hints are the windowing library's again.
  void untold(xcb_connection_t* c, xcb_window_t window, bool untold) {
    std::vector<uint32_t> protocols, hintValues;
    {
      std::lock_guard lock(mutex_);
      Protocols& p = windows_[window];
      if (p.untold == untold) return;
      p.untold = untold;
      protocols = told(p);
      hintValues = hints(p);
    }
    write(c, window, protocols, hintValues);
  }

  // The same for as long as the program wants `window` to refuse the
  // keyboard, whether held back or not. True when that changed.
  bool refuse(xcb_connection_t* c, xcb_window_t window, bool refuse, bool blocked = false) {
    std::vector<uint32_t> protocols, hintValues;
    {
      std::lock_guard lock(mutex_);
      Protocols& p = windows_[window];
      bool& flag = blocked ? p.blocked : p.refused;
      if (flag == refuse) return false;
      flag = refuse;
      // Not written yet by the windowing library: the gate does it as it
      // writes them.
      if (!p.hasHints) return true;
      protocols = told(p);
      hintValues = hints(p);
    }
    write(c, window, protocols, hintValues);
    return true;
  }

  // True when the program wants `window` to refuse the keyboard whether a
  // modal window blocks it or not.
  bool refusesOfItsOwn(xcb_window_t window) {
    std::lock_guard lock(mutex_);
    const auto it = windows_.find(window);
    return it != windows_.end() && it->second.refused;
  }

  bool refuses(xcb_window_t window) {
    std::lock_guard lock(mutex_);
    const auto it = windows_.find(window);
    return it != windows_.end() && (it->second.refused || it->second.blocked);
  }

 private:
  static void write(xcb_connection_t* c, xcb_window_t window, const std::vector<uint32_t>& protocols,
                    const std::vector<uint32_t>& hintValues) {
    if (!protocols.empty())
      changeAsIs(c, XCB_PROP_MODE_REPLACE, window, atoms().protocols.load(), XCB_ATOM_ATOM, 32,
                 uint32_t(protocols.size()), protocols.data());
    changeAsIs(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, uint32_t(hintValues.size()),
               hintValues.data());
  }

 public:
  // Sets or clears the urgency of `window` (ICCCM's way of asking for the
  // user's attention, which every manager shows).
  void urgent(xcb_connection_t* c, xcb_window_t window, bool urgent) {
    std::vector<uint32_t> values;
    {
      std::lock_guard lock(mutex_);
      Protocols& p = windows_[window];
      if (p.urgent == urgent) return;
      p.urgent = urgent;
      values = hints(p);
    }
    changeAsIs(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, uint32_t(values.size()),
               values.data());
  }

  bool isUrgent(xcb_window_t window) {
    std::lock_guard lock(mutex_);
    const auto it = windows_.find(window);
    return it != windows_.end() && it->second.urgent;
  }

  // Where the user time of `window` is written.
  xcb_window_t userTimeWindow(xcb_window_t window) {
    std::lock_guard lock(mutex_);
    const auto it = windows_.find(window);
    return it == windows_.end() || it->second.userTimeWindow == XCB_WINDOW_NONE ? window : it->second.userTimeWindow;
  }

  void forget(xcb_window_t window) {
    std::lock_guard lock(mutex_);
    windows_.erase(window);
  }

 private:
  static std::vector<uint32_t> told(const Protocols& p) {
    std::vector<uint32_t> values = p.asked;
    if (p.untold || p.refused || p.blocked) std::erase(values, atoms().takeFocus.load());
    return values;
  }

  static std::vector<uint32_t> hints(const Protocols& p) {
    std::vector<uint32_t> values(p.hints.begin(), p.hints.end());
    if (p.untold || p.refused || p.blocked) {
      values[0] |= kInputHint;
      values[1] = 0;
    }
    if (p.urgent)
      values[0] |= kUrgencyHint;
    else
      values[0] &= ~kUrgencyHint;
    return values;
  }

  std::mutex mutex_;
  std::map<xcb_window_t, Protocols> windows_;
};

InputModel& inputModel() {
  static InputModel m;
  return m;
}

// A task bar's or a pager's request (the user's) to activate `window` at
// `time` (0: unknown).
struct Request {
  xcb_window_t window;
  uint32_t time;
};

// Where the user works, read from the X server itself each time the program
// decides: a connection of the window layer's own selects the focus changes
// and the maps and unmaps of the program's windows, and at each decision
// reads them all, in the server's order, up to a round trip made after the
// program's own requests have reached the server and after the window
// manager has handled everything sent to it before (below). The program may
// have run no event for seconds (a print, a save): the keyboard the user took
// meanwhile is known all the same.
//
// - The keyboard coming to a window of the program: the user works in it (the
//   program moved it there, on the user's act or its own decision).
// - The keyboard leaving a window of the program: the user went elsewhere (if
//   to another window of the program, its focus in follows in the same
//   stream). Not when the window had been unmapped by the program's own
//   close just before: that is the close taking the keyboard with it. A
//   window the manager unmaps (a minimise) is not one the program closed:
//   the user leaves it.
// - A grab moves the keyboard for a moment and gives it back (the manager's
//   own keys, Alt+F4 and Alt+Tab; a menu's or a list's popup): the focus
//   events of a grab's start do not take the user out of the program; a
//   focus change made while a grab holds the keyboard (the manager's
//   switcher moving on) and the focus found at its end do. While the grab
//   lasts, the user may be on the way out (Alt held in the manager's
//   switcher): a window shown meanwhile is held back as if the user were
//   elsewhere, and takes the keyboard only if the grab ends in the program.
// The manager's _NET_ACTIVE_WINDOW is never read for it: it changes by the
// manager's own choice as a window closes.
//
// The user's click on another application, the switcher's end, a task bar's
// request reach the window manager first, which moves the keyboard when it
// comes to them: a few milliseconds later, or more on a busy machine. The X
// server has taken the user's act, the keyboard has not moved yet. So each
// decision first asks the manager for something it does in its turn (to move
// the connection's own clock window, which is none of its windows) and reads
// the stream up to its answer: every act that reached the manager before the
// decision has moved the keyboard by then.
class Whereabouts {
 public:
  // Opens the connection, to `display` (the windowing library's), and its
  // clock window; false when the display cannot be reached (the program then
  // decides as if the user were in it).
  // `requestRead` is called, on whichever thread reads it, when a task
  // bar's request has been read.
  bool open(const char* display, std::function<void()> requestRead) {
    std::lock_guard lock(mutex_);
    if (own_) return !xcb_connection_has_error(own_);
    requestRead_ = std::move(requestRead);
    own_ = xcb_connect(display, nullptr);
    if (xcb_connection_has_error(own_)) return false;
    clock_ = xcb_generate_id(own_);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(own_, 0, clock_, rootOf(own_), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_EVENT_MASK, &mask);
    // A task bar's or a pager's request to activate a window goes to the
    // root window, and reaches the clients that select the structure of its
    // children there: selected here, not on the windowing library's
    // connection, which reads every move of any window on the desktop as a
    // change of the screen and reads the screens again.
    const uint32_t root = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(own_, rootOf(own_), XCB_CW_EVENT_MASK, &root);
    xcb_flush(own_);
    return true;
  }

  int fileDescriptor() {
    std::lock_guard lock(mutex_);
    return usable() ? xcb_get_file_descriptor(own_) : -1;
  }

  // Reads the events that have come meanwhile (the program idle), and
  // returns the task bars' requests read since the last call.
  std::vector<Request> readWaiting() {
    std::lock_guard lock(mutex_);
    if (usable()) {
      while (xcb_generic_event_t* e = xcb_poll_for_event(own_)) {
        read(e);
        std::free(e);
      }
    }
    return std::exchange(requests_, {});
  }

  // Follows the keyboard on `window`, a window of the program about to be
  // mapped, from now on.
  void follow(xcb_window_t window) {
    std::lock_guard lock(mutex_);
    if (!usable() || followed_.contains(window)) return;
    const uint32_t mask = XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(own_, window, XCB_CW_EVENT_MASK, &mask);
    followed_.insert(window);
  }

  bool follows(xcb_window_t window) {
    std::lock_guard lock(mutex_);
    return followed_.contains(window);
  }

  // The program hides `window` (true), or shows it (false). Called before the
  // window's next decision, so that the events of the close are read with it
  // known.
  void closedByTheProgram(xcb_window_t window, bool closed) {
    std::lock_guard lock(mutex_);
    if (closed)
      closed_.insert(window);
    else
      closed_.erase(window);
  }

  // An act of the user's in the program at `time` (a key, a click, the
  // manager's word that the user asked for one of its windows).
  void userActed(uint32_t time) {
    std::lock_guard lock(mutex_);
    if (time != XCB_CURRENT_TIME && int32_t(time - lastAct_) > 0) lastAct_ = time;
  }

  // Reads what the X server and the window manager did up to now and tells
  // where the user works. `program` is the windowing library's connection:
  // its requests sent so far (a window's unmap, a map) are taken by the
  // server first.
  Where userAt(xcb_connection_t* program) {
    std::lock_guard lock(mutex_);
    synced_ = catchUp(program);
    decided_ = time_;
    return where();
  }

  // Where the user worked as of the last reading, read again.
  Where userAsLastRead() {
    std::lock_guard lock(mutex_);
    return where();
  }

  // The window that holds the keyboard now, as the X server tells it.
  xcb_window_t keyboardWindow() {
    std::lock_guard lock(mutex_);
    return usable() ? keyboardNow() : xcb_window_t(XCB_WINDOW_NONE);
  }

  // Gives the keyboard to `target`, a window of the program on the screen:
  // with `when` 0 on a decision of the program's just taken from the stream
  // with the user in the program; otherwise for the user's act at `when`
  // (the manager's word, a click), wherever the user was before.
  //
  // The program sets the keyboard's window itself, stamped: with the act's
  // time, or just before the decision's time. The X server refuses it once
  // the keyboard has changed window later, so that whatever the user does
  // after the act or the decision wins, in whichever order the manager and
  // the server take the two. A manager that did not answer before the
  // decision (stopped, hung) may still hold an act of the user's made before
  // it: the stamp is then the time of the user's last act in the program,
  // which that act follows. With `raise`, the window is brought to the front
  // once it has the keyboard (the manager may have left it under another
  // window).
  // `decided`: the program's own decision, decided again by decidedAgain()
  // just before. `justBefore` runs right before the move, on the connection
  // that makes it, and the X server takes both together.
  void moveTheKeyboard(xcb_window_t target, uint32_t when, Raise raise, const std::set<xcb_window_t>& mayStandAbove,
                       bool decided = false, const std::function<void(xcb_connection_t*)>& justBefore = {}) {
    std::lock_guard lock(mutex_);
    if (!usable()) return;
    if (when == XCB_CURRENT_TIME && !decided && decideJustBefore() == Where::Elsewhere) return;
    // A window held back is brought to the front before it takes the
    // keyboard too: a manager may stack a window it has just seen take the
    // keyboard under the window it blocks.
    if (raise == Raise::Always) bringToTheFront(target);
    giveTheKeyboard(target, when, justBefore);
    if (when != XCB_CURRENT_TIME) {
      // The manager handles the same act in its turn, and may move the
      // keyboard for it to another window, stamped with the same time (a
      // click on a window it is told nothing of, which it gives nothing).
      // Once it has, the window gets the keyboard again for the act, which
      // the X server still takes, unless a later act of the user's has
      // moved it since.
      catchUp(nullptr);
      if (keyboardNow() != target) giveTheKeyboard(target, when);
    }
    toTheFrontWithTheKeyboard(target, raise, mayStandAbove);
  }

  // Where the user works, decided again a millisecond after the decision
  // taken, for a move of the keyboard by that decision that is to follow at
  // once (moveTheKeyboard, `decided`).
  Where decidedAgain() {
    std::lock_guard lock(mutex_);
    return usable() ? decideJustBefore() : Where::InProgram;
  }

  // Gives the keyboard to `target` for a request of the user's that carries
  // no time (a task bar's): stamped with the server's time as it takes it,
  // which every later act of the user's follows.
  void moveTheKeyboardNow(xcb_window_t target, const std::set<xcb_window_t>& mayStandAbove) {
    std::lock_guard lock(mutex_);
    if (!usable()) return;
    xcb_set_input_focus(own_, XCB_INPUT_FOCUS_PARENT, target, XCB_CURRENT_TIME);
    toTheFrontWithTheKeyboard(target, Raise::IfCovered, mayStandAbove);
  }

 private:
  void bringToTheFront(xcb_window_t target) {
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(own_, target, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  }

  // Brings `target`, given the keyboard just now, to the front as `raise`
  // says, if it still has the keyboard once the manager has handled all it
  // was sent: a manager lets a window it does not hold for the active one
  // come to the front no further than that, and the user may have left
  // meanwhile. Covered or not is read then too: a manager that raises the
  // window it gave the keyboard to a moment later (fluxbox's autoRaise) may
  // have raised the window the keyboard came from over `target`.
  void toTheFrontWithTheKeyboard(xcb_window_t target, Raise raise, const std::set<xcb_window_t>& mayStandAbove) {
    if (keyboardNow() != target) return;
    catchUp(nullptr);
    if (keyboardNow() != target || (raise == Raise::IfCovered && !covered(target, mayStandAbove))) return;
    bringToTheFront(target);
    catchUp(nullptr);
  }

  // True when a window the user sees stands over `target`: one of another
  // application's, or of the program's but those in `mayStandAbove`. Read
  // from the X server's own stacking of the windows on the root window (the
  // managers' frames), which is what the user sees whatever the manager, not
  // from _NET_CLIENT_LIST_STACKING, which fluxbox keeps in the order the
  // windows were first mapped. A window of the manager's own that stands
  // over it counts as well: a raise the manager does not need costs nothing.
  bool covered(xcb_window_t target, const std::set<xcb_window_t>& mayStandAbove) {
    std::vector<xcb_window_t> ours(followed_.begin(), followed_.end());
    const std::vector<xcb_window_t> tops = onTheRoot(ours);
    const auto at = std::ranges::find(ours, target);
    const xcb_window_t top = at == ours.end() ? xcb_window_t(XCB_WINDOW_NONE) : tops[size_t(at - ours.begin())];
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(own_, xcb_query_tree(own_, rootOf(own_)), nullptr);
    if (!tree) return false;
    // From the bottom to the top.
    const xcb_window_t* stack = xcb_query_tree_children(tree);
    const std::vector<xcb_window_t> stacking(stack, stack + xcb_query_tree_children_length(tree));
    std::free(tree);
    const auto it = std::ranges::find(stacking, top);
    if (top == XCB_WINDOW_NONE || it == stacking.end()) return false;
    std::vector<xcb_window_t> above(it + 1, stacking.end());
    std::vector<xcb_get_window_attributes_cookie_t> attributes;
    std::vector<xcb_get_geometry_cookie_t> places;
    for (const xcb_window_t w : above) {
      attributes.push_back(xcb_get_window_attributes(own_, w));
      places.push_back(xcb_get_geometry(own_, w));
    }
    const std::optional<Area> area = areaOf(xcb_get_geometry(own_, top));
    bool over = false;
    for (size_t i = 0; i < above.size(); ++i) {
      xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(own_, attributes[i], nullptr);
      const bool seen = a && a->map_state == XCB_MAP_STATE_VIEWABLE && a->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT;
      std::free(a);
      const std::optional<Area> place = areaOf(places[i]);
      if (over || !seen || !area || !place || !area->meets(*place)) continue;
      // A frame of the program's: over it only when one of the program's
      // windows in it may not stand there.
      bool ofTheProgram = false, allowed = true;
      for (size_t j = 0; j < ours.size(); ++j) {
        if (tops[j] != above[i]) continue;
        ofTheProgram = true;
        allowed = allowed && mayStandAbove.contains(ours[j]);
      }
      over = !ofTheProgram || !allowed;
    }
    return over;
  }

  // A rectangle of the root window, the border included.
  struct Area {
    int x, y, width, height;
    bool meets(const Area& o) const {
      return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
  };
  std::optional<Area> areaOf(xcb_get_geometry_cookie_t cookie) {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(own_, cookie, nullptr);
    if (!g) return std::nullopt;
    const Area area{g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width};
    std::free(g);
    return area;
  }

  // For each of `windows`, the child of the root window that holds it (the
  // manager's frame, or the window itself), none when it is gone. The
  // requests of one level go out together.
  std::vector<xcb_window_t> onTheRoot(const std::vector<xcb_window_t>& windows) {
    const xcb_window_t root = rootOf(own_);
    std::vector<xcb_window_t> now(windows), tops(windows.size(), XCB_WINDOW_NONE);
    for (int level = 0; level < 8; ++level) {
      std::vector<std::pair<size_t, xcb_query_tree_cookie_t>> asked;
      for (size_t i = 0; i < now.size(); ++i)
        if (now[i] != XCB_WINDOW_NONE) asked.emplace_back(i, xcb_query_tree(own_, now[i]));
      if (asked.empty()) break;
      for (const auto& [i, cookie] : asked) {
        xcb_query_tree_reply_t* r = xcb_query_tree_reply(own_, cookie, nullptr);
        const xcb_window_t parent = r ? r->parent : xcb_window_t(XCB_WINDOW_NONE);
        std::free(r);
        if (parent == root) tops[i] = now[i];
        now[i] = parent == root ? xcb_window_t(XCB_WINDOW_NONE) : parent;
      }
    }
    return tops;
  }

  // True when `target` has the keyboard.
  bool giveTheKeyboard(xcb_window_t target, uint32_t when,
                       const std::function<void(xcb_connection_t*)>& justBefore = {}) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      // The keyboard changed window in the very millisecond of the decision,
      // which the stamp just before it cannot beat: decided again a little
      // later. Not so for an act's time: whatever came after it wins.
      if (attempt > 0) {
        if (when != XCB_CURRENT_TIME) return false;
        QThread::msleep(2);
        decideAgain();
        if (where() == Where::Elsewhere) return false;
      }
      const xcb_window_t before = keyboardNow();
      if (before == target) return true;
      const uint32_t time = when != XCB_CURRENT_TIME ? when : stamp();
      // With the server held, the X server takes no other client's request
      // between the two, such as a key the user types then: an input event
      // it has already taken goes out before the first.
      if (justBefore) {
        xcb_grab_server(own_);
        justBefore(own_);
      }
      setUserTime(target, time);
      const xcb_void_cookie_t move = xcb_set_input_focus_checked(own_, XCB_INPUT_FOCUS_PARENT, target, time);
      if (justBefore) xcb_ungrab_server(own_);
      xcb_generic_error_t* error = xcb_request_check(own_, move);
      const bool notOnTheScreen = error != nullptr;
      std::free(error);
      if (notOnTheScreen) return false;
      if (synced_ && when == XCB_CURRENT_TIME) lastOwn_ = time;
      if (const xcb_window_t after = keyboardNow(); after == target || after != before) return after == target;
    }
    return false;
  }

  bool usable() const { return own_ && !xcb_connection_has_error(own_); }

  // Decided again a millisecond later: the stamp just before the decision's
  // time is then later than the last change of the keyboard's window the
  // program knows of.
  Where decideJustBefore() {
    QThread::msleep(1);
    decideAgain();
    return where();
  }

  Where where() const { return !inProgram_ ? Where::Elsewhere : grabbed_ ? Where::InProgramGrabbed : Where::InProgram; }

  // The user's last act in the window, which a manager compares with the
  // other applications' before it lets the window keep the keyboard.
  void setUserTime(xcb_window_t target, uint32_t time) {
    changeAsIs(own_, XCB_PROP_MODE_REPLACE, inputModel().userTimeWindow(target), atoms().userTime.load(),
               XCB_ATOM_CARDINAL, 32, 1, &time);
  }

  // Just before the decision's time when the manager answered before it;
  // otherwise the later of the time of the user's last act in the program and
  // of the program's last move with a manager that answered (the decision's
  // when neither is known): an act of the user's that the manager has not
  // handled yet came after both, and the X server takes a move stamped no
  // earlier than the keyboard's last one.
  uint32_t stamp() const {
    if (!synced_ && (lastAct_ != 0 || lastOwn_ != 0)) return int32_t(lastAct_ - lastOwn_) > 0 ? lastAct_ : lastOwn_;
    return decided_ ? decided_ - 1 : uint32_t(XCB_CURRENT_TIME);
  }

  // Catches up again for a decision taken: its time moves on only when the
  // manager answered; an act of the user's that reached a manager that did
  // not is later than the decision's first time, and wins over the move.
  void decideAgain() {
    if (catchUp(nullptr)) {
      decided_ = time_;
      synced_ = true;
    }
  }

  xcb_window_t keyboardNow() {
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(own_, xcb_get_input_focus(own_), nullptr);
    const xcb_window_t focus = r ? r->focus : xcb_window_t(XCB_WINDOW_NONE);
    std::free(r);
    return focus;
  }

  // True when the window manager answered (or there is none).
  bool catchUp(xcb_connection_t* program) {
    if (!usable()) return false;
    if (program) std::free(xcb_get_input_focus_reply(program, xcb_get_input_focus(program), nullptr));
    // A change on the clock window stamps the catch up with the server's
    // time, before the manager is waited for: an act of the user's that
    // reaches the manager after that wait is later than the stamp.
    changeAsIs(own_, XCB_PROP_MODE_APPEND, clock_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    const bool answered = waitForTheManager();
    // The round trip brings every event sent before.
    std::free(xcb_get_input_focus_reply(own_, xcb_get_input_focus(own_), nullptr));
    while (xcb_generic_event_t* e = xcb_poll_for_queued_event(own_)) {
      read(e);
      std::free(e);
    }
    return answered;
  }

  // Returns once the window manager has handled everything sent to it before:
  // it is asked to move the clock window, a window it does not manage, and
  // does so in its turn (without a manager, the server moves it at once). A
  // manager that does not answer within two seconds (stopped, hung) is not
  // waited for again until it has answered a request sent after that. True
  // when it answered.
  bool waitForTheManager() {
    position_ = position_ <= -30000 ? -2 : position_ - 1;
    const auto x = uint32_t(int32_t(position_));
    xcb_configure_window(own_, clock_, XCB_CONFIG_WINDOW_X, &x);
    xcb_flush(own_);
    answered_ = false;
    if (!managerAnswers_) {
      unwaited_.insert(position_);
      return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!answered_ && usable()) {
      if (xcb_generic_event_t* e = xcb_poll_for_event(own_)) {
        read(e);
        std::free(e);
        continue;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      if (left <= 0) {
        managerAnswers_ = false;
        return false;
      }
      pollfd fd{xcb_get_file_descriptor(own_), POLLIN, 0};
      ::poll(&fd, 1, int(left));
    }
    return answered_;
  }

  void read(const xcb_generic_event_t* e) {
    switch (e->response_type & 0x7f) {
      case XCB_PROPERTY_NOTIFY: {
        const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        if (p->window == clock_ && p->atom == XCB_ATOM_WM_NAME) time_ = p->time;
        break;
      }
      case XCB_CLIENT_MESSAGE: {
        const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
        if (m->format == 32 && m->type == atoms().activeWindow.load() && m->data.data32[0] == 2) {
          requests_.push_back({m->window, m->data.data32[1]});
          requestRead_();
        }
        break;
      }
      case XCB_CONFIGURE_NOTIFY: {
        // Each window's own (the root's copies tell of every window on the
        // desktop).
        const auto* c = reinterpret_cast<const xcb_configure_notify_event_t*>(e);
        if (c->window != clock_ || c->event != clock_) break;
        // A manager that did not answer is waited for again once it has
        // answered a request sent after it stopped answering, not at its
        // answer to the one it stopped on, which it may give just before
        // stopping again.
        if (unwaited_.contains(c->x)) {
          managerAnswers_ = true;
          unwaited_.clear();
        }
        if (c->x == position_) answered_ = true;
        break;
      }
      case XCB_MAP_NOTIFY: {
        const auto* m = reinterpret_cast<const xcb_map_notify_event_t*>(e);
        if (m->event == m->window) mapped_.insert(m->window);
        break;
      }
      case XCB_UNMAP_NOTIFY: {
        const auto* u = reinterpret_cast<const xcb_unmap_notify_event_t*>(e);
        if (u->event == u->window) mapped_.erase(u->window);
        break;
      }
      case XCB_DESTROY_NOTIFY: {
        const auto* d = reinterpret_cast<const xcb_destroy_notify_event_t*>(e);
        if (d->event != d->window) break;
        const xcb_window_t w = d->window;
        followed_.erase(w);
        mapped_.erase(w);
        closed_.erase(w);
        inputModel().forget(w);
        break;
      }
      case XCB_FOCUS_IN: {
        const auto* f = reinterpret_cast<const xcb_focus_in_event_t*>(e);
        if (f->mode != XCB_NOTIFY_MODE_GRAB && f->detail != XCB_NOTIFY_DETAIL_POINTER) inProgram_ = true;
        if (f->mode != XCB_NOTIFY_MODE_GRAB) grabbed_ = false;
        break;
      }
      case XCB_FOCUS_OUT: {
        const auto* f = reinterpret_cast<const xcb_focus_out_event_t*>(e);
        if (f->mode == XCB_NOTIFY_MODE_GRAB) {
          grabbed_ = true;
          break;
        }
        if (f->detail == XCB_NOTIFY_DETAIL_POINTER || f->detail == XCB_NOTIFY_DETAIL_INFERIOR) break;
        grabbed_ = false;
        if (mapped_.contains(f->event) || !closed_.contains(f->event)) inProgram_ = false;
        break;
      }
      default:
        break;
    }
  }

  std::mutex mutex_;
  xcb_connection_t* own_ = nullptr;
  xcb_window_t clock_ = XCB_WINDOW_NONE;
  // The user works in the program. True at the start: the user has just
  // started it.
  bool inProgram_ = true;
  // A grab holds the keyboard that was in a window of the program.
  bool grabbed_ = false;
  // The server's time at the last catch up, and at the decision taken.
  uint32_t time_ = 0;
  uint32_t decided_ = 0;
  // The time of the user's last act in the program, and the stamp of the
  // program's last move of the keyboard decided with a manager that answered
  // (0: none known).
  uint32_t lastAct_ = 0;
  uint32_t lastOwn_ = 0;
  // The manager answered before the decision.
  bool synced_ = false;
  // Where the clock window was last asked to go, whether the manager has
  // moved it there, and whether it answers at all.
  int position_ = -1;
  bool answered_ = false;
  bool managerAnswers_ = true;
  // Where the clock window was asked to go while the manager was not waited
  // for.
  std::set<int> unwaited_;
  std::set<xcb_window_t> followed_;
  // The task bars' requests read and not yet taken.
  std::vector<Request> requests_;
  std::function<void()> requestRead_;
  // The program's windows mapped, as of the last event read.
  std::set<xcb_window_t> mapped_;
  // The program's windows it has hidden itself.
  std::set<xcb_window_t> closed_;
};

Whereabouts& whereabouts() {
  static Whereabouts w;
  return w;
}

// Where the user works now: on the offscreen platform, in the program.
Where userAt() {
  xcb_connection_t* c = atoms().connection.load();
  return c ? whereabouts().userAt(c) : Where::InProgram;
}

// The windows of the program held back, from their showing until they are
// on the screen with the user still in the program, or, shown while the user
// worked elsewhere, until the user comes to them: told nothing by the
// manager until they are on the screen, and mapped without the modal state
// (but see below) (the windowing library's own thread alone reads and
// writes them).
std::vector<xcb_window_t>& heldBack() {
  static std::vector<xcb_window_t> windows;
  return windows;
}

bool isHeldBack(xcb_window_t w) { return std::ranges::find(heldBack(), w) != heldBack().end(); }

// The windows held back that are mapped with their modal state all the same:
// shown with the user in the program (some managers take the state from an
// application only as they map its window; but see afterTheMap). One shown
// while the user works elsewhere goes without it: a manager's switcher skips
// the windows a modal window blocks, and could not stop on any to come back
// to it.
std::set<xcb_window_t>& keepsItsModalState() {
  static std::set<xcb_window_t> windows;
  return windows;
}

// Whether the window manager shows the modal state it is asked to give back
// to a window of the program that lost it right after its map (afterTheMap):
// unknown until the first such window closes, when the program reads it.
// Some managers take the state back and never show it again.
enum class ModalStateAsked { Unknown, Kept, Lost };
ModalStateAsked& modalStateAsked() {
  static ModalStateAsked kept = ModalStateAsked::Unknown;
  return kept;
}

// The windows that lost their modal state right after their map, and those
// of them that have asked for it back since (the windowing library's own
// thread alone reads and writes them).
std::set<xcb_window_t>& modalTakenAtTheMap() {
  static std::set<xcb_window_t> windows;
  return windows;
}
std::set<xcb_window_t>& modalAskedBack() {
  static std::set<xcb_window_t> windows;
  return windows;
}

// True when `window` is modal for the window manager (its _NET_WM_STATE).
bool modalForTheManager(xcb_connection_t* c, xcb_window_t window) {
  const std::vector<uint32_t> states = property32s(c, window, atoms().state.load(), XCB_ATOM_ATOM);
  return std::ranges::find(states, atoms().modal.load()) != states.end();
}

// Asks the window manager to add (or remove) `state` to the states of
// `window` (_NET_WM_STATE, as an application's request).
void askState(xcb_window_t window, xcb_atom_t state, bool add, xcb_connection_t* c = atoms().connection.load()) {
  if (!c) return;
  xcb_client_message_event_t m{};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = window;
  m.type = atoms().state.load();
  m.data.data32[0] = add ? 1 : 0;
  m.data.data32[1] = state;
  m.data.data32[3] = 1;  // an application's request
  xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&m));
  xcb_flush(c);
}

// A window shown while the user works elsewhere asks for the user's
// attention in both ways a manager may show it (the EWMH state, which some
// managers do not take from an application, and the ICCCM urgency); both go
// once the user comes to it.
void askAttention(xcb_window_t window, bool ask) {
  xcb_connection_t* c = atoms().connection.load();
  if (!c || (!ask && !inputModel().isUrgent(window))) return;
  askState(window, atoms().demandsAttention.load(), ask);
  inputModel().urgent(c, window, ask);
  xcb_flush(c);
}

bool aWindowOfItsOwn(const QWidget& w) {
  const Qt::WindowType type = w.windowType();
  return w.isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

// A window of the program the keyboard can go to: every top level window but
// a popup and a tooltip, which the windowing library shows without it.
bool takesTheKeyboard(const QWidget& w) {
  const Qt::WindowType type = w.windowType();
  return w.isWindow() && type != Qt::Popup && type != Qt::ToolTip;
}

// The window of the program whose X window is `id` (a top level one).
QWindow* windowOf(xcb_window_t id) {
  for (QWindow* w : QGuiApplication::topLevelWindows())
    if (w->handle() && static_cast<xcb_window_t>(w->winId()) == id) return w;
  return nullptr;
}

// The window that takes the keyboard when the user asks for `window`: the
// modal window that blocks it, if one does (the windowing library would pass
// the keyboard on to it), otherwise `window` itself.
QWindow* takerFor(QWindow* window) {
  QWindow* modal = QGuiApplication::modalWindow();
  if (!modal || modal == window || !modal->isVisible()) return window;
  for (const QWindow* w = window; w; w = w->transientParent())
    if (w == modal) return window;
  if (modal->modality() == Qt::WindowModal) {
    bool blocks = false;
    for (const QWindow* w = modal->transientParent(); w && !blocks; w = w->transientParent()) blocks = w == window;
    if (!blocks) return window;
  }
  return modal;
}

// The windows of the program that may stand above `window` as it takes the
// keyboard: those opened from it (the manager keeps them above it); for a
// window gone back to that is not modal, every window of the program, left
// as the user stacked them. Not so for a window just shown: a manager that
// did not give it the keyboard as it mapped it may have stacked it under the
// window that had it.
std::set<xcb_window_t> mayStandAbove(const QWindow& window, bool justShown = false) {
  std::set<xcb_window_t> windows;
  for (QWindow* w : QGuiApplication::topLevelWindows()) {
    if (!w->handle() || w == &window) continue;
    bool openedFrom = window.modality() == Qt::NonModal && !justShown;
    for (const QWindow* p = w->transientParent(); p && !openedFrom; p = p->transientParent()) openedFrom = p == &window;
    if (openedFrom) windows.insert(static_cast<xcb_window_t>(w->winId()));
  }
  return windows;
}

std::set<xcb_window_t> mayStandAbove(xcb_window_t id) {
  const QWindow* window = windowOf(id);
  return window ? mayStandAbove(*window) : std::set<xcb_window_t>{};
}

// The rules, for as long as the application lives.
class ClosingWindows : public QObject, public QAbstractNativeEventFilter {
 public:
  ClosingWindows() : QObject(QCoreApplication::instance()) {
    QCoreApplication::instance()->installEventFilter(this);
    xcb_connection_t* c = x11::Connection();
    if (c && !whereabouts().open(x11::DisplayName(), [this] {
          QMetaObject::invokeMethod(
              this, [this] { takeRequests(); }, Qt::QueuedConnection);
        })) {
      std::fprintf(stderr,
                   "QB63ZAL: the display %s cannot be opened a second time, so the program cannot follow where you "
                   "work; a window it shows while you work in another application may take the keyboard from it.\n",
                   x11::DisplayName() ? x11::DisplayName() : "");
    } else if (c) {
      atoms().activeWindow = Atom(c, "_NET_ACTIVE_WINDOW");
      atoms().state = Atom(c, "_NET_WM_STATE");
      atoms().modal = Atom(c, "_NET_WM_STATE_MODAL");
      atoms().demandsAttention = Atom(c, "_NET_WM_STATE_DEMANDS_ATTENTION");
      atoms().skipPager = Atom(c, "_NET_WM_STATE_SKIP_PAGER");
      atoms().protocols = Atom(c, "WM_PROTOCOLS");
      atoms().takeFocus = Atom(c, "WM_TAKE_FOCUS");
      atoms().userTime = Atom(c, "_NET_WM_USER_TIME");
      atoms().userTimeWindow = Atom(c, "_NET_WM_USER_TIME_WINDOW");
      atoms().connection = c;
      const char* input = "XInputExtension";
      if (xcb_query_extension_reply_t* r =
              xcb_query_extension_reply(c, xcb_query_extension(c, uint16_t(std::strlen(input)), input), nullptr)) {
        if (r->present) inputExtension_ = r->major_opcode;
        std::free(r);
      }
      QCoreApplication::instance()->installNativeEventFilter(this);
      // What comes on the layer's own connection while the program is idle:
      // a task bar's request for one of its windows.
      auto* idle = new QSocketNotifier(whereabouts().fileDescriptor(), QSocketNotifier::Read, this);
      QObject::connect(idle, &QSocketNotifier::activated, this, [this] { takeRequests(); });
    }
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    const QEvent::Type type = e->type();
    if (type == QEvent::Expose && !unsettled_.empty()) exposed(o);
    if (type == QEvent::WindowBlocked || type == QEvent::WindowUnblocked) blocked(o, type == QEvent::WindowBlocked);
    if (!o->isWidgetType() || (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate))
      return false;
    auto* window = static_cast<QWidget*>(o);
    if (!takesTheKeyboard(*window)) return false;
    const bool ofItsOwn = aWindowOfItsOwn(*window);
    if (type == QEvent::WindowActivate) {
      if (ofItsOwn) activated(*window);
      // Not yet on the screen: the windowing library's request for a modal
      // window passed while the program was deciding.
      if (QWindow* handle = window->windowHandle())
        settle(*handle, std::ranges::any_of(unsettled_, [&](const Unsettled& u) { return u.window == handle; }));
    } else if (type == QEvent::Show) {
      if (!e->spontaneous()) showing(*window, ofItsOwn);
    } else if (!e->spontaneous()) {
      hidden(*window, ofItsOwn);
    }
    return false;
  }

  // What the X server sends the windowing library, seen first: the user's
  // keys and clicks in the program, and the window manager's word that the
  // user asked for a window of the program (WM_TAKE_FOCUS, whose time is the
  // act's), all left to the windowing library.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    switch (e->response_type & 0x7f) {
      case XCB_CLIENT_MESSAGE: {
        const auto* m = static_cast<const xcb_client_message_event_t*>(message);
        if (m->format == 32 && m->type == atoms().protocols.load() && m->data.data32[0] == atoms().takeFocus.load())
          whereabouts().userActed(m->data.data32[1]);
        return false;
      }
      case XCB_BUTTON_PRESS: {
        const auto* b = static_cast<const xcb_button_press_event_t*>(message);
        clicked(b->event, b->time);
        whereabouts().userActed(b->time);
        return false;
      }
      case XCB_GE_GENERIC: {
        // The windowing library takes the pointer's buttons through the
        // input extension (its button press: the time at byte 12, the
        // window at byte 24).
        const auto* g = static_cast<const xcb_ge_generic_event_t*>(message);
        constexpr uint16_t kButtonPress = 4;
        if (g->extension != inputExtension_ || g->event_type != kButtonPress) return false;
        uint32_t time = 0;
        xcb_window_t window = XCB_WINDOW_NONE;
        std::memcpy(&time, static_cast<const char*>(message) + 12, 4);
        std::memcpy(&window, static_cast<const char*>(message) + 24, 4);
        clicked(window, time);
        whereabouts().userActed(time);
        return false;
      }
      case XCB_KEY_PRESS:
        whereabouts().userActed(static_cast<const xcb_key_press_event_t*>(message)->time);
        return false;
      case XCB_FOCUS_IN:
      case XCB_FOCUS_OUT:
        focusChanged();
        return false;
      default:
        return false;
    }
  }

 private:
  // A task bar's or a pager's request (the user's) to activate `id`, a window
  // of the program, at `time` (0: unknown), as the manager receives it. The
  // manager gives a window that refuses the keyboard nothing for it: the
  // window that takes the keyboard for it gets it (the modal window that
  // blocks it, or the window itself, which passes it on). So for a window
  // that a modal window blocks, whatever it says now: it takes the keyboard
  // again as the program reads that the user left, which the manager may
  // not have read yet as it takes the request.
  void requested(xcb_window_t id, uint32_t time) {
    QWindow* window = windowOf(id);
    if (!window) return;
    QWindow* taker = takerFor(window);
    if (taker == window && !inputModel().refuses(id)) return;
    const auto takerId = static_cast<xcb_window_t>(taker->winId());
    if (isHeldBack(takerId)) return;
    if (time == XCB_CURRENT_TIME)
      whereabouts().moveTheKeyboardNow(takerId, mayStandAbove(*taker));
    else
      whereabouts().moveTheKeyboard(takerId, time, Raise::IfCovered, mayStandAbove(*taker));
  }

  // The task bars' requests read on the layer's own connection, at the
  // program's next pass through its events.
  void takeRequests() {
    for (const Request& r : whereabouts().readWaiting()) requested(r.window, r.time);
  }

  // A click on a window of the program that refuses the keyboard (one a
  // modal window blocks): the manager gives it nothing for the click; the
  // user comes back to the program all the same, and the window that takes
  // the keyboard for that one gets it (the modal window that blocks it, or
  // the window itself, which passes it on).
  void clicked(xcb_window_t id, uint32_t time) {
    QWindow* window = windowOf(id);
    if (!window || !inputModel().refuses(id)) return;
    QWindow* taker = takerFor(window);
    const auto takerId = static_cast<xcb_window_t>(taker->winId());
    if (!isHeldBack(takerId)) whereabouts().moveTheKeyboard(takerId, time, Raise::IfCovered, mayStandAbove(*taker));
  }

  // The user came to `window` at `time` (XCB_CURRENT_TIME: unknown): a window
  // held back is held back no more and is brought to the front (the manager
  // may have left it under the window it blocks), and takes the keyboard.
  void comeTo(QWindow& window, uint32_t time) {
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (const auto it = std::ranges::find_if(unsettled_, [&](const Unsettled& u) { return u.window == &window; });
        it != unsettled_.end()) {
      // Not on the screen yet: it takes the keyboard once it is.
      it->shownElsewhere = false;
      it->activate = true;
      return;
    }
    const Raise raise = isHeldBack(id) ? Raise::Always : Raise::IfCovered;
    settle(window);
    whereabouts().moveTheKeyboard(id, time, raise, mayStandAbove(window));
  }

  // Every window of its own is mapped told nothing by the manager (no
  // WM_TAKE_FOCUS: no manager gives it the keyboard or asks it to take it as
  // it maps it, whatever its rules for new windows) and without the
  // activation (a user time of 0), and, shown while the user works
  // elsewhere, without the modal state. Once the window is on the screen,
  // the program decides afresh from the X server (below): with the user
  // still in the program, the window is given back to the manager and gets
  // its modal state and the keyboard; the windowing library's own request
  // for a modal window as it maps it is held back for that decision.
  //
  // A window the program shows while the user works in another application
  // (the message at the end of a long piece of work, a window the program
  // opens by itself), or that the user left before it was on the screen,
  // takes nothing from it, and asks for the user's attention. It gets the
  // keyboard when the user comes to it, or to a window it blocks: by a
  // click, the manager's window switcher or a task bar. The show event comes
  // before the window is mapped: the keyboard is followed on it from its
  // first map on.
  void showing(QWidget& window, bool ofItsOwn) {
    QWindow* handle = window.windowHandle();
    xcb_connection_t* c = atoms().connection.load();
    if (!handle || !c) return;
    const auto id = static_cast<xcb_window_t>(handle->winId());
    whereabouts().follow(id);
    // Decided before the window counts as shown again: the events of its
    // last close are read as a close's.
    const bool elsewhere = userAt() != Where::InProgram;
    whereabouts().closedByTheProgram(id, false);
    if (!ofItsOwn) return;
    handle->setProperty("_q_showWithoutActivating", true);
    std::erase(heldBack(), id);
    forget(handle);
    heldBack().push_back(id);
    if (elsewhere)
      keepsItsModalState().erase(id);
    else
      keepsItsModalState().insert(id);
    inputModel().untold(c, id, true);
    // The windowing library activates every modal window it shows, even one
    // shown without activating.
    unsettled_.push_back(
        {handle, elsewhere, !window.testAttribute(Qt::WA_ShowWithoutActivating) || handle->modality() != Qt::NonModal});
  }

  // A window on the screen for the first time since its showing. With the
  // user elsewhere then, it stays held back and asks for attention (asked of
  // the manager directly: the windowing library's own alert does nothing
  // while it still holds the window the user left for the active one, as it
  // does until it has run its events). With the user in the program, it is
  // held back no more, and takes the keyboard unless the user was elsewhere
  // as it was shown (the user came back to another window) or it is shown
  // without activating (the user's act from the decision on wins over it:
  // Whereabouts::moveTheKeyboard).
  void exposed(QObject* o) {
    auto* handle = qobject_cast<QWindow*>(o);
    std::erase_if(unsettled_, [](const Unsettled& u) { return !u.window; });
    if (!handle || !handle->isExposed()) return;
    const auto it = std::ranges::find_if(unsettled_, [&](const Unsettled& u) { return u.window == handle; });
    if (it == unsettled_.end()) return;
    const Unsettled window = *it;
    unsettled_.erase(it);
    const auto id = static_cast<xcb_window_t>(handle->winId());
    // One that takes the keyboard is decided again before it is given back
    // to the manager, so that the keyboard comes to it right after: the
    // manager's switcher would stop on it meanwhile (openbox puts a new
    // window next to the active one), for an Alt+Tab the user made just then.
    // Not given before: a manager that sees the keyboard come to a window it
    // knows as taking no input does not hold it for the active one. A
    // manager's grab begun by then (its switcher, Alt held) holds it back as
    // well.
    const bool takes = !window.shownElsewhere && window.activate;
    if (userAt() != Where::InProgram || (takes && whereabouts().decidedAgain() != Where::InProgram)) {
      // The user left as it was being mapped: it goes without its modal
      // state after all, for a manager that takes that away (asked already
      // if it lost it right after its map).
      if (keepsItsModalState().erase(id) && !modalTakenAtTheMap().contains(id) && handle->modality() != Qt::NonModal)
        askState(id, atoms().modal.load(), false);
      askAttention(id, true);
      // Told again, now that the manager has mapped it (no manager gives a
      // window on the screen the keyboard unasked): its switcher and task bar
      // then stop on it, and a click on it asks it to take the keyboard, as
      // they do for every window; it takes the keyboard then, and is held
      // back no more as it becomes active.
      inputModel().untold(atoms().connection.load(), id, false);
      refreshBlocked();
      return;
    }
    settle(*handle, takes);
    if (takes)
      whereabouts().moveTheKeyboard(id, XCB_CURRENT_TIME, Raise::IfCovered, mayStandAbove(*handle, true), true);
  }

 public:
  // The program is about to take `id`, a window of its own on the screen,
  // away (the windowing library's unmap, which the gate below sees first).
  // When the window holds the keyboard and the user works in the program
  // (the user's key, click or close box, the manager's close key), the
  // window the user goes back to gets it before the window goes, and is
  // brought to the front (the manager may hold another application's window
  // over it): the window manager, which would otherwise give it to the window
  // it focused before the one closing (the other application when the user
  // came back from it), has nothing to give back, and whatever it moves the
  // keyboard for after that is the user's. A window that closes by itself
  // while the user works elsewhere, or behind the window the user works in,
  // takes nothing.
  void closing(xcb_window_t id) {
    QWidget* window = QWidget::find(id);
    if (!window || !window->isWindow() || !whereabouts().follows(id)) return;
    whereabouts().closedByTheProgram(id, true);
    // Read once the manager has been waited for.
    if (modalAskedBack().erase(id) && modalStateAsked() == ModalStateAsked::Unknown) {
      userAt();
      modalStateAsked() =
          modalForTheManager(atoms().connection.load(), id) ? ModalStateAsked::Kept : ModalStateAsked::Lost;
    }
    const bool ofItsOwn = aWindowOfItsOwn(*window);
    // A modal window is modal no more as it goes, before the decision's wait
    // for the manager: a manager that passes the keyboard given to a window a
    // modal window blocks on to that modal window (fluxbox) would give it
    // back to the window closing, and at its unmap to the window it focused
    // before (the other application when the user came back from it).
    if (ofItsOwn && window->windowHandle() && window->windowHandle()->modality() != Qt::NonModal)
      askState(id, atoms().modal.load(), false);
    if (ofItsOwn && userAt() != Where::Elsewhere && whereabouts().keyboardWindow() == id) {
      QWidget* back = windowGoneBackTo(*window);
      if (back && back->windowHandle() && back->windowHandle()->handle()) {
        QWindow& handle = *back->windowHandle();
        whereabouts().moveTheKeyboard(static_cast<xcb_window_t>(handle.winId()), XCB_CURRENT_TIME, Raise::IfCovered,
                                      mayStandAbove(handle), false,
                                      [this, &handle](xcb_connection_t* own) { takesItAgainNow(handle, own); });
      }
    }
    takeAgain();
  }

  // Moves the keyboard as the windowing library asked it to (an activation
  // request), to the window that takes it for `id`.
  // The user is in the program (the windowing library asks for a modal
  // window as the keyboard reaches a window it blocks): a window held back
  // that is on the screen is held back no more.
  void activate(xcb_window_t id) {
    QWindow* window = windowOf(id);
    QWindow* taker = window ? takerFor(window) : nullptr;
    if (!taker) return whereabouts().moveTheKeyboard(id, XCB_CURRENT_TIME, Raise::IfCovered, mayStandAbove(id));
    const auto takerId = static_cast<xcb_window_t>(taker->winId());
    if (!isHeldBack(takerId))
      whereabouts().moveTheKeyboard(takerId, XCB_CURRENT_TIME, Raise::IfCovered, mayStandAbove(*taker));
    else if (onTheScreen(takerId))
      comeTo(*taker, XCB_CURRENT_TIME);
  }

 private:
  // A window held back that is on the screen with the user in the program,
  // that the user came to, or that gets the keyboard, is held back no more:
  // the manager is told of it again, and it no longer asks for attention.
  // One mapped without its modal state gets it with `modalState`, as it
  // takes the keyboard on the screen: not a window the user came back to,
  // which the manager would then stack again by its own rules for modal
  // windows, under the window it blocks.
  void settle(QWindow& handle, bool modalState = false) {
    const auto id = static_cast<xcb_window_t>(handle.winId());
    if (!isHeldBack(id)) return;
    std::erase(heldBack(), id);
    keepsItsModalState().erase(id);
    refreshBlocked();
    xcb_connection_t* c = atoms().connection.load();
    if (!c) return;
    inputModel().untold(c, id, false);
    if (modalState && handle.modality() != Qt::NonModal) {
      askState(id, atoms().modal.load(), true);
      if (modalTakenAtTheMap().erase(id)) modalAskedBack().insert(id);
    }
    askAttention(id, false);
    // Taken by the X server before the program moves the keyboard to the
    // window, on a connection of its own: a manager that reads the keyboard
    // coming to a window it still knows as taking no input does not hold it
    // for the active one.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  }

  // A window blocked by a modal window of the program takes no keyboard
  // while the user works in the program, and says so (ICCCM's input model):
  // a manager's switcher then passes over it, instead of stopping on it and
  // having the windowing library pass the keyboard on to the modal window,
  // which would keep the user in the program (a click on it, a task bar's
  // request for it, are passed on by the program itself). Not while the user
  // works elsewhere, nor while a window shown while the user worked
  // elsewhere waits for the user: the user comes back through the windows it
  // blocks as well, and a manager that keeps a modal window out of its
  // switcher (as metacity does with one opened from another) has no other
  // window of the program to stop on.
  //
  // A window no longer blocked takes the keyboard again only once the
  // program has read where the user is, with the window manager done with
  // everything sent to it before: the window that blocked it is still on the
  // screen as the windowing library unblocks it, and a manager that reads an
  // Alt+Tab the user made as it closed would stop on the window that takes
  // the keyboard again, and keep the user in the program. When the user is
  // still in the program, it takes the keyboard again as it gets it
  // (closing()), as the manager's active window.
  void blocked(QObject* o, bool blocked) {
    auto* window = qobject_cast<QWindow*>(o);
    if (!window || !window->handle() || !atoms().connection.load()) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    if (blocked) {
      blocked_.insert(id);
      unblocked_.erase(id);
    } else {
      blocked_.erase(id);
      unblocked_.insert(id);
      QTimer::singleShot(0, this, [this] {
        if (unblocked_.empty()) return;
        userAt();
        takeAgain();
      });
    }
    refreshBlocked();
  }

  // `window`, no longer blocked, says it takes the keyboard again as the
  // program gives it the keyboard, in the same breath (on the connection `c`
  // that moves the keyboard), not after: a manager that sees the keyboard
  // come to a window that says it takes none leaves that window out of its
  // switcher for good (kwin_x11 takes it out of the order its switcher
  // follows, and puts it back only when it sees it take the keyboard again),
  // and the user could not come back to it by Alt+Tab. Not before either: a
  // manager would read an Alt+Tab the user made meanwhile with the closing
  // window still its active one, and stop on this one.
  void takesItAgainNow(QWindow& window, xcb_connection_t* c) {
    if (unblocked_.erase(static_cast<xcb_window_t>(window.winId()))) refuseBlocked(window, false, c);
  }

  // The windows no longer blocked take the keyboard again.
  void takeAgain() {
    for (const xcb_window_t id : std::exchange(unblocked_, {}))
      if (QWindow* window = windowOf(id)) refuseBlocked(*window, false);
    if (xcb_connection_t* c = atoms().connection.load()) xcb_flush(c);
  }

  // `window`, blocked by a modal window, refuses the keyboard, or takes it
  // again. xfwm4's switcher stops on a window that refuses it all the same,
  // and on every modal window whatever else it says: a blocked window is
  // also left out of pagers, which that switcher follows, for as long, and a
  // modal one loses its modal state until it is hidden (a manager that takes
  // that state only as it maps a window keeps it all the while). Given back
  // as the window it blocks goes, the state would bring the window into the
  // switcher of a manager that reads a user's Alt+Tab made just before only
  // after that, and keep the user in the program. Not so for a window the
  // program leaves out of the switcher of its own, which stays so.
  void refuseBlocked(QWindow& window, bool refuse, xcb_connection_t* c = atoms().connection.load()) {
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (!inputModel().refuse(c, id, refuse, true) || inputModel().refusesOfItsOwn(id)) return;
    askState(id, atoms().skipPager.load(), refuse, c);
    if (refuse && window.modality() != Qt::NonModal && window.isVisible() && modalTakenAway_.insert(id).second)
      askState(id, atoms().modal.load(), false);
  }

  void refreshBlocked() {
    xcb_connection_t* c = atoms().connection.load();
    if (!c) return;
    const bool told = std::ranges::any_of(heldBack(), [&](xcb_window_t w) { return onTheScreen(w); }) ||
                      whereabouts().userAsLastRead() == Where::Elsewhere;
    for (const xcb_window_t id : blocked_)
      if (QWindow* window = windowOf(id)) refuseBlocked(*window, !told);
    xcb_flush(c);
  }

  // The keyboard left a window of the program, or came to one: once the
  // program runs its events, where the user works is read again, and the
  // windows a modal window blocks take the keyboard or refuse it.
  void focusChanged() {
    if (blocked_.empty() || refreshing_) return;
    refreshing_ = true;
    QTimer::singleShot(0, this, [this] {
      refreshing_ = false;
      if (blocked_.empty()) return;
      userAt();
      refreshBlocked();
    });
  }

  // False for a window shown and not yet on the screen.
  bool onTheScreen(xcb_window_t id) const {
    return std::ranges::none_of(unsettled_, [&](const Unsettled& u) {
      return u.window && u.window->handle() && static_cast<xcb_window_t>(u.window->winId()) == id;
    });
  }

  void forget(const QWindow* handle) {
    std::erase_if(unsettled_, [&](const Unsettled& u) { return !u.window || u.window == handle; });
  }

  // A window hidden by the program (a hide the window system makes, when it
  // minimises a window, closes nothing, and comes here as a spontaneous
  // one). On an X display the keyboard has been seen to before the window
  // went (closing()). Elsewhere (the offscreen platform, with no window
  // manager and no other application), the window gone back to is activated
  // when no window still shown holds the keyboard.
  void hidden(QWidget& window, bool ofItsOwn) {
    if (QWindow* handle = window.windowHandle()) {
      const auto id = static_cast<xcb_window_t>(handle->winId());
      whereabouts().closedByTheProgram(id, true);
      if (isHeldBack(id)) askAttention(id, false);
      std::erase(heldBack(), id);
      keepsItsModalState().erase(id);
      blocked_.erase(id);
      modalTakenAway_.erase(id);
      modalTakenAtTheMap().erase(id);
      modalAskedBack().erase(id);
      forget(handle);
      refreshBlocked();
    }
    if (atoms().connection.load() || !ofItsOwn) return;
    const QWindow* focus = QGuiApplication::focusWindow();
    if (focus && focus->isVisible()) return;
    if (QWidget* back = windowGoneBackTo(window)) back->activateWindow();
  }

  // The window the user goes back to once `closing` is hidden (the windowing
  // library no longer counts it among the modal windows shown).
  QWidget* windowGoneBackTo(const QWidget& closing) {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &closing && modal->isVisible())
      return modal;
    for (QWidget* from = closing.parentWidget(); from; from = from->parentWidget()) {
      from = from->window();
      if (from->isVisible()) return from;
    }
    for (const QPointer<QWidget>& w : lastActivated_)
      if (w && w != &closing && w->isVisible()) return w;
    return nullptr;
  }

  void activated(QWidget& window) {
    std::erase_if(lastActivated_, [&](const QPointer<QWidget>& w) { return !w || w == &window; });
    lastActivated_.insert(lastActivated_.begin(), &window);
  }

  // The program's windows from the one activated last: a window opened from
  // none goes back to the one the user worked in before it.
  std::vector<QPointer<QWidget>> lastActivated_;
  // The windows blocked by a modal window of the program.
  std::set<xcb_window_t> blocked_;
  // Windows no longer blocked that have not taken the keyboard again yet.
  std::set<xcb_window_t> unblocked_;
  // The modal windows that lost their modal state while blocked.
  std::set<xcb_window_t> modalTakenAway_;
  // A reading of where the user works is due (focusChanged).
  bool refreshing_ = false;
  // The major opcode of the X input extension (0: none).
  uint8_t inputExtension_ = 0;
  // The windows shown and not yet on the screen: whether the user was
  // elsewhere as the window was shown, and whether it takes the keyboard
  // once on the screen (not a window shown without activating).
  struct Unsettled {
    QPointer<QWindow> window;
    bool shownElsewhere;
    bool activate;
  };
  std::vector<Unsettled> unsettled_;
};

QPointer<ClosingWindows>& rules() {
  static QPointer<ClosingWindows> one;
  return one;
}

bool onTheRulesThread() { return rules() && QThread::currentThread() == rules()->thread(); }

// True for an application's activation request on the program's connection,
// which does not go out: refused while the user works elsewhere, as the X
// server tells it now, and for a window held back not yet on the screen (the
// windowing library asks for a modal window as it maps it; the window's
// exposure decides); otherwise the program moves the keyboard itself, to the
// window asked for or the modal window that blocks it, so that the user's act
// from the decision on wins over it. No manager is asked: some grant a
// request whatever its time says.
bool takesActivationRequest(xcb_connection_t* c, const char* event) {
  const Atoms& a = atoms();
  if (c != a.connection.load()) return false;
  const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event);
  const bool activation = (m->response_type & 0x7f) == XCB_CLIENT_MESSAGE && m->format == 32 &&
                          m->type == a.activeWindow.load() && m->data.data32[0] == 1;
  if (!activation) return false;
  if (whereabouts().userAt(c) == Where::Elsewhere || !onTheRulesThread()) return true;
  rules()->activate(m->window);
  return true;
}

// Called by the gate on the windowing library's unmap of `window`.
void beforeTheUnmap(xcb_connection_t* c, xcb_window_t window) {
  if (c != atoms().connection.load() || !onTheRulesThread()) return;
  rules()->closing(window);
}

// Called by the gate just after the windowing library's map of `window`. A
// window held back that is mapped with its modal state (shown with the user
// in the program) loses it again right after the manager has taken it from
// the map, until the program decides at its exposure and gives it back: some
// managers count a modal window as one that takes the keyboard whatever it
// says, and their switcher would stop on it meanwhile, give it nothing, and
// keep the user who pressed Alt+Tab just then in the program. Not with a
// manager seen not to show the state given back.
void afterTheMap(xcb_connection_t* c, xcb_window_t window) {
  if (c != atoms().connection.load() || !onTheRulesThread()) return;
  if (modalStateAsked() != ModalStateAsked::Lost && isHeldBack(window) && keepsItsModalState().contains(window)) {
    askState(window, atoms().modal.load(), false);
    modalTakenAtTheMap().insert(window);
  }
}

}  // namespace

bool GateInPlace() {
  return dlsym(RTLD_DEFAULT, "xcb_send_event") == reinterpret_cast<void*>(&::xcb_send_event) &&
         dlsym(RTLD_DEFAULT, "xcb_change_property") == reinterpret_cast<void*>(&::xcb_change_property) &&
         dlsym(RTLD_DEFAULT, "xcb_unmap_window") == reinterpret_cast<void*>(&::xcb_unmap_window) &&
         dlsym(RTLD_DEFAULT, "xcb_map_window") == reinterpret_cast<void*>(&::xcb_map_window);
}

void InstallActivationRules() {
  if (rules() || !QCoreApplication::instance()) return;
  rules() = new ClosingWindows;
  // Said once, and the program works on: only the holding back of its
  // windows while the user works elsewhere is lost.
  static const bool gate = GateInPlace();
  if (!gate)
    std::fputs(
        "QB63ZAL: this executable does not export xcb_send_event, xcb_change_property, xcb_unmap_window and "
        "xcb_map_window, so the windowing library does not call the program's own; a window the program shows while "
        "you work in another application may take the keyboard from it.\n",
        stderr);
}

void RefuseTheKeyboard(QWidget& window, bool refuse) {
  xcb_connection_t* c = atoms().connection.load();
  if (!c || !window.isWindow()) return;
  inputModel().refuse(c, static_cast<xcb_window_t>(window.winId()), refuse);
  xcb_flush(c);
}

void PassOnActivationWhileDisabled(QWidget& window, QEvent* e, std::function<void()> passOn) {
  if (e->type() != QEvent::ActivationChange || !window.isActiveWindow() || window.isEnabled()) return;
  QTimer::singleShot(0, &window, [&window, passOn = std::move(passOn)] {
    if (window.isActiveWindow() && !window.isEnabled()) passOn();
  });
}

}  // namespace ui

// The gate. The windowing library asks the window manager for the keyboard
// by itself, with no setting to stop it: for a modal window as it maps it,
// for a window clicked, and for a modal window when the keyboard leaves a
// window it blocks; it tells the manager that its windows take input, which
// lets the manager give a new window the keyboard by its own rules; and it
// maps and unmaps a window with no step of the program's around it.
// These four functions of the X protocol library are defined here as well; the
// program's executables export them, so that the windowing library's plugin,
// loaded at run time, calls them in place of the library's, and they hand
// everything on to the library but this: no activation request
// (_NET_ACTIVE_WINDOW, from an application) goes out (above), a window held
// back says it takes no input and is not asked to take it (WM_HINTS and
// WM_PROTOCOLS as the input model above has them) and is mapped without its
// modal state, or loses it once mapped (afterTheMap), and the program sees to
// the keyboard before a window of its own goes.
extern "C" __attribute__((visibility("default"))) xcb_void_cookie_t xcb_send_event(
    xcb_connection_t* c, uint8_t propagate, xcb_window_t destination, uint32_t eventMask, const char* event) {
  static const auto send = next<decltype(&xcb_send_event)>("xcb_send_event");
  if (ui::takesActivationRequest(c, event)) return xcb_void_cookie_t{0};
  return send(c, propagate, destination, eventMask, event);
}

extern "C" __attribute__((visibility("default"))) xcb_void_cookie_t xcb_change_property(
    xcb_connection_t* c, uint8_t mode, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, uint8_t format,
    uint32_t length, const void* data) {
  const ui::Atoms& a = ui::atoms();
  if (format != 32 || c != a.connection.load() || mode != XCB_PROP_MODE_REPLACE)
    return changeAsIs(c, mode, window, property, type, format, length, data);
  const auto* values = static_cast<const uint32_t*>(data);
  std::vector<uint32_t> sent;
  if (property == a.protocols.load()) {
    sent = ui::inputModel().protocolsAsked(window, values, length);
  } else if (property == XCB_ATOM_WM_HINTS && length >= 2) {
    sent = ui::inputModel().hintsAsked(window, values, length);
  } else if (property == a.userTimeWindow.load() && length == 1) {
    ui::inputModel().userTimeWindowAsked(window, values[0]);
    return changeAsIs(c, mode, window, property, type, format, length, data);
  } else if (property == a.state.load() && ui::isHeldBack(window) && !ui::keepsItsModalState().contains(window) &&
             std::find(values, values + length, a.modal.load()) != values + length) {
    sent.assign(values, values + length);
    std::erase(sent, a.modal.load());
  } else {
    return changeAsIs(c, mode, window, property, type, format, length, data);
  }
  return changeAsIs(c, mode, window, property, type, format, uint32_t(sent.size()), sent.data());
}

extern "C" __attribute__((visibility("default"))) xcb_void_cookie_t xcb_unmap_window(xcb_connection_t* c,
                                                                                     xcb_window_t window) {
  static const auto unmap = next<decltype(&xcb_unmap_window)>("xcb_unmap_window");
  ui::beforeTheUnmap(c, window);
  return unmap(c, window);
}

extern "C" __attribute__((visibility("default"))) xcb_void_cookie_t xcb_map_window(xcb_connection_t* c,
                                                                                   xcb_window_t window) {
  static const auto map = next<decltype(&xcb_map_window)>("xcb_map_window");
  const xcb_void_cookie_t cookie = map(c, window);
  ui::afterTheMap(c, window);
  return cookie;
}
