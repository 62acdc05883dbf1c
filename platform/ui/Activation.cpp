#include "platform/ui/Activation.h"

#include <dlfcn.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "platform/ui/X11.h"

namespace ui {
namespace {

using x11::Atom;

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

uint32_t property32(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name, xcb_atom_t type) {
  const std::vector<uint32_t> values = property32s(c, w, name, type);
  return values.empty() ? 0 : values.front();
}

xcb_window_t rootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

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
  std::atomic<uint32_t> supportingCheck{XCB_ATOM_NONE};
  std::atomic<uint32_t> supported{XCB_ATOM_NONE};
  std::atomic<uint32_t> wmName{XCB_ATOM_NONE};
  std::atomic<uint32_t> utf8String{XCB_ATOM_NONE};
  std::atomic<uint32_t> managerClock{XCB_ATOM_NONE};
};

Atoms& atoms() {
  static Atoms a;
  return a;
}

// What the display's window manager does with an application's request to
// activate a window.
enum class Manager {
  // None there, or none that activates windows on request.
  None,
  // Grants it whatever its stamp, and sets the keyboard's window with its own
  // clock (openbox).
  GrantsAnyStamp,
  // Refuses a request stamped before the user's last action it knows of
  // (xfwm4 and mutter among them).
  KeepsToTheStamp,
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
// - The keyboard coming to a window of the program: the user works in it (a
//   click, the manager's switcher, a request of the program's the user asked
//   for).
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
  // Opens the connection and its clock window; false when the display
  // cannot be reached (the program then decides as if the user were in it).
  bool open() {
    std::lock_guard lock(mutex_);
    if (own_) return !xcb_connection_has_error(own_);
    own_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(own_)) return false;
    clock_ = xcb_generate_id(own_);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(own_, 0, clock_, rootOf(own_), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_EVENT_MASK, &mask);
    xcb_flush(own_);
    return true;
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

  // The window that holds the keyboard now, as the X server tells it.
  xcb_window_t keyboardWindow() {
    std::lock_guard lock(mutex_);
    return usable() ? keyboardNow() : xcb_window_t(XCB_WINDOW_NONE);
  }

  // Gives the keyboard to `target`, a window of the program, on a decision
  // just taken from the stream with the user in the program; `active` is the
  // window of the program that holds it (none when no window does).
  //
  // Whatever the user does from the decision on must win over it, in
  // whichever order the manager and the server take the two. A manager that
  // keeps to the stamp is asked, stamped just before the decision's time:
  // an act of the user's it handles first is later, and the request is
  // refused. One that grants any request would give the window the keyboard
  // after the user's act: the program then sets the keyboard's window itself
  // with that stamp, which the X server refuses once the keyboard has changed
  // window later (the manager sets it for the user's act stamped with the
  // act's time or its own clock, both later), and asks the manager to raise
  // the window, as an activation does. So too when the manager did not
  // answer before the decision: a click it has not handled yet has not
  // reached the application clicked, whose own record of the user's action
  // a manager that keeps to the stamp reads. A window not on the screen
  // (minimised) is left to the manager.
  void moveTheKeyboard(xcb_window_t target, xcb_window_t active) {
    std::lock_guard lock(mutex_);
    if (!usable()) return;
    const Manager manager = managerNow();
    // Decided again a millisecond later (decideAgain()): the stamp just before
    // the decision's time is then later than every event the windowing
    // library handled before it, whose times it writes on the program's
    // windows as their last user time (which a manager that keeps to the
    // stamp takes for the user's last action), and than the last change of
    // the keyboard's window the program knows of.
    QThread::msleep(1);
    decideAgain();
    if (where() == Where::Elsewhere) return;
    if (manager != Manager::KeepsToTheStamp || !synced_) {
      // A manager that keeps to the stamp takes a request to raise a window
      // for one to activate it, whatever the user did before it handles it.
      if (manager != Manager::KeepsToTheStamp) {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(own_, target, XCB_CONFIG_WINDOW_STACK_MODE, &above);
      }
      for (int attempt = 0; attempt < 3; ++attempt) {
        // The keyboard changed window in the very millisecond of the
        // decision, which the stamp just before it cannot beat: decided
        // again a little later.
        if (attempt > 0) {
          QThread::msleep(2);
          decideAgain();
          if (where() == Where::Elsewhere) return;
        }
        const xcb_window_t before = keyboardNow();
        if (before == target) return;
        xcb_generic_error_t* error =
            xcb_request_check(own_, xcb_set_input_focus_checked(own_, XCB_INPUT_FOCUS_PARENT, target, stamp()));
        const bool notOnTheScreen = error != nullptr;
        std::free(error);
        if (notOnTheScreen) break;
        if (const xcb_window_t after = keyboardNow(); after == target || after != before) return;
      }
      if (manager == Manager::None) return;
    }
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = target;
    m.type = atoms().activeWindow.load();
    m.data.data32[0] = 1;  // an application's request
    m.data.data32[1] = stamp();
    m.data.data32[2] = active;
    const xcb_window_t before = keyboardNow();
    xcb_send_event(own_, 0, rootOf(own_), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&m));
    // Handled before the program goes on: a window closing unmaps only once
    // the keyboard has left it, and the manager has nothing to give back.
    // A manager may leave the keyboard where it is, with the window it was
    // asked to activate marked active (xfwm4, for a window under a modal one
    // of its own still shown, the one closing): the program then sets it
    // itself, with the same stamp. If the keyboard moved meanwhile, whoever
    // moved it decides.
    if (!waitForTheManager() || keyboardNow() != before || before == target) return;
    xcb_set_input_focus(own_, XCB_INPUT_FOCUS_PARENT, target, stamp());
    xcb_flush(own_);
  }

