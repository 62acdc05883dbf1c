#pragma once
// One job at a time. A job (a command's handler, a download, a print, an
// upload) runs on the one thread of the windows and yields to the event loop
// while it waits: to paint, to hear its own cancel, to show its boxes. Were
// the user's input served there as anywhere else, a click could start a
// second job inside the first one's wait, and a close could end the program,
// or hide the job's window, with the job still on the stack below it.
//
// While a Job lives:
//  - a click, a key, a wheel or a shortcut reaches only the windows shown since
//    the innermost Job began (the job's own boxes and dialogs) and the cancel
//    control of a Job that has one; any other is dropped, not kept for later;
//  - Esc and the close box (Alt+F4, the window manager's close) of a job's
//    window act as its cancel control where it has one (a click on it), and
//    are refused where it has none; the close box of any other window shown
//    before the job, the main window's included, is refused as well, with
//    a box that says a job is running ("Operazione in corso. Attendere...");
//  - what the program does by itself (painting, timers, its queued work, a
//    close by code) goes on as ever.
// Jobs nest: the innermost decides which windows are new, and every live
// Job's cancel control still takes its click.
#include <QAbstractButton>
#include <QPointer>
#include <QWindow>
#include <vector>

class QWidget;

namespace ui {

class Job {
 public:
  // `window`: the window the job shows its work in; null when it has none of
  // its own. `cancel`: the control that stops the job; null when the job
  // cannot be stopped.
  explicit Job(QWidget* window = nullptr, QAbstractButton* cancel = nullptr);
  ~Job();
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;

  QWidget* window() const { return window_; }
  QAbstractButton* cancel() const { return cancel_; }
  // True when `w` was not on the screen as the job began.
  bool isNew(const QWindow* w) const;

 private:
  QPointer<QWidget> window_;
  QPointer<QAbstractButton> cancel_;
  std::vector<QPointer<QWindow>> shownBefore_;
};

// The text of the box that refuses a close while a job runs.
extern const char* const kJobRunningText;

}  // namespace ui
