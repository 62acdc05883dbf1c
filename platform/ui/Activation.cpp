#include "platform/ui/Activation.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ui {
namespace {

// The connection through which the program's windows are drawn, on an X
// display (null elsewhere: offscreen, no window manager decides anything).
xcb_connection_t* xConnection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(r);
  return a;
}

// The value of a 32-bit property of `w` (0 when it has none).
uint32_t property32(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name, xcb_atom_t type) {
  xcb_get_property_reply_t* r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, 1), nullptr);
  uint32_t value = 0;
  if (r && r->type == type && xcb_get_property_value_length(r) == 4) std::memcpy(&value, xcb_get_property_value(r), 4);
  std::free(r);
  return value;
}

// Asks the window manager to activate `back`, stamped with the time of the
// user's last key or click in `closing`, which Qt keeps for the manager on
// the window (or on the window that holds its user time).
//
// What the manager (openbox, with its default focus rules) grants, and what
// not: when the focused window goes, it gives the keyboard to the window it
// focused before, which is the other application when the user came back from
// it. Qt's own activation of `back` does not ask the manager when the window
// closing is a transient of it, as every window opened from another is: it
// sets the X focus itself, and the manager's giving the keyboard to the other
// application, which comes later, wins. An activation request to the manager
// (_NET_ACTIVE_WINDOW) is granted after that: the manager lets a request
// stamped no earlier than the user's last action take the keyboard. It lets
// every such request from an application through, a late one as well: the
// program therefore asks only while it holds the keyboard, never once the
// user works elsewhere.
void askTheManager(xcb_connection_t* c, QWidget& back, const QWidget& closing) {
  const auto from = static_cast<xcb_window_t>(closing.winId());
  xcb_window_t timeWindow = property32(c, from, atom(c, "_NET_WM_USER_TIME_WINDOW"), XCB_ATOM_WINDOW);
  if (timeWindow == XCB_WINDOW_NONE) timeWindow = from;
  const uint32_t userTime = property32(c, timeWindow, atom(c, "_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL);
  xcb_client_message_event_t m{};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = static_cast<xcb_window_t>(back.winId());
  m.type = atom(c, "_NET_ACTIVE_WINDOW");
  m.data.data32[0] = 1;  // an application's request
  m.data.data32[1] = userTime;
  m.data.data32[2] = from;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&m));
  xcb_flush(c);
}

// True when the window manager holds a window of another X client for the
// active window: the user works in another application. Every window id
// carries the resource base of the connection that made it, so a window of
// the program's, shown or already gone (the message box just answered), is
// told from any other without asking the server about it.
bool anotherApplicationIsActive() {
  xcb_connection_t* c = xConnection();
  if (!c) return false;
  const xcb_setup_t* setup = xcb_get_setup(c);
  const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
  const xcb_window_t active = property32(c, root, atom(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
  return active != XCB_WINDOW_NONE && (active & ~setup->resource_id_mask) != setup->resource_id_base;
}

// True when the program held the keyboard as `closing` went (see the header).
bool heldTheKeyboard(const QWidget& closing) {
  if (anotherApplicationIsActive()) return false;
  const QWindow* focus = QGuiApplication::focusWindow();
  return !focus || !focus->isVisible() || focus == closing.windowHandle();
}

// Qt answers the X focus leaving a window that a modal window blocks by
// asking the window manager to activate the modal window. That helps in no
// case: the focus leaves for the modal window itself, when the manager
// activates it as it is shown, or for another application, when the user
// goes to work there. Yet a window of the program that shows a modal window
// and then works without running the events (a print, whose pages hold the
// window between their event passes) may meet the focus leaving the window
// behind late, after the user has gone to the other application, and the
// manager grants the late request. So while a modal window is open, the
// focus leaving another window of the program is taken for the focus leaving
// the modal window: Qt notes just the same, that the program lost the
// keyboard until the manager tells where it went, and asks for nothing.
class FocusLeavingAWindowBehindAModal : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_FOCUS_OUT) return false;
    auto* out = reinterpret_cast<xcb_focus_out_event_t*>(event);
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->windowHandle() || modal->winId() == out->event) return false;
    for (const QWindow* w : QGuiApplication::topLevelWindows())
      if (w->handle() && w->winId() == out->event) {
        out->event = static_cast<xcb_window_t>(modal->winId());
        break;
      }
    return false;
  }
};

// The rules, for as long as the application lives.
class ClosingWindows : public QObject {
 public:
  ClosingWindows() : QObject(QCoreApplication::instance()) {
    QCoreApplication::instance()->installEventFilter(this);
    if (xConnection()) QCoreApplication::instance()->installNativeEventFilter(&focusLeaving_);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!o->isWidgetType() || (e->type() != QEvent::Hide && e->type() != QEvent::WindowActivate)) return false;
    auto* window = static_cast<QWidget*>(o);
    const Qt::WindowType type = window->windowType();
    if (!window->isWindow() || (type != Qt::Window && type != Qt::Dialog)) return false;
    if (e->type() == QEvent::WindowActivate) {
      activated(*window);
      return false;
    }
    // A window hidden by the program: a hide the window system makes, when
    // it minimises a window, closes nothing. The hide event comes once the
    // window system has been told to take the window away, so the request
    // below reaches the window manager after it.
    if (e->spontaneous() || !heldTheKeyboard(*window)) return false;
    QWidget* back = windowGoneBackTo(*window);
    if (!back) return false;
    if (xcb_connection_t* c = xConnection())
      askTheManager(c, *back, *window);
    else
      back->activateWindow();
    return false;
  }

 private:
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
  FocusLeavingAWindowBehindAModal focusLeaving_;
};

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
