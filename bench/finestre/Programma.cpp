#include "bench/finestre/Programma.h"

#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <optional>
#include <set>

namespace {

// The longest wait for a window, the window manager or the connection: longer
// means it never comes (it takes well under a second on a loaded machine).
constexpr int kAttesaMs = 30'000;

// The windowing library's own connection, and what the benchmark sends on it.
struct Connessione {
  xcb_connection_t* c = nullptr;
  // The markers go to this window of the program's, as client messages of
  // this type.
  xcb_window_t finestra = XCB_WINDOW_NONE;
  xcb_atom_t tipo = XCB_ATOM_NONE;
  uint32_t segniInviati = 0;
  uint32_t segniVisti = 0;
  // The benchmark's own requests sent so far.
  uint32_t proprie = 0;
  // The window layer's own connection (null: none), and the benchmark's own
  // requests on it.
  xcb_connection_t* strato = nullptr;
  uint32_t proprieStrato = 0;
};
Connessione& connessione() {
  static Connessione c;
  return c;
}

// The number of the request sent now on `c`, one of the benchmark's own
// counted in `proprie`. Sent with the connection's next flush: the number is
// taken as it is queued, and its reply is dropped unread, so that nothing of
// the layer's own is read for it.
uint32_t sonda(xcb_connection_t* c, uint32_t& proprie) {
  const xcb_get_input_focus_cookie_t cookie = xcb_get_input_focus(c);
  xcb_discard_reply(c, cookie.sequence);
  ++proprie;
  return cookie.sequence;
}

uint32_t sonda() { return sonda(connessione().c, connessione().proprie); }

// The requests the program sends on each of its connections.
struct Richieste {
  uint32_t qt = 0;
  uint32_t strato = 0;
  bool nessuna() const { return qt == 0 && strato == 0; }
};

// The requests the program sends on its connections between avvia() and
// ferma(), the benchmark's own left out.
class Conteggio {
 public:
  void avvia() {
    Connessione& k = connessione();
    inizio_ = sonda();
    proprie_ = k.proprie;
    if (k.strato) {
      inizioStrato_ = sonda(k.strato, k.proprieStrato);
      proprieStrato_ = k.proprieStrato;
    }
  }
  Richieste ferma() const {
    Connessione& k = connessione();
    Richieste r;
    const uint32_t proprieInMezzo = k.proprie - proprie_;
    r.qt = sonda() - inizio_ - 1 - proprieInMezzo;
    if (k.strato) {
      const uint32_t proprieStratoInMezzo = k.proprieStrato - proprieStrato_;
      r.strato = sonda(k.strato, k.proprieStrato) - inizioStrato_ - 1 - proprieStratoInMezzo;
    }
    return r;
  }

 private:
  uint32_t inizio_ = 0;
  uint32_t proprie_ = 0;
  uint32_t inizioStrato_ = 0;
  uint32_t proprieStrato_ = 0;
};

// True when the layer's connection has something the server wrote that its
// reader has not taken yet.
bool stratoDaLeggere() {
  xcb_connection_t* c = connessione().strato;
  if (!c || xcb_connection_has_error(c)) return false;
  pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
  return ::poll(&p, 1, 0) > 0;
}

// Takes the markers out of the windowing library's queue, which hands every
// event to its native filters first (the last installed first).
class FiltroDeiSegni : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& tipo, void* messaggio, qintptr*) override {
    if (tipo != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(messaggio);
    if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* m = static_cast<const xcb_client_message_event_t*>(messaggio);
    Connessione& k = connessione();
    if (m->window != k.finestra || m->type != k.tipo || m->format != 32) return false;
    k.segniVisti = m->data.data32[0];
    return true;
  }
};

