#include "platform/ui/Whereabouts.h"

#include <poll.h>

#include <QThread>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "platform/ui/Covered.h"
#include "platform/ui/Gate.h"
#include "platform/ui/X11.h"

namespace ui {
bool Whereabouts::open(const char* display, std::function<void()> requestRead) {
  std::lock_guard lock(mutex_);
  if (own_) return !xcb_connection_has_error(own_);
  requestRead_ = std::move(requestRead);
  own_ = xcb_connect(display, nullptr);
  if (xcb_connection_has_error(own_)) return false;
  clock_ = xcb_generate_id(own_);
  const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_create_window(own_, 0, clock_, x11::Root(own_), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(own_);
  return true;
}

// Selected on this connection, never on the windowing library's, which
// reads every move of any window on the desktop as a change of the screen
// and reads the screens again.
void Whereabouts::hearRequests(bool hear) {
  std::lock_guard lock(mutex_);
  if (!usable() || hear == hearing_) return;
  hearing_ = hear;
  const uint32_t root = hear ? XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY : XCB_EVENT_MASK_NO_EVENT;
  xcb_change_window_attributes(own_, x11::Root(own_), XCB_CW_EVENT_MASK, &root);
  if (!hear) {
    xcb_flush(own_);
    return;
  }
  // Taken by the server before the refusal of the keyboard that follows on
  // the windowing library's connection: a task bar's request that a manager
  // reads as one for a window refusing the keyboard reaches the program.
  std::free(xcb_get_input_focus_reply(own_, xcb_get_input_focus(own_), nullptr));
  // What the round trip brought is read now: the connection's descriptor
  // tells of nothing already read.
  while (xcb_generic_event_t* e = xcb_poll_for_queued_event(own_)) {
    read(e);
    std::free(e);
  }
}

bool Whereabouts::hearsRequests() {
  std::lock_guard lock(mutex_);
  return hearing_;
}

int Whereabouts::fileDescriptor() {
  std::lock_guard lock(mutex_);
  return usable() ? xcb_get_file_descriptor(own_) : -1;
}

xcb_connection_t* Whereabouts::connection() {
  std::lock_guard lock(mutex_);
  return own_;
}

std::vector<Request> Whereabouts::readWaiting() {
  std::lock_guard lock(mutex_);
  if (usable()) {
    while (xcb_generic_event_t* e = xcb_poll_for_event(own_)) {
      read(e);
      std::free(e);
    }
  }
  return std::exchange(requests_, {});
}

void Whereabouts::follow(xcb_window_t window) {
  std::lock_guard lock(mutex_);
  if (!usable() || followed_.contains(window)) return;
  const uint32_t mask = XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(own_, window, XCB_CW_EVENT_MASK, &mask);
  followed_.insert(window);
}

bool Whereabouts::follows(xcb_window_t window) {
  std::lock_guard lock(mutex_);
  return followed_.contains(window);
}

void Whereabouts::closedByTheProgram(xcb_window_t window, bool closed) {
  std::lock_guard lock(mutex_);
  if (closed)
    closed_.insert(window);
  else
    closed_.erase(window);
}

void Whereabouts::userActed(uint32_t time) {
  std::lock_guard lock(mutex_);
  if (time != XCB_CURRENT_TIME && int32_t(time - lastAct_) > 0) lastAct_ = time;
}

Where Whereabouts::userAt(xcb_connection_t* program) {
  std::lock_guard lock(mutex_);
  synced_ = catchUp(program);
  decided_ = time_;
  return where();
}

Where Whereabouts::userAsLastRead() {
  std::lock_guard lock(mutex_);
  return where();
}

xcb_window_t Whereabouts::keyboardAsLastRead() {
  std::lock_guard lock(mutex_);
  return usable() ? focus_ : xcb_window_t(XCB_WINDOW_NONE);
}

void Whereabouts::moveTheKeyboard(xcb_window_t target, uint32_t when, Raise raise,
                                  const std::set<xcb_window_t>& mayStandAbove, bool decided,
                                  const std::function<void(xcb_connection_t*)>& justBefore) {
  std::lock_guard lock(mutex_);
  if (!usable()) return;
  focusRead_ = false;
  // A decision of the program's that finds the keyboard in `target` already
  // has no move to stamp, and is not taken again for one.
  if (when == XCB_CURRENT_TIME && !decided && raise == Raise::IfCovered && keyboardNow() == target)
    return toTheFrontWithTheKeyboard(target, raise, mayStandAbove);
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
    if (keyboardRead() != target) giveTheKeyboard(target, when);
  }
  toTheFrontWithTheKeyboard(target, raise, mayStandAbove);
}

Where Whereabouts::decidedAgain() {
  std::lock_guard lock(mutex_);
  return usable() ? decideJustBefore() : Where::InProgram;
}

void Whereabouts::moveTheKeyboardNow(xcb_window_t target, const std::set<xcb_window_t>& mayStandAbove) {
  std::lock_guard lock(mutex_);
  if (!usable()) return;
  xcb_set_input_focus(own_, XCB_INPUT_FOCUS_PARENT, target, XCB_CURRENT_TIME);
  focusRead_ = false;
  toTheFrontWithTheKeyboard(target, Raise::IfCovered, mayStandAbove);
}

void Whereabouts::bringToTheFront(xcb_window_t target) {
  const uint32_t above = XCB_STACK_MODE_ABOVE;
  xcb_configure_window(own_, target, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  focusRead_ = false;
}

// Brings `target`, given the keyboard just now, to the front as `raise`
// says, if it still has the keyboard once the manager has handled all it
// was sent: a manager lets a window it does not hold for the active one
// come to the front no further than that, and the user may have left
// meanwhile. Covered or not is read then too: a manager that raises the
// window it gave the keyboard to a moment later (fluxbox's autoRaise) may
// have raised the window the keyboard came from over `target`.
void Whereabouts::toTheFrontWithTheKeyboard(xcb_window_t target, Raise raise,
                                            const std::set<xcb_window_t>& mayStandAbove) {
  if (keyboardRead() != target) return;
  catchUp(nullptr);
  if (focus_ != target ||
      (raise == Raise::IfCovered && !Covered(own_, target, {followed_.begin(), followed_.end()}, mayStandAbove, tops_)))
    return;
  bringToTheFront(target);
  catchUp(nullptr);
}

// True when `target` has the keyboard.
bool Whereabouts::giveTheKeyboard(xcb_window_t target, uint32_t when,
                                  const std::function<void(xcb_connection_t*)>& justBefore) {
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
    const xcb_window_t before = keyboardRead();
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
    // The keyboard's window after the move is asked for at once: its reply
    // tells of the move's error as well, with no round trip of its own.
    const xcb_get_input_focus_cookie_t asked = xcb_get_input_focus(own_);
    xcb_generic_error_t* error = xcb_request_check(own_, move);
    const bool notOnTheScreen = error != nullptr;
    std::free(error);
    const xcb_window_t after = focusFrom(xcb_get_input_focus_reply(own_, asked, nullptr));
    if (notOnTheScreen) return false;
    if (synced_ && when == XCB_CURRENT_TIME) lastOwn_ = time;
    if (after == target || after != before) return after == target;
  }
  return false;
}

bool Whereabouts::usable() const { return own_ && !xcb_connection_has_error(own_); }

// Decided again a millisecond later: the stamp just before the decision's
// time is then later than the last change of the keyboard's window the
// program knows of.
Where Whereabouts::decideJustBefore() {
  QThread::msleep(1);
  decideAgain();
  return where();
}

Where Whereabouts::where() const {
  return !inProgram_ ? Where::Elsewhere : grabbed_ ? Where::InProgramGrabbed : Where::InProgram;
}

// The user's last act in the window, which a manager compares with the
// other applications' before it lets the window keep the keyboard.
void Whereabouts::setUserTime(xcb_window_t target, uint32_t time) {
  gate::ChangeAsIs(own_, XCB_PROP_MODE_REPLACE, gate::inputModel().userTimeWindow(target),
                   gate::atoms().userTime.load(), XCB_ATOM_CARDINAL, 32, 1, &time);
}

// Just before the decision's time when the manager answered before it;
// otherwise the later of the time of the user's last act in the program and
// of the program's last move with a manager that answered (the decision's
// when neither is known): an act of the user's that the manager has not
// handled yet came after both, and the X server takes a move stamped no
// earlier than the keyboard's last one.
uint32_t Whereabouts::stamp() const {
  if (!synced_ && (lastAct_ != 0 || lastOwn_ != 0)) return int32_t(lastAct_ - lastOwn_) > 0 ? lastAct_ : lastOwn_;
  return decided_ ? decided_ - 1 : uint32_t(XCB_CURRENT_TIME);
}

// Catches up again for a decision taken: its time moves on only when the
// manager answered; an act of the user's that reached a manager that did
// not is later than the decision's first time, and wins over the move.
void Whereabouts::decideAgain() {
  if (catchUp(nullptr)) {
    decided_ = time_;
    synced_ = true;
  }
}

xcb_window_t Whereabouts::keyboardNow() {
  return focusFrom(xcb_get_input_focus_reply(own_, xcb_get_input_focus(own_), nullptr));
}

xcb_window_t Whereabouts::keyboardRead() { return focusRead_ ? focus_ : keyboardNow(); }

xcb_window_t Whereabouts::focusFrom(xcb_get_input_focus_reply_t* reply) {
  focus_ = reply ? reply->focus : xcb_window_t(XCB_WINDOW_NONE);
  focusRead_ = true;
  std::free(reply);
  return focus_;
}

// True when the window manager answered (or there is none).
bool Whereabouts::catchUp(xcb_connection_t* program) {
  if (!usable()) return false;
  if (program) std::free(xcb_get_input_focus_reply(program, xcb_get_input_focus(program), nullptr));
  // A change on the clock window stamps the catch up with the server's
  // time, before the manager is waited for: an act of the user's that
  // reaches the manager after that wait is later than the stamp.
  gate::ChangeAsIs(own_, XCB_PROP_MODE_APPEND, clock_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
  const bool answered = waitForTheManager();
  // The round trip brings every event sent before, and tells where the
  // keyboard is as they leave it.
  keyboardNow();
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
bool Whereabouts::waitForTheManager() {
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

void Whereabouts::read(const xcb_generic_event_t* e) {
  switch (e->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
      const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
      if (p->window == clock_ && p->atom == XCB_ATOM_WM_NAME) time_ = p->time;
      break;
    }
    case XCB_CLIENT_MESSAGE: {
      const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
      if (m->format == 32 && m->type == gate::atoms().activeWindow.load() && m->data.data32[0] == 2) {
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
    case XCB_REPARENT_NOTIFY: {
      const auto* r = reinterpret_cast<const xcb_reparent_notify_event_t*>(e);
      if (r->event == r->window) tops_.erase(r->window);
      break;
    }
    case XCB_DESTROY_NOTIFY: {
      const auto* d = reinterpret_cast<const xcb_destroy_notify_event_t*>(e);
      if (d->event != d->window) break;
      const xcb_window_t w = d->window;
      followed_.erase(w);
      tops_.erase(w);
      mapped_.erase(w);
      closed_.erase(w);
      gate::inputModel().forget(w);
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

Whereabouts& whereabouts() {
  static Whereabouts w;
  return w;
}

}  // namespace ui
