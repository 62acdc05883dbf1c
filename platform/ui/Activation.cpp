#include "platform/ui/Activation.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace ui {
namespace {

// True when the keyboard was with `closing`, with a window over it, or with
// no window of the program (the message box that had it is gone already).
bool heldTheKeyboard(const QWidget& closing) {
  QWindow* focus = QGuiApplication::focusWindow();
  if (!focus || !focus->isVisible()) return true;
  for (QWindow* w = focus; w; w = w->transientParent())
    if (w == closing.windowHandle()) return true;
  for (const QWidget* w = QApplication::activeWindow(); w;
       w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
    if (w == &closing) return true;
  return false;
}

// The window the user goes back to once `closing` is hidden.
QWidget* windowGoneBackTo(const QWidget& closing) {
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &closing && modal->isVisible())
    return modal;
  QWidget* parent = closing.parentWidget();
  QWidget* openedFrom = parent ? parent->window() : nullptr;
  return openedFrom && openedFrom->isVisible() ? openedFrom : nullptr;
}

class ClosingWindows : public QObject {
 public:
  ClosingWindows() : QObject(QCoreApplication::instance()) { QCoreApplication::instance()->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // A window hidden by the program (a hide the window system makes, when
    // it minimises a window, closes nothing). The hide event comes once the
    // window system has been told to take the window away, so the request
    // below reaches the window manager after it.
    if (e->type() != QEvent::Hide || e->spontaneous() || !o->isWidgetType()) return false;
    auto* closing = static_cast<QWidget*>(o);
    const Qt::WindowType type = closing->windowType();
    if (!closing->isWindow() || (type != Qt::Window && type != Qt::Dialog)) return false;
    if (!heldTheKeyboard(*closing)) return false;
    if (QWidget* back = windowGoneBackTo(*closing)) back->activateWindow();
    return false;
  }
};

}  // namespace

void ReturnActivationOnClose() {
  static QPointer<ClosingWindows> one;
  if (!one && QCoreApplication::instance()) one = new ClosingWindows;
}

void GiveBackActivation(QWidget& window, QEvent* e, std::function<void()> giveBack) {
  if (e->type() != QEvent::ActivationChange || !window.isActiveWindow() || window.isEnabled()) return;
  QTimer::singleShot(0, &window, [&window, giveBack = std::move(giveBack)] {
    if (window.isActiveWindow() && !window.isEnabled()) giveBack();
  });
}

}  // namespace ui
