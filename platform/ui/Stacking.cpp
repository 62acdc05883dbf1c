#include "platform/ui/Stacking.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace ui {
namespace {

// The window a window is transient for: the manager keeps it above that one
// and raises the two together.
void tellTheManager(QWidget& window, QWidget& owner) {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c || !window.isVisible() || !owner.windowHandle()) return;
  const auto w = static_cast<xcb_window_t>(window.winId());
  const auto o = static_cast<xcb_window_t>(owner.winId());
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &o);
  xcb_flush(c);
}

// Qt writes the hint only for dialogs, and for any other window removes it
// each time it maps the window: the hint is written again right after, when
// the window tells its parent it is shown (the map has been asked for then).
class Above : public QObject {
 public:
  Above(QWidget& window, QWidget& owner) : QObject(&window), owner_(&owner) { window.installEventFilter(this); }
  void setOwner(QWidget& owner) { owner_ = &owner; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::ShowToParent && owner_) tellTheManager(*static_cast<QWidget*>(o), *owner_);
    return false;
  }

 private:
  QPointer<QWidget> owner_;
};

}  // namespace

void KeepAbove(QWidget& window, QWidget& owner) {
  Above* above = nullptr;
  for (QObject* child : window.children())
    if (!above) above = dynamic_cast<Above*>(child);
  if (above)
    above->setOwner(owner);
  else
    new Above(window, owner);
  tellTheManager(window, owner);
}

}  // namespace ui
