/*
 * Takes the modal state off X windows and learns once whether the manager shows it when given
 * back. A window passes from mapped through givenBack to closing, and hidden drops it from every
 * set. The answer closing reads is kept from then on; when it is Lost, mapped does nothing.
 */
#include "platform/ui/ManagerHabits.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/ui/Gate.h"

namespace ui {
namespace {

// True when `window` is modal for the window manager (its _NET_WM_STATE).
bool modalForTheManager(xcb_connection_t* c, xcb_window_t window) {
  const gate::Atoms& a = gate::atoms();
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, a.state.load(), XCB_ATOM_ATOM, 0, 4096), nullptr);
  bool modal = false;
  // A null reply or a window without the property counts as not modal.
  if (r && r->type == XCB_ATOM_ATOM && r->format == 32) {
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
    // The length is in bytes, four to an atom: 12 bytes are searched as three atoms.
    modal = std::find(v, v + xcb_get_property_value_length(r) / 4, a.modal.load()) !=
            v + xcb_get_property_value_length(r) / 4;
  }
  std::free(r);
  return modal;
}

}  // namespace

void ManagerHabits::mapped(xcb_window_t window, bool modal) {
  if (!modal || givenBack_ == StateGivenBack::Lost) return;
  gate::AskState(gate::atoms().connection.load(), window, gate::atoms().modal.load(), false);
  takenAtTheMap_.insert(window);
}

void ManagerHabits::givenBack(xcb_window_t window) {
  if (takenAtTheMap_.erase(window)) askedBack_.insert(window);
}

void ManagerHabits::closing(xcb_window_t window, bool modal, const std::function<void()>& readTheManager) {
  xcb_connection_t* c = gate::atoms().connection.load();
  if (askedBack_.erase(window) && givenBack_ == StateGivenBack::Unknown) {
    // A read before this wait could miss the state just asked for and settle on Lost for good.
    readTheManager();
    givenBack_ = modalForTheManager(c, window) ? StateGivenBack::Kept : StateGivenBack::Lost;
  }
  if (modal) gate::AskState(c, window, gate::atoms().modal.load(), false);
}

void ManagerHabits::blocked(xcb_connection_t* c, xcb_window_t window, bool refuse, bool modalShown) {
  gate::AskState(c, window, gate::atoms().skipPager.load(), refuse);
  // The insert succeeds once until hidden, so repeated refusals ask once.
  if (refuse && modalShown && takenWhileBlocked_.insert(window).second)
    gate::AskState(gate::atoms().connection.load(), window, gate::atoms().modal.load(), false);
}

void ManagerHabits::hidden(xcb_window_t window) {
  takenWhileBlocked_.erase(window);
  takenAtTheMap_.erase(window);
  askedBack_.erase(window);
}

}  // namespace ui
