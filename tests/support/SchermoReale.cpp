#include "tests/support/SchermoReale.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/AltraApplicazione.h"
#include "tests/support/CartellaDelloSchermo.h"
#include "tests/support/Figli.h"
#include "tests/support/IdentitaProcesso.h"

extern char** environ;

namespace {
// What is asked before main, and what main started.
constinit bool gRichiesto = false;
constinit bool gAttivo = false;
constinit pid_t gXvfb = 0;
constinit pid_t gOpenbox = 0;
QString* gCartella = nullptr;

// The longest wait for each step of the start and of the stop: a step that
// takes longer has failed (a loaded machine takes a second or two).
constexpr int kAttesaMassimaMs = 60'000;

// The wait for the window manager to end at the stop, before it is killed:
// fluxbox may never end on SIGTERM (its handler talks to the X server, and
// waits forever for the lock of the call of its own it interrupted), and the
// display is this process's own, with nothing of the manager's to keep.
constexpr int kAttesaFineGestoreMs = 2'000;

// The longest wait for a window to be made active: longer means it was not
// (it takes well under a second even on a loaded machine).
constexpr int kAttivazioneMs = 30'000;

// The property of the root window that openbox's start-up command sets once
// openbox has started (see attendiGestore).
constexpr char kSegnoAvvio[] = "_QB63ZAL_OPENBOX_AVVIATO";

// The window managers that QB_GESTORE_FINESTRE may name, openbox when it
// names none: each handles the activation and the keyboard its own way, and
// a user may run any of them (CTest runs the cases beside another
// application under each).
struct Gestore {
  // The value of QB_GESTORE_FINESTRE, which is also its program's name.
  const char* nome;
  // It reads its settings (xfwm4, metacity), or has its shortcuts grabbed
  // for it (kwin_x11, by kglobalaccel5), through a session bus: one of the
  // display's own, which starts a service for it only where it needs one
  // (xfwm4's settings service).
  enum { senzaBus, busConServizi, busSenzaServizi } bus;
  // It holds Alt+F4 on the root window, where its start can be seen; the
  // others hold it on each frame they draw.
  bool chiudeDallaRadice;
  // Its shortcuts reach it through their service (kwin_x11's, grabbed by
  // kglobalaccel5), which grabs them before the manager listens to it: an
  // Alt+Tab pressed in between is lost.
  bool scorciatoieDaUnServizio = false;
};
// Where each holds the shortcuts the cases type, as a passive grab of the
// key with Alt (and with Alt and the locks, CapsLock and NumLock, and
// kwin_x11's also with Mod5), which the X server activates for it when the
// key comes, whichever window has the keyboard:
//  - openbox, xfwm4, fluxbox: Alt+Tab and Alt+F4 on the root window;
//  - metacity, icewm: Alt+Tab on the root window, Alt+F4 on each frame
//    they draw (metacity grabs it for a moment on a window it has just
//    taken, before the frame);
//  - kwin_x11: none of its own: kglobalaccel5 holds both on the root
//    window for it.
// Each lets go of its keys and grabs them again now and then: every one at
// a change of the server's keyboard (xfwm4 a quarter of a second after it;
// kwin_x11's service at once), metacity those on the root window while its
// switcher holds the keyboard, xfwm4 all of them at each setting or
// shortcut its settings service writes. A shortcut typed in between reaches
// the window with the keyboard as plain keys: the cases type one only once
// the manager holds it (premiScorciatoia), and the display takes what
// causes it can out of the cases' way (avvia: the keyboard changes before
// the manager starts, and xfwm4 finds its settings and shortcuts written).
constexpr Gestore kGestori[] = {
    {"openbox", Gestore::senzaBus, true},          {"xfwm4", Gestore::busConServizi, true},
    {"metacity", Gestore::busSenzaServizi, false}, {"fluxbox", Gestore::senzaBus, true},
    {"icewm", Gestore::senzaBus, false},           {"kwin_x11", Gestore::busSenzaServizi, true, true},
};
// The manager that QB_GESTORE_FINESTRE asks for (null when it names none of
// them: a case never runs under another manager than the one asked).
const Gestore* gestoreChiesto() {
  const QByteArray nome = qgetenv("QB_GESTORE_FINESTRE");
  if (nome.isEmpty()) return &kGestori[0];
  for (const Gestore& g : kGestori)
    if (nome == g.nome) return &g;
  return nullptr;
}
bool conOpenbox() { return gestoreChiesto() == &kGestori[0]; }

// xfwm4's settings: focus stealing prevention on, as a strict manager has it
// (an application's activation request stamped before the user's last
// action is refused), and no compositing, which a display without graphics
// does not need; every other one as xfwm4's first start writes it (its
// defaults). Each one missing here xfwm4 writes at its start, and at each
// write it reads its settings again and lets go of all its keys and grabs
// them again: for seconds, on a loaded machine, after it manages the screen.
constexpr char kImpostazioniXfwm4[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfwm4" version="1.0">
  <property name="general" type="empty">
    <property name="activate_action" type="string" value="bring"/>
    <property name="borderless_maximize" type="bool" value="true"/>
    <property name="box_move" type="bool" value="false"/>
    <property name="box_resize" type="bool" value="false"/>
    <property name="button_layout" type="string" value="O|SHMC"/>
    <property name="button_offset" type="int" value="0"/>
    <property name="button_spacing" type="int" value="0"/>
    <property name="click_to_focus" type="bool" value="true"/>
    <property name="cycle_apps_only" type="bool" value="false"/>
    <property name="cycle_draw_frame" type="bool" value="true"/>
    <property name="cycle_raise" type="bool" value="false"/>
    <property name="cycle_hidden" type="bool" value="true"/>
    <property name="cycle_minimum" type="bool" value="true"/>
    <property name="cycle_minimized" type="bool" value="false"/>
    <property name="cycle_preview" type="bool" value="true"/>
    <property name="cycle_tabwin_mode" type="int" value="0"/>
    <property name="cycle_workspaces" type="bool" value="false"/>
    <property name="double_click_action" type="string" value="maximize"/>
    <property name="double_click_distance" type="int" value="5"/>
    <property name="double_click_time" type="int" value="250"/>
    <property name="easy_click" type="string" value="Alt"/>
    <property name="focus_delay" type="int" value="250"/>
    <property name="focus_hint" type="bool" value="true"/>
    <property name="focus_new" type="bool" value="true"/>
    <property name="frame_opacity" type="int" value="100"/>
    <property name="frame_border_top" type="int" value="0"/>
    <property name="full_width_title" type="bool" value="true"/>
    <property name="horiz_scroll_opacity" type="bool" value="false"/>
    <property name="inactive_opacity" type="int" value="100"/>
    <property name="maximized_offset" type="int" value="0"/>
    <property name="mousewheel_rollup" type="bool" value="true"/>
    <property name="move_opacity" type="int" value="100"/>
    <property name="placement_mode" type="string" value="center"/>
    <property name="placement_ratio" type="int" value="20"/>
    <property name="popup_opacity" type="int" value="100"/>
    <property name="prevent_focus_stealing" type="bool" value="true"/>
    <property name="raise_delay" type="int" value="250"/>
    <property name="raise_on_click" type="bool" value="true"/>
    <property name="raise_on_focus" type="bool" value="false"/>
    <property name="raise_with_any_button" type="bool" value="true"/>
    <property name="repeat_urgent_blink" type="bool" value="false"/>
    <property name="resize_opacity" type="int" value="100"/>
    <property name="scroll_workspaces" type="bool" value="true"/>
    <property name="shadow_delta_height" type="int" value="0"/>
    <property name="shadow_delta_width" type="int" value="0"/>
    <property name="shadow_delta_x" type="int" value="0"/>
    <property name="shadow_delta_y" type="int" value="-3"/>
    <property name="shadow_opacity" type="int" value="50"/>
    <property name="show_app_icon" type="bool" value="false"/>
    <property name="show_dock_shadow" type="bool" value="true"/>
    <property name="show_frame_shadow" type="bool" value="true"/>
    <property name="show_popup_shadow" type="bool" value="false"/>
    <property name="snap_resist" type="bool" value="false"/>
    <property name="snap_to_border" type="bool" value="true"/>
    <property name="snap_to_windows" type="bool" value="false"/>
    <property name="snap_width" type="int" value="10"/>
    <property name="vblank_mode" type="string" value="auto"/>
    <property name="theme" type="string" value="Default"/>
    <property name="tile_on_move" type="bool" value="true"/>
    <property name="title_alignment" type="string" value="center"/>
    <property name="title_font" type="string" value="Sans Bold 9"/>
    <property name="title_horizontal_offset" type="int" value="0"/>
    <property name="titleless_maximize" type="bool" value="false"/>
    <property name="title_shadow_active" type="string" value="false"/>
    <property name="title_shadow_inactive" type="string" value="false"/>
    <property name="title_vertical_offset_active" type="int" value="0"/>
    <property name="title_vertical_offset_inactive" type="int" value="0"/>
    <property name="toggle_workspaces" type="bool" value="false"/>
    <property name="unredirect_overlays" type="bool" value="true"/>
    <property name="urgent_blink" type="bool" value="false"/>
    <property name="use_compositing" type="bool" value="false"/>
    <property name="workspace_count" type="int" value="4"/>
    <property name="wrap_cycle" type="bool" value="true"/>
    <property name="wrap_layout" type="bool" value="true"/>
    <property name="wrap_resistance" type="int" value="10"/>
    <property name="wrap_windows" type="bool" value="true"/>
    <property name="wrap_workspaces" type="bool" value="false"/>
    <property name="zoom_desktop" type="bool" value="true"/>
    <property name="zoom_pointer" type="bool" value="true"/>
  </property>
</channel>
)";

// fluxbox's settings, in its folder in the display's HOME: focus by a click
// and to each new window (its defaults, said here so that no later default
// changes them), its keys file of the cases' keys alone, and no wallpaper
// (the default style sets one through a helper that shows a window of its
// own when it fails). The version keeps fluxbox from rewriting the files as
// an older configuration's.
constexpr char kInitFluxbox[] = R"(session.configVersion: 13
session.screen0.focusModel: ClickFocus
session.screen0.focusNewWindows: true
session.screen0.toolbar.visible: false
session.screen0.rootCommand:
)";
// Alt+Tab and Alt+F4 as in fluxbox's default keys file, and its title bar's
// click and drag.
constexpr char kTastiFluxbox[] = R"(OnTitlebar Mouse1 :MacroCmd {Raise} {Focus}
OnTitlebar Move1 :StartMoving
Mod1 Tab :NextWindow
Mod1 F4 :Close
)";
constexpr char kSovrapposizioneFluxbox[] = "background: none\n";

