/*
 * Settles focus, stacking and return by walking Qt's top level windows and their chains of
 * parents. X ids are compared only for windows that already have a platform handle, since winId
 * would create one. Only GoingBack keeps state: activated feeds the list that windowGoneBackTo
 * falls back on.
 */
#include "platform/ui/ProgramWindows.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace ui::windows {

bool ofItsOwn(const QWidget& w) {
  const Qt::WindowType type = w.windowType();
  return w.isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

bool takesTheKeyboard(const QWidget& w) {
  const Qt::WindowType type = w.windowType();
  return w.isWindow() && type != Qt::Popup && type != Qt::ToolTip;
}

QWindow* windowOf(xcb_window_t id) {
  for (QWindow* w : QGuiApplication::topLevelWindows())
    if (w->handle() && static_cast<xcb_window_t>(w->winId()) == id) return w;
  return nullptr;
}

QWindow* takerFor(QWindow* window) {
  QWindow* modal = QGuiApplication::modalWindow();
  if (!modal || modal == window || !modal->isVisible()) return window;
  // A window opened from the modal one, at any depth, is not blocked by it.
  for (const QWindow* w = window; w; w = w->transientParent())
    if (w == modal) return window;
  // A window-modal window blocks only those it was opened from; an application-modal one skips
  // this test and blocks the rest.
  if (modal->modality() == Qt::WindowModal) {
    bool blocks = false;
    for (const QWindow* w = modal->transientParent(); w && !blocks; w = w->transientParent()) blocks = w == window;
    if (!blocks) return window;
  }
  return modal;
}

std::set<xcb_window_t> mayStandAbove(const QWindow& window, bool justShown) {
  std::set<xcb_window_t> windows;
  for (QWindow* w : QGuiApplication::topLevelWindows()) {
    if (!w->handle() || w == &window) continue;
    // Starting true lets every other window through; otherwise the chain of parents decides.
    bool openedFrom = window.modality() == Qt::NonModal && !justShown;
    for (const QWindow* p = w->transientParent(); p && !openedFrom; p = p->transientParent()) openedFrom = p == &window;
    if (openedFrom) windows.insert(static_cast<xcb_window_t>(w->winId()));
  }
  return windows;
}

std::set<xcb_window_t> mayStandAbove(xcb_window_t id) {
  const QWindow* window = windowOf(id);
  return window ? mayStandAbove(*window) : std::set<xcb_window_t>{};
}

void GoingBack::activated(QWidget& window) {
  // Erasing first keeps each window listed once: with A, B, C, activating C gives C, A, B.
  // Destroyed windows go too.
  std::erase_if(lastActivated_, [&](const QPointer<QWidget>& w) { return !w || w == &window; });
  lastActivated_.insert(lastActivated_.begin(), &window);
}

QWidget* GoingBack::windowGoneBackTo(const QWidget& closing) const {
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &closing && modal->isVisible())
    return modal;
  for (QWidget* from = closing.parentWidget(); from; from = from->parentWidget()) {
    // The parent may be a control inside a window, so the climb goes on from its top level window.
    from = from->window();
    if (from->isVisible()) return from;
  }
  for (const QPointer<QWidget>& w : lastActivated_)
    if (w && w != &closing && w->isVisible()) return w;
  return nullptr;
}

}  // namespace ui::windows
