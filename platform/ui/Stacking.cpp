#include "platform/ui/Stacking.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "platform/ui/Activation.h"
#include "platform/ui/Gate.h"
#include "platform/ui/X11.h"

namespace ui {
namespace {

// The window a window is transient for: the manager keeps it above that one
// and raises the two together.
void tellTheManager(QWidget& window, QWidget& owner) {
  xcb_connection_t* c = x11::Connection();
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

// The states by which a manager leaves a window out of its switcher and of
// the taskbar and pager, asked of it for a window it manages (the request
// comes after the map, when the window has just been shown).
void tellTheManagerOut(QWidget& window, bool out) {
  xcb_connection_t* c = x11::Connection();
  if (!c || !window.isVisible() || !window.windowHandle()) return;
  gate::AskState(c, static_cast<xcb_window_t>(window.winId()), x11::Atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), out,
                 x11::Atom(c, "_NET_WM_STATE_SKIP_PAGER"));
}

// The manager drops a window's states when it unmaps it: they are asked
// again each time the window is shown.
class OutOfCycle : public QObject {
 public:
  explicit OutOfCycle(QWidget& window) : QObject(&window) { window.installEventFilter(this); }
  bool out = false;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::ShowToParent && out) tellTheManagerOut(*static_cast<QWidget*>(o), true);
    return false;
  }
};

// The window that `window`, opened from others, belongs to: the nearest of
// the windows it was opened from that is shown; null when none is.
QWidget* shownOwner(const QWidget& window) {
  for (QWidget* from = window.parentWidget(); from; from = from->parentWidget()) {
    from = from->window();
    if (from->isVisible() && from->windowHandle()) return from;
  }
  return nullptr;
}

// Brings the place that the windowing library records for a shown window in
// line with where the display holds it.
void matchTheDisplay(QWidget& window) {
  xcb_connection_t* c = x11::Connection();
  QWindow* handle = window.windowHandle();
  if (!c || !handle || !handle->handle() || !window.isVisible() || !qFuzzyCompare(handle->devicePixelRatio(), 1.0))
    return;
  const xcb_window_t root = x11::Root(c);
  xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, static_cast<xcb_window_t>(window.winId()), root, 0, 0), nullptr);
  if (!r) return;
  const QPoint onDisplay(r->dst_x, r->dst_y);
  std::free(r);
  // Asked of the manager where the window already is: it stays there.
  if (onDisplay != handle->position()) handle->setPosition(onDisplay);
}

// The rules of InstallStackingRules, on every window of the program.
class Owners : public QObject {
 public:
  Owners() : QObject(QCoreApplication::instance()) { QCoreApplication::instance()->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    const QEvent::Type type = e->type();
    if ((type != QEvent::Show && type != QEvent::ShowToParent) || !o->isWidgetType() || e->spontaneous()) return false;
    auto& window = *static_cast<QWidget*>(o);
    const Qt::WindowType kind = window.windowType();
    if (!window.isWindow() || (kind != Qt::Window && kind != Qt::Dialog)) return false;
    QWidget* owner = shownOwner(window);
    if (!owner) return false;
    if (type == QEvent::Show) {
      // Before the window is mapped: the windowing library centres a dialog
      // in its show event, and writes a dialog's owner as it maps it.
      if (QWidget* from = window.parentWidget()->window(); from->isVisible()) matchTheDisplay(*from);
      QWindow* handle = window.windowHandle();
      if (handle && handle->transientParent() != owner->windowHandle())
        handle->setTransientParent(owner->windowHandle());
    } else if (kind == Qt::Window && owner->isModal()) {
      // The owner of a window of its own the windowing library removes as it
      // maps it. Opened from a modal window, which blocks every other, such a
      // window belongs to it; opened from any other, it stays a window of its
      // own, which the user brings to the front or leaves behind at will.
      tellTheManager(window, *owner);
    }
    return false;
  }
};

}  // namespace

void InstallStackingRules() {
  static QPointer<Owners> one;
  if (one || !QCoreApplication::instance()) return;
  one = new Owners;
}

void LeaveOutOfWindowCycle(QWidget& window, bool out) {
  // A class without its own meta-object: found by the language's own cast.
  OutOfCycle* filter = nullptr;
  for (QObject* child : window.children())
    if (!filter) filter = dynamic_cast<OutOfCycle*>(child);
  if (!filter) filter = new OutOfCycle(window);
  if (filter->out == out) return;
  filter->out = out;
  tellTheManagerOut(window, out);
  // Not every manager's switcher leaves out a window that is left out of
  // the taskbar: every one that keeps to ICCCM passes over a window that
  // takes no keyboard.
  RefuseTheKeyboard(window, out);
}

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
