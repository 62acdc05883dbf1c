#pragma once
// The X display the program's windows are drawn on, for what the window layer
// tells the window manager or asks of it.
#include <xcb/xcb.h>

namespace ui::x11 {

// The windowing library's own connection, on an X display; null elsewhere
// (the offscreen platform, where no window manager decides anything).
xcb_connection_t* Connection();

// The root window of `c`'s first screen, the one the program's windows are
// on.
xcb_window_t Root(xcb_connection_t* c);

// The name of the display the windowing library opened (its -display
// argument, or DISPLAY); null where it opened none.
const char* DisplayName();

// The atom of `name` (XCB_ATOM_NONE when the server answers none). Asked of
// the server once for the windowing library's connection of the running
// application, at every call for any other.
xcb_atom_t Atom(xcb_connection_t* c, const char* name);

}  // namespace ui::x11
