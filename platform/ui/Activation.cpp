#include "platform/ui/Activation.h"

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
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

// Where the user works, as the program knows it from what the X server tells
// its own windows: the keyboard coming to one of them, and the keyboard
// leaving one that stays on the screen. The window manager's
// _NET_ACTIVE_WINDOW is never read for it: when a window of the program
// closes, the manager gives the keyboard to the window it focused before,
// often another application, and the property changes while the program
// decides; a program that reads it then takes its own close for the user's
// leaving.
//
// Read by the gate below, which the windowing library may call from any
// thread: atomics.
struct Whereabouts {
  // The user works in the program. True at the start: the user has just
  // started it.
  std::atomic<bool> inProgram{true};
  // The program's own connection and the atoms the gate looks for, once the
  // rules are installed on an X display.
  std::atomic<xcb_connection_t*> connection{nullptr};
  std::atomic<uint32_t> activeWindow{XCB_ATOM_NONE};
  std::atomic<uint32_t> state{XCB_ATOM_NONE};
  std::atomic<uint32_t> modal{XCB_ATOM_NONE};
  std::atomic<uint32_t> supportingCheck{XCB_ATOM_NONE};
  std::atomic<uint32_t> supported{XCB_ATOM_NONE};
};

Whereabouts& whereabouts() {
  static Whereabouts w;
  return w;
}

// The windows of the program shown while the user worked elsewhere, until
// they are hidden (the windowing library's own thread alone reads and writes
// them).
std::vector<xcb_window_t>& heldBack() {
  static std::vector<xcb_window_t> windows;
  return windows;
}

bool isHeldBack(xcb_window_t w) { return std::ranges::find(heldBack(), w) != heldBack().end(); }

void release(xcb_window_t w) { std::erase(heldBack(), w); }

// A window of the program shown on the screen (hidden by the program, or
// destroyed, it is not).
bool shownWindowOfTheProgram(xcb_window_t id) {
  for (const QWindow* w : QGuiApplication::topLevelWindows())
    if (w->handle() && w->winId() == id) return w->isVisible();
  return false;
}

// Reads the user's whereabouts from the focus events of the program's
// windows, before the windowing library handles them.
class FocusEvents : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    const uint8_t kind = event->response_type & 0x7f;
    if (kind == XCB_FOCUS_IN) {
      // The user came to the program, by a click or the manager's switcher.
      whereabouts().inProgram = true;
    } else if (kind == XCB_FOCUS_OUT) {
      // The keyboard leaves a window that stays on the screen: the user
      // went elsewhere (if to another window of the program, its focus in
      // follows at once). A window that the program hid loses the keyboard
      // by the program's own close, which says nothing of the user.
      if (shownWindowOfTheProgram(reinterpret_cast<xcb_focus_out_event_t*>(event)->event))
        whereabouts().inProgram = false;
    }
    return false;
  }
};

// True when the display's window manager activates windows on request
// (_NET_ACTIVE_WINDOW among what it supports, and it is there to support it).
// Without one, the program sets the keyboard's window itself.
bool managerActivates(xcb_connection_t* c) {
  const xcb_window_t root = rootOf(c);
  const xcb_atom_t check = whereabouts().supportingCheck.load();
  const xcb_window_t manager = property32(c, root, check, XCB_ATOM_WINDOW);
  if (manager == XCB_WINDOW_NONE || property32(c, manager, check, XCB_ATOM_WINDOW) != manager) return false;
  const std::vector<uint32_t> supported = property32s(c, root, whereabouts().supported.load(), XCB_ATOM_ATOM);
  return std::ranges::find(supported, whereabouts().activeWindow.load()) != supported.end();
}

