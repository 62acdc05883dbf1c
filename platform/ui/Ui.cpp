#include "platform/ui/Ui.h"

#include <QApplication>
#include <QPointer>
#include <QPrinter>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "platform/ui/QtService.h"

namespace ui {
namespace {
Service* g_installed = nullptr;
std::function<void()>& release() {
  static std::function<void()> r;
  return r;
}

int g_ignoring = 0;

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

// For one yield that ignores the user: drops the user's input to every
// window but one that turned modal meanwhile. A filter rather than the event
// loop's flag that leaves user input queued for later: the windowing
// library's X11 plugin hands the input it kept back over only when the next
// event from the X server wakes it, so a click would act at some later move
// of the mouse; and input posted to the event queue passes the flag.
class DroppedInput : public QObject {
 public:
  DroppedInput() : modal_(QApplication::activeModalWidget()) { QCoreApplication::instance()->installEventFilter(this); }
  ~DroppedInput() override { QCoreApplication::instance()->removeEventFilter(this); }
  DroppedInput(const DroppedInput&) = delete;
  DroppedInput& operator=(const DroppedInput&) = delete;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    return isUserInput(event->type()) && !inModalOpenedMeanwhile(receiver);
  }

 private:
  bool inModalOpenedMeanwhile(QObject* receiver) const {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == modal_) return false;
    if (receiver->isWindowType()) return modal->windowHandle() == receiver;
    // A shortcut or an action goes with the widget it belongs to.
    for (QObject* o = receiver; o; o = o->parent())
      if (o->isWidgetType()) return static_cast<QWidget*>(o)->window() == modal;
    return false;
  }

  QPointer<QWidget> modal_;
};
}  // namespace

IgnoreUserInput::IgnoreUserInput() { ++g_ignoring; }
IgnoreUserInput::~IgnoreUserInput() { --g_ignoring; }
bool userInputIgnored() { return g_ignoring > 0; }

void setReleaseAtEnd(std::function<void()> r) { release() = std::move(r); }

void releaseAtEnd() {
  std::function<void()> r = std::move(release());
  release() = nullptr;
  if (r) r();
}

Service& service() {
  if (g_installed) return *g_installed;
  static QtService production;
  return production;
}

Service* installService(Service* s) {
  Service* old = g_installed;
  g_installed = s;
  return old;
}

int MsgBox(const QString& text, int style, const QString& title, const QString& toCopy) {
  MessageBoxCall call{text, title.isNull() ? QString::fromLatin1(kProgramTitle) : title, style, toCopy};
  return service().messageBox(call);
}

void End(int code) {
  service().endProgram(code);
  std::abort();  // a service whose end returned: never go on past an end
}
void WaitCursor(bool on) { service().setWaitCursor(on); }
void Beep() { service().beep(); }
bool OpenUrl(const QString& urlOrPath) { return service().openUrl(urlOrPath); }
void ShowTextFile(const QString& path, const QString& title) { service().showTextFile(path, title); }
std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
  return service().inputBox(prompt, title.isNull() ? QString::fromLatin1(kProgramTitle) : title, defaultText);
}
QDateTime Now() { return service().now(); }
void DoEvents() {
  if (!userInputIgnored()) {
    service().processEvents();
    return;
  }
  const DroppedInput dropped;
  service().processEvents();
}
int Exec(QDialog& dialog) { return service().execDialog(dialog); }
void Sleep(int milliseconds) { service().sleep(milliseconds); }
void PrinterSetup() { service().printerSetup(); }

void Service::sleep(int milliseconds) {
  if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}
void Service::printerSetup() {}

QPrinter& Printer() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

}  // namespace ui
