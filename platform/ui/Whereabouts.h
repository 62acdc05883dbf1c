#pragma once
// Where the user works, and the program's own moves of the keyboard: a
// connection of the window layer's own to the X display, beside the
// windowing library's.
#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace ui {

// Where the user works, as the X server tells it.
enum class Where {
  InProgram,
  // In the program, the keyboard held by a grab for now (the window
  // manager's switcher or close key, a popup).
  InProgramGrabbed,
  Elsewhere,
};

// Whether a window given the keyboard is brought to the front.
enum class Raise {
  // When another application's window stands over it (a manager may take a
  // raise for an activation, and give the keyboard to a modal window of the
  // program's still shown over it).
  IfCovered,
  // Always (a window held back, which the manager may have left under the
  // window it blocks).
  Always,
};

// A task bar's or a pager's request (the user's) to activate `window` at
// `time` (0: unknown).
struct Request {
  xcb_window_t window;
  uint32_t time;
};

// Where the user works, read from the X server itself each time the program
// decides: a connection of the window layer's own selects the focus changes
// and the maps and unmaps of the program's windows, and at each decision
// reads them all, in the server's order, up to a round trip made after the
// program's own requests have reached the server and after the window
// manager has handled everything sent to it before (below). The program may
// have run no event for seconds (a print, a save): the keyboard the user took
// meanwhile is known all the same.
//
// - The keyboard coming to a window of the program: the user works in it (the
//   program moved it there, on the user's act or its own decision).
// - The keyboard leaving a window of the program: the user went elsewhere (if
//   to another window of the program, its focus in follows in the same
//   stream). Not when the window had been unmapped by the program's own
//   close just before: that is the close taking the keyboard with it. A
//   window the manager unmaps (a minimise) is not one the program closed:
//   the user leaves it.
// - A grab moves the keyboard for a moment and gives it back (the manager's
//   own keys, Alt+F4 and Alt+Tab; a menu's or a list's popup): the focus
//   events of a grab's start do not take the user out of the program; a
//   focus change made while a grab holds the keyboard (the manager's
//   switcher moving on) and the focus found at its end do. While the grab
//   lasts, the user may be on the way out (Alt held in the manager's
//   switcher): a window shown meanwhile is held back as if the user were
//   elsewhere, and takes the keyboard only if the grab ends in the program.
// The manager's _NET_ACTIVE_WINDOW is never read for it: it changes by the
// manager's own choice as a window closes.
//
// The user's click on another application, the switcher's end, a task bar's
// request reach the window manager first, which moves the keyboard when it
// comes to them: a few milliseconds later, or more on a busy machine. The X
// server has taken the user's act, the keyboard has not moved yet. So each
// decision first asks the manager for something it does in its turn (to move
// the connection's own clock window, which is none of its windows) and reads
// the stream up to its answer: every act that reached the manager before the
// decision has moved the keyboard by then.
class Whereabouts {
 public:
  // Opens the connection, to `display` (the windowing library's), and its
  // clock window; false when the display cannot be reached (the program then
  // decides as if the user were in it).
  // `requestRead` is called, on whichever thread reads it, when a task
  // bar's request has been read.
  bool open(const char* display, std::function<void()> requestRead);
  // Reads the task bars' and pagers' requests to activate a window (true),
  // or no longer (false). They go to the root window, and reach the clients
  // that select the structure of its children there: every move, resize or
  // restack of any window on the desktop then wakes the program as well, so
  // they are read only while the program takes them. Once this returns
  // true, the X server has taken the selection: a request sent after
  // anything the program sends from then on, on either connection, is read.
  void hearRequests(bool hear);
  // True while the task bars' requests are read.
  bool hearsRequests();
  // The connection's descriptor, which the program watches while it is
  // idle; -1 once the connection is unusable.
  int fileDescriptor();
  // The connection itself, null before open(): what it sends is part of the
  // layer's cost (bench/finestre counts it).
  xcb_connection_t* connection();
  // Reads the events that have come meanwhile (the program idle), and
  // returns the task bars' requests read since the last call.
  std::vector<Request> readWaiting();
  // Follows the keyboard on `window`, a window of the program about to be
  // mapped, from now on.
  void follow(xcb_window_t window);
  // True for a window of the program followed since its first show.
  bool follows(xcb_window_t window);
  // The program hides `window` (true), or shows it (false). Called before the
  // window's next decision, so that the events of the close are read with it
  // known.
  void closedByTheProgram(xcb_window_t window, bool closed);
  // An act of the user's in the program at `time` (a key, a click, the
  // manager's word that the user asked for one of its windows).
  void userActed(uint32_t time);
  // Reads what the X server and the window manager did up to now and tells
  // where the user works. `program` is the windowing library's connection:
  // its requests sent so far (a window's unmap, a map) are taken by the
  // server first.
  Where userAt(xcb_connection_t* program);
  // Where the user worked as of the last reading, read again.
  Where userAsLastRead();
  // The window that held the keyboard at the last reading (userAt), as the X
  // server told it.
  xcb_window_t keyboardAsLastRead();
  // Gives the keyboard to `target`, a window of the program on the screen:
  // with `when` 0 on a decision of the program's just taken from the stream
  // with the user in the program; otherwise for the user's act at `when`
  // (the manager's word, a click), wherever the user was before.
  //
  // The program sets the keyboard's window itself, stamped: with the act's
  // time, or just before the decision's time. The X server refuses it once
  // the keyboard has changed window later, so that whatever the user does
  // after the act or the decision wins, in whichever order the manager and
  // the server take the two. A manager that did not answer before the
  // decision (stopped, hung) may still hold an act of the user's made before
  // it: the stamp is then the time of the user's last act in the program,
  // which that act follows. With `raise`, the window is brought to the front
  // once it has the keyboard (the manager may have left it under another
  // window).
  // `decided`: the program's own decision, decided again by decidedAgain()
  // just before. `justBefore` runs right before the move, on the connection
  // that makes it, and the X server takes both together.
  void moveTheKeyboard(xcb_window_t target, uint32_t when, Raise raise, const std::set<xcb_window_t>& mayStandAbove,
                       bool decided = false, const std::function<void(xcb_connection_t*)>& justBefore = {});
  // Where the user works, decided again a millisecond after the decision
  // taken, for a move of the keyboard by that decision that is to follow at
  // once (moveTheKeyboard, `decided`).
  Where decidedAgain();
  // Gives the keyboard to `target` for a request of the user's that carries
  // no time (a task bar's): stamped with the server's time as it takes it,
  // which every later act of the user's follows.
  void moveTheKeyboardNow(xcb_window_t target, const std::set<xcb_window_t>& mayStandAbove);

