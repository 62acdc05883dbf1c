#include "platform/ui/X11.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

// From Xlib, which the windowing library's connection is opened with: its
// header is not included, as its macros (None, KeyPress, Bool...) break the
// windowing library's own.
extern "C" char* XDisplayString(Display* display);

namespace ui::x11 {

xcb_connection_t* Connection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

const char* DisplayName() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 && x11->display() ? XDisplayString(x11->display()) : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(r);
  return a;
}

}  // namespace ui::x11
