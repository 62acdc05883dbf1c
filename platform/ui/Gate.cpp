/*
 * Defines four xcb functions under the X protocol library's own names, inspects the requests made
 * through them and hands them on through pointers looked up with dlsym. Open fills the atoms and
 * hooks that these functions consult, and they act only on the connection it stores. Protocol and
 * hint writes pass through InputModel, which records the values asked for and returns the values
 * to send, worked out from that record and the window's flags. When a flag changes, the model
 * works the properties out again from the same record and writes them with ChangeAsIs, which does
 * not pass through the gate.
 */
#include "platform/ui/Gate.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/ui/Activation.h"
#include "platform/ui/X11.h"

namespace {
// The functions of the X protocol library the gate stands in front of, as
// the library defines them.
template <class Function>
Function next(const char* name) {
  // RTLD_NEXT searches only the objects loaded after the one holding this code, so it finds the
  // library's definition. A default lookup could return the function defined here, which would
  // then call itself without end.
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// WM_HINTS: its flags, and the bits of the two the program sets.
constexpr uint32_t kInputHint = 1U << 0;
constexpr uint32_t kUrgencyHint = 1U << 8;

// Set once, as the rules are installed, before any window is shown.
ui::gate::Hooks& hooks() {
  static ui::gate::Hooks h;
  return h;
}
}  // namespace

namespace ui {

// Compares the address a program-wide lookup gives for each name with the definition in this file.
// One name that resolves elsewhere is enough for false, since calls to it would then pass the gate
// by.
bool GateInPlace() {
  return dlsym(RTLD_DEFAULT, "xcb_send_event") == reinterpret_cast<void*>(&::xcb_send_event) &&
         dlsym(RTLD_DEFAULT, "xcb_change_property") == reinterpret_cast<void*>(&::xcb_change_property) &&
         dlsym(RTLD_DEFAULT, "xcb_unmap_window") == reinterpret_cast<void*>(&::xcb_unmap_window) &&
         dlsym(RTLD_DEFAULT, "xcb_map_window") == reinterpret_cast<void*>(&::xcb_map_window);
}

namespace gate {

Atoms& atoms() {
  static Atoms a;
  return a;
}

void Open(xcb_connection_t* c, Hooks h) {
  using x11::Atom;
  Atoms& a = atoms();
  a.activeWindow = Atom(c, "_NET_ACTIVE_WINDOW");
  a.state = Atom(c, "_NET_WM_STATE");
  a.modal = Atom(c, "_NET_WM_STATE_MODAL");
  a.demandsAttention = Atom(c, "_NET_WM_STATE_DEMANDS_ATTENTION");
  a.skipPager = Atom(c, "_NET_WM_STATE_SKIP_PAGER");
  a.protocols = Atom(c, "WM_PROTOCOLS");
  a.takeFocus = Atom(c, "WM_TAKE_FOCUS");
  a.userTime = Atom(c, "_NET_WM_USER_TIME");
  a.userTimeWindow = Atom(c, "_NET_WM_USER_TIME_WINDOW");
  hooks() = std::move(h);
  // Stored last, because the gate compares connections before it uses an atom or a hook: a thread
  // that sees this value also sees all that was set above. The hooks are called with no test for
  // an empty function, so all four must be set.
  a.connection = c;
}

xcb_void_cookie_t ChangeAsIs(xcb_connection_t* c, uint8_t mode, xcb_window_t window, xcb_atom_t property,
                             xcb_atom_t type, uint8_t format, uint32_t length, const void* data) {
  static const auto change = next<decltype(&xcb_change_property)>("xcb_change_property");
  return change(c, mode, window, property, type, format, length, data);
}

void AskState(xcb_connection_t* c, xcb_window_t window, xcb_atom_t state, bool add, xcb_atom_t second) {
  if (!c) return;
  xcb_client_message_event_t m{};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = window;
  // The gate's own once it is open on `c`; otherwise (the stacking rules
  // without the activation rules) asked of the display.
  m.type = c == atoms().connection.load() ? atoms().state.load() : x11::Atom(c, "_NET_WM_STATE");
  m.data.data32[0] = add ? 1 : 0;
  m.data.data32[1] = state;
  m.data.data32[2] = second;
  m.data.data32[3] = 1;  // an application's request
  // This calls the gate's own xcb_send_event, which lets the message through because its type is
  // not the activation atom. The root window and the two substructure masks are how a request
  // reaches the window manager.
  xcb_send_event(c, 0, x11::Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&m));
  xcb_flush(c);
}

std::vector<uint32_t> InputModel::protocolsAsked(xcb_window_t window, const uint32_t* values, uint32_t length) {
  std::lock_guard lock(mutex_);
  Protocols& p = windows_[window];
  // Kept unfiltered, so that WM_TAKE_FOCUS can be put back when the window is no longer held back.
  p.asked.assign(values, values + length);
  return told(p);
}

std::vector<uint32_t> InputModel::hintsAsked(xcb_window_t window, const uint32_t* values, uint32_t length) {
  std::lock_guard lock(mutex_);
  Protocols& p = windows_[window];
  // Cleared first, so that a short write leaves no words of an earlier one: with a length of 2,
  // words 2 to 8 become 0. Words past the ninth are dropped.
  p.hints.fill(0);
  std::copy_n(values, std::min<size_t>(length, kHintWords), p.hints.begin());
  p.hasHints = true;
  return hints(p);
}

void InputModel::userTimeWindowAsked(xcb_window_t window, xcb_window_t userTimeWindow) {
  std::lock_guard lock(mutex_);
  windows_[window].userTimeWindow = userTimeWindow;
}

void InputModel::untold(xcb_connection_t* c, xcb_window_t window, bool untold) {
  std::vector<uint32_t> protocols, hintValues;
  {
    // The lock covers only the record. The values are copied out and the requests are made after
    // it is released.
    std::lock_guard lock(mutex_);
    Protocols& p = windows_[window];
    if (p.untold == untold) return;
    p.untold = untold;
    protocols = told(p);
    hintValues = hints(p);
  }
  write(c, window, protocols, hintValues);
}

bool InputModel::refuse(xcb_connection_t* c, xcb_window_t window, bool refuse, bool blocked) {
  std::vector<uint32_t> protocols, hintValues;
  {
    std::lock_guard lock(mutex_);
    Protocols& p = windows_[window];
    // The two reasons are kept apart, so that the end of a modal block does not cancel a refusal
    // of the window's own. The result tells whether this flag changed, not whether the window's
    // input did: with both set, clearing one returns true and the window still refuses.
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

bool InputModel::refusesOfItsOwn(xcb_window_t window) { return any(window, {&Protocols::refused}); }

bool InputModel::refuses(xcb_window_t window) { return any(window, {&Protocols::refused, &Protocols::blocked}); }

void InputModel::urgent(xcb_connection_t* c, xcb_window_t window, bool urgent) {
  std::vector<uint32_t> values;
  {
    std::lock_guard lock(mutex_);
    Protocols& p = windows_[window];
    if (p.urgent == urgent) return;
    p.urgent = urgent;
    values = hints(p);
  }
  // Sent past the gate: through it, hintsAsked would record these worked-out words as the
  // library's own, and a forced input of 0 would outlast the flag that caused it.
  ChangeAsIs(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, uint32_t(values.size()),
             values.data());
}

bool InputModel::isUrgent(xcb_window_t window) { return any(window, {&Protocols::urgent}); }

// Looks the window up with find, so that a question adds no entry. It takes the lock itself, and
// the mutex is not recursive: call it only without the lock held.
bool InputModel::any(xcb_window_t window, std::initializer_list<bool Protocols::*> flags) {
  std::lock_guard lock(mutex_);
  const auto it = windows_.find(window);
  return it != windows_.end() && std::ranges::any_of(flags, [&](bool Protocols::*flag) { return it->second.*flag; });
}

xcb_window_t InputModel::userTimeWindow(xcb_window_t window) {
  std::lock_guard lock(mutex_);
  const auto it = windows_.find(window);
  return it == windows_.end() || it->second.userTimeWindow == XCB_WINDOW_NONE ? window : it->second.userTimeWindow;
}

// Drops the flags along with the recorded values. X window ids can be used again, and a new window
// must not inherit the state of an old one.
void InputModel::forget(xcb_window_t window) {
  std::lock_guard lock(mutex_);
  windows_.erase(window);
}

std::vector<uint32_t> InputModel::told(const Protocols& p) {
  std::vector<uint32_t> values = p.asked;
  if (p.untold || p.refused || p.blocked) std::erase(values, atoms().takeFocus.load());
  return values;
}

std::vector<uint32_t> InputModel::hints(const Protocols& p) {
  std::vector<uint32_t> values(p.hints.begin(), p.hints.end());
  // Word 0 holds the flags and word 1 the input field, which counts only when its flag is set.
  // Recorded words 2 and 1 go out as 3 and 0 for a window held back, and as 259 and 0 if it is
  // urgent too.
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

void InputModel::write(xcb_connection_t* c, xcb_window_t window, const std::vector<uint32_t>& protocols,
                       const std::vector<uint32_t>& hintValues) {
  if (!protocols.empty())
    ChangeAsIs(c, XCB_PROP_MODE_REPLACE, window, atoms().protocols.load(), XCB_ATOM_ATOM, 32,
               uint32_t(protocols.size()), protocols.data());
  ChangeAsIs(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, uint32_t(hintValues.size()),
             hintValues.data());
}

InputModel& inputModel() {
  static InputModel m;
  return m;
}

}  // namespace gate
}  // namespace ui

// The gate itself: what the windowing library calls on the windowing
// library's connection, once the rules are installed.
extern "C" __attribute__((visibility("default"))) xcb_void_cookie_t xcb_send_event(
    xcb_connection_t* c, uint8_t propagate, xcb_window_t destination, uint32_t eventMask, const char* event) {
  static const auto send = next<decltype(&xcb_send_event)>("xcb_send_event");
  const ui::gate::Atoms& a = ui::gate::atoms();
  const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event);
  // The mask removes the bit that marks a sent event. The order matters: the type and data are
  // read as 32-bit values only once the event is known to be a client message of format 32. A
  // first data word of 1 marks an application's request; other sources go through.
  const bool activation = c == a.connection.load() && (m->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
                          m->format == 32 && m->type == a.activeWindow.load() && m->data.data32[0] == 1;
  // Nothing was sent, so there is no sequence number to return and the cookie holds 0.
  if (activation && hooks().activationRequest(c, event)) return xcb_void_cookie_t{0};
  return send(c, propagate, destination, eventMask, event);
}

extern "C" __attribute__((visibility("default"))) xcb_void_cookie_t xcb_change_property(
    xcb_connection_t* c, uint8_t mode, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, uint8_t format,
    uint32_t length, const void* data) {
  using ui::gate::ChangeAsIs;
  const ui::gate::Atoms& a = ui::gate::atoms();
  // Only a full replacement in 32-bit items can be read as the property's whole new value; an
  // append or prepend carries just a part and goes on as it is.
  if (format != 32 || c != a.connection.load() || mode != XCB_PROP_MODE_REPLACE)
    return ChangeAsIs(c, mode, window, property, type, format, length, data);
  const auto* values = static_cast<const uint32_t*>(data);
  std::vector<uint32_t> sent;
  if (property == a.protocols.load()) {
    sent = ui::gate::inputModel().protocolsAsked(window, values, length);
  } else if (property == XCB_ATOM_WM_HINTS && length >= 2) {
    sent = ui::gate::inputModel().hintsAsked(window, values, length);
  } else if (property == a.userTimeWindow.load() && length == 1) {
    ui::gate::inputModel().userTimeWindowAsked(window, values[0]);
    return ChangeAsIs(c, mode, window, property, type, format, length, data);
  } else if (property == a.state.load() && std::find(values, values + length, a.modal.load()) != values + length &&
             hooks().withoutModalState(window)) {
    // The caller's data is const, so the modal atom is removed from a copy. If it was the only
    // state, an empty list goes out and replaces the old one.
    sent.assign(values, values + length);
    std::erase(sent, a.modal.load());
  } else {
    return ChangeAsIs(c, mode, window, property, type, format, length, data);
  }
  return ChangeAsIs(c, mode, window, property, type, format, uint32_t(sent.size()), sent.data());
}

extern "C" __attribute__((visibility("default"))) xcb_void_cookie_t xcb_unmap_window(xcb_connection_t* c,
                                                                                     xcb_window_t window) {
  static const auto unmap = next<decltype(&xcb_unmap_window)>("xcb_unmap_window");
  // Runs before the request is made, while this unmap has not yet taken the window off the screen.
  if (c == ui::gate::atoms().connection.load()) hooks().beforeTheUnmap(window);
  return unmap(c, window);
}

extern "C" __attribute__((visibility("default"))) xcb_void_cookie_t xcb_map_window(xcb_connection_t* c,
                                                                                   xcb_window_t window) {
  static const auto map = next<decltype(&xcb_map_window)>("xcb_map_window");
  // The map goes first, so that requests the hook makes on this connection follow it. Its cookie
  // is kept to be returned, whatever the hook sends.
  const xcb_void_cookie_t cookie = map(c, window);
  if (c == ui::gate::atoms().connection.load()) hooks().afterTheMap(window);
  return cookie;
}