 private:
  void bringToTheFront(xcb_window_t target);
  // Brings `target`, given the keyboard just now, to the front as `raise`
  // says, if it still has the keyboard once the manager has handled all it
  // was sent: a manager lets a window it does not hold for the active one
  // come to the front no further than that, and the user may have left
  // meanwhile. Covered or not is read then too: a manager that raises the
  // window it gave the keyboard to a moment later (fluxbox's autoRaise) may
  // have raised the window the keyboard came from over `target`.
  void toTheFrontWithTheKeyboard(xcb_window_t target, Raise raise, const std::set<xcb_window_t>& mayStandAbove);
  // True when `target` has the keyboard.
  bool giveTheKeyboard(xcb_window_t target, uint32_t when,
                       const std::function<void(xcb_connection_t*)>& justBefore = {});
  bool usable() const;
  // Decided again a millisecond later: the stamp just before the decision's
  // time is then later than the last change of the keyboard's window the
  // program knows of.
  Where decideJustBefore();
  Where where() const;
  // The user's last act in the window, which a manager compares with the
  // other applications' before it lets the window keep the keyboard.
  void setUserTime(xcb_window_t target, uint32_t time);
  // Just before the decision's time when the manager answered before it;
  // otherwise the later of the time of the user's last act in the program and
  // of the program's last move with a manager that answered (the decision's
  // when neither is known): an act of the user's that the manager has not
  // handled yet came after both, and the X server takes a move stamped no
  // earlier than the keyboard's last one.
  uint32_t stamp() const;
  // Catches up again for a decision taken: its time moves on only when the
  // manager answered; an act of the user's that reached a manager that did
  // not is later than the decision's first time, and wins over the move.
  void decideAgain();
  xcb_window_t keyboardNow();
  // The keyboard's window as last read, when nothing sent on this
  // connection since may have moved it; otherwise read now.
  xcb_window_t keyboardRead();
  // Takes (and frees) a reply to GetInputFocus.
  xcb_window_t focusFrom(xcb_get_input_focus_reply_t* reply);
  // True when the window manager answered (or there is none).
  bool catchUp(xcb_connection_t* program);
  // Returns once the window manager has handled everything sent to it before:
  // it is asked to move the clock window, a window it does not manage, and
  // does so in its turn (without a manager, the server moves it at once). A
  // manager that does not answer within two seconds (stopped, hung) is not
  // waited for again until it has answered a request sent after that. True
  // when it answered.
  bool waitForTheManager();
  void read(const xcb_generic_event_t* e);

  std::mutex mutex_;
  xcb_connection_t* own_ = nullptr;
  xcb_window_t clock_ = XCB_WINDOW_NONE;
  // The user works in the program. True at the start: the user has just
  // started it.
  bool inProgram_ = true;
  // A grab holds the keyboard that was in a window of the program.
  bool grabbed_ = false;
  // The server's time at the last catch up, and at the decision taken.
  uint32_t time_ = 0;
  uint32_t decided_ = 0;
  // The time of the user's last act in the program, and the stamp of the
  // program's last move of the keyboard decided with a manager that answered
  // (0: none known).
  uint32_t lastAct_ = 0;
  uint32_t lastOwn_ = 0;
  // The manager answered before the decision.
  bool synced_ = false;
  // Where the clock window was last asked to go, whether the manager has
  // moved it there, and whether it answers at all.
  int position_ = -1;
  bool answered_ = false;
  bool managerAnswers_ = true;
  // Where the clock window was asked to go while the manager was not waited
  // for.
  std::set<int> unwaited_;
  std::set<xcb_window_t> followed_;
  // The frame (the root window's child) that holds each of them, until the
  // window is reparented (Covered.h).
  std::map<xcb_window_t, xcb_window_t> tops_;
  // The keyboard's window at the last round trip, and whether this
  // connection has sent nothing since that may have moved it.
  xcb_window_t focus_ = XCB_WINDOW_NONE;
  bool focusRead_ = false;
  // The root window's children are selected (hearRequests).
  bool hearing_ = false;
  // The task bars' requests read and not yet taken.
  std::vector<Request> requests_;
  std::function<void()> requestRead_;
  // The program's windows mapped, as of the last event read.
  std::set<xcb_window_t> mapped_;
  // The program's windows it has hidden itself.
  std::set<xcb_window_t> closed_;
};

// The one for the program.
Whereabouts& whereabouts();

}  // namespace ui