// xfwm4's shortcuts: the cases' keys and those its switcher reads, already
// its own (override). Without them its settings service, at xfwm4's first
// start, copies its default shortcuts into its own one by one, and at each
// one xfwm4 lets go of all its keys and grabs them all again.
constexpr char kTastiXfwm4[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-keyboard-shortcuts" version="1.0">
  <property name="providers" type="array">
    <value type="string" value="xfwm4"/>
  </property>
  <property name="xfwm4" type="empty">
    <property name="custom" type="empty">
      <property name="override" type="bool" value="true"/>
      <property name="&lt;Alt&gt;Tab" type="string" value="cycle_windows_key"/>
      <property name="&lt;Alt&gt;&lt;Shift&gt;Tab" type="string" value="cycle_reverse_windows_key"/>
      <property name="&lt;Alt&gt;F4" type="string" value="close_window_key"/>
      <property name="Escape" type="string" value="cancel_key"/>
      <property name="Left" type="string" value="left_key"/>
      <property name="Right" type="string" value="right_key"/>
      <property name="Up" type="string" value="up_key"/>
      <property name="Down" type="string" value="down_key"/>
    </property>
  </property>
</channel>
)";

// A session bus that starts no service of its own accord: what the manager
// asks of a service that is not there fails, instead of starting a process
// that this object does not know and cannot end.
constexpr char kBusSenzaServizi[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

void scrivi(const QString& riga) { std::fprintf(stderr, "%s\n", riga.toLocal8Bit().constData()); }

// An authority file with one cookie that holds for any display of this
// station: the server takes it with -auth, the clients through XAUTHORITY.
bool scriviAutorita(const QString& percorso) {
  quint32 cookie[4];
  QRandomGenerator::system()->fillRange(cookie);
  QByteArray dati;
  auto campo = [&dati](const QByteArray& b) {
    dati.append(char(b.size() >> 8)).append(char(b.size() & 0xFF)).append(b);
  };
  dati.append(char(0xFF)).append(char(0xFF));  // FamilyWild
  campo({});                                   // any address
  campo({});                                   // any display number
  campo("MIT-MAGIC-COOKIE-1");
  campo(QByteArray(reinterpret_cast<const char*>(cookie), sizeof cookie));
  QFile f(percorso);
  if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size()) return false;
  return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// The environment of a child: this process's own, with these names changed,
// and without the user's session manager and session bus, which a manager
// would join (icewm has no switch against it) and whose services would
// write the user's own settings.
std::vector<std::string> ambiente(const std::vector<std::pair<std::string, std::string>>& cambi) {
  std::vector<std::string> r;
  for (char** e = environ; *e; ++e) {
    const std::string voce(*e);
    const std::string nome = voce.substr(0, voce.find('='));
    bool cambiato = nome == "SESSION_MANAGER" || nome == "DBUS_SESSION_BUS_ADDRESS";
    for (const auto& c : cambi) cambiato = cambiato || c.first == nome;
    if (!cambiato) r.push_back(voce);
  }
  for (const auto& c : cambi) r.push_back(c.first + "=" + c.second);
  return r;
}

// Starts a program as a child that ends when this process ends (it gets
// `segnaleDiFine` then); its output goes to `registro`; `fdDaPassare` (or -1)
// stays open in it. 0 on failure.
pid_t avviaFiglio(const QString& programma, const std::vector<std::string>& argomenti,
                  const std::vector<std::string>& amb, const QString& registro, int fdDaPassare, int segnaleDiFine) {
  const QString percorso = QStandardPaths::findExecutable(programma);
  if (percorso.isEmpty()) {
    scrivi(QStringLiteral("Schermo reale: %1 non trovato (scripts/deps.sh lo installa)").arg(programma));
    return 0;
  }
  const QByteArray eseguibile = QFile::encodeName(percorso);
  std::vector<char*> argv, envp;
  for (const auto& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : amb) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const int uscita = ::open(QFile::encodeName(registro).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int nulla = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (uscita < 0 || nulla < 0) {
    if (uscita >= 0) ::close(uscita);
    if (nulla >= 0) ::close(nulla);
    return 0;
  }
  const pid_t genitore = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only calls that are safe between fork and exec.
    ::prctl(PR_SET_PDEATHSIG, segnaleDiFine);
    if (::getppid() != genitore) ::_exit(127);
    sigset_t tutti;
    ::sigemptyset(&tutti);
    ::sigprocmask(SIG_SETMASK, &tutti, nullptr);
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGPIPE, SIG_DFL);
    ::dup2(nulla, 0);
    ::dup2(uscita, 1);
    ::dup2(uscita, 2);
    if (fdDaPassare >= 0) ::fcntl(fdDaPassare, F_SETFD, 0);
    ::execve(eseguibile.constData(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(uscita);
  ::close(nulla);
  return pid > 0 ? pid : 0;
}

bool argomentoPresente(int argc, char** argv, const char* prefisso) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], prefisso, std::strlen(prefisso)) == 0) return true;
  return false;
}
// The atom of a name (XCB_ATOM_NONE when the server fails to answer).
xcb_atom_t atomo(xcb_connection_t* c, const char* nome) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(nome), nome), nullptr);
  const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(r);
  return a;
}

