#include "platform/ui/X11.h"

#include <QGuiApplication>
#include <QPointer>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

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
  // An atom's number is the server's: kept for as long as the application
  // and its connection are the same.
  static std::mutex mutex;
  static QPointer<QCoreApplication> application;
  static xcb_connection_t* connection = nullptr;
  static std::map<std::string, xcb_atom_t> known;
  const bool kept = c && c == Connection();
  if (kept) {
    std::lock_guard lock(mutex);
    if (application != QCoreApplication::instance() || connection != c) {
      known.clear();
      application = QCoreApplication::instance();
      connection = c;
    }
    if (const auto it = known.find(name); it != known.end()) return it->second;
  }
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(r);
  if (kept && a != XCB_ATOM_NONE) {
    std::lock_guard lock(mutex);
    if (connection == c) known.emplace(name, a);
  }
  return a;
}

}  // namespace ui::x11