// The X server's time now: the time of a change on a window of a connection
// of its own (the program's own connection delivers its events to the
// windowing library alone). 0 when the display cannot be reached.
uint32_t serverTimeNow() {
  static xcb_connection_t* own = nullptr;
  static xcb_window_t window = XCB_WINDOW_NONE;
  if (!own) {
    own = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(own)) return 0;
    window = xcb_generate_id(own);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(own, 0, window, rootOf(own), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_EVENT_MASK, &mask);
  }
  if (xcb_connection_has_error(own)) return 0;
  xcb_change_property(own, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
  xcb_flush(own);
  while (xcb_generic_event_t* e = xcb_wait_for_event(own)) {
    const bool change = (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
    const uint32_t time = change ? reinterpret_cast<xcb_property_notify_event_t*>(e)->time : 0;
    std::free(e);
    if (change) return time;
  }
  return 0;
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
// Its stamp is the server's time now, when the program answers the user's
// close. Managers that prevent focus stealing (xfwm4 and mutter among them)
// refuse a request stamped earlier than the last user action they know of
// (a click on their own frame's close box is one), and set the keyboard's
// window with the stamp, which the X server ignores when it is earlier than
// the last change of the keyboard's window (the close itself is one). Openbox
// takes its own clock for an application's request and grants it whatever
// its stamp. None of them can tell a request the user asked for from one
// made while the user works elsewhere: the gate below refuses the latter.
void askTheManager(xcb_connection_t* c, QWidget& back, const QWidget& closing) {
  xcb_client_message_event_t m{};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = static_cast<xcb_window_t>(back.winId());
  m.type = whereabouts().activeWindow.load();
  m.data.data32[0] = 1;  // an application's request
  m.data.data32[1] = serverTimeNow();
  m.data.data32[2] = static_cast<xcb_window_t>(closing.winId());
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

// The rules, for as long as the application lives.
class ClosingWindows : public QObject {
 public:
  ClosingWindows() : QObject(QCoreApplication::instance()) {
    QCoreApplication::instance()->installEventFilter(this);
    if (xcb_connection_t* c = x11::Connection()) {
      whereabouts().activeWindow = Atom(c, "_NET_ACTIVE_WINDOW");
      whereabouts().state = Atom(c, "_NET_WM_STATE");
      whereabouts().modal = Atom(c, "_NET_WM_STATE_MODAL");
      whereabouts().supportingCheck = Atom(c, "_NET_SUPPORTING_WM_CHECK");
      whereabouts().supported = Atom(c, "_NET_SUPPORTED");
      whereabouts().connection = c;
      QCoreApplication::instance()->installNativeEventFilter(&focus_);
    }
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    const QEvent::Type type = e->type();
    if (type == QEvent::Expose && !unnoticed_.empty()) exposed(o);
    if (!o->isWidgetType() || (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate))
      return false;
    auto* window = static_cast<QWidget*>(o);
    if (!aWindowOfItsOwn(*window)) return false;
    if (type == QEvent::WindowActivate)
      activated(*window);
    else if (type == QEvent::Show)
      showing(*window, e->spontaneous());
    else
      hidden(*window, e->spontaneous());
    return false;
  }

 private:
  // A window the program shows while the user works in another application
  // (the message at the end of a long piece of work, a window the program
  // opens by itself) takes nothing from it: it is mapped without the
  // activation (a user time of 0, which the managers honour) and without the
  // modal state (a manager may focus a modal window whatever else it is
  // told), the activation the windowing library asks for a modal window as
  // it maps it is refused (the gate below), and it asks for the user's
  // attention. It gets the keyboard when the user comes to it, by a click or
  // the manager's window switcher. The show event comes before the window is
  // mapped.
  void showing(QWidget& window, bool spontaneous) {
    QWindow* handle = window.windowHandle();
    if (spontaneous || !handle || !whereabouts().connection.load()) return;
    const bool elsewhere = !whereabouts().inProgram.load();
    handle->setProperty("_q_showWithoutActivating", elsewhere || window.testAttribute(Qt::WA_ShowWithoutActivating));
    const auto id = static_cast<xcb_window_t>(handle->winId());
    release(id);
    std::erase(unnoticed_, handle);
    if (!elsewhere) return;
    heldBack().push_back(id);
    unnoticed_.push_back(handle);
  }

  // A window held back asks for attention once it is on the screen: the
  // manager marks only a window it manages.
  void exposed(QObject* o) {
    auto* handle = qobject_cast<QWindow*>(o);
    std::erase_if(unnoticed_, [](const QPointer<QWindow>& w) { return !w; });
    if (!handle || !handle->isExposed() || std::find(unnoticed_.begin(), unnoticed_.end(), handle) == unnoticed_.end())
      return;
    std::erase(unnoticed_, handle);
    if (!handle->isActive()) handle->alert(0);
  }

  // A window hidden by the program: a hide the window system makes, when it
  // minimises a window, closes nothing. While the user works in the program,
  // and no window of the program still shown holds the keyboard (the user
  // works there), the window the user goes back to asks for the keyboard; a
  // window that closes by itself while the user works elsewhere asks nothing.
  // The hide event comes once the window system has been told to take the
  // window away, so the request reaches the window manager after that.
  void hidden(QWidget& window, bool spontaneous) {
    if (spontaneous) return;
    if (QWindow* handle = window.windowHandle()) {
      release(static_cast<xcb_window_t>(handle->winId()));
      std::erase(unnoticed_, handle);
    }
    if (!whereabouts().inProgram.load() || !noShownWindowHoldsTheKeyboard()) return;
    QWidget* back = windowGoneBackTo(window);
    if (!back) return;
    xcb_connection_t* c = x11::Connection();
    if (c && managerActivates(c))
      askTheManager(c, *back, window);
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
  // The windows held back that have not yet asked for attention.
  std::vector<QPointer<QWindow>> unnoticed_;
  FocusEvents focus_;
};

// True for an application's activation request on the program's connection
// while the user works elsewhere.
bool refusesActivationRequest(xcb_connection_t* c, const char* event) {
  const Whereabouts& w = whereabouts();
  if (w.inProgram.load() || c != w.connection.load()) return false;
  const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event);
  return (m->response_type & 0x7f) == XCB_CLIENT_MESSAGE && m->format == 32 && m->type == w.activeWindow.load() &&
         m->data.data32[0] == 1;
}

// True for the state the windowing library writes on a window held back,
// before mapping it, when the state names the window modal.
bool holdsModalState(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, uint32_t length, const void* data) {
  const Whereabouts& w = whereabouts();
  if (c != w.connection.load() || property != w.state.load() || !isHeldBack(window)) return false;
  const auto* states = static_cast<const uint32_t*>(data);
  return std::find(states, states + length, w.modal.load()) != states + length;
}

}  // namespace

void InstallActivationRules() {
  static QPointer<ClosingWindows> one;
  if (one || !QCoreApplication::instance()) return;
  one = new ClosingWindows;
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
    std::erase(states, ui::whereabouts().modal.load());
    return change(c, mode, window, property, type, format, uint32_t(states.size()), states.data());
  }
  return change(c, mode, window, property, type, format, length, data);
}
