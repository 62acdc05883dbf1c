#pragma once
// A real X display with a window manager, for the test executables whose
// cases show what only a managed window shows: the focus that comes with a
// window's activation, the activation a message box takes and gives back.
//
// How a test executable asks for it: `qb_add_gtest(<name> ... REAL_WINDOWS)`
// (tests/CMakeLists.txt) compiles SchermoRealeRichiesto.cpp into it. Its
// process then, before the application is made (TestMain.cpp):
//  - starts Xvfb on a display that Xvfb picks itself (-displayfd: parallel
//    test processes and other users' X servers never meet), 1024x768x24,
//    no TCP, a cookie of its own in its own authority file;
//  - types a key on its keyboard for tests, which the cases type on, before
//    any client is there (SchermoReale.cpp says why);
//  - starts openbox on it and waits until openbox manages the screen (the
//    root window names openbox's check window, which names itself) and
//    holds its Alt+Tab; with QB_GESTORE_FINESTRE naming another window
//    manager in the environment, that one instead: xfwm4 (on a session bus
//    of its own, with focus stealing prevention on and its shortcuts
//    written in the folder), metacity (on a session bus of its own),
//    fluxbox (its settings and keys written in the folder: focus by a
//    click, Alt+Tab and Alt+F4), icewm (its defaults) or
//    kwin_x11 (no compositing, on a session bus of its own with the service
//    that grabs its shortcuts, and waited for until its switcher answers an
//    Alt+Tab); each without a session manager. CTest runs the display's own
//    cases and the cases beside another application under every one of
//    them; a name it does not know starts no display;
//  - points the process at that display (QT_QPA_PLATFORM=xcb, DISPLAY,
//    XAUTHORITY).
// The children live in a temporary folder of their own (HOME, XDG_*, logs,
// the display's cookie), which is also the process's temporary folder from
// then on (TMPDIR, CartellaDelloSchermo.h), and end with the test process
// however it ends: at its end this object stops exactly the processes it
// started, waits for them and removes the folder; a test process that dies
// without its end (SIGKILL, a crash) takes them with it by a parent-death
// signal (SIGTERM to Xvfb, which then removes its socket, and its lock file
// where it makes one: started with -displayfd it makes none here, and to the
// session bus and kwin_x11's shortcut service; SIGKILL to the window manager,
// which a case may be holding stopped), but removes nothing: the
// display's folder stays in the temporary folder, owner-only, with the
// cookie of a display that no longer exists, and so does the process's
// settings folder (TestMain.cpp), until the next start of a display in that
// temporary folder removes them. Listing the tests (--gtest_list_tests, as
// CTest's discovery does) starts nothing.
//
// In such an executable the scripted message service (ScriptedUi.h) shows a
// small real window for each box it answers, so that the caller's window
// loses the activation and gets it back as with a real box, and shows each
// dialog it works as a real window, active before its script runs.
// Cases wait for what the window manager does (QTest::qWaitForWindowActive,
// QTest::qWaitFor), never for a time, and type a shortcut of the manager's
// only once it holds it (premiScorciatoia).
#include <sys/types.h>

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// The keysyms of the keys the cases type and hold (SchermoReale::premi,
// tieni and premiScorciatoia take keysyms).
constexpr unsigned kLetteraX = 0x78;
constexpr unsigned kInvio = 0xff0d;
constexpr unsigned kSpazio = 0x20;
constexpr unsigned kTab = 0xff09;
constexpr unsigned kAltSinistro = 0xffe9;
constexpr unsigned kF4 = 0xffc1;

// Holds the display's window manager still (SIGSTOP) for as long as it
// lives: what the program asks of the manager meanwhile waits, and the
// manager answers it once it goes on (SIGCONT). Nothing in the case may wait
// for the manager meanwhile.
class GestoreFermo {
 public:
  GestoreFermo();
  ~GestoreFermo();
  GestoreFermo(const GestoreFermo&) = delete;
  GestoreFermo& operator=(const GestoreFermo&) = delete;

 private:
  bool fermo_ = false;
};

// The grabs of the keyboard from the construction on, as the window that
// holds the keyboard then sees them begin and end (its focus events of the
// modes Grab and Ungrab), on a connection of its own that takes nothing from
// anyone: a grab of its own, tried to see another's, would hold the keyboard
// for a moment in the way of the manager's.
class PreseDellaTastiera {
 public:
  PreseDellaTastiera();
  ~PreseDellaTastiera();
  PreseDellaTastiera(const PreseDellaTastiera&) = delete;
  PreseDellaTastiera& operator=(const PreseDellaTastiera&) = delete;
  // Waits, running none of the program's events, until the last grab seen
  // to begin has not ended, or until the keyboard has gone to another window
  // with no grab holding it (true), at most 30 seconds: the manager's
  // switcher has taken an Alt+Tab once it holds the keyboard, as it does
  // until Alt goes up, or once it has moved the keyboard on (kwin_x11's now
  // and then ends at once, Alt still held). kwin_x11's begins only once its
  // shortcut service, whose grab of the Tab ends with the Tab's release, has
  // passed the Tab on: no wait for the manager itself follows that.
  bool attendiPresa();

