#pragma once
// Another application beside the program, on the display of a test
// executable of real windows (SchermoReale.h): the process of
// AltraApplicazioneMain.cpp, started and ended by this object. The user works
// in it by a click, as on any window, and types there: the cases see who holds
// the keyboard as the program's windows come and go meanwhile.
//
// The waits here run none of the program's events (the other application and
// the window manager are other processes), so that a case can hold the
// program still, as a long piece of work does, while the user acts.
#include <QProcess>
#include <cstdint>
#include <vector>

class QWidget;

class AltraApplicazione {
 public:
  // Starts the application and waits until its window is mapped (at most 30
  // seconds); pronta() tells whether it is.
  AltraApplicazione();
  // Closes its standard input, which ends it, and waits for it (killed when
  // it does not end within a few seconds).
  ~AltraApplicazione();
  AltraApplicazione(const AltraApplicazione&) = delete;
  AltraApplicazione& operator=(const AltraApplicazione&) = delete;

  bool pronta() const { return finestra_ != 0; }
  unsigned finestra() const { return finestra_; }
  // Clicks its window, as the user does to work in it, and waits until the
  // window manager holds it for the active window (true), at most 30 seconds.
  bool clicca();
  // The keys it has received so far.
  int tasti();
  // Those of them of the key whose first symbol is `simbolo` (an X keysym:
  // 0xff0d Return): a case that typed a shortcut's Alt on the way while the
  // application had the keyboard counts only what it means.
  int tasti(unsigned simbolo);

 private:
  QProcess processo_;
  unsigned finestra_ = 0;
  // The symbol of each key received, in order.
  std::vector<unsigned> tasti_;
};

// What the window manager of the display does, seen from a connection of its
// own.
namespace gestore {
// The window the manager holds for the active one (0 when none).
unsigned attiva();
// Waits until the manager holds `finestra` for the active window (true), at
// most 30 seconds.
bool attendiAttiva(unsigned finestra);
// Clicks `finestra` on the display's pointer, as the user does, and waits
// until the manager holds it for the active window (true). A window of the
// program is clicked near its top left corner, in the margin of its layout,
// on no control.
bool clicca(unsigned finestra);
bool clicca(const QWidget& finestra);
// Clicks `finestra` as clicca() does, and returns once the X server has taken
// the click (true), without waiting for the manager: it may be stopped
// (GestoreFermo), the click waiting for it.
bool cliccaSoltanto(unsigned finestra);
// The same at (x, y) of `finestra`.
bool cliccaSoltanto(unsigned finestra, std::int16_t x, std::int16_t y);
// Asks the manager to activate `finestra` as a task bar does when the user
// clicks its button (_NET_ACTIVE_WINDOW, a pager's request, no time), and
// returns once the X server has taken the request (true), without waiting
// for the manager.
bool chiediAttivazione(unsigned finestra);
// The requests the applications send the manager for their windows' states,
// as the manager receives them, from the construction on.
class RichiesteDiStato {
 public:
  RichiesteDiStato();
  ~RichiesteDiStato();
  RichiesteDiStato(const RichiesteDiStato&) = delete;
  RichiesteDiStato& operator=(const RichiesteDiStato&) = delete;
  // Waits until `finestra` asks for the user's attention as EWMH has it
  // (_NET_WM_STATE_DEMANDS_ATTENTION), at most 30 seconds: the manager marks
  // it so in its state, or, for a manager that takes no application's
  // request for that state, the request for it was sent. True when it does.
  bool attendiAttenzione(unsigned finestra);

 private:
  struct Dati;
  Dati* d_;
};
// Returns once the manager has handled everything the program and the cases
// sent it before (true), at most 30 seconds: it answers a request of its own
// after them.
bool allaPari();
// Asks the manager to minimise `finestra`, as a task bar does (the ICCCM's
// WM_CHANGE_STATE to the iconic state), and returns once it has handled the
// request (true), at most 30 seconds.
bool riduci(const QWidget& finestra);
// Asks the manager to place `finestra` at (x, y) with the size w x h, as the
// user's drag would, and returns once it has handled the request (true).
bool sposta(unsigned finestra, int x, int y, int w, int h);
// Asks the manager to raise `finestra`, as the application that owns it does
// (ICCCM: a restack of the window itself, which the manager takes as a
// request), and returns once it has handled the request (true).
bool alza(unsigned finestra);
// True when the X server stacks `sopra` above `sotto`: their frames, as the
// user sees them (fluxbox keeps _NET_CLIENT_LIST_STACKING in the order the
// windows were first mapped).
bool sopra(unsigned sopra, unsigned sotto);
}  // namespace gestore
