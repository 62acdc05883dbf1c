/*
 * Records which windows are blocked or freshly unblocked, and separately tells the window manager
 * what that means for the keyboard. blocked() and hidden() only edit the two sets; refresh(),
 * takeAgain() and takesItAgainNow() send the change through refuse().
 */
#include "platform/ui/BlockedWindows.h"

#include <QWindow>
#include <utility>

#include "platform/ui/Gate.h"
#include "platform/ui/ManagerHabits.h"
#include "platform/ui/ProgramWindows.h"

namespace ui {

void BlockedWindows::blocked(xcb_window_t window, bool blocked) {
  if (blocked) {
    blocked_.insert(window);
    // Blocked again before takeAgain() ran, the window must leave the waiting set, or it would be
    // told to take the keyboard while still blocked.
    unblocked_.erase(window);
  } else {
    blocked_.erase(window);
    unblocked_.insert(window);
  }
}

void BlockedWindows::hidden(xcb_window_t window) { blocked_.erase(window); }

void BlockedWindows::refresh(bool told) {
  xcb_connection_t* c = gate::atoms().connection.load();
  if (!c) return;
  // The ids stay in the set, so refresh(true) followed by refresh(false) makes the same windows
  // refuse again.
  for (const xcb_window_t id : blocked_)
    if (QWindow* window = windows::windowOf(id)) refuse(*window, !told, c);
  xcb_flush(c);
}

void BlockedWindows::takeAgain() {
  xcb_connection_t* c = gate::atoms().connection.load();
  // Emptying the set first means each waiting window is handled once; ids with no window left are
  // dropped.
  for (const xcb_window_t id : std::exchange(unblocked_, {}))
    if (QWindow* window = windows::windowOf(id)) refuse(*window, false, c);
  if (c) xcb_flush(c);
}

void BlockedWindows::takesItAgainNow(QWindow& window, xcb_connection_t* c) {
  // Only a window still waiting is told, and erasing it keeps a later takeAgain() from repeating
  // it.
  if (unblocked_.erase(static_cast<xcb_window_t>(window.winId()))) refuse(window, false, c);
}

void BlockedWindows::refuse(QWindow& window, bool refuse, xcb_connection_t* c) {
  const auto id = static_cast<xcb_window_t>(window.winId());
  if (!gate::inputModel().refuse(c, id, refuse, true) || gate::inputModel().refusesOfItsOwn(id)) return;
  habits_.blocked(c, id, refuse, window.modality() != Qt::NonModal && window.isVisible());
}

}  // namespace ui
