#include "platform/ui/Job.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

#include "platform/ui/Ui.h"

namespace ui {

const char* const kJobRunningText = "Operazione in corso. Attendere...";

namespace {

std::vector<Job*>& jobs() {
  static std::vector<Job*> j;
  return j;
}

// What the user does to a window: each can start a command.
bool isUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

// The widget an event goes to: the receiver itself, or for a shortcut's
// action the widget it belongs to; null for a window of the windowing
// library (its widget gets the event next).
QWidget* widgetOf(QObject* receiver) {
  for (QObject* o = receiver; o; o = o->parent())
    if (o->isWidgetType()) return static_cast<QWidget*>(o);
  return nullptr;
}

// The top-level window of the windowing library an event goes to.
QWindow* topWindowOf(QObject* receiver) {
  QWindow* w = nullptr;
  if (receiver->isWindowType()) {
    w = static_cast<QWindow*>(receiver);
  } else if (QWidget* widget = widgetOf(receiver)) {
    w = widget->window()->windowHandle();
  }
  while (w && w->parent()) w = w->parent();
  return w;
}

QWidget* widgetOfWindow(const QWindow* w) {
  if (!w) return nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowHandle() == w) return top;
  return nullptr;
}

bool within(QObject* receiver, const QWidget* control) {
  for (QObject* o = receiver; o; o = o->parent())
    if (o == control) return true;
  return false;
}

// The cancel of the innermost job shown in `window`, if it has one.
QAbstractButton* cancelOf(const QWidget* window) {
  const std::vector<Job*>& j = jobs();
  for (auto it = j.rbegin(); it != j.rend(); ++it)
    if (window && (*it)->window() == window && (*it)->cancel()) return (*it)->cancel();
  return nullptr;
}

// The cancel controls of every live job take the user's input, and the
// window of the windowing library that holds one passes it on to them.
bool reachesCancel(QObject* receiver) {
  for (const Job* j : jobs()) {
    const QAbstractButton* c = j->cancel();
    if (!c) continue;
    if (receiver->isWindowType() ? c->window()->windowHandle() == receiver : within(receiver, c)) return true;
  }
  return false;
}

// Drops what it refuses rather than leaving it queued for later (the event
// loop's flag): the windowing library's X11 plugin hands the input it kept
// back over only when the next event from the X server wakes it, so a click
// would act at some later move of the mouse; and input posted to the event
// queue passes the flag.
class Gatekeeper : public QObject {
 public:
  explicit Gatekeeper(QObject* application) : QObject(application) {}

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (jobs().empty()) return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::Close) return close(receiver, event);
    if (!isUserInput(type)) return false;
    if (jobs().back()->isNew(topWindowOf(receiver))) return false;
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
      QWidget* w = receiver->isWindowType() ? widgetOfWindow(static_cast<QWindow*>(receiver)) : widgetOf(receiver);
      if (w) {
        cancelOrRefuse(w->window(), false);
        return true;
      }
    }
    return !reachesCancel(receiver);
  }

 private:
  // The user closes a window: the window manager's close and the close box
  // come as a spontaneous close of the top-level widget. A close by code
  // goes through.
  bool close(QObject* receiver, QEvent* event) {
    if (!event->spontaneous() || !receiver->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(receiver);
    if (!w->isWindow() || jobs().back()->isNew(topWindowOf(w))) return false;
    event->ignore();
    cancelOrRefuse(w, true);
    return true;
  }

  void cancelOrRefuse(QWidget* window, bool closing) {
    if (QAbstractButton* cancel = cancelOf(window)) {
      if (cancel->isEnabled()) cancel->click();
      return;
    }
    if (!closing) {
      Beep();
      return;
    }
    // One box at a time: a close held down would stack them.
    if (refusing_) return;
    refusing_ = true;
    MsgBox(QString::fromLatin1(kJobRunningText), vbExclamation);
    refusing_ = false;
  }

  bool refusing_ = false;
};

// Installed once, as the application starts: a filter installed while the
// application's filters are being run for an event (a job begun in a focus
// handler that one of them calls) would make the running one see that event
// twice. With no job it lets every event through at once. It goes with the
// application.
void installGatekeeper() {
  QCoreApplication* application = QCoreApplication::instance();
  application->installEventFilter(new Gatekeeper(application));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installGatekeeper)

Job::Job(QWidget* window, QAbstractButton* cancel) : window_(window), cancel_(cancel) {
  for (QWindow* w : QGuiApplication::topLevelWindows())
    if (w->isVisible()) shownBefore_.emplace_back(w);
  jobs().push_back(this);
}

Job::~Job() {
  std::vector<Job*>& j = jobs();
  j.erase(std::remove(j.begin(), j.end(), this), j.end());
}

bool Job::isNew(const QWindow* w) const {
  if (!w) return false;
  return std::none_of(shownBefore_.begin(), shownBefore_.end(), [w](const QPointer<QWindow>& s) { return s == w; });
}

}  // namespace ui