// The window that a window's property names (XCB_WINDOW_NONE when none).
xcb_window_t finestraIndicata(xcb_connection_t* c, xcb_window_t w, xcb_atom_t proprieta) {
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, proprieta, XCB_ATOM_WINDOW, 0, 1), nullptr);
  xcb_window_t indicata = XCB_WINDOW_NONE;
  if (r && r->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(r) == 4)
    std::memcpy(&indicata, xcb_get_property_value(r), 4);
  std::free(r);
  return indicata;
}

// The key that gives `simbolo` without a modifier (0 when none does).
xcb_keycode_t codiceDelTasto(xcb_connection_t* c, xcb_keysym_t simbolo) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int quanti = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* mappa =
      xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(quanti)), nullptr);
  xcb_keycode_t codice = 0;
  if (mappa) {
    const xcb_keysym_t* simboli = xcb_get_keyboard_mapping_keysyms(mappa);
    for (int i = 0; i < quanti && !codice; ++i)
      if (simboli[i * mappa->keysyms_per_keycode] == simbolo) codice = xcb_keycode_t(setup->min_keycode + i);
    std::free(mappa);
  }
  return codice;
}

// The modifiers a key typed now comes with, Alt held: Alt, the locks that
// are on (CapsLock, NumLock) and whatever else is down. A passive grab
// takes the key only for exactly these.
uint16_t modificatoriConAlt(xcb_connection_t* c, xcb_window_t radice) {
  xcb_query_pointer_reply_t* r = xcb_query_pointer_reply(c, xcb_query_pointer(c, radice), nullptr);
  const uint16_t stato = r ? uint16_t(r->mask & 0xff) : 0;
  std::free(r);
  return uint16_t(stato | XCB_MOD_MASK_1);
}

// True when another client holds a passive grab of the key `codice` with
// `modificatori` on `finestra` (a manager's shortcut): this connection's
// grab of the same is then refused; one that succeeds is let go at once. To
// be called with the server held by this connection, so that no client's
// grab can come between this one and its release and be refused in its
// turn.
bool presaDaUnAltro(xcb_connection_t* c, xcb_window_t finestra, xcb_keycode_t codice, uint16_t modificatori) {
  if (!codice || finestra == XCB_WINDOW_NONE) return false;
  const xcb_void_cookie_t presa =
      xcb_grab_key_checked(c, 0, finestra, modificatori, codice, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
  xcb_ungrab_key(c, codice, finestra, modificatori);
  xcb_generic_error_t* errore = xcb_request_check(c, presa);
  const bool tenuto = errore && errore->error_code == XCB_ACCESS;
  std::free(errore);
  return tenuto;
}

// True when the manager holds Alt with the key `codice` on the root window.
bool tenutoSullaRadice(xcb_connection_t* c, xcb_window_t radice, xcb_keycode_t codice) {
  xcb_grab_server(c);
  const bool tenuto = presaDaUnAltro(c, radice, codice, modificatoriConAlt(c, radice));
  xcb_ungrab_server(c);
  xcb_flush(c);
  return tenuto;
}

// The window the manager draws around `finestra`: its ancestor that is a
// child of the root window (itself when not reparented; XCB_WINDOW_NONE when
// the window is gone).
xcb_window_t cornice(xcb_connection_t* c, xcb_window_t radice, xcb_window_t finestra) {
  while (finestra != XCB_WINDOW_NONE) {
    xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, xcb_query_tree(c, finestra), nullptr);
    const xcb_window_t genitore = r ? r->parent : xcb_window_t(XCB_WINDOW_NONE);
    std::free(r);
    if (genitore == radice) return finestra;
    finestra = genitore;
  }
  return XCB_WINDOW_NONE;
}

