/*
 * Free functions forward each interaction with the user to whichever service is current: the
 * installed one, or else a Qt one built on first use. Some add a little on the way, such as a
 * default title, a guard on event handling or an abort. The installed service, the release hook
 * and the ignore count are plain globals without locking.
 */
#include "platform/ui/Ui.h"

#include <QApplication>
#include <QPointer>
#include <QPrinter>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "platform/ui/Job.h"
#include "platform/ui/QtService.h"

namespace ui {
namespace {
// Not owned: replacing it deletes nothing, so whoever installs a service keeps it alive while it
// is installed.
Service* g_installed = nullptr;
std::function<void()>& release() {
  static std::function<void()> r;
  return r;
}

// A count, not a flag, so scopes may nest: with two alive it is 2, and ending one leaves 1, still
// ignoring.
int g_ignoring = 0;
}  // namespace

IgnoreUserInput::IgnoreUserInput() { ++g_ignoring; }
IgnoreUserInput::~IgnoreUserInput() { --g_ignoring; }
bool userInputIgnored() { return g_ignoring > 0; }

void setReleaseAtEnd(std::function<void()> r) { release() = std::move(r); }

void releaseAtEnd() {
  // Taken out and cleared before it runs, so a call made from inside the hook finds nothing to
  // run.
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
  // Only a null title gets the default; an empty but non-null one is kept.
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
  // A yield of its own: the user's input is dropped there, as within a job
  // (Job.h), whatever window it was meant for but one shown meanwhile.
  const Job yield;
  service().processEvents();
}
int Exec(QDialog& dialog) { return service().execDialog(dialog); }
void Sleep(int milliseconds) { service().sleep(milliseconds); }
void PrinterSetup() { service().printerSetup(); }

void Service::sleep(int milliseconds) {
  // Without the test, a negative value would convert to a huge unsigned wait.
  if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}
void Service::printerSetup() {}

QPrinter& Printer() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

}  // namespace ui