// Runs the program's events until `condizione` holds (true) or for at most
// kAttesaMs (false); it is checked after each batch of events, so that a
// time taken meanwhile is not rounded to a polling step.
bool attendi(const std::function<bool()>& condizione) {
  const QDeadlineTimer limite(kAttesaMs);
  QTimer sveglia;
  sveglia.setSingleShot(true);
  sveglia.start(kAttesaMs);
  while (!condizione()) {
    if (limite.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// False when the program keeps sending for kAttesaMs.
bool attendiQuiete() {
  Connessione& k = connessione();
  const QDeadlineTimer limite(kAttesaMs);
  while (!limite.hasExpired()) {
    Conteggio conteggio;
    conteggio.avvia();
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = k.finestra;
    m.type = k.tipo;
    m.data.data32[0] = ++k.segniInviati;
    // No event mask: the server gives it to the window's own client.
    xcb_send_event(k.c, 0, k.finestra, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
    ++k.proprie;
    xcb_flush(k.c);
    if (!attendi([&k] { return k.segniVisti == k.segniInviati; })) return false;
    if (conteggio.ferma().nessuna() && !stratoDaLeggere()) return true;
  }
  return false;
}

qint64 tempoCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Which window holds the keyboard, as the X server has it, seen from a
// connection of the benchmark's own: the windowing library's own record may
// lag behind (a focus change it took while a modal window still stood), and
// a window that has the keyboard is what a step waits for. The windows
// asked about tell it their focus changes, which wake the program's waits.
class FuocoDelServer {
 public:
  FuocoDelServer() : c_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(c_)) return;
    notifica_.emplace(xcb_get_file_descriptor(c_), QSocketNotifier::Read);
    QObject::connect(&*notifica_, &QSocketNotifier::activated, [this] { leggi(); });
  }
  ~FuocoDelServer() { xcb_disconnect(c_); }

  bool aperto() const { return notifica_.has_value(); }

  bool su(xcb_window_t w) {
    if (seguite_.insert(w).second) {
      const uint32_t maschera = XCB_EVENT_MASK_FOCUS_CHANGE;
      xcb_change_window_attributes(c_, w, XCB_CW_EVENT_MASK, &maschera);
      chiedi();
    }
    return fuoco_ == w;
  }

 private:
  // The focus now, asked again until no change has come meanwhile.
  void chiedi() {
    do {
      xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
      fuoco_ = r ? r->focus : xcb_window_t(XCB_WINDOW_NONE);
      std::free(r);
    } while (cambiato(xcb_poll_for_queued_event));
  }

  void leggi() {
    if (cambiato(xcb_poll_for_event)) chiedi();
  }

  bool cambiato(xcb_generic_event_t* (*prossimo)(xcb_connection_t*)) {
    bool si = false;
    while (xcb_generic_event_t* e = prossimo(c_)) {
      const uint8_t tipo = e->response_type & 0x7f;
      si = si || tipo == XCB_FOCUS_IN || tipo == XCB_FOCUS_OUT;
      std::free(e);
    }
    return si;
  }

  xcb_connection_t* c_;
  std::optional<QSocketNotifier> notifica_;
  std::set<xcb_window_t> seguite_;
  xcb_window_t fuoco_ = XCB_WINDOW_NONE;
};
FuocoDelServer* gFuoco = nullptr;

// On the screen, with the keyboard.
bool haLaTastiera(const QWidget& w) {
  const QWindow* h = w.windowHandle();
  return h && h->handle() && h->isExposed() && gFuoco->su(xcb_window_t(h->winId()));
}

// A text and a button: nothing that repaints by itself (a text box's
// blinking caret would send requests on a timer).
void riempi(QWidget& w, const QString& testo) {
  auto* l = new QVBoxLayout(&w);
  l->addWidget(new QLabel(testo));
  l->addWidget(new QPushButton(QStringLiteral("Button")));
}

struct Giro {
  qint64 apreNs = 0;
  Richieste apreRichieste;
  qint64 chiudeNs = 0;
  Richieste chiudeRichieste;
};

void rispondi(const QByteArray& riga) {
  std::fputs(riga.constData(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

[[noreturn]] void fallisci(const QByteArray& perche) {
  rispondi("errore " + perche);
  std::exit(1);
}

// One show or close, begun just after this is made: its wall time until the
// window is where it goes, and the requests it sends until the connection is
// idle after it.
class Passo {
 public:
  Passo() {
    conteggio_.avvia();
    t_.start();
  }

  // `fatto` holds once the step is over; `cosa` names the step.
  void fine(const std::function<bool()>& fatto, const char* cosa, qint64& ns, Richieste& richieste) {
    if (!attendi(fatto)) fallisci(QByteArray(cosa) + ": the keyboard never came where it goes");
    ns = t_.nsecsElapsed();
    if (!attendiQuiete()) fallisci(QByteArray(cosa) + ": the connection stayed busy");
    richieste = conteggio_.ferma();
  }

 private:
  Conteggio conteggio_;
  QElapsedTimer t_;
};

// Show: from the call to the window on the screen with the keyboard. Close:
// from the call to the window deleted and the main window with the keyboard
// again.
Giro giroDialogo(QWidget& principale) {
  Giro g;
  auto* d = new QDialog(&principale);
  d->setWindowTitle(QStringLiteral("Dialogo"));
  riempi(*d, QStringLiteral("A modal dialog"));
  d->layout()->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
  std::optional<Passo> passo;
  // Run by the dialog's own loop once it is shown.
  QTimer::singleShot(0, d, [&] {
    passo->fine([d] { return haLaTastiera(*d); }, "the dialog's show", g.apreNs, g.apreRichieste);
    passo.emplace();
    d->reject();
  });
  passo.emplace();
  d->exec();
  delete d;
  passo->fine([&] { return haLaTastiera(principale); }, "the dialog's close", g.chiudeNs, g.chiudeRichieste);
  return g;
}

Giro giroFinestra(QWidget& principale) {
  Giro g;
  auto* w = new QWidget;
  w->setWindowTitle(QStringLiteral("Finestra"));
  riempi(*w, QStringLiteral("A top-level window"));
  Passo apre;
  w->show();
  apre.fine([w] { return haLaTastiera(*w); }, "the window's show", g.apreNs, g.apreRichieste);
  Passo chiude;
  w->close();
  delete w;
  chiude.fine([&] { return haLaTastiera(principale); }, "the window's close", g.chiudeNs, g.chiudeRichieste);
  return g;
}

QByteArray numeri(const Richieste& r) { return QByteArray::number(r.qt) + ' ' + QByteArray::number(r.strato); }

QByteArray riga(const char* cosa, const Giro& g) {
  return QByteArray("giro ") + cosa + ' ' + QByteArray::number(g.apreNs) + ' ' + numeri(g.apreRichieste) + ' ' +
         QByteArray::number(g.chiudeNs) + ' ' + numeri(g.chiudeRichieste);
}

// Which file the windowing library's xcb_map_window comes from: the
// executable where it exports the window layer's gate, the X protocol
// library otherwise.
QByteArray origineDelMap() {
  Dl_info info{};
  void* f = dlsym(RTLD_DEFAULT, "xcb_map_window");
  if (!f || !dladdr(f, &info) || !info.dli_fname) return "?";
  return QFileInfo(QFile::decodeName(info.dli_fname)).fileName().toUtf8();
}

class Comandi : public QObject {
 public:
  explicit Comandi(QWidget& principale) : principale_(principale), notifica_(STDIN_FILENO, QSocketNotifier::Read) {
    connect(&notifica_, &QSocketNotifier::activated, this, [this] { leggi(); });
  }

 private:
  // A command runs the program's events while it waits: no more is read
  // meanwhile.
  void leggi() {
    notifica_.setEnabled(false);
    char pezzo[256];
    const ssize_t n = ::read(STDIN_FILENO, pezzo, sizeof pezzo);
    if (n <= 0) {
      QCoreApplication::quit();
      return;
    }
    ricevuto_.append(pezzo, n);
    for (qsizetype fine; (fine = ricevuto_.indexOf('\n')) >= 0;) {
      const QByteArray comando = ricevuto_.left(fine).trimmed();
      ricevuto_.remove(0, fine + 1);
      esegui(comando);
    }
    notifica_.setEnabled(true);
  }

  void esegui(const QByteArray& comando) {
    if (comando == "inizio") {
      if (!attendiQuiete()) fallisci("the connection stayed busy");
      conteggio_.avvia();
      cpuInizio_ = tempoCpuNs();
      rispondi("ok");
    } else if (comando == "quiete") {
      if (!attendiQuiete()) fallisci("the connection stayed busy");
      rispondi("ok");
    } else if (comando == "fine") {
      const Richieste richieste = conteggio_.ferma();
      rispondi("misura " + numeri(richieste) + ' ' + QByteArray::number(tempoCpuNs() - cpuInizio_));
    } else if (comando.startsWith("giri ")) {
      const int giri = comando.mid(5).toInt();
      for (int i = 0; i < giri; ++i) rispondi(riga("dialogo", giroDialogo(principale_)));
      for (int i = 0; i < giri; ++i) rispondi(riga("finestra", giroFinestra(principale_)));
      rispondi("fatto");
    } else {
      fallisci("unknown command: " + comando);
    }
  }

  QWidget& principale_;
  QSocketNotifier notifica_;
  QByteArray ricevuto_;
  Conteggio conteggio_;
  qint64 cpuInizio_ = 0;
};

}  // namespace

int EseguiProgrammaMisurato(const char* nome, xcb_connection_t* (*secondaConnessione)()) {
  Connessione& k = connessione();
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  k.c = x11 ? x11->connection() : nullptr;
  if (!k.c) fallisci("not on an X display");
  if (secondaConnessione) {
    k.strato = secondaConnessione();
    if (!k.strato) fallisci("the window layer opened no connection of its own");
  }

  FuocoDelServer fuoco;
  if (!fuoco.aperto()) fallisci("no connection of its own to the X display");
  gFuoco = &fuoco;

  QWidget principale;
  principale.setWindowTitle(QStringLiteral("bench_finestre: ") + QLatin1String(nome));
  riempi(principale, QStringLiteral("The main window"));
  principale.resize(420, 300);
  principale.show();
  if (!attendi([&] { return haLaTastiera(principale); })) fallisci("the main window did not take the keyboard");

  // The count itself: three requests that are not the benchmark's own count
  // three (nothing else is sent meanwhile: the program runs no event).
  Conteggio prova;
  prova.avvia();
  for (int i = 0; i < 3; ++i) xcb_discard_reply(k.c, xcb_get_input_focus(k.c).sequence);
  if (const uint32_t contate = prova.ferma().qt; contate != 3)
    fallisci("three requests counted as " + QByteArray::number(contate));
  if (k.strato) {
    Conteggio provaStrato;
    provaStrato.avvia();
    for (int i = 0; i < 2; ++i) xcb_discard_reply(k.strato, xcb_get_input_focus(k.strato).sequence);
    if (const uint32_t contate = provaStrato.ferma().strato; contate != 2)
      fallisci("two requests on the layer's connection counted as " + QByteArray::number(contate));
  }

  static const char kTipo[] = "_QB_FINESTRE_SEGNO";
  xcb_intern_atom_reply_t* a =
      xcb_intern_atom_reply(k.c, xcb_intern_atom(k.c, 0, uint16_t(std::strlen(kTipo)), kTipo), nullptr);
  k.tipo = a ? a->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(a);
  k.finestra = xcb_window_t(principale.winId());
  FiltroDeiSegni filtro;
  QCoreApplication::instance()->installNativeEventFilter(&filtro);
  if (!attendiQuiete()) fallisci("the connection stayed busy after the start");

  Comandi comandi(principale);
  rispondi("pronto " + origineDelMap());
  return QApplication::exec();
}