// True when the keyboard is grabbed by another client. Tried with the server
// held, so that this connection's own grab, given up at once, is refused to
// no other client.
bool tastieraPresa(xcb_connection_t* c, xcb_window_t radice) {
  xcb_grab_server(c);
  const xcb_grab_keyboard_cookie_t presa =
      xcb_grab_keyboard(c, 0, radice, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
  xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
  xcb_ungrab_server(c);
  xcb_grab_keyboard_reply_t* r = xcb_grab_keyboard_reply(c, presa, nullptr);
  const bool presaDaAltri = r && r->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
  std::free(r);
  return presaDaAltri;
}

// True when the manager's window switcher answers an Alt+Tab: Alt held, it
// holds the keyboard for the switcher until Alt goes up (a grab of its own,
// which the service's grab of the Tab alone does not outlast). Alt goes up
// again whatever happens.
bool ilSelettoreRisponde(xcb_connection_t* c, xcb_window_t radice) {
  const xcb_keycode_t alt = codiceDelTasto(c, kAltSinistro);
  const xcb_keycode_t tab = codiceDelTasto(c, kTab);
  if (!alt || !tab) return false;
  auto finto = [&](uint8_t azione, xcb_keycode_t codice) {
    xcb_test_fake_input(c, azione, codice, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  };
  finto(XCB_KEY_PRESS, alt);
  finto(XCB_KEY_PRESS, tab);
  finto(XCB_KEY_RELEASE, tab);
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  QThread::msleep(100);
  bool risponde = false;
  const QDeadlineTimer limite(1000);
  while (!risponde && !limite.hasExpired()) {
    risponde = tastieraPresa(c, radice);
    if (!risponde) QThread::msleep(20);
  }
  finto(XCB_KEY_RELEASE, alt);
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  return risponde;
}

// The connection through which this process's windows are drawn (null on
// another platform).
xcb_connection_t* connessioneDiQt() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// A connection of its own to the display of DISPLAY, for the caller to
// disconnect; null when none can be made.
xcb_connection_t* connessionePropria() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (!xcb_connection_has_error(c)) return c;
  xcb_disconnect(c);
  return nullptr;
}
}  // namespace

bool SchermoReale::attivaPerIlGestore(const QWidget& finestra) {
  xcb_connection_t* c = connessioneDiQt();
  if (!c || !finestra.windowHandle()) return false;
  const xcb_window_t radice = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_window_t attiva = finestraIndicata(c, radice, atomo(c, "_NET_ACTIVE_WINDOW"));
  return attiva != XCB_WINDOW_NONE && attiva == finestra.winId();
}

bool SchermoReale::transitoriaPer(const QWidget& finestra, const QWidget& proprietaria) {
  xcb_connection_t* c = connessioneDiQt();
  if (!c || !finestra.windowHandle() || !proprietaria.windowHandle()) return false;
  return finestraIndicata(c, xcb_window_t(finestra.winId()), XCB_ATOM_WM_TRANSIENT_FOR) == proprietaria.winId();
}

bool SchermoReale::cliccaPerIlGestore(const QWidget& finestra) {
  if (!gAttivo || !finestra.windowHandle()) return false;
  // A connection of its own, to see the manager's answer among its events:
  // each change of the active window is a property change on the root.
  xcb_connection_t* c = connessionePropria();
  if (!c) return false;
  const xcb_window_t radice = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_atom_t attiva = atomo(c, "_NET_ACTIVE_WINDOW");
  const uint32_t maschera = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(c, radice, XCB_CW_EVENT_MASK, &maschera);
  xcb_client_message_event_t m{};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = static_cast<xcb_window_t>(finestra.winId());
  m.type = attiva;
  m.data.data32[0] = 2;  // a user's action, as a pager sends it for a click
  m.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(c, 0, radice, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&m));
  xcb_flush(c);
  bool risposta = false;
  const bool finita = QTest::qWaitFor(
      [&] {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
          if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
              reinterpret_cast<xcb_property_notify_event_t*>(e)->atom == attiva)
            risposta = true;
          std::free(e);
        }
        return risposta || xcb_connection_has_error(c);
      },
      kAttivazioneMs);
  xcb_disconnect(c);
  return finita && risposta;
}

namespace {
// Types on the display's keyboard, as a user does, the key that gives
// `simbolo` without a modifier: each of `azioni` (XCB_KEY_PRESS,
// XCB_KEY_RELEASE) in turn. True once the server has taken them all.
bool tasto(xcb_connection_t* c, unsigned simbolo, std::initializer_list<uint8_t> azioni) {
  const xcb_keycode_t codice = codiceDelTasto(c, simbolo);
  bool fatto = codice != 0;
  for (const uint8_t azione : azioni) {
    if (!fatto) break;
    xcb_generic_error_t* e =
        xcb_request_check(c, xcb_test_fake_input_checked(c, azione, codice, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0));
    fatto = !e;
    std::free(e);
  }
  return fatto;
}
bool tasto(unsigned simbolo, std::initializer_list<uint8_t> azioni) {
  xcb_connection_t* c = connessionePropria();
  if (!c) return false;
  const bool fatto = tasto(c, simbolo, azioni);
  xcb_disconnect(c);
  return fatto;
}

// Types Alt on the keyboard for tests of `display` (XTEST's), which types
// every key of the cases. The X server's keyboard takes the keys of
// whichever device typed last, and changes with the first key of another:
// each window manager (and kwin_x11's shortcut service) then lets go of all
// its shortcuts and grabs them all again, xfwm4 a quarter of a second later,
// in the middle of a case. Typed before the manager starts, with no client
// to receive it, the change is over before anyone sees it. True once the
// server has taken the key, down and up.
//
// A key held stays one press: a case holds a key (Alt+F4, Alt+Tab) until the
// manager and the program have answered, which on a loaded machine outlasts
// the server's repeat delay; each repeat is a press no hand made, and a
// manager that reads a queue of repeated Alt+F4 late closes the window it
// gave the keyboard to next.
bool cambiaTastiera(const QByteArray& display) {
  xcb_connection_t* c = xcb_connect(display.constData(), nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return false;
  }
  const uint32_t senzaRipetizione = XCB_AUTO_REPEAT_MODE_OFF;
  xcb_generic_error_t* errore =
      xcb_request_check(c, xcb_change_keyboard_control_checked(c, XCB_KB_AUTO_REPEAT_MODE, &senzaRipetizione));
  bool fatto = errore == nullptr;
  std::free(errore);
  fatto = fatto && tasto(c, kAltSinistro, {XCB_KEY_PRESS, XCB_KEY_RELEASE});
  xcb_disconnect(c);
  return fatto;
}
}  // namespace

