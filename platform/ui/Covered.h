#pragma once
// Whether another window stands over one of the program's, as the user sees
// it: read from the X server's own stacking of the windows on the root window
// (the managers' frames), which is what the user sees whatever the manager,
// not from _NET_CLIENT_LIST_STACKING, which fluxbox keeps in the order the
// windows were first mapped. Stacking.h tells the manager how to stack the
// program's windows; this reads what came of it.
#include <xcb/xcb.h>

#include <map>
#include <set>
#include <vector>

namespace ui {

// True when a window the user sees stands over `target`, one of `ours` (the
// program's windows): one of another application's, or of the program's but
// those in `mayStandAbove`. A window of the manager's own that stands over it
// counts as well: a raise the manager does not need costs nothing. Asked on
// `c`: the stacking on the root window, then what the windows above are and,
// for those seen, where they stand. `tops` keeps, for each of `ours`, the
// child of the root window that holds it (its frame), walked up to once and
// kept by the caller until the window is reparented.
bool Covered(xcb_connection_t* c, xcb_window_t target, const std::vector<xcb_window_t>& ours,
             const std::set<xcb_window_t>& mayStandAbove, std::map<xcb_window_t, xcb_window_t>& tops);

}  // namespace ui
