/*
 * Clicks, raises, moves, iconifies and activates windows through xcb connections separate from
 * Qt's, and reads back what the window manager made of it. Requests that need the manager are
 * followed either by polling the active window or by allaPari, which waits for the manager to
 * answer a request of its own. The waits sleep without running Qt events, so a window of this
 * process cannot react in the meantime. The last part runs a second application as a child
 * process, whose window number and keys arrive as lines on its standard output.
 */
#include "tests/support/AltraApplicazione.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// The longest wait for the application or for the window manager.
constexpr int kAttesaMs = 30'000;

// Polls `condizione` until it holds (true) or the wait is over, without
// running the program's events.
bool attendi(const std::function<bool()>& condizione) {
  QElapsedTimer tempo;
  tempo.start();
  // The condition is tried before the clock is looked at, so one that already holds returns at
  // once.
  while (!condizione()) {
    if (tempo.hasExpired(kAttesaMs)) return false;
    QThread::msleep(10);
  }
  return true;
}

// A connection of its own to the display of DISPLAY.
class Connessione {
 public:
  // xcb_connect returns an object even when it fails, so success is asked of valida() and the
  // destructor disconnects in either case.
  Connessione() : c_(xcb_connect(nullptr, nullptr)) {}
  ~Connessione() { xcb_disconnect(c_); }
  // Two copies would disconnect the same connection twice.
  Connessione(const Connessione&) = delete;
  Connessione& operator=(const Connessione&) = delete;
  bool valida() const { return !xcb_connection_has_error(c_); }
  xcb_connection_t* operator*() const { return c_; }
  // The root of the first screen. The connection must be valid, because a failed one has no setup
  // data to read.
  xcb_window_t radice() const { return xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root; }
  // The 0 asks the server to create the atom if it does not exist yet, so XCB_ATOM_NONE comes back
  // only when there was no reply. Replies belong to the caller and are released with free.
  xcb_atom_t atomo(const char* nome) const {
    xcb_intern_atom_reply_t* a =
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(nome)), nome), nullptr);
    const xcb_atom_t atomo = a ? a->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(a);
    return atomo;
  }

 private:
  xcb_connection_t* c_;
};

}  // namespace