 private:
  struct xcb_connection_t* c_ = nullptr;
  bool presa_ = false;
  bool lasciata_ = false;
};

class SchermoReale {
 public:
  // Starts the display when this executable asked for one and is not only
  // listing its tests or running a death test's child (which keeps its
  // parent's display through the environment).
  SchermoReale(int argc, char** argv);
  // Stops the window manager (within two seconds, or killed), its helpers,
  // then Xvfb (each within a minute, or killed), and removes the folder.
  ~SchermoReale();
  SchermoReale(const SchermoReale&) = delete;
  SchermoReale& operator=(const SchermoReale&) = delete;

  // False when the display was asked for and could not be started; the
  // reason has been written to the standard error.
  bool pronto() const { return pronto_; }

  // Called before main by SchermoRealeRichiesto.cpp.
  static void richiedi();
  // True while this process shows its windows on the display started here
  // (or, in a death test's child, on its parent's).
  static bool attivo();
  // True when the window manager holds `finestra` for the active window (the
  // root window names it).
  static bool attivaPerIlGestore(const class QWidget& finestra);
  // Waits until `finestra` is the active window for both the window manager
  // and the application (at most 30 seconds); true when it is. A case waits
  // for this before it acts on a window, and after a message box for the
  // window behind it.
  static bool attendiAttiva(const class QWidget& finestra);
  // Asks the window manager to do what a click on `finestra`'s frame does:
  // raise it and give it the activation (as a user's request, so that
  // nothing in the manager refuses it). Returns once the manager has changed
  // the active window (true), running the application's events meanwhile, or
  // after at most 30 seconds without (false).
  static bool cliccaPerIlGestore(const class QWidget& finestra);
  // True when `finestra` tells the window manager to keep it in front of
  // `proprietaria` (its WM_TRANSIENT_FOR names that window).
  static bool transitoriaPer(const class QWidget& finestra, const class QWidget& proprietaria);
  // True when the window manager's stacking holds `sopra` above `sotto`.
  static bool sopraPerIlGestore(const class QWidget& sopra, const class QWidget& sotto);
  // The area of the screen where the display holds `finestra`'s window, the
  // frame the window manager draws around it left out (empty when unknown).
  static QRect sulloSchermo(const class QWidget& finestra);
  // Tells the program that `finestra` stands at `dove`, as a window manager
  // tells a window it has moved (a ConfigureNotify sent by a client), wherever
  // the display holds it: the program's record of the window's place then
  // differs from the display, as a manager's report made while it was still
  // placing the window leaves it. Returns once the server has taken it.
  static bool annunciaPosizione(const class QWidget& finestra, QPoint dove);
  // Types the key of `simbolo` (an X keysym: 0x61 'a', 0xff0d Return) on
  // the display's keyboard, pressed and released as a user does: the X
  // server gives it to the window that holds the keyboard, whichever that
  // is. Returns once the server has taken both; false when the key cannot
  // be typed (no keyboard extension for tests, no such key).
  static bool premi(unsigned simbolo);
  // Presses (`giu`) or releases the key of `simbolo` alone: a modifier held
  // across other keys (0xffe9, the left Alt, for the window manager's
  // Alt+Tab). Returns once the server has taken it.
  static bool tieni(unsigned simbolo, bool giu);
  // Types the key of `simbolo` (Tab 0xff09, F4 0xffc1) as the window
  // manager's shortcut Alt+<key>, Alt held already (tieni): waits, running
  // none of the program's events, until the manager holds that shortcut
  // where it keeps it (the root window; for Alt+F4, under a manager that
  // keeps it on each frame, the frame around `finestra`, the window the
  // keyboard is in), then presses the key with the server held since it
  // looked, so that the manager cannot let the shortcut go in between; and
  // releases the key, unless `tenuto`. Returns once the server has taken
  // them; false, with nothing typed, when the manager does not hold the
  // shortcut within 30 seconds.
  static bool premiScorciatoia(unsigned simbolo, const class QWidget* finestra = nullptr, bool tenuto = false);
  // Saves the whole screen, window manager's frames included, as
  // <nome>.png in the folder QB63ZAL_SCREENSHOTS names (nothing without it).
  static void fotografa(const QString& nome);
  // The X server and the window manager started here (whichever manager it
  // is), and their folder (0 and empty when none).
  static pid_t xvfb();
  static pid_t openbox();
  static QString cartella();
  // The window manager as QB_GESTORE_FINESTRE names it ("openbox" when it
  // names none; empty without the display).
  static QString gestore();

 private:
  bool avvia();
  void ferma();
  bool attendiGestore(const QByteArray& display);
  void mostraRegistri() const;

  bool pronto_ = true;
  std::unique_ptr<QTemporaryDir> cartella_;
  pid_t xvfb_ = 0;
  // The window manager, whichever it is, its session bus and the service
  // that grabs its shortcuts where it has them (0 when none).
  pid_t openbox_ = 0;
  pid_t bus_ = 0;
  pid_t aiutante_ = 0;
};
