#pragma once
// The test side of the user-interface service. A test queues the boxes it
// expects (title, answer, and a part of the text), runs the code, and gets a
// failure for any box it did not expect or expected and did not see. Every call
// is recorded. Install it for one test with ScopedUi.
//
// On a real display (an executable of real windows, SchermoReale.h) a box
// takes the activation as a real box does: a small window with the box's
// title and text is shown over the caller's, the answer is given once the
// window manager has made it active, and the box closes; the caller goes on
// with its window not active yet, and the window manager gives it the
// activation back afterwards (a real box returns at times before, at times
// after that: the scripted one always takes the harder of the two). A
// dialog is shown as a real window, modal as the program's own are, and its
// script runs once the dialog is active. Elsewhere nothing is shown.
#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/Ui.h"

class ScriptedUi : public ui::Service {
 public:
  struct ExpectedBox {
    QString title;
    int answer;
    QString textPart;  // empty: any text
  };
  using DialogScript = std::function<void(QDialog&)>;

  ScriptedUi();
  ~ScriptedUi() override;

  // Queue the next expected box.
  ScriptedUi& expectBox(const QString& title, int answer = ui::vbOK, const QString& textPart = {});
  // Queue the next expected box as a whole: title, the whole text, and its
  // style (buttons + icon + default button, e.g. ui::vbYesNo + ui::vbQuestion).
  ScriptedUi& expectBox(const QString& title, const QString& wholeText, int style, int answer);
  // Queue what to do when the next modal dialog opens: the script works the
  // dialog (types, clicks) while it is shown; its result is what exec returns.
  ScriptedUi& onDialog(const QString& objectName, DialogScript script);
  // Answers to queue for the input box and the file choosers (nullopt: cancel).
  ScriptedUi& queueInput(std::optional<QString> answer);
  ScriptedUi& queueOpenFile(const QString& path);
  ScriptedUi& queueSaveFile(const QString& path);
  void setNow(const QDateTime& t) { now_ = t; }

  // What happened.
  std::vector<ui::MessageBoxCall> boxes;
  QStringList openedUrls;
  QStringList shownTextFiles;
  QStringList dialogsShown;
  int beeps = 0;
  bool waitCursor = false;
  std::optional<int> endedWith;
  // Runs when the program ends, before the end is thrown: what the real end
  // would leave behind can be looked at here.
  std::function<void()> onEnd;
  // Runs as each box is asked, before it is answered: what the screen shows
  // behind the box can be looked at here.
  std::function<void(const ui::MessageBoxCall&)> onBox;
  int processEventsCalls = 0;
  std::vector<int> sleeps;  // every pause asked, in milliseconds
  int printerSetups = 0;
  // What the system answers when asked to open an address: false as on a
  // machine without a browser.
  bool openUrlSucceeds = true;
  // Boxes and dialogs take the activation as real ones (see above): on by
  // itself on a real display.
  bool realActivation;

  // Forget what is still queued without failing (for tests that stop early).
  void clearExpectations();

  int messageBox(const ui::MessageBoxCall& call) override;
  [[noreturn]] void endProgram(int code) override;
  void setWaitCursor(bool on) override { waitCursor = on; }
  void beep() override { ++beeps; }
  bool openUrl(const QString& urlOrPath) override {
    openedUrls << urlOrPath;
    return openUrlSucceeds;
  }
  void showTextFile(const QString& path, const QString&) override { shownTextFiles << path; }
  std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& def) override;
  QString chooseOpenFile(const QString& title, const QString& filter, const QString& folder) override;
  QString chooseSaveFile(const QString& title, const QString& filter, const QString& path) override;
  QDateTime now() override { return now_.isValid() ? now_ : QDateTime::currentDateTime(); }
  void processEvents() override;
  int execDialog(QDialog& dialog) override;
  void sleep(int milliseconds) override { sleeps.push_back(milliseconds); }
  void printerSetup() override { ++printerSetups; }

 private:
  // Set by the whole-box overload: the text must equal it, and the style's
  // buttons, icon and default button must be these.
  struct WholeBox {
    QString text;
    int style;
  };
  std::deque<std::pair<ExpectedBox, std::optional<WholeBox>>> expected_;
  std::deque<std::pair<QString, DialogScript>> dialogs_;
  std::deque<std::optional<QString>> inputs_;
  std::deque<QString> openFiles_, saveFiles_;
  QDateTime now_;

  // The scripted answer: the box recorded and checked against the queue.
  int answerBox(const ui::MessageBoxCall& call);
  // Shows a stand-in of the box until the window manager has made it active,
  // runs `whileShown`, and closes it.
  void takeActivation(const ui::MessageBoxCall& call, const std::function<void()>& whileShown);
};

// Installs a ScriptedUi for the life of a test and puts the old service back.
class ScopedUi {
 public:
  ScopedUi() : previous_(ui::installService(&ui_)) {}
  ~ScopedUi() { ui::installService(previous_); }
  ScriptedUi* operator->() { return &ui_; }
  ScriptedUi& operator*() { return ui_; }

 private:
  ScriptedUi ui_;
  ui::Service* previous_;
};

// Runs code that is expected to end the program; returns the exit code, or
// nullopt (with a test failure) when the code returned normally.
std::optional<int> expectProgramEnd(const std::function<void()>& code);