bool SchermoReale::premi(unsigned simbolo) { return gAttivo && tasto(simbolo, {XCB_KEY_PRESS, XCB_KEY_RELEASE}); }

bool SchermoReale::tieni(unsigned simbolo, bool giu) {
  return gAttivo && tasto(simbolo, {giu ? uint8_t(XCB_KEY_PRESS) : uint8_t(XCB_KEY_RELEASE)});
}

bool SchermoReale::premiScorciatoia(unsigned simbolo, const QWidget* finestra, bool tenuto) {
  const Gestore* g = gestoreChiesto();
  if (!gAttivo || !g) return false;
  // Alt+F4 of a manager that keeps it on each frame: the frame around the
  // window the keyboard is in, found anew at each look (the manager may
  // frame the window meanwhile).
  const bool sullaCornice = simbolo == kF4 && !g->chiudeDallaRadice;
  const xcb_window_t perLaFinestra =
      finestra && finestra->windowHandle() ? xcb_window_t(finestra->winId()) : xcb_window_t(XCB_WINDOW_NONE);
  if (sullaCornice && perLaFinestra == XCB_WINDOW_NONE) return false;
  xcb_connection_t* c = connessionePropria();
  if (!c) return false;
  const xcb_window_t radice = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_keycode_t codice = codiceDelTasto(c, simbolo);
  xcb_void_cookie_t giu{}, su{};
  bool premuto = false;
  // Looked at again now and then: no event tells that a client grabbed a
  // key.
  const QDeadlineTimer limite(kAttivazioneMs);
  while (codice && !xcb_connection_has_error(c)) {
    xcb_grab_server(c);
    const xcb_window_t dove = sullaCornice ? cornice(c, radice, perLaFinestra) : radice;
    premuto = presaDaUnAltro(c, dove, codice, modificatoriConAlt(c, radice));
    if (premuto) {
      giu = xcb_test_fake_input_checked(c, XCB_KEY_PRESS, codice, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
      if (!tenuto) su = xcb_test_fake_input_checked(c, XCB_KEY_RELEASE, codice, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    xcb_ungrab_server(c);
    xcb_flush(c);
    if (premuto || limite.hasExpired()) break;
    QThread::msleep(10);
  }
  for (const xcb_void_cookie_t& richiesta : {giu, su}) {
    if (!richiesta.sequence) continue;
    xcb_generic_error_t* e = xcb_request_check(c, richiesta);
    premuto = premuto && !e;
    std::free(e);
  }
  xcb_disconnect(c);
  return premuto;
}

PreseDellaTastiera::PreseDellaTastiera() {
  if (!gAttivo || !(c_ = connessionePropria())) return;
  xcb_get_input_focus_reply_t* f = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
  if (f && f->focus != XCB_WINDOW_NONE && f->focus != XCB_INPUT_FOCUS_POINTER_ROOT) {
    const uint32_t maschera = XCB_EVENT_MASK_FOCUS_CHANGE;
    xcb_change_window_attributes(c_, f->focus, XCB_CW_EVENT_MASK, &maschera);
  }
  std::free(f);
  // Taken by the server before the caller's next key.
  std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

PreseDellaTastiera::~PreseDellaTastiera() {
  if (c_) xcb_disconnect(c_);
}

bool PreseDellaTastiera::attendiPresa() {
  if (!c_) return false;
  // Every focus event the server made up to now, then each one as it comes.
  std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
  const QDeadlineTimer limite(kAttivazioneMs);
  while (!xcb_connection_has_error(c_)) {
    while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
      const uint8_t tipo = e->response_type & 0x7f;
      // Both kinds carry the mode at the same place.
      const uint8_t modo = reinterpret_cast<const xcb_focus_in_event_t*>(e)->mode;
      const uint8_t dettaglio = reinterpret_cast<const xcb_focus_in_event_t*>(e)->detail;
      if (tipo == XCB_FOCUS_OUT && modo == XCB_NOTIFY_MODE_GRAB) presa_ = true;
      if (tipo == XCB_FOCUS_IN && modo == XCB_NOTIFY_MODE_UNGRAB) presa_ = false;
      if (tipo == XCB_FOCUS_OUT && modo == XCB_NOTIFY_MODE_NORMAL && dettaglio != XCB_NOTIFY_DETAIL_POINTER &&
          dettaglio != XCB_NOTIFY_DETAIL_INFERIOR)
        lasciata_ = true;
      if (tipo == XCB_FOCUS_IN && modo == XCB_NOTIFY_MODE_NORMAL && dettaglio != XCB_NOTIFY_DETAIL_POINTER)
        lasciata_ = false;
      std::free(e);
    }
    if (presa_ || lasciata_ || limite.hasExpired()) break;
    pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
    ::poll(&p, 1, int(std::clamp<qint64>(limite.remainingTime(), 0, 100)));
  }
  return presa_ || lasciata_;
}

bool SchermoReale::sopraPerIlGestore(const QWidget& sopra, const QWidget& sotto) {
  return gAttivo && sopra.windowHandle() && sotto.windowHandle() &&
         gestore::sopra(unsigned(sopra.winId()), unsigned(sotto.winId()));
}

QRect SchermoReale::sulloSchermo(const QWidget& finestra) {
  xcb_connection_t* c = connessioneDiQt();
  if (!c || !finestra.windowHandle()) return {};
  const auto w = xcb_window_t(finestra.winId());
  const xcb_window_t radice = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_translate_coordinates_reply_t* dove =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, radice, 0, 0), nullptr);
  xcb_get_geometry_reply_t* misura = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
  QRect area;
  if (dove && misura) area = QRect(dove->dst_x, dove->dst_y, misura->width, misura->height);
  std::free(dove);
  std::free(misura);
  return area;
}

bool SchermoReale::annunciaPosizione(const QWidget& finestra, QPoint dove) {
  if (!gAttivo || !finestra.windowHandle()) return false;
  xcb_connection_t* c = connessionePropria();
  if (!c) return false;
  const auto w = xcb_window_t(finestra.winId());
  xcb_get_geometry_reply_t* misura = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
  bool fatto = misura != nullptr;
  if (misura) {
    xcb_configure_notify_event_t e{};
    e.response_type = XCB_CONFIGURE_NOTIFY;
    e.event = w;
    e.window = w;
    e.above_sibling = XCB_WINDOW_NONE;
    e.x = int16_t(dove.x());
    e.y = int16_t(dove.y());
    e.width = misura->width;
    e.height = misura->height;
    std::free(misura);
    xcb_generic_error_t* errore = xcb_request_check(
        c, xcb_send_event_checked(c, 0, w, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&e)));
    fatto = !errore;
    std::free(errore);
  }
  xcb_disconnect(c);
  return fatto;
}

