#include "platform/ui/Focus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace ui {
namespace {

// One box: whether it holds the focus as the user sees it, and what runs
// when that changes.
class BoxWatch : public QObject {
 public:
  BoxWatch(QWidget* box, std::function<void()> got, std::function<void()> lost)
      : QObject(box), box_(box), got_(std::move(got)), lost_(std::move(lost)), holds_(box->hasFocus()) {
    box->installEventFilter(this);
  }
  QWidget* box() const { return box_; }

  // A window that is not shown (closed, or going away with its controls)
  // moves no focus the user sees: nothing runs for it.
  void gets() {
    if (holds_ || !box_->window()->isVisible()) return;
    holds_ = true;
    if (got_) got_();
  }
  void loses() {
    if (!holds_ || !box_->window()->isVisible()) return;
    holds_ = false;
    if (lost_) lost_();
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) {
      // Whatever the reason: the window's activation brings the focus back
      // to a box that held it, and gives it to one that did not.
      gets();
    } else if (e->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason)
        loses();
    }
    return false;
  }

 private:
  QWidget* box_;
  std::function<void()> got_, lost_;
  bool holds_;
};

// Every watched box of this program, and the windows whose focus is followed
// while they are not active. While a window is inactive Qt sends no focus
// event for a move made by code: it only names the window's new focus
// control to the window's handle.
class Watches : public QObject {
 public:
  static Watches& instance() {
    static QPointer<Watches> one;
    if (!one) one = new Watches;
    return *one;
  }

  void add(BoxWatch* w) {
    boxes_.removeAll(nullptr);
    boxes_.append(w);
  }

 private:
  Watches() : QObject(QCoreApplication::instance()) {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
      connect(app, &QApplication::focusChanged, this, &Watches::focusChanged);
  }

  // A window loses the activation with `old` focused: from now on a move of
  // its focus while it is inactive is seen.
  void focusChanged(QWidget* old, QWidget* now) {
    if (!old || (now && now->window() == old->window())) return;
    QWidget* top = old->window();
    QWindow* handle = top->windowHandle();
    if (!handle || !holdsABox(top)) return;
    followed_.removeAll(nullptr);
    if (followed_.contains(handle)) return;
    followed_.append(handle);
    connect(handle, &QWindow::focusObjectChanged, this,
            [this, top = QPointer<QWidget>(top)](QObject* o) { movedWhileInactive(top, o); });
  }

  bool holdsABox(const QWidget* top) const {
    for (const QPointer<BoxWatch>& w : boxes_)
      if (w && w->box()->window() == top) return true;
    return false;
  }

  // While the window is active the focus events tell the move; a window
  // that is hidden or going away moves nothing the user sees.
  void movedWhileInactive(const QPointer<QWidget>& top, QObject* focus) {
    if (!top || !top->isVisible() || top->isActiveWindow()) return;
    auto* now = qobject_cast<QWidget*>(focus);
    if (!now || now->window() != top) return;
    const QList<QPointer<BoxWatch>> boxes = boxes_;
    for (const QPointer<BoxWatch>& w : boxes)
      if (w && w->box() != now && w->box()->window() == top) w->loses();
    for (const QPointer<BoxWatch>& w : boxes)
      if (w && w->box() == now) w->gets();
  }

  QList<QPointer<BoxWatch>> boxes_;
  QList<QPointer<QWindow>> followed_;
};

}  // namespace

void TrackFocus(QWidget* box, std::function<void()> gotFocus, std::function<void()> lostFocus) {
  Watches::instance().add(new BoxWatch(box, std::move(gotFocus), std::move(lostFocus)));
}

}  // namespace ui
