#include "platform/ui/Activation.h"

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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/ui/BlockedWindows.h"
#include "platform/ui/Gate.h"
#include "platform/ui/ManagerHabits.h"
#include "platform/ui/ProgramWindows.h"
#include "platform/ui/Whereabouts.h"
#include "platform/ui/X11.h"

namespace ui {
namespace {

class ActivationRules;
QPointer<ActivationRules>& rules();
bool onTheRulesThread();
gate::Hooks gateHooks();

// Where the user works now: on the offscreen platform, in the program.
Where userAt() {
  xcb_connection_t* c = gate::atoms().connection.load();
  return c ? whereabouts().userAt(c) : Where::InProgram;
}

// A window shown while the user works elsewhere asks for the user's
// attention in both ways a manager may show it (the EWMH state, which some
// managers do not take from an application, and the ICCCM urgency); both go
// once the user comes to it.
void askAttention(xcb_window_t window, bool ask) {
  xcb_connection_t* c = gate::atoms().connection.load();
  if (!c || (!ask && !gate::inputModel().isUrgent(window))) return;
  gate::AskState(c, window, gate::atoms().demandsAttention.load(), ask);
  gate::inputModel().urgent(c, window, ask);
  xcb_flush(c);
}

// The rules, for as long as the application lives.
class ActivationRules : public QObject, public QAbstractNativeEventFilter {
 public:
  ActivationRules() : QObject(QCoreApplication::instance()) {
    QCoreApplication::instance()->installEventFilter(this);
    xcb_connection_t* c = x11::Connection();
    if (c && !whereabouts().open(x11::DisplayName(), requestRead)) {
      std::fprintf(stderr,
                   "QB63ZAL: the display %s cannot be opened a second time, so the program cannot follow where you "
                   "work; a window it shows while you work in another application may take the keyboard from it.\n",
                   x11::DisplayName() ? x11::DisplayName() : "");
    } else if (c) {
      gate::Open(c, gateHooks());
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
      QObject::connect(idle, &QSocketNotifier::activated, this, [this, idle] {
        takeRequests();
        // A connection the server has closed stays readable.
        if (whereabouts().fileDescriptor() < 0) idle->setEnabled(false);
      });
    }
  }

  // The task bars' requests read on the layer's own connection, at the
  // program's next pass through its events.
  void takeRequests() {
    for (const Request& r : whereabouts().readWaiting()) requested(r.window, r.time);
  }

