#pragma once
// The one door between the program and the person in front of it: every
// message box, the immediate end of the program, the wait cursor, the beep,
// opening a URL or a file, the text viewer, the input box, the file chooser,
// the clock, and modal dialogs. Production shows real windows; tests install a
// scripted service that answers from a queue and records every call.
#include <QDateTime>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace ui {

// A message box's style word: buttons + icon + default button.
enum Style : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCancelTryAgainContinue = 6,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton1 = 0,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
};

// The answers, by their runtime values.
enum Answer : int {
  vbOK = 1,
  vbCancel = 2,
  vbAbort = 3,
  vbRetry = 4,
  vbIgnore = 5,
  vbYes = 6,
  vbNo = 7,
  vbTryAgain = 10,
  vbContinue = 11,
};

inline constexpr int kButtonsMask = 0x0F;
inline constexpr int kIconMask = 0xF0;
inline constexpr int kDefaultMask = 0xF00;

// The title a box gets when its caller names none: the program's title.
inline const char* const kProgramTitle = "Corsalia";

struct MessageBoxCall {
  QString text;
  QString title;
  int style = vbOKOnly;
  // A text the user is asked to copy into another program (an address for a
  // browser): shown under the text in a box of its own, selected, ready for
  // Ctrl+C (TextToCopy.h). Empty: none.
  QString toCopy;
  int buttons() const { return style & kButtonsMask; }
  int icon() const { return style & kIconMask; }
  int defaultButton() const { return (style & kDefaultMask) / 256 + 1; }
};

// What the test service throws from End(), so that the code after an
// immediate end never runs in a test either.
struct ProgramEnded : std::exception {
  explicit ProgramEnded(int c) : code(c) {}
  int code;
  const char* what() const noexcept override { return "program ended"; }
};

class Service {
 public:
  virtual ~Service() = default;
  virtual int messageBox(const MessageBoxCall& call) = 0;
  // Ends the program at once, without closing windows or the database.
  [[noreturn]] virtual void endProgram(int code) = 0;
  virtual void setWaitCursor(bool on) = 0;
  virtual void beep() = 0;
  // A URL, or an HTML page or other file by its path, opened by the system.
  virtual bool openUrl(const QString& urlOrPath) = 0;
  // Modal read-only viewer of a text file; returns when the user closes it.
  virtual void showTextFile(const QString& path, const QString& title) = 0;
  // The input box: nullopt when the user cancels.
  virtual std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;
  // Open-file chooser; an empty text when cancelled. Filter as Qt writes it.
  virtual QString chooseOpenFile(const QString& title, const QString& filter, const QString& initialFolder) = 0;
  // Save-file chooser; an empty text when cancelled.
  virtual QString chooseSaveFile(const QString& title, const QString& filter, const QString& initialPath) = 0;
  virtual QDateTime now() = 0;
  // Lets pending window events run once ("DoEvents").
  virtual void processEvents() = 0;
  // Shows a dialog modally and returns its result code.
  virtual int execDialog(QDialog& dialog) = 0;
  // Holds the program for a while without handling any event (the pause
  // between printed pages); tests record it instead of waiting.
  virtual void sleep(int milliseconds);
  // The system's printer setup on the program's one printer, the one that
  // direct printing draws on. The choice made there is kept by the printer.
  virtual void printerSetup();
};

Service& service();
// Replaces the service (tests); nullptr puts the production one back.
// Returns the service that was installed before.
Service* installService(Service* s);

// What must go before the program ends: its windows and every object holding
// resources of the windowing system, which the program's statics would
// otherwise destroy after the toolkit's own are gone. The production End()
// runs it before it ends the program; the entry point runs it after its event
// loop returns. It runs once; a second call does nothing.
void setReleaseAtEnd(std::function<void()> release);
void releaseAtEnd();

// Shorthands for the calls every form makes.
// `toCopy`: see MessageBoxCall.
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString(),
           const QString& toCopy = QString());
[[noreturn]] void End(int code = 0);
void WaitCursor(bool on);
void Beep();
bool OpenUrl(const QString& urlOrPath);
void ShowTextFile(const QString& path, const QString& title = QString());
std::optional<QString> InputBox(const QString& prompt, const QString& title = QString(),
                                const QString& defaultText = QString());
QDateTime Now();
void DoEvents();
int Exec(QDialog& dialog);
void Sleep(int milliseconds);
void PrinterSetup();
// The program's one printer: what the printer setup chooses, direct printing uses.
QPrinter& Printer();

// While one lives, DoEvents lets the program's own pending events run
// (painting, timers, work it queued) but no click, key or shortcut of the
// user: what the user does meanwhile is dropped, as on a window that is
// disabled for a moment. For the moments in which a command the user starts
// would find nothing to work on (the database closed and not yet open again).
// A window shown during such a yield (a box the program's queued work opens)
// still takes its input: it could not be answered otherwise. Such a yield is a
// job of its own (Job.h): a close of a window shown before it is refused too.
class IgnoreUserInput {
 public:
  IgnoreUserInput();
  ~IgnoreUserInput();
  IgnoreUserInput(const IgnoreUserInput&) = delete;
  IgnoreUserInput& operator=(const IgnoreUserInput&) = delete;
};
// True while an IgnoreUserInput lives.
bool userInputIgnored();

// Scoped wait cursor: on while alive, off at scope exit whatever happens.
class WaitCursorGuard {
 public:
  WaitCursorGuard() { WaitCursor(true); }
  ~WaitCursorGuard() { WaitCursor(false); }
  WaitCursorGuard(const WaitCursorGuard&) = delete;
  WaitCursorGuard& operator=(const WaitCursorGuard&) = delete;
};

}  // namespace ui