namespace gestore {

// Returns 0 when there is no connection, no such property or a value of another type, so 0 stands
// for no known active window.
unsigned attiva() {
  Connessione c;
  if (!c.valida()) return 0;
  // The length is counted in units of 32 bits: 1 asks for a single window number, the 4 bytes
  // checked below.
  xcb_get_property_reply_t* r = xcb_get_property_reply(
      *c, xcb_get_property(*c, 0, c.radice(), c.atomo("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr);
  xcb_window_t finestra = XCB_WINDOW_NONE;
  if (r && r->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(r) == 4)
    std::memcpy(&finestra, xcb_get_property_value(r), 4);
  std::free(r);
  return finestra;
}

bool attendiAttiva(unsigned finestra) {
  // A zero is refused first: attiva() also returns 0 when it finds nothing, and the two would
  // match.
  return finestra && attendi([&] { return attiva() == finestra; });
}

struct RichiesteDiStato::Dati {
  // Must stay the first member, because the atoms below are looked up through it as the members
  // are initialised in order.
  Connessione c;
  xcb_atom_t stato = c.atomo("_NET_WM_STATE");
  xcb_atom_t attenzione = c.atomo("_NET_WM_STATE_DEMANDS_ATTENTION");
  // Every window that asked for attention is kept, so a request read while waiting for another
  // window still counts in a later call.
  std::vector<unsigned> chiesta;
};

RichiesteDiStato::RichiesteDiStato() : d_(new Dati) {
  if (!d_->c.valida()) return;
  // A request to the root window goes to every client that selects the
  // structure of its children there, as well as to the manager.
  const uint32_t maschera = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(*d_->c, d_->c.radice(), XCB_CW_EVENT_MASK, &maschera);
  // The reply comes only after the server has handled the mask sent before it, so a request made
  // once the constructor returns is not missed.
  std::free(xcb_get_input_focus_reply(*d_->c, xcb_get_input_focus(*d_->c), nullptr));
}

RichiesteDiStato::~RichiesteDiStato() { delete d_; }

// Looks in two places at each turn: the requests seen passing to the root window, and the state
// the window already carries. The second covers a request made before this object began to listen.
bool RichiesteDiStato::attendiAttenzione(unsigned finestra) {
  Dati& d = *d_;
  if (!finestra || !d.c.valida()) return false;
  return attendi([&] {
    while (xcb_generic_event_t* e = xcb_poll_for_event(*d.c)) {
      const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
      // The mask 0x7f drops the top bit, which marks events sent by a client. A first value of 1
      // asks to add a state, and one message can name two of them, hence both positions are
      // compared.
      if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE && m->type == d.stato && m->format == 32 &&
          m->data.data32[0] == 1 && (m->data.data32[1] == d.attenzione || m->data.data32[2] == d.attenzione))
        d.chiesta.push_back(m->window);
      std::free(e);
    }
    if (std::find(d.chiesta.begin(), d.chiesta.end(), finestra) != d.chiesta.end()) return true;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(*d.c, xcb_get_property(*d.c, 0, finestra, d.stato, XCB_ATOM_ATOM, 0, 64), nullptr);
    bool chiede = false;
    if (r && r->type == XCB_ATOM_ATOM) {
      const auto* stati = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
      // The length is in bytes and an atom takes 4, so 8 bytes are two states.
      for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i) chiede = chiede || stati[i] == d.attenzione;
    }
    std::free(r);
    return chiede;
  });
}

namespace {
// A click at (x, y) of `finestra`, once the X server has taken it.
bool soloIlClic(unsigned finestra, int16_t xFinestra, int16_t yFinestra) {
  Connessione c;
  if (!finestra || !c.valida()) return false;
  // Simulated input takes positions on the screen, so the point is first translated from the
  // window to the root. There is no reply for a window that no longer exists.
  xcb_translate_coordinates_reply_t* dove = xcb_translate_coordinates_reply(
      *c, xcb_translate_coordinates(*c, finestra, c.radice(), xFinestra, yFinestra), nullptr);
  if (!dove) return false;
  const int16_t x = dove->dst_x, y = dove->dst_y;
  std::free(dove);
  xcb_test_fake_input(*c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, c.radice(), x, y, 0);
  xcb_test_fake_input(*c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  // The server handles the requests of a connection in order, so waiting for the check of the
  // release means that the motion and the press have been handled too.
  xcb_void_cookie_t su = xcb_test_fake_input_checked(*c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_generic_error_t* errore = xcb_request_check(*c, su);
  const bool fatto = !errore;
  std::free(errore);
  return fatto;
}

// A click at (x, y) of `finestra`, and the wait for the manager's answer.
bool cliccaIn(unsigned finestra, int16_t xFinestra, int16_t yFinestra) {
  return soloIlClic(finestra, xFinestra, yFinestra) && attendiAttiva(finestra);
}
}  // namespace

bool cliccaSoltanto(unsigned finestra) { return soloIlClic(finestra, 40, 40); }
bool cliccaSoltanto(unsigned finestra, int16_t x, int16_t y) { return soloIlClic(finestra, x, y); }

// True means that the server took the message, not that the manager has activated the window;
// attendiAttiva tells that.
bool chiediAttivazione(unsigned finestra) {
  Connessione c;
  if (!finestra || !c.valida()) return false;
  xcb_client_message_event_t m{};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = finestra;
  m.type = c.atomo("_NET_ACTIVE_WINDOW");
  m.data.data32[0] = 2;  // a pager's request, the user's
  m.data.data32[1] = XCB_CURRENT_TIME;
  // Sent to the root with these two masks, the message reaches the window manager, which is the
  // client that selects redirection there.
  xcb_void_cookie_t inviata = xcb_send_event_checked(
      *c, 0, c.radice(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
      reinterpret_cast<const char*>(&m));
  xcb_generic_error_t* errore = xcb_request_check(*c, inviata);
  const bool fatto = !errore;
  std::free(errore);
  return fatto;
}

bool clicca(unsigned finestra) { return cliccaIn(finestra, 40, 40); }

// Near its top left corner, in the margin of its layout: on no control.
bool clicca(const QWidget& finestra) { return finestra.windowHandle() && cliccaIn(unsigned(finestra.winId()), 4, 4); }

bool allaPari() {
  Connessione c;
  if (!c.valida()) return false;
  // A window of its own, never mapped, whose new size is asked of the
  // manager: it makes it as it handles the request. Every manager answers
  // that, not every one a request for frame extents (fluxbox, kwin_x11).
  const xcb_window_t w = xcb_generate_id(*c);
  // The mask is set as the window is created, so the notice of its new size cannot come before it
  // is listened for.
  const uint32_t maschera = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_create_window(*c, XCB_COPY_FROM_PARENT, w, c.radice(), 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &maschera);
  // Different from the 10 by 10 it was created with, because an unchanged size would not have to
  // produce the notice waited for below.
  const uint32_t misura[] = {11, 11};
  xcb_configure_window(*c, w, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, misura);
  xcb_flush(*c);
  bool risposta = false;
  attendi([&] {
    while (xcb_generic_event_t* e = xcb_poll_for_event(*c)) {
      if ((e->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY &&
          reinterpret_cast<xcb_configure_notify_event_t*>(e)->window == w)
        risposta = true;
      std::free(e);
    }
    // A broken connection ends the wait at once instead of after the full time, and the result
    // stays false.
    return risposta || xcb_connection_has_error(*c);
  });
  xcb_destroy_window(*c, w);
  xcb_flush(*c);
  return risposta;
}

bool riduci(const QWidget& finestra) {
  Connessione c;
  // windowHandle() is asked first because winId() would create a native window for a widget that
  // has none yet.
  if (!finestra.windowHandle() || !c.valida()) return false;
  xcb_client_message_event_t m{};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = xcb_window_t(finestra.winId());
  m.type = c.atomo("WM_CHANGE_STATE");
  m.data.data32[0] = 3;  // IconicState
  xcb_send_event(*c, 0, c.radice(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&m));
  xcb_flush(*c);
  return allaPari();
}

bool sposta(unsigned finestra, int x, int y, int w, int h) {
  Connessione c;
  if (!finestra || !c.valida()) return false;
  // The values must follow the order of the mask bits: x, y, width, height. A negative x or y
  // passes through the cast with its bits unchanged.
  const uint32_t valori[] = {uint32_t(x), uint32_t(y), uint32_t(w), uint32_t(h)};
  xcb_configure_window(*c, finestra,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       valori);
  xcb_flush(*c);
  return allaPari();
}

namespace {
// The child of the root window that holds `finestra` (the manager's frame
// around it, or the window itself), 0 when there is none.
xcb_window_t inCimaA(const Connessione& c, xcb_window_t finestra) {
  // Climbs from parent to parent: for a window inside a frame, the first turn moves to the frame
  // and the second finds the root above it and returns the frame. The limit of 8 levels keeps the
  // climb finite.
  for (int livello = 0; livello < 8 && finestra; ++livello) {
    xcb_query_tree_reply_t* r = xcb_query_tree_reply(*c, xcb_query_tree(*c, finestra), nullptr);
    if (!r) return 0;
    const xcb_window_t padre = r->parent;
    std::free(r);
    if (padre == c.radice()) return finestra;
    finestra = padre;
  }
  return 0;
}
}  // namespace

bool alza(unsigned finestra) {
  Connessione c;
  if (!finestra || !c.valida()) return false;
  // With no sibling named, this asks for the top of the whole stack.
  const uint32_t sopra = XCB_STACK_MODE_ABOVE;
  xcb_configure_window(*c, finestra, XCB_CONFIG_WINDOW_STACK_MODE, &sopra);
  xcb_flush(*c);
  return allaPari();
}

bool sopra(unsigned sopra, unsigned sotto) {
  Connessione c;
  if (!c.valida()) return false;
  // Stacking order exists only among children of the same parent, so the two frames under the root
  // are compared, not the windows inside them.
  const xcb_window_t cornice = inCimaA(c, sopra), altraCornice = inCimaA(c, sotto);
  xcb_query_tree_reply_t* r = xcb_query_tree_reply(*c, xcb_query_tree(*c, c.radice()), nullptr);
  // From the bottom to the top.
  int posSopra = -1, posSotto = -1;
  if (r && cornice && altraCornice) {
    const xcb_window_t* figli = xcb_query_tree_children(r);
    for (int i = 0; i < xcb_query_tree_children_length(r); ++i) {
      if (figli[i] == cornice) posSopra = i;
      if (figli[i] == altraCornice) posSotto = i;
    }
  }
  std::free(r);
  // A window not found keeps its -1 and gives false; so do two windows in the same frame, whose
  // positions are equal.
  return posSopra >= 0 && posSotto >= 0 && posSopra > posSotto;
}

}  // namespace gestore

// Waits for a line such as "finestra 123", which gives 123. If the program does not start, ends
// early or stays silent for the whole wait, finestra_ is left as it was.
AltraApplicazione::AltraApplicazione() {
  processo_.setProgram(QStringLiteral(QB_ALTRA_APPLICAZIONE));
  processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  processo_.start();
  if (!processo_.waitForStarted(kAttesaMs)) return;
  QElapsedTimer tempo;
  tempo.start();
  while (!finestra_ && processo_.state() == QProcess::Running && !tempo.hasExpired(kAttesaMs)) {
    // Waits in short slices so that the state of the process and the clock are looked at again
    // between them.
    processo_.waitForReadyRead(100);
    while (processo_.canReadLine()) {
      const QByteArray riga = processo_.readLine().trimmed();
      if (riga.startsWith("finestra ")) finestra_ = riga.mid(9).toUInt();
    }
  }
}

AltraApplicazione::~AltraApplicazione() {
  if (processo_.state() == QProcess::NotRunning) return;
  // The end of its input is the signal for the program to finish; it is killed only if it is still
  // running after 5 seconds.
  processo_.closeWriteChannel();
  if (!processo_.waitForFinished(5'000)) {
    processo_.kill();
    processo_.waitForFinished(5'000);
  }
}

// Takes in the lines that have already arrived, without waiting for more. The keys add up in
// tasti_, so the result is the total since the start, not the number since the last call.
int AltraApplicazione::tasti() {
  processo_.waitForReadyRead(0);
  while (processo_.canReadLine())
    if (const QByteArray riga = processo_.readLine().trimmed(); riga.startsWith("tasto "))
      tasti_.push_back(riga.mid(6).toUInt());
  return int(tasti_.size());
}

int AltraApplicazione::tasti(unsigned simbolo) {
  // Brings tasti_ up to date before counting one symbol in it.
  tasti();
  return int(std::ranges::count(tasti_, simbolo));
}

bool AltraApplicazione::clicca() { return gestore::clicca(finestra_); }