  // Called on whichever thread read a task bar's request: the rules take it
  // on their own, for as long as they live.
  static void requestRead() {
    if (QCoreApplication* application = QCoreApplication::instance())
      QMetaObject::invokeMethod(
          application,
          [] {
            if (rules()) rules()->takeRequests();
          },
          Qt::QueuedConnection);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    const QEvent::Type type = e->type();
    if (type == QEvent::Expose && !unsettled_.empty()) exposed(o);
    // The user closes a window of the program (its close box, the manager's
    // close key): what the close shows before the event loop runs again (a
    // question, a refusal) answers the user's act.
    if (type == QEvent::Close && e->spontaneous() && o->isWindowType() && !closeAnswered_) {
      closeAnswered_ = true;
      QTimer::singleShot(0, this, [this] { closeAnswered_ = false; });
    }
    if (type == QEvent::WindowBlocked || type == QEvent::WindowUnblocked) blocked(o, type == QEvent::WindowBlocked);
    if (!o->isWidgetType() || (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate))
      return false;
    auto* window = static_cast<QWidget*>(o);
    if (!windows::takesTheKeyboard(*window)) return false;
    const bool ofItsOwn = windows::ofItsOwn(*window);
    if (type == QEvent::WindowActivate) {
      if (ofItsOwn) goingBack_.activated(*window);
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
  // act's), all left to the windowing library; a button's release made with
  // the pointer still where the press was goes on with that place
  // (releasedWherePressed).
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    switch (e->response_type & 0x7f) {
      case XCB_CLIENT_MESSAGE: {
        const auto* m = static_cast<const xcb_client_message_event_t*>(message);
        if (m->format == 32 && m->type == gate::atoms().protocols.load() &&
            m->data.data32[0] == gate::atoms().takeFocus.load())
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
        // The windowing library takes the pointer through the input
        // extension (its device events: the device at byte 10, the time at
        // byte 12, the button at byte 16, the window at byte 24, the
        // pointer's place on the screen and in the window at bytes 36 to
        // 51).
        const auto* g = static_cast<const xcb_ge_generic_event_t*>(message);
        if (g->extension != inputExtension_) return false;
        constexpr uint16_t kButtonPress = 4, kButtonRelease = 5, kMotion = 6;
        auto* bytes = static_cast<char*>(message);
        uint16_t device = 0;
        std::memcpy(&device, bytes + 10, 2);
        if (g->event_type == kMotion) {
          pressed_.erase(device);
          return false;
        }
        if (g->event_type == kButtonRelease) {
          releasedWherePressed(device, bytes);
          return false;
        }
        if (g->event_type != kButtonPress) return false;
        uint32_t time = 0;
        xcb_window_t window = XCB_WINDOW_NONE;
        std::memcpy(&time, bytes + 12, 4);
        std::memcpy(&window, bytes + 24, 4);
        Pressed& p = pressed_[device];
        p.window = window;
        std::memcpy(&p.button, bytes + 16, 4);
        std::memcpy(p.place.data(), bytes + kPlace, p.place.size());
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
  // The release of a button pressed on a window of the program, with no
  // move of the pointer between them: made where the press was, whatever
  // place the event says. The press gives the window the pointer until the
  // release, and the X server reports it every move meanwhile; but a window
  // manager that holds the pointer for its own look at the press (openbox's
  // click to focus) freezes the pointer's events until it lets the press go
  // on, and the server may then stamp the release, held back meanwhile, with
  // the place the pointer went to after it (a click on another application
  // right after). The windowing library, seeing the pointer off the button,
  // would take the release for a drag away from it, and the button the user
  // clicked would not act.
  void releasedWherePressed(uint16_t device, char* release) {
    const auto it = pressed_.find(device);
    if (it == pressed_.end()) return;
    const Pressed p = it->second;
    pressed_.erase(it);
    xcb_window_t window = XCB_WINDOW_NONE;
    uint32_t button = 0;
    std::memcpy(&window, release + 24, 4);
    std::memcpy(&button, release + 16, 4);
    if (window == p.window && button == p.button && windows::windowOf(window))
      std::memcpy(release + kPlace, p.place.data(), p.place.size());
  }

  // A task bar's or a pager's request (the user's) to activate `id`, a window
  // of the program, at `time` (0: unknown), as the manager receives it. The
  // manager gives a window that refuses the keyboard nothing for it: the
  // window that takes the keyboard for it gets it (the modal window that
  // blocks it, or the window itself, which passes it on). So for a window
  // that a modal window blocks, whatever it says now: it takes the keyboard
  // again as the program reads that the user left, which the manager may
  // not have read yet as it takes the request.
  void requested(xcb_window_t id, uint32_t time) {
    QWindow* window = windows::windowOf(id);
    if (!window) return;
    QWindow* taker = windows::takerFor(window);
    if (taker == window && !gate::inputModel().refuses(id)) return;
    const auto takerId = static_cast<xcb_window_t>(taker->winId());
    if (isHeldBack(takerId)) return;
    if (time == XCB_CURRENT_TIME)
      whereabouts().moveTheKeyboardNow(takerId, windows::mayStandAbove(*taker));
    else
      whereabouts().moveTheKeyboard(takerId, time, Raise::IfCovered, windows::mayStandAbove(*taker));
  }

  // A click on a window of the program that refuses the keyboard (one a
  // modal window blocks): the manager gives it nothing for the click; the
  // user comes back to the program all the same, and the window that takes
  // the keyboard for that one gets it (the modal window that blocks it, or
  // the window itself, which passes it on).
  void clicked(xcb_window_t id, uint32_t time) {
    QWindow* window = windows::windowOf(id);
    if (!window || !gate::inputModel().refuses(id)) return;
    QWindow* taker = windows::takerFor(window);
    const auto takerId = static_cast<xcb_window_t>(taker->winId());
    if (!isHeldBack(takerId))
      whereabouts().moveTheKeyboard(takerId, time, Raise::IfCovered, windows::mayStandAbove(*taker));
  }

  // The user came to `window`, held back and on the screen: it is held back
  // no more, is brought to the front (the manager may have left it under the
  // window it blocks), and takes the keyboard.
  void comeTo(QWindow& window) {
    settle(window);
    whereabouts().moveTheKeyboard(static_cast<xcb_window_t>(window.winId()), XCB_CURRENT_TIME, Raise::Always,
                                  windows::mayStandAbove(window));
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
    xcb_connection_t* c = gate::atoms().connection.load();
    if (!handle || !c) return;
    const auto id = static_cast<xcb_window_t>(handle->winId());
    whereabouts().follow(id);
    // Decided before the window counts as shown again: the events of its
    // last close are read as a close's.
    const Where at = userAt();
    const bool elsewhere = at != Where::InProgram;
    whereabouts().closedByTheProgram(id, false);
    if (!ofItsOwn) return;
    handle->setProperty("_q_showWithoutActivating", true);
    std::erase(heldBack_, id);
    forget(handle);
    heldBack_.push_back(id);
    if (elsewhere)
      keepsItsModalState_.erase(id);
    else
      keepsItsModalState_.insert(id);
    gate::inputModel().untold(c, id, true);
    // The windowing library activates every modal window it shows, even one
    // shown without activating.
    unsettled_.push_back({handle, elsewhere,
                          !window.testAttribute(Qt::WA_ShowWithoutActivating) || handle->modality() != Qt::NonModal,
                          at == Where::InProgramGrabbed && closeAnswered_});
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
    // Shown in answer to the manager's close key while it held the keyboard
    // for the key, it takes it if the grab ended in the program.
    const bool takes = (!window.shownElsewhere || window.shownInGrab) && window.activate;
    if (userAt() != Where::InProgram || (takes && whereabouts().decidedAgain() != Where::InProgram)) {
      // The user left as it was being mapped: it goes without its modal
      // state after all, for a manager that takes that away (asked already
      // if it lost it right after its map).
      if (keepsItsModalState_.erase(id) && !habits_.takenAtTheMap(id) && handle->modality() != Qt::NonModal)
        gate::AskState(gate::atoms().connection.load(), id, gate::atoms().modal.load(), false);
      askAttention(id, true);
      if (takes && window.shownInGrab) heldInGrab_.push_back(id);
      // Told again, now that the manager has mapped it (no manager gives a
      // window on the screen the keyboard unasked): its switcher and task bar
      // then stop on it, and a click on it asks it to take the keyboard, as
      // they do for every window; it takes the keyboard then, and is held
      // back no more as it becomes active.
      gate::inputModel().untold(gate::atoms().connection.load(), id, false);
      refreshBlocked();
      return;
    }
    settle(*handle, takes);
    if (takes)
      whereabouts().moveTheKeyboard(id, XCB_CURRENT_TIME, Raise::IfCovered, windows::mayStandAbove(*handle, true),
                                    true);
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
    const bool ofItsOwn = windows::ofItsOwn(*window);
    habits_.closing(id, ofItsOwn && window->windowHandle() && window->windowHandle()->modality() != Qt::NonModal,
                    [] { userAt(); });
    if (ofItsOwn && userAt() != Where::Elsewhere && whereabouts().keyboardAsLastRead() == id) {
      QWidget* back = goingBack_.windowGoneBackTo(*window);
      if (back && back->windowHandle() && back->windowHandle()->handle()) {
        QWindow& handle = *back->windowHandle();
        whereabouts().moveTheKeyboard(static_cast<xcb_window_t>(handle.winId()), XCB_CURRENT_TIME, Raise::IfCovered,
                                      windows::mayStandAbove(handle), false, [this, &handle](xcb_connection_t* own) {
                                        blocked_.takesItAgainNow(handle, own);
                                      });
      }
    }
    blocked_.takeAgain();
    hearRequests();
  }

  // The windowing library has just mapped `window`.
  void mapped(xcb_window_t window) {
    habits_.mapped(window, isHeldBack(window) && keepsItsModalState_.contains(window));
  }

  // True when `window` goes without its modal state for now.
  bool mapsWithoutModalState(xcb_window_t window) const {
    return isHeldBack(window) && !keepsItsModalState_.contains(window);
  }

  // Moves the keyboard as the windowing library asked it to (an activation
  // request), to the window that takes it for `id`.
  // The user is in the program (the windowing library asks for a modal
  // window as the keyboard reaches a window it blocks): a window held back
  // that is on the screen is held back no more.
  void activate(xcb_window_t id) {
    if (!activationAtStake(id)) return;
    QWindow* window = windows::windowOf(id);
    QWindow* taker = window ? windows::takerFor(window) : nullptr;
    if (!taker)
      return whereabouts().moveTheKeyboard(id, XCB_CURRENT_TIME, Raise::IfCovered, windows::mayStandAbove(id));
    const auto takerId = static_cast<xcb_window_t>(taker->winId());
    if (!isHeldBack(takerId))
      whereabouts().moveTheKeyboard(takerId, XCB_CURRENT_TIME, Raise::IfCovered, windows::mayStandAbove(*taker));
    else if (onTheScreen(takerId))
      comeTo(*taker);
  }

  // False when activate(id) would do nothing: the window that takes the
  // keyboard for `id` is held back and not on the screen yet (its exposure
  // decides).
  bool activationAtStake(xcb_window_t id) const {
    QWindow* window = windows::windowOf(id);
    QWindow* taker = window ? windows::takerFor(window) : nullptr;
    if (!taker) return true;
    const auto takerId = static_cast<xcb_window_t>(taker->winId());
    return !isHeldBack(takerId) || onTheScreen(takerId);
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
    std::erase(heldBack_, id);
    keepsItsModalState_.erase(id);
    refreshBlocked();
    xcb_connection_t* c = gate::atoms().connection.load();
    if (!c) return;
    gate::inputModel().untold(c, id, false);
    if (modalState && handle.modality() != Qt::NonModal) {
      gate::AskState(c, id, gate::atoms().modal.load(), true);
      habits_.givenBack(id);
    }
    askAttention(id, false);
    // Taken by the X server before the program moves the keyboard to the
    // window, on a connection of its own: a manager that reads the keyboard
    // coming to a window it still knows as taking no input does not hold it
    // for the active one.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  }

  // A window blocked by a modal window, or no longer (BlockedWindows.h).
  void blocked(QObject* o, bool blocked) {
    auto* window = qobject_cast<QWindow*>(o);
    if (!window || !window->handle() || !gate::atoms().connection.load()) return;
    blocked_.blocked(static_cast<xcb_window_t>(window->winId()), blocked);
    if (!blocked) {
      QTimer::singleShot(0, this, [this] {
        if (!blocked_.anyUnblocked()) return;
        userAt();
        blocked_.takeAgain();
        hearRequests();
      });
    }
    refreshBlocked();
  }

  // The windows blocked refuse the keyboard while the user works in the
  // program and no window held back waits for the user on the screen.
  void refreshBlocked() {
    if (!gate::atoms().connection.load()) return;
    hearRequests();
    blocked_.refresh(std::ranges::any_of(heldBack_, [&](xcb_window_t w) { return onTheScreen(w); }) ||
                     whereabouts().userAsLastRead() == Where::Elsewhere);
  }

  // The task bars' requests are read only while the program takes them
  // (requested()): while a modal window blocks a window of the program, or
  // a window shown refuses the keyboard. Otherwise the program sleeps through
  // the moves of every other window on the desktop. Called before a blocked
  // window refuses the keyboard: a request a manager reads as one for a
  // window that refuses it reaches the program.
 public:
  void hearRequests() {
    whereabouts().hearRequests(
        blocked_.anyBlocked() || std::ranges::any_of(QGuiApplication::topLevelWindows(), [](const QWindow* w) {
          return w->handle() && w->isVisible() && gate::inputModel().refuses(static_cast<xcb_window_t>(w->winId()));
        }));
  }

 private:
  // The keyboard left a window of the program, or came to one: once the
  // program runs its events, where the user works is read again, and the
  // windows a modal window blocks take the keyboard or refuse it.
  void focusChanged() {
    if (!readsOnFocus() || refreshing_) return;
    refreshing_ = true;
    QTimer::singleShot(0, this, [this] {
      refreshing_ = false;
      if (!readsOnFocus()) return;
      const Where at = userAt();
      if (blocked_.anyBlocked()) refreshBlocked();
      if (at != Where::InProgramGrabbed) grabEnded(at);
    });
  }

  // Whether a change of the keyboard's window is read: while windows are
  // blocked, or a window waits for a grab's end.
  bool readsOnFocus() const { return blocked_.anyBlocked() || !heldInGrab_.empty(); }

  // A grab held the keyboard as a window shown in answer to the user's close
  // was put on the screen (the box a close by the manager's close key shows,
  // Alt still held): it was held back as if the user were on the way out.
  // The grab is over: ended in the program, the user never left, and the
  // window takes the keyboard; ended elsewhere, it stays held back, asking
  // for attention, until the user comes to it. A window the program shows
  // by itself during a grab (its end message as the user holds Alt in the
  // manager's switcher) is not one: a switcher that ends in another
  // application may hand the keyboard back to the program for a moment.
  void grabEnded(Where at) {
    const std::vector<xcb_window_t> held = std::exchange(heldInGrab_, {});
    // Read a second time, as before any move of the keyboard: a switcher's
    // end hands the keyboard back to the program for a moment on its way
    // to another application.
    if (at != Where::InProgram || held.empty() || whereabouts().decidedAgain() != Where::InProgram) return;
    for (const xcb_window_t id : held)
      if (QWindow* window = windows::windowOf(id); window && isHeldBack(id) && onTheScreen(id)) comeTo(*window);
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
      std::erase(heldBack_, id);
      std::erase(heldInGrab_, id);
      keepsItsModalState_.erase(id);
      blocked_.hidden(id);
      habits_.hidden(id);
      forget(handle);
      refreshBlocked();
    }
    if (gate::atoms().connection.load() || !ofItsOwn) return;
    const QWindow* focus = QGuiApplication::focusWindow();
    if (focus && focus->isVisible()) return;
    if (QWidget* back = goingBack_.windowGoneBackTo(window)) back->activateWindow();
  }

  bool isHeldBack(xcb_window_t w) const { return std::ranges::find(heldBack_, w) != heldBack_.end(); }

  // The windows of the program held back, from their showing until they
  // are on the screen with the user still in the program, or, shown while
  // the user worked elsewhere, until the user comes to them: told nothing by
  // the manager until they are on the screen, and mapped without the modal
  // state but those in keepsItsModalState_.
  std::vector<xcb_window_t> heldBack_;
  // Those of them put on the screen while a grab held the keyboard, with the
  // user still in the program: they wait for the grab's end (grabEnded).
  std::vector<xcb_window_t> heldInGrab_;
  // From the user's close of a window of the program until the event loop
  // runs again.
  bool closeAnswered_ = false;
  // The windows held back that are mapped with their modal state all the
  // same: shown with the user in the program (some managers take the state
  // from an application only as they map its window; but see
  // ManagerHabits::mapped). One shown while the user works elsewhere goes
  // without it: a manager's switcher skips the windows a modal window
  // blocks, and could not stop on any to come back to it.
  std::set<xcb_window_t> keepsItsModalState_;
  ManagerHabits habits_;
  windows::GoingBack goingBack_;
  BlockedWindows blocked_{habits_};
  // A reading of where the user works is due (focusChanged).
  bool refreshing_ = false;
  // The major opcode of the X input extension (0: none).
  uint8_t inputExtension_ = 0;
  // Where the pointer's place lies in the input extension's device events,
  // screen and window coordinates together.
  static constexpr size_t kPlace = 36;
  // A button held down on a window of the program, by device, from its press
  // until the pointer is seen to move or the button comes up.
  struct Pressed {
    xcb_window_t window = XCB_WINDOW_NONE;
    uint32_t button = 0;
    std::array<char, 16> place{};
  };
  std::map<uint16_t, Pressed> pressed_;
  // The windows shown and not yet on the screen: whether the user was
  // elsewhere as the window was shown, and whether it takes the keyboard
  // once on the screen (not a window shown without activating).
  struct Unsettled {
    QPointer<QWindow> window;
    bool shownElsewhere;
    bool activate;
    // Shown in answer to the user's close while a grab held the keyboard in
    // the program (counted in shownElsewhere as well).
    bool shownInGrab;
  };
  std::vector<Unsettled> unsettled_;
};

QPointer<ActivationRules>& rules() {
  static QPointer<ActivationRules> one;
  return one;
}

bool onTheRulesThread() { return rules() && QThread::currentThread() == rules()->thread(); }

// What the rules do at the gate, for as long as they live.
gate::Hooks gateHooks() {
  return {
      // An application's activation request on the program's connection, which
      // does not go out: refused while the user works elsewhere, as the X server
      // tells it now, and for a window held back not yet on the screen (the
      // windowing library asks for a modal window as it maps it; the window's
      // exposure decides); otherwise the program moves the keyboard itself, to
      // the window asked for or the modal window that blocks it, so that the
      // user's act from the decision on wins over it. No manager is asked: some
      // grant a request whatever its time says.
      [](xcb_connection_t* program, const char* event) {
        const xcb_window_t window = reinterpret_cast<const xcb_client_message_event_t*>(event)->window;
        if (!onTheRulesThread() || !rules()->activationAtStake(window) ||
            whereabouts().userAt(program) == Where::Elsewhere)
          return true;
        rules()->activate(window);
        return true;
      },
      [](xcb_window_t window) {
        if (onTheRulesThread()) rules()->closing(window);
      },
      [](xcb_window_t window) {
        if (onTheRulesThread()) rules()->mapped(window);
      },
      [](xcb_window_t window) { return onTheRulesThread() && rules()->mapsWithoutModalState(window); },
  };
}

}  // namespace

void InstallActivationRules() {
  if (rules() || !QCoreApplication::instance()) return;
  rules() = new ActivationRules;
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
  xcb_connection_t* c = gate::atoms().connection.load();
  if (!c || !window.isWindow()) return;
  if (refuse) whereabouts().hearRequests(true);
  gate::inputModel().refuse(c, static_cast<xcb_window_t>(window.winId()), refuse);
  xcb_flush(c);
  if (!refuse && rules()) rules()->hearRequests();
}

void PassOnActivationWhileDisabled(QWidget& window, QEvent* e, std::function<void()> passOn) {
  if (e->type() != QEvent::ActivationChange || !window.isActiveWindow() || window.isEnabled()) return;
  QTimer::singleShot(0, &window, [&window, passOn = std::move(passOn)] {
    if (window.isActiveWindow() && !window.isEnabled()) passOn();
  });
}

}  // namespace ui
