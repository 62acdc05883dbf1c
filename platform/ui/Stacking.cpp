#include "platform/ui/Stacking.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>

namespace ui {

void KeepAbove(QWidget& window, QWidget& owner) {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return;
  // The window a window is transient for: the manager keeps it above that
  // one and raises the two together. Qt writes this only for dialogs, and
  // rewrites it each time it maps the window, hence after showing.
  const auto w = static_cast<xcb_window_t>(window.winId());
  const auto o = static_cast<xcb_window_t>(owner.winId());
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &o);
  xcb_flush(c);
}

}  // namespace ui
