#include "platform/ui/Activation.h"

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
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
};

Atoms& atoms() {
  static Atoms a;
  return a;
}

// Where the user works, read from the X server itself each time the program
// decides: a connection of the window layer's own selects the focus changes
// and the maps and unmaps of the program's windows, and at each decision
// reads them all, in the server's order, up to a round trip made after the
// program's own requests have reached the server. The program may have run
// no event for seconds (a print, a save): the keyboard the user took
// meanwhile is known all the same.
//
// - The keyboard coming to a window of the program: the user works in it (a
//   click, the manager's switcher, a request of the program's the user asked
//   for).
// - The keyboard leaving a window of the program: the user went elsewhere (if
//   to another window of the program, its focus in follows in the same
//   stream). Not when the window had been unmapped by the program's own
//   close just before: that is the close taking the keyboard with it, and
//   the manager then gives it to whatever window it likes, often another
//   application, which says nothing of the user. A window the manager unmaps
//   (a minimise) is not one the program closed: the user leaves it.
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
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(own_, 0, clock_, rootOf(own_), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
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

  // The program hid `window` (true), or shows it (false). Called before the
  // window's next decision, so that the events of the close are read with it
  // known.
  void closedByTheProgram(xcb_window_t window, bool closed) {
    std::lock_guard lock(mutex_);
    if (closed)
      closed_.insert(window);
    else
      closed_.erase(window);
  }

  // Reads what the X server did up to now and tells where the user works.
  // `program` is the windowing library's connection: its requests sent so
  // far (a window's unmap, a map) are taken by the server first.
  Where userAt(xcb_connection_t* program) {
    std::lock_guard lock(mutex_);
    catchUp(program);
    return !inProgram_ ? Where::Elsewhere : grabbed_ ? Where::InProgramGrabbed : Where::InProgram;
  }

  // The X server's time as of the last catch up (0 when unknown).
  uint32_t serverTime() {
    std::lock_guard lock(mutex_);
    return time_;
  }

 private:
  bool usable() const { return own_ && !xcb_connection_has_error(own_); }

  void catchUp(xcb_connection_t* program) {
    if (!usable()) return;
    if (program) std::free(xcb_get_input_focus_reply(program, xcb_get_input_focus(program), nullptr));
    // A change on the clock window stamps the catch up with the server's
    // time; the round trip after it brings every event sent before.
    xcb_change_property(own_, XCB_PROP_MODE_APPEND, clock_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    std::free(xcb_get_input_focus_reply(own_, xcb_get_input_focus(own_), nullptr));
    while (xcb_generic_event_t* e = xcb_poll_for_queued_event(own_)) {
      read(e);
      std::free(e);
    }
  }

  void read(const xcb_generic_event_t* e) {
    switch (e->response_type & 0x7f) {
      case XCB_PROPERTY_NOTIFY: {
        const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        if (p->window == clock_) time_ = p->time;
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
  uint32_t time_ = 0;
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

// True when the display's window manager activates windows on request
// (_NET_ACTIVE_WINDOW among what it supports, and it is there to support it).
// Without one, the program sets the keyboard's window itself.
bool managerActivates(xcb_connection_t* c) {
  const xcb_window_t root = rootOf(c);
  const xcb_atom_t check = atoms().supportingCheck.load();
  const xcb_window_t manager = property32(c, root, check, XCB_ATOM_WINDOW);
  if (manager == XCB_WINDOW_NONE || property32(c, manager, check, XCB_ATOM_WINDOW) != manager) return false;
  const std::vector<uint32_t> supported = property32s(c, root, atoms().supported.load(), XCB_ATOM_ATOM);
  return std::ranges::find(supported, atoms().activeWindow.load()) != supported.end();
}

// Asks the window manager to activate `back` for the user's close of
// `closing`.
//
// Left alone, the manager gives the keyboard to the window it focused before
// the one closing, which is the other application when the user came back
// from it; and the windowing library's own activation of `back` only sets the
// X focus when `closing` was opened from it, which that later choice of the
// manager undoes. A request to the manager comes after its choice and stands.
//
// Its stamp is the server's time at the close's decision, just read. Managers that prevent focus stealing (xfwm4 and
// mutter among them) refuse a request stamped earlier than the last user action they know of (a click on their own
// frame's close box is one), and set the keyboard's window with the stamp, which the X server ignores when it is
// earlier than the last change of the keyboard's window (the close itself is one). Openbox takes its own clock for an
// application's request and grants it whatever its stamp. None of them can tell a request the user asked for from one
// made while the user works elsewhere: the gate below refuses the latter.
void askTheManager(xcb_connection_t* c, xcb_window_t back, xcb_window_t closing) {
  xcb_client_message_event_t m{};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = back;
  m.type = atoms().activeWindow.load();
  m.data.data32[0] = 1;  // an application's request
  m.data.data32[1] = whereabouts().serverTime();
  m.data.data32[2] = closing;
  xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&m));
  xcb_flush(c);
}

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

// True when the keyboard is with no window of the program still shown: with
// the window closing, with a window of the program already gone (the message
// box just answered) or with none. A window of the program that stays shown
// and holds it is the one the user works in.
bool noShownWindowHoldsTheKeyboard() {
  const QWindow* focus = QGuiApplication::focusWindow();
  return !focus || !focus->isVisible();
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
  // windowing library's own request for a modal window as it maps it passes
  // the gate only with the user in the program then.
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
    unsettled_.push_back({handle, elsewhere, !window.testAttribute(Qt::WA_ShowWithoutActivating)});
  }

  // A window on the screen for the first time since its showing. With the
  // user elsewhere then, it asks for attention (the manager marks only a
  // window it manages; asked of the manager directly: the windowing
  // library's own alert does nothing while it still holds the window the user
  // left for the active one, as it does until it has run its events), and
  // the manager takes the mark away when the user comes to it. With the user
  // in the program, a window shown while the user was elsewhere stays as it
  // is (the user came back to another window), and any other gets its modal
  // state and asks the manager for the keyboard, stamped with the server's time just read
  // (which a manager that prevents focus stealing refuses if the user acts
  // elsewhere before it handles the request).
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
    xcb_connection_t* c = x11::Connection();
    if (c && managerActivates(c)) {
      const QWindow* focus = QGuiApplication::focusWindow();
      askTheManager(
          c, id, focus && focus->handle() ? static_cast<xcb_window_t>(focus->winId()) : xcb_window_t(XCB_WINDOW_NONE));
    } else {
      handle->requestActivate();
    }
  }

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
  // one). While the user works in the program, and no window of the program
  // still shown holds the keyboard (the user works there), the window the
  // user goes back to asks for the keyboard; a window that closes by itself
  // while the user works elsewhere asks nothing. The hide event comes once
  // the window system has been told to take the window away, so the request
  // reaches the window manager after that.
  void hidden(QWidget& window, bool ofItsOwn) {
    if (QWindow* handle = window.windowHandle()) {
      const auto id = static_cast<xcb_window_t>(handle->winId());
      whereabouts().closedByTheProgram(id, true);
      release(id);
      forget(handle);
    }
    if (!ofItsOwn || !noShownWindowHoldsTheKeyboard() || userAt() == Where::Elsewhere) return;
    QWidget* back = windowGoneBackTo(window);
    if (!back) return;
    xcb_connection_t* c = x11::Connection();
    if (c && managerActivates(c))
      askTheManager(c, static_cast<xcb_window_t>(back->winId()), static_cast<xcb_window_t>(window.winId()));
    else
      back->activateWindow();
  }

  // The window the user goes back to once `closing` is hidden.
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

// True for an application's activation request on the program's connection
// while the user works elsewhere, as the X server tells it now, or for a
// window held back while a grab still holds the keyboard (the windowing
// library asks for a modal window as it maps it).
bool refusesActivationRequest(xcb_connection_t* c, const char* event) {
  const Atoms& a = atoms();
  if (c != a.connection.load()) return false;
  const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event);
  const bool activation = (m->response_type & 0x7f) == XCB_CLIENT_MESSAGE && m->format == 32 &&
                          m->type == a.activeWindow.load() && m->data.data32[0] == 1;
  if (!activation) return false;
  const Where where = whereabouts().userAt(c);
  return where == Where::Elsewhere || (where == Where::InProgramGrabbed && isHeldBack(m->window));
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
         dlsym(RTLD_DEFAULT, "xcb_change_property") == reinterpret_cast<void*>(&::xcb_change_property);
}

void InstallActivationRules() {
  static QPointer<ClosingWindows> one;
  if (one || !QCoreApplication::instance()) return;
  one = new ClosingWindows;
  // Said once, and the program works on: only the holding back of its
  // windows while the user works elsewhere is lost.
  static const bool gate = GateInPlace();
  if (!gate)
    std::fputs(
        "QB63ZAL: this executable does not export xcb_send_event and xcb_change_property, so the windowing library "
        "does not call the program's own; a window the program shows while you work in another application may take "
        "the keyboard from it.\n",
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
// and for a modal window when the keyboard leaves a window it blocks. These
// two functions of the X protocol library are defined here as well; the
// program's executables export them, so that the windowing library's
// plugin, loaded at run time, calls them in place of the library's, and they
// hand everything on to the library but this: while the user works in
// another application, no activation request (_NET_ACTIVE_WINDOW, from an
// application) goes out, and a window shown meanwhile is mapped without its
// modal state.
namespace {
template <class Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" __attribute__((visibility("default"))) xcb_void_cookie_t xcb_send_event(
    xcb_connection_t* c, uint8_t propagate, xcb_window_t destination, uint32_t eventMask, const char* event) {
  static const auto send = next<decltype(&xcb_send_event)>("xcb_send_event");
  if (ui::refusesActivationRequest(c, event)) return xcb_void_cookie_t{0};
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