 private:
  bool usable() const { return own_ && !xcb_connection_has_error(own_); }

  Where where() const { return !inProgram_ ? Where::Elsewhere : grabbed_ ? Where::InProgramGrabbed : Where::InProgram; }

  // A manager that stamps the keyboard's moves with a clock of its own, kept
  // from the times of the events it handles (xfwm4, for a request that
  // carries no time, as a task bar's or xdotool's may), could stamp the move
  // it makes for a user's act that comes after the decision with a time
  // earlier than the program's stamp, which the X server refuses after the
  // program's move. A property of the program's own changed on the root
  // window, whose changes the manager follows, sets that clock to the
  // server's time before the manager answers the decision's wait.
  void setTheManagersClock() {
    xcb_change_property(own_, XCB_PROP_MODE_APPEND, rootOf(own_), atoms().managerClock.load(), XCB_ATOM_STRING, 8, 0,
                        nullptr);
  }

  // Just before the decision's time (XCB_CURRENT_TIME when unknown).
  uint32_t stamp() const { return decided_ ? decided_ - 1 : uint32_t(XCB_CURRENT_TIME); }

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

  Manager managerNow() {
    const xcb_window_t root = rootOf(own_);
    const xcb_atom_t check = atoms().supportingCheck.load();
    const xcb_window_t manager = property32(own_, root, check, XCB_ATOM_WINDOW);
    if (manager == XCB_WINDOW_NONE || property32(own_, manager, check, XCB_ATOM_WINDOW) != manager)
      return Manager::None;
    const std::vector<uint32_t> supported = property32s(own_, root, atoms().supported.load(), XCB_ATOM_ATOM);
    if (std::ranges::find(supported, atoms().activeWindow.load()) == supported.end()) return Manager::None;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        own_, xcb_get_property(own_, 0, manager, atoms().wmName.load(), atoms().utf8String.load(), 0, 64), nullptr);
    const bool openbox =
        r && xcb_get_property_value_length(r) == 7 && std::memcmp(xcb_get_property_value(r), "Openbox", 7) == 0;
    std::free(r);
    return openbox ? Manager::GrantsAnyStamp : Manager::KeepsToTheStamp;
  }

  // True when the window manager answered (or there is none).
  bool catchUp(xcb_connection_t* program) {
    if (!usable()) return false;
    if (program) std::free(xcb_get_input_focus_reply(program, xcb_get_input_focus(program), nullptr));
    // A change on the clock window stamps the catch up with the server's
    // time, before the manager is waited for: an act of the user's that
    // reaches the manager after that wait is later than the stamp.
    xcb_change_property(own_, XCB_PROP_MODE_APPEND, clock_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    setTheManagersClock();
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
  // waited for again until it answers. True when it answered.
  bool waitForTheManager() {
    position_ = position_ <= -30000 ? -2 : position_ - 1;
    const auto x = uint32_t(int32_t(position_));
    xcb_configure_window(own_, clock_, XCB_CONFIG_WINDOW_X, &x);
    xcb_flush(own_);
    if (!managerAnswers_) return false;
    answered_ = false;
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
      case XCB_CONFIGURE_NOTIFY: {
        const auto* c = reinterpret_cast<const xcb_configure_notify_event_t*>(e);
        if (c->window != clock_) break;
        managerAnswers_ = true;
        if (c->x == position_) answered_ = true;
        break;
      }
      case XCB_MAP_NOTIFY:
        mapped_.insert(reinterpret_cast<const xcb_map_notify_event_t*>(e)->window);
        break;
      case XCB_UNMAP_NOTIFY:
        mapped_.erase(reinterpret_cast<const xcb_unmap_notify_event_t*>(e)->window);
        break;
      case XCB_DESTROY_NOTIFY: {
        const xcb_window_t w = reinterpret_cast<const xcb_destroy_notify_event_t*>(e)->window;
        followed_.erase(w);
        mapped_.erase(w);
        closed_.erase(w);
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
  // The manager answered before the decision.
  bool synced_ = false;
  // Where the clock window was last asked to go, whether the manager has
  // moved it there, and whether it answers at all.
  int position_ = -1;
  bool answered_ = false;
  bool managerAnswers_ = true;
  std::set<xcb_window_t> followed_;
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

// The windows of the program held back: mapped without the modal state, from
// their showing until they are on the screen with the user still in the
// program, or, shown while the user worked elsewhere, until they are hidden
// (the windowing library's own thread alone reads and writes them).
std::vector<xcb_window_t>& heldBack() {
  static std::vector<xcb_window_t> windows;
  return windows;
}

bool isHeldBack(xcb_window_t w) { return std::ranges::find(heldBack(), w) != heldBack().end(); }

void release(xcb_window_t w) { std::erase(heldBack(), w); }

// Asks the window manager to add `state` to the states of `window`
// (_NET_WM_STATE, as an application's request).
void addState(xcb_window_t window, xcb_atom_t state) {
  xcb_connection_t* c = atoms().connection.load();
  if (!c) return;
  xcb_client_message_event_t m{};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = window;
  m.type = atoms().state.load();
  m.data.data32[0] = 1;  // add
  m.data.data32[1] = state;
  m.data.data32[3] = 1;  // an application's request
  xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&m));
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

// The rules, for as long as the application lives.
class ClosingWindows : public QObject {
 public:
  ClosingWindows() : QObject(QCoreApplication::instance()) {
    QCoreApplication::instance()->installEventFilter(this);
    if (xcb_connection_t* c = x11::Connection(); c && whereabouts().open()) {
      atoms().activeWindow = Atom(c, "_NET_ACTIVE_WINDOW");
      atoms().state = Atom(c, "_NET_WM_STATE");
      atoms().modal = Atom(c, "_NET_WM_STATE_MODAL");
      atoms().demandsAttention = Atom(c, "_NET_WM_STATE_DEMANDS_ATTENTION");
      atoms().supportingCheck = Atom(c, "_NET_SUPPORTING_WM_CHECK");
      atoms().supported = Atom(c, "_NET_SUPPORTED");
      atoms().wmName = Atom(c, "_NET_WM_NAME");
      atoms().utf8String = Atom(c, "UTF8_STRING");
      atoms().managerClock = Atom(c, "_QB63ZAL_ORA");
      atoms().connection = c;
    }
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    const QEvent::Type type = e->type();
    if (type == QEvent::Expose && !unsettled_.empty()) exposed(o);
    if (!o->isWidgetType() || (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate))
      return false;
    auto* window = static_cast<QWidget*>(o);
    if (!takesTheKeyboard(*window)) return false;
    const bool ofItsOwn = aWindowOfItsOwn(*window);
    if (type == QEvent::WindowActivate) {
      if (ofItsOwn) activated(*window);
      if (QWindow* handle = window->windowHandle()) settle(*handle);
    } else if (type == QEvent::Show) {
      if (!e->spontaneous()) showing(*window, ofItsOwn);
    } else if (!e->spontaneous()) {
      hidden(*window, ofItsOwn);
    }
    return false;
  }

 private:
  // Every window of its own is mapped without the activation (a user time of
  // 0, which the managers honour) and without the modal state (a manager may
  // focus a modal window as it maps it whatever else it is told): the
  // manager never gives it the keyboard by itself as it maps it, which it
  // would do on a decision taken when it handles the map, after the user may
  // have clicked another application. Once the window is on the screen, the
  // program decides afresh from the X server (below): with the user still in
  // the program, the window gets its modal state and the keyboard; the
  // windowing library's own request for a modal window as it maps it is held
  // back for that decision.
  //
  // A window the program shows while the user works in another application
  // (the message at the end of a long piece of work, a window the program
  // opens by itself), or that the user left before it was on the screen,
  // takes nothing from it, and asks for the user's attention. It gets the
  // keyboard when the user comes to it, by a click or the manager's window
  // switcher. The show event comes before the window is mapped: the keyboard
  // is followed on it from its first map on.
  void showing(QWidget& window, bool ofItsOwn) {
    QWindow* handle = window.windowHandle();
    if (!handle || !atoms().connection.load()) return;
    const auto id = static_cast<xcb_window_t>(handle->winId());
    whereabouts().follow(id);
    // Decided before the window counts as shown again: the events of its
    // last close are read as a close's.
    const bool elsewhere = userAt() != Where::InProgram;
    whereabouts().closedByTheProgram(id, false);
    if (!ofItsOwn) return;
    handle->setProperty("_q_showWithoutActivating", true);
    release(id);
    forget(handle);
    heldBack().push_back(id);
    // The windowing library activates every modal window it shows, even one
    // shown without activating.
    unsettled_.push_back(
        {handle, elsewhere, !window.testAttribute(Qt::WA_ShowWithoutActivating) || handle->modality() != Qt::NonModal});
  }

  // A window on the screen for the first time since its showing. With the
  // user elsewhere then, it asks for attention (the manager marks only a
  // window it manages; asked of the manager directly: the windowing
  // library's own alert does nothing while it still holds the window the user
  // left for the active one, as it does until it has run its events), and
  // the manager takes the mark away when the user comes to it. With the user
  // in the program, a window shown while the user was elsewhere stays as it
  // is (the user came back to another window), and any other gets its modal
  // state and the keyboard (which the user's act from the decision on wins
  // over: Whereabouts::moveTheKeyboard).
  void exposed(QObject* o) {
    auto* handle = qobject_cast<QWindow*>(o);
    std::erase_if(unsettled_, [](const Unsettled& u) { return !u.window; });
    if (!handle || !handle->isExposed()) return;
    const auto it = std::ranges::find_if(unsettled_, [&](const Unsettled& u) { return u.window == handle; });
    if (it == unsettled_.end()) return;
    const Unsettled window = *it;
    unsettled_.erase(it);
    const auto id = static_cast<xcb_window_t>(handle->winId());
    if (userAt() != Where::InProgram) {
      addState(id, atoms().demandsAttention.load());
      return;
    }
    if (window.shownElsewhere) return;
    settle(*handle);
    if (!window.activate) return;
    const QWindow* focus = QGuiApplication::focusWindow();
    whereabouts().moveTheKeyboard(
        id, focus && focus->handle() ? static_cast<xcb_window_t>(focus->winId()) : xcb_window_t(XCB_WINDOW_NONE));
  }

 public:
  // The program is about to take `id`, a window of its own on the screen,
  // away (the windowing library's unmap, which the gate below sees first).
  // When the window holds the keyboard and the user works in the program
  // (the user's key, click or close box, the manager's close key), the
  // window the user goes back to gets it before the window goes: the window
  // manager, which would otherwise give it to the window it focused before
  // the one closing (the other application when the user came back from it),
  // has nothing to give back, and whatever it moves the keyboard for after
  // that is the user's. A window that closes by itself while the user works
  // elsewhere, or behind the window the user works in, takes nothing.
  void closing(xcb_window_t id) {
    QWidget* window = QWidget::find(id);
    if (!window || !window->isWindow() || !whereabouts().follows(id)) return;
    whereabouts().closedByTheProgram(id, true);
    if (!aWindowOfItsOwn(*window) || userAt() == Where::Elsewhere || whereabouts().keyboardWindow() != id) return;
    QWidget* back = windowGoneBackTo(*window);
    if (back && back->windowHandle() && back->windowHandle()->handle())
      whereabouts().moveTheKeyboard(static_cast<xcb_window_t>(back->winId()), id);
  }

 private:
  // A window held back that is on the screen with the user in the program,
  // or that gets the keyboard (the user came to it, or the windowing
  // library's request for a modal window passed the gate while the program
  // was still deciding), is held back no more: it gets its modal state.
  void settle(QWindow& handle) {
    const auto id = static_cast<xcb_window_t>(handle.winId());
    if (!isHeldBack(id)) return;
    release(id);
    if (handle.modality() != Qt::NonModal) addState(id, atoms().modal.load());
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
      release(id);
      forget(handle);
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

// True for an application's activation request on the program's connection,
// which does not go out as it is: refused for a window held back (the
// windowing library asks for a modal window as it maps it; the window's
// exposure decides) and while the user works elsewhere, as the X server
// tells it now; otherwise the keyboard is moved as the program moves it
// itself, so that the user's act from the decision on wins over it.
bool takesActivationRequest(xcb_connection_t* c, const char* event) {
  const Atoms& a = atoms();
  if (c != a.connection.load()) return false;
  const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event);
  const bool activation = (m->response_type & 0x7f) == XCB_CLIENT_MESSAGE && m->format == 32 &&
                          m->type == a.activeWindow.load() && m->data.data32[0] == 1;
  if (!activation) return false;
  if (isHeldBack(m->window) || whereabouts().userAt(c) == Where::Elsewhere) return true;
  whereabouts().moveTheKeyboard(m->window, m->data.data32[2]);
  return true;
}

// Called by the gate on the windowing library's unmap of `window`.
void beforeTheUnmap(xcb_connection_t* c, xcb_window_t window) {
  if (c != atoms().connection.load() || !rules() || QThread::currentThread() != rules()->thread()) return;
  rules()->closing(window);
}

// True for the state the windowing library writes on a window held back,
// before mapping it, when the state names the window modal.
bool holdsModalState(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, uint32_t length, const void* data) {
  const Atoms& a = atoms();
  if (c != a.connection.load() || property != a.state.load() || !isHeldBack(window)) return false;
  const auto* states = static_cast<const uint32_t*>(data);
  return std::find(states, states + length, a.modal.load()) != states + length;
}

}  // namespace

bool GateInPlace() {
  return dlsym(RTLD_DEFAULT, "xcb_send_event") == reinterpret_cast<void*>(&::xcb_send_event) &&
         dlsym(RTLD_DEFAULT, "xcb_change_property") == reinterpret_cast<void*>(&::xcb_change_property) &&
         dlsym(RTLD_DEFAULT, "xcb_unmap_window") == reinterpret_cast<void*>(&::xcb_unmap_window);
}

void InstallActivationRules() {
  if (rules() || !QCoreApplication::instance()) return;
  rules() = new ClosingWindows;
  // Said once, and the program works on: only the holding back of its
  // windows while the user works elsewhere is lost.
  static const bool gate = GateInPlace();
  if (!gate)
    std::fputs(
        "QB63ZAL: this executable does not export xcb_send_event, xcb_change_property and xcb_unmap_window, so the "
        "windowing library does not call the program's own; a window the program shows while you work in another "
        "application may take the keyboard from it.\n",
        stderr);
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
// and for a modal window when the keyboard leaves a window it blocks; and it
// unmaps a window the program closes with no step of the program's before.
// These three functions of the X protocol library are defined here as well;
// the program's executables export them, so that the windowing library's
// plugin, loaded at run time, calls them in place of the library's, and they
// hand everything on to the library but this: no activation request
// (_NET_ACTIVE_WINDOW, from an application) goes out as it is (above), a
// window held back is mapped without its modal state, and the program sees
// to the keyboard before a window of its own goes.
namespace {
template <class Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" __attribute__((visibility("default"))) xcb_void_cookie_t xcb_send_event(
    xcb_connection_t* c, uint8_t propagate, xcb_window_t destination, uint32_t eventMask, const char* event) {
  static const auto send = next<decltype(&xcb_send_event)>("xcb_send_event");
  if (ui::takesActivationRequest(c, event)) return xcb_void_cookie_t{0};
  return send(c, propagate, destination, eventMask, event);
}

extern "C" __attribute__((visibility("default"))) xcb_void_cookie_t xcb_change_property(
    xcb_connection_t* c, uint8_t mode, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, uint8_t format,
    uint32_t length, const void* data) {
  static const auto change = next<decltype(&xcb_change_property)>("xcb_change_property");
  if (format == 32 && ui::holdsModalState(c, window, property, length, data)) {
    std::vector<uint32_t> states(static_cast<const uint32_t*>(data), static_cast<const uint32_t*>(data) + length);
    std::erase(states, ui::atoms().modal.load());
    return change(c, mode, window, property, type, format, uint32_t(states.size()), states.data());
  }
  return change(c, mode, window, property, type, format, length, data);
}

extern "C" __attribute__((visibility("default"))) xcb_void_cookie_t xcb_unmap_window(xcb_connection_t* c,
                                                                                     xcb_window_t window) {
  static const auto unmap = next<decltype(&xcb_unmap_window)>("xcb_unmap_window");
  ui::beforeTheUnmap(c, window);
  return unmap(c, window);
}