bool SchermoReale::attendiAttiva(const QWidget& finestra) {
  return QTest::qWaitFor([&] { return finestra.isActiveWindow() && attivaPerIlGestore(finestra); }, kAttivazioneMs);
}

void SchermoReale::fotografa(const QString& nome) {
  const QString cartella = qEnvironmentVariable("QB63ZAL_SCREENSHOTS");
  if (cartella.isEmpty() || !gAttivo) return;
  // Drawn now, without running the events that wait: what the case has done
  // so far, as it stands.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) w->repaint();
  if (QScreen* schermo = QGuiApplication::primaryScreen())
    schermo->grabWindow(0).save(cartella + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

GestoreFermo::GestoreFermo() {
  if (!FiglioInVita(gOpenbox)) return;
  fermo_ = ::kill(gOpenbox, SIGSTOP) == 0;
  // Stopped once the signal has taken it, not when it is sent; the wait
  // leaves the stop to be seen again.
  siginfo_t info{};
  while (fermo_ && ::waitid(P_PID, id_t(gOpenbox), &info, WSTOPPED | WNOWAIT) < 0 && errno == EINTR) {
  }
}

GestoreFermo::~GestoreFermo() {
  if (fermo_) ::kill(gOpenbox, SIGCONT);
}

void SchermoReale::richiedi() { gRichiesto = true; }
bool SchermoReale::attivo() { return gAttivo; }
pid_t SchermoReale::xvfb() { return gXvfb; }
pid_t SchermoReale::openbox() { return gOpenbox; }
QString SchermoReale::gestore() {
  return gAttivo && gestoreChiesto() ? QString::fromLatin1(gestoreChiesto()->nome) : QString();
}
QString SchermoReale::cartella() { return gCartella ? *gCartella : QString(); }

SchermoReale::SchermoReale(int argc, char** argv) {
  if (!gRichiesto || argomentoPresente(argc, argv, "--gtest_list_tests") || argomentoPresente(argc, argv, "--help") ||
      argomentoPresente(argc, argv, "-h") || argomentoPresente(argc, argv, "-?"))
    return;
  if (argomentoPresente(argc, argv, "--gtest_internal_run_death_test")) {
    // The child of a death test draws on its parent's display.
    gAttivo = qgetenv("QT_QPA_PLATFORM") == "xcb" && qEnvironmentVariableIsSet("DISPLAY");
    return;
  }
  pronto_ = avvia();
  if (!pronto_) {
    mostraRegistri();
    ferma();
  }
}

SchermoReale::~SchermoReale() { ferma(); }

bool SchermoReale::avvia() {
  const Gestore* gestore = gestoreChiesto();
  if (!gestore) {
    QStringList noti;
    for (const Gestore& g : kGestori) noti << QLatin1String(g.nome);
    scrivi(QStringLiteral("Schermo reale: QB_GESTORE_FINESTRE=%1 non nomina un gestore di finestre noto (%2)")
               .arg(qEnvironmentVariable("QB_GESTORE_FINESTRE"), noti.join(QStringLiteral(", "))));
    return false;
  }
  // openbox marks the end of its start with xprop (see attendiGestore).
  if (conOpenbox() && QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) {
    scrivi(QStringLiteral("Schermo reale: xprop non trovato (scripts/deps.sh lo installa)"));
    return false;
  }
  QString errore;
  cartella_ = NuovaCartellaDelloSchermo(&errore);
  if (!cartella_) {
    scrivi(QStringLiteral("Schermo reale: ") + errore);
    return false;
  }
  const QString base = cartella_->path();
  auto sotto = [&base](const char* nome) { return base + QLatin1Char('/') + QLatin1String(nome); };
  for (const char* d : {"home", "config", "cache", "data", "state", "run"}) QDir().mkpath(sotto(d));
  QFile::setPermissions(sotto("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString autorita = sotto("Xauthority");
  if (!scriviAutorita(autorita)) {
    scrivi(QStringLiteral("Schermo reale: non posso scrivere %1").arg(autorita));
    return false;
  }
  auto s = [](const QString& q) { return std::string(QFile::encodeName(q).constData()); };
  std::vector<std::pair<std::string, std::string>> cambi = {
      {"HOME", s(sotto("home"))},
      {"XDG_CONFIG_HOME", s(sotto("config"))},
      {"XDG_CACHE_HOME", s(sotto("cache"))},
      {"XDG_DATA_HOME", s(sotto("data"))},
      {"XDG_STATE_HOME", s(sotto("state"))},
      {"XDG_RUNTIME_DIR", s(sotto("run"))},
      {"XAUTHORITY", s(autorita)},
  };

  // Xvfb writes the number of the display it took, once it accepts clients.
  int tubo[2];
  if (::pipe2(tubo, O_CLOEXEC) != 0) return false;
  xvfb_ = avviaFiglio(QStringLiteral("Xvfb"),
                      {"Xvfb", "-displayfd", std::to_string(tubo[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                       "-auth", s(autorita), "-noreset"},
                      ambiente(cambi), sotto("Xvfb.log"), tubo[1], SIGTERM);
  ::close(tubo[1]);
  std::string numero;
  const QDeadlineTimer limite(kAttesaMassimaMs);
  while (xvfb_ && numero.find('\n') == std::string::npos) {
    pollfd p{tubo[0], POLLIN, 0};
    if (::poll(&p, 1, int(qMax<qint64>(limite.remainingTime(), 0))) <= 0) break;
    char c[16];
    const ssize_t n = ::read(tubo[0], c, sizeof c);
    if (n <= 0) break;  // Xvfb ended before it took a display
    numero.append(c, size_t(n));
  }
  ::close(tubo[0]);
  if (numero.find('\n') == std::string::npos) {
    scrivi(QStringLiteral("Schermo reale: Xvfb non ha aperto uno schermo"));
    return false;
  }
  numero.erase(numero.find('\n'));
  const QByteArray display = QByteArray(":") + QByteArray::fromStdString(numero);

  cambi.push_back({"DISPLAY", display.toStdString()});
  // This process reaches the display with the cookie of the folder from now
  // on.
  qputenv("XAUTHORITY", QFile::encodeName(autorita));
  if (!cambiaTastiera(display)) {
    scrivi(
        QStringLiteral("Schermo reale: la tastiera per le prove di %1 non scrive").arg(QString::fromLatin1(display)));
    return false;
  }
  // Each writes what it keeps where the folder holds it.
  auto scriviFile = [&sotto](const char* cartella, const char* nome, const QByteArray& dati) {
    QFile f(sotto(cartella) + QLatin1Char('/') + QLatin1String(nome));
    return QDir().mkpath(QFileInfo(f).absolutePath()) && f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size();
  };
  const QByteArray nome(gestore->nome);
  std::vector<std::string> argomenti = {gestore->nome};
  if (nome == "openbox") {
    const std::string segno = std::string(kSegnoAvvio);
    argomenti = {"openbox", "--sm-disable", "--startup", "xprop -root -f " + segno + " 32c -set " + segno + " 1"};
  } else if (nome == "xfwm4") {
    if (!scriviFile("config", "xfce4/xfconf/xfce-perchannel-xml/xfwm4.xml", kImpostazioniXfwm4) ||
        !scriviFile("config", "xfce4/xfconf/xfce-perchannel-xml/xfce4-keyboard-shortcuts.xml", kTastiXfwm4))
      return false;
    argomenti = {"xfwm4", "--compositor=off", "--sm-client-disable"};
  } else if (nome == "metacity") {
    argomenti = {"metacity", "--sm-disable", "--no-composite"};
  } else if (nome == "fluxbox") {
    if (!scriviFile("home", ".fluxbox/init", kInitFluxbox) || !scriviFile("home", ".fluxbox/keys", kTastiFluxbox) ||
        !scriviFile("home", ".fluxbox/overlay", kSovrapposizioneFluxbox))
      return false;
  } else if (nome == "kwin_x11") {
    // No compositing, which a display without graphics does not need; a
    // crash of kwin_x11 or of its shortcuts' service ends it, instead of
    // starting it again out of this object's hands; both draw on the display
    // whatever platform the cases' environment names.
    cambi.push_back({"KWIN_COMPOSE", "N"});
    cambi.push_back({"KDE_DEBUG", "1"});
    cambi.push_back({"QT_QPA_PLATFORM", "xcb"});
    argomenti = {"kwin_x11", "--no-kactivities"};
  }
  if (gestore->bus != Gestore::senzaBus) {
    // Ended with this process; a service it starts (xfwm4's settings
    // service) ends with it.
    const QString presa = sotto("run") + QStringLiteral("/bus");
    const std::string indirizzo = "unix:path=" + s(presa);
    std::string configurazione = "--session";
    if (gestore->bus == Gestore::busSenzaServizi) {
      if (!scriviFile("run", "bus.conf",
                      QString::fromLatin1(kBusSenzaServizi).arg(QString::fromStdString(indirizzo)).toUtf8()))
        return false;
      configurazione = "--config-file=" + s(sotto("run") + QStringLiteral("/bus.conf"));
    }
    bus_ = avviaFiglio(QStringLiteral("dbus-daemon"),
                       {"dbus-daemon", configurazione, "--nofork", "--address=" + indirizzo}, ambiente(cambi),
                       sotto("dbus.log"), -1, SIGTERM);
    const QDeadlineTimer limiteBus(kAttesaMassimaMs);
    while (bus_ && !QFile::exists(presa) && !limiteBus.hasExpired()) QThread::msleep(10);
    if (!bus_ || !QFile::exists(presa)) {
      scrivi(QStringLiteral("Schermo reale: il bus di sessione per %1 non parte").arg(QLatin1String(gestore->nome)));
      return false;
    }
    cambi.push_back({"DBUS_SESSION_BUS_ADDRESS", indirizzo});
    // No accessibility bus of its own, which would outlive the display.
    cambi.push_back({"NO_AT_BRIDGE", "1"});
  }
  if (nome == "kwin_x11") {
    // The service that grabs kwin_x11's shortcuts (Alt+Tab, Alt+F4) on the
    // root window for it; kwin_x11 hands them to it again whenever it
    // appears on the bus, so the two may start in either order.
    aiutante_ = avviaFiglio(QStringLiteral("kglobalaccel5"), {"kglobalaccel5"}, ambiente(cambi),
                            sotto("kglobalaccel5.log"), -1, SIGTERM);
    if (!aiutante_) return false;
  }
  // A case may hold the manager stopped (GestoreFermo), and a stopped
  // process takes no SIGTERM: the end of the test process kills it whatever
  // its state.
  openbox_ = avviaFiglio(QLatin1String(gestore->nome), argomenti, ambiente(cambi),
                         sotto(gestore->nome) + QStringLiteral(".log"), -1, SIGKILL);
  if (!openbox_) return false;

  // This process draws on that display, and keeps its runtime files in the
  // folder as well.
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(sotto("run")));
  if (!attendiGestore(display)) return false;
  qputenv("DISPLAY", display);
  qputenv("QT_QPA_PLATFORM", "xcb");
  gAttivo = true;
  gXvfb = xvfb_;
  gOpenbox = openbox_;
  gCartella = new QString(base);
  // Each process with its start time, so that whoever looks for them later
  // tells them from a process that got the number since.
  const auto processo = [](pid_t pid) {
    const QList<QByteArray> identita = Identita(pid).split(' ');
    return QStringLiteral("%1 (avvio %2)").arg(pid).arg(QString::fromLatin1(identita.value(1)));
  };
  scrivi(
      QStringLiteral("Schermo reale: DISPLAY=%1 Xvfb %2 %3 %4 cartella %5")
          .arg(QString::fromLatin1(display), processo(xvfb_), QLatin1String(gestore->nome), processo(openbox_), base));
  return true;
}

// The window manager holds the screen once the root window names its check
// window and that window names itself (the EWMH check). Some managers name
// it before they are ready (a window mapped during their start stays
// unfocused, a key pressed then reaches no binding), so the wait goes on
// until the manager has ended its start: openbox runs a command after its
// start, which marks the root window; any other manager has ended it once it
// holds the redirection of the root window's children and answers a request
// that only it can answer, made after that (a configuration asked for a
// window of this connection, never mapped, which the manager makes). Then it
// holds its window switcher's Alt+Tab on the root window, and its Alt+F4
// where it keeps that there (kwin_x11's are grabbed by a service of their
// own, which may take longer, and reach kwin_x11 only once it listens to
// that service: its switcher must have answered an Alt+Tab).
bool SchermoReale::attendiGestore(const QByteArray& display) {
  const Gestore& gestore = *gestoreChiesto();
  int schermo = 0;
  xcb_connection_t* c = xcb_connect(display.constData(), &schermo);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    scrivi(QStringLiteral("Schermo reale: non posso collegarmi a %1").arg(QString::fromLatin1(display)));
    return false;
  }
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < schermo && it.rem; ++i) xcb_screen_next(&it);
  const xcb_window_t radice = it.data->root;
  const xcb_atom_t verifica = atomo(c, "_NET_SUPPORTING_WM_CHECK");
  const xcb_atom_t avviato = atomo(c, kSegnoAvvio);
  // Every change of the root's properties wakes the wait below.
  const uint32_t maschera = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(c, radice, XCB_CW_EVENT_MASK, &maschera);
  const xcb_window_t prova = xcb_generate_id(c);
  const uint32_t mascheraProva = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_create_window(c, XCB_COPY_FROM_PARENT, prova, radice, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mascheraProva);
  xcb_flush(c);

  // Each wait wakes at each event of the display, when the manager ends (a
  // window manager that fails to start sets nothing) and now and then for
  // what no event tells (a key grabbed).
  const int fineGestore = int(::syscall(SYS_pidfd_open, openbox_, 0));
  const QDeadlineTimer limite(kAttesaMassimaMs);
  bool configurata = false;
  auto attendi = [&](const std::function<bool()>& condizione) {
    while (fineGestore >= 0 && !xcb_connection_has_error(c)) {
      if (condizione()) return true;
      if (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
        configurata = configurata || ((e->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY &&
                                      reinterpret_cast<xcb_configure_notify_event_t*>(e)->window == prova);
        std::free(e);
        continue;
      }
      pollfd p[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {fineGestore, POLLIN, 0}};
      const int pronti = ::poll(p, 2, int(std::clamp<qint64>(limite.remainingTime(), 0, 20)));
      if (pronti < 0 && errno == EINTR) continue;
      if (p[1].revents || (pronti == 0 && limite.hasExpired())) return false;
    }
    return false;
  };

  auto segnato = [&] {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, radice, avviato, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr);
    const bool si = r && r->type != XCB_ATOM_NONE;
    std::free(r);
    return si;
  };
  // Read, never tried: a redirection this connection took, even for a
  // moment, would make a manager starting meanwhile give up.
  auto reindirizza = [&] {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, radice), nullptr);
    const bool si = a && (a->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
    std::free(a);
    return si;
  };
  bool chiesto = false;
  auto risponde = [&] {
    if (!chiesto) {
      const uint32_t misura[] = {11, 11};
      xcb_configure_window(c, prova, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, misura);
      xcb_flush(c);
      chiesto = true;
    }
    return configurata;
  };
  auto haFinitoLAvvio = [&] { return conOpenbox() ? segnato() : reindirizza() && risponde(); };
  auto tieneITasti = [&] {
    return tenutoSullaRadice(c, radice, codiceDelTasto(c, kTab)) &&
           (!gestore.chiudeDallaRadice || tenutoSullaRadice(c, radice, codiceDelTasto(c, kF4)));
  };
  // A manager whose shortcuts come through their service is ready once its
  // switcher has answered an Alt+Tab, tried again until it does.
  auto ilSelettoreEPronto = [&] { return !gestore.scorciatoieDaUnServizio || ilSelettoreRisponde(c, radice); };
  const bool pronto = verifica != XCB_ATOM_NONE && avviato != XCB_ATOM_NONE && attendi([&] {
                        const xcb_window_t w = finestraIndicata(c, radice, verifica);
                        return w != XCB_WINDOW_NONE && finestraIndicata(c, w, verifica) == w && haFinitoLAvvio() &&
                               tieneITasti() && ilSelettoreEPronto();
                      });
  if (fineGestore >= 0) ::close(fineGestore);
  xcb_destroy_window(c, prova);
  xcb_disconnect(c);
  if (!pronto)
    scrivi(QStringLiteral("Schermo reale: %1 non gestisce lo schermo %2")
               .arg(QLatin1String(gestore.nome), QString::fromLatin1(display)));
  return pronto;
}

namespace {
// The processes that the session bus at `presa` started (xfwm4's settings
// service): no children of this process, they are known by the bus address
// the bus gives each of them.
QList<QByteArray> serviziDelBus(const QString& presa) {
  const QByteArray voce = "DBUS_STARTER_ADDRESS=unix:path=" + QFile::encodeName(presa);
  QList<QByteArray> servizi;
  for (const QString& numero : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool ok = false;
    const qint64 pid = numero.toLongLong(&ok);
    QFile ambiente(QStringLiteral("/proc/%1/environ").arg(numero));
    if (!ok || !ambiente.open(QIODevice::ReadOnly)) continue;
    const QList<QByteArray> voci = ambiente.readAll().split('\0');
    const bool delBus = std::any_of(voci.begin(), voci.end(),
                                    [&](const QByteArray& v) { return v == voce || v.startsWith(voce + ','); });
    if (const QByteArray identita = Identita(pid); delBus && !identita.isEmpty()) servizi << identita;
  }
  return servizi;
}
}  // namespace

void SchermoReale::ferma() {
  // The services the bus started write their settings in the folder as they
  // end, which they do once the bus has gone: the folder goes only after them.
  const QList<QByteArray> servizi =
      bus_ ? serviziDelBus(cartella_->filePath(QStringLiteral("run/bus"))) : QList<QByteArray>();
  // The window manager first: it goes on its own when the server goes, but
  // it is a child of this process and ends as one.
  FermaFiglio(openbox_, kAttesaFineGestoreMs);
  FermaFiglio(aiutante_, kAttesaMassimaMs);
  FermaFiglio(bus_, kAttesaMassimaMs);
  for (const QByteArray& servizio : servizi) {
    const QDeadlineTimer limite(kAttesaMassimaMs);
    while (Vive(servizio) && !limite.hasExpired()) QThread::msleep(10);
    Ferma(servizio);
  }
  FermaFiglio(xvfb_, kAttesaMassimaMs);
  openbox_ = aiutante_ = bus_ = xvfb_ = 0;
  gAttivo = false;
  gXvfb = gOpenbox = 0;
  delete gCartella;
  gCartella = nullptr;
  cartella_.reset();
}

void SchermoReale::mostraRegistri() const {
  if (!cartella_) return;
  QStringList registri = {QStringLiteral("Xvfb.log")};
  for (const Gestore& g : kGestori) registri << QLatin1String(g.nome) + QStringLiteral(".log");
  registri << QStringLiteral("kglobalaccel5.log") << QStringLiteral("dbus.log");
  for (const QString& nome : registri) {
    QFile f(cartella_->filePath(nome));
    if (f.open(QIODevice::ReadOnly))
      scrivi(QStringLiteral("--- %1 ---\n%2").arg(nome, QString::fromLocal8Bit(f.readAll())));
  }
}
