// What the window layer (platform/ui: Activation, Stacking) costs a program
// on a real X display, against Qt Widgets alone. On a display of its own
// (Xvfb and openbox, Schermo.h), with a window of another X client beside the
// program's, three programs (Programma.h), one after the other:
//   Qt Widgets alone             bench_finestre_qt: no window layer linked,
//                                so no gate exported;
//   layer, no rules              bench_finestre_strato senza: the layer
//                                linked, its rules not installed;
//   layer with rules             bench_finestre_strato con: the activation
//                                and stacking rules installed, in the order
//                                of the program's entry point.
// For each:
//  - the other client's window moved <moves> times (each move asked of the
//    window manager and waited for until the window stands elsewhere, then
//    the program's connections waited for until idle): the requests sent on
//    each X connection the program opens (the windowing library's own, and
//    the window layer's second one), and the process's CPU time (user and
//    system, every thread);
//  - the same <moves> waits for the idle connection without a move: the
//    measure's own share of that CPU time (its requests are left out);
//  - <rounds> rounds of a modal dialog shown with exec() and closed, then of
//    a plain top-level window shown and closed: the wall time of the show
//    (call to the window on the screen with the keyboard) and of the close
//    (call to the window deleted and the main window with the keyboard
//    again), on the GUI thread, and the requests each sent on each
//    connection until both were idle after it; median and 90th percentile.
// One line a program and a figure.
//
//   build/bench/finestre/bench_finestre [rounds] [--moves=N] [--benchmark_repetitions=N]
//       (default 20 rounds, N times; 100 moves)
//
// Needs Xvfb, openbox and xprop (scripts/deps.sh installs them for the
// tests). It is not run by ./test.
#include <poll.h>
#include <sys/prctl.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "bench/finestre/Schermo.h"
#include "bench/support/Ripetizioni.h"

namespace {

// The longest wait for the window manager or for an answer of a program (a
// loaded machine takes well under a second): longer than a program's own
// waits, so that a program that gives up says why.
constexpr int kAttesaMs = 120'000;
// The longest wait for a program's start, its libraries read from the disk
// on a busy machine.
constexpr int kAvvioMs = 180'000;

// Writes why a measure failed; false.
bool segnala(const QString& perche) {
  std::fprintf(stderr, "bench_finestre: %s\n", qPrintable(perche));
  return false;
}

// The window of another application: a plain X client of this process's
// own, managed by the window manager, which never gives it the keyboard (it
// says it takes none), so that the user stays in the program measured.
class FinestraDiUnAltro {
 public:
  ~FinestraDiUnAltro() {
    if (c_) xcb_disconnect(c_);
  }

  // Maps the window in the bottom right corner, away from the program's,
  // and waits until the window manager has framed it.
  bool apri() {
    c_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c_)) return false;
    const xcb_screen_t* schermo = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    radice_ = schermo->root;
    w_ = xcb_generate_id(c_);
    const int16_t x = 700, y = 600;
    const uint16_t larghezza = 150, altezza = 60;
    const uint32_t valori[] = {schermo->white_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, w_, radice_, x, y, larghezza, altezza, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      schermo->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, valori);
    static const char kNome[] = "Another application";
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof kNome - 1, kNome);
    // Takes no input (InputHint set, input false), and stands where it
    // asks (USPosition, USSize).
    const uint32_t suggerimenti[9] = {1, 0};
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w_, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, suggerimenti);
    uint32_t misure[18] = {1 | 2, uint32_t(x), uint32_t(y), larghezza, altezza};
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w_, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                        misure);
    xcb_map_window(c_, w_);
    xcb_flush(c_);
    return attendi([this] { return incorniciata() && posizione(x_, y_); });
  }

  // Asks the window manager to move the window elsewhere (a place of its
  // own for each move, never the last one) and waits until it stands there.
  bool sposta() {
    const int n = mosse_++;
    const uint32_t dove[] = {uint32_t(560 + (n % 10) * 30), uint32_t(430 + (n / 10 % 10) * 25)};
    xcb_configure_window(c_, w_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, dove);
    xcb_flush(c_);
    const int16_t primaX = x_, primaY = y_;
    return attendi([&] { return posizione(x_, y_) && (x_ != primaX || y_ != primaY); });
  }

 private:
  // Woken by each event of the window (the manager's notice of the move),
  // or now and then.
  bool attendi(const std::function<bool()>& condizione) {
    const QDeadlineTimer limite(kAttesaMs);
    while (!xcb_connection_has_error(c_)) {
      if (condizione()) return true;
      if (limite.hasExpired()) return false;
      while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) std::free(e);
      pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
      ::poll(&p, 1, 10);
    }
    return false;
  }

  // Mapped, inside the manager's frame.
  bool incorniciata() {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w_), nullptr);
    const bool visibile = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    xcb_query_tree_reply_t* t = xcb_query_tree_reply(c_, xcb_query_tree(c_, w_), nullptr);
    const bool inCornice = t && t->parent != radice_;
    std::free(t);
    return visibile && inCornice;
  }

  // Where the window stands on the screen (a round trip).
  bool posizione(int16_t& x, int16_t& y) {
    xcb_translate_coordinates_reply_t* r =
        xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, w_, radice_, 0, 0), nullptr);
    if (r) {
      x = r->dst_x;
      y = r->dst_y;
    }
    std::free(r);
    return r != nullptr;
  }

  xcb_connection_t* c_ = nullptr;
  xcb_window_t radice_ = XCB_WINDOW_NONE;
  xcb_window_t w_ = XCB_WINDOW_NONE;
  int16_t x_ = 0, y_ = 0;
  int mosse_ = 0;
};

struct Giro {
  double apreMs, apreRichieste, apreRichiesteStrato, chiudeMs, chiudeRichieste, chiudeRichiesteStrato;
};

struct Misure {
  QString nome;
  QByteArray origineDelMap;
  // On the windowing library's connection, and on the layer's own.
  qulonglong richiesteMosse = 0, richiesteQuiete = 0;
  qulonglong richiesteMosseStrato = 0, richiesteQuieteStrato = 0;
  double cpuMosseMs = 0, cpuQuieteMs = 0;
  std::vector<Giro> dialoghi, finestre;
};

// One program measured, driven through its standard input and output.
class ProgrammaMisurato {
 public:
  ProgrammaMisurato(const QString& eseguibile, const QStringList& argomenti, const QProcessEnvironment& ambiente) {
    p_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    p_.setProcessEnvironment(ambiente);
    p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p_.start(eseguibile, argomenti);
  }
  // Its standard input closed, it ends at once, unless it is stuck in a
  // step that failed.
  ~ProgrammaMisurato() {
    p_.closeWriteChannel();
    if (!p_.waitForFinished(5'000)) {
      p_.kill();
      p_.waitForFinished(kAttesaMs);
    }
  }

  // The program's next line (false, and the reason written, when none comes
  // or it reports a failure).
  bool leggi(QByteArray& riga, int attesaMs = kAttesaMs) {
    const QDeadlineTimer limite(attesaMs);
    while (!p_.canReadLine())
      if (!p_.waitForReadyRead(int(qMax<qint64>(limite.remainingTime(), 1))))
        return segnala(QStringLiteral("%1 answered nothing (%2)").arg(chi(), p_.errorString()));
    riga = p_.readLine().trimmed();
    if (riga.startsWith("errore ")) return segnala(chi() + QStringLiteral(": ") + QString::fromUtf8(riga.mid(7)));
    return true;
  }

  bool invia(const QByteArray& comando) {
    p_.write(comando + '\n');
    return p_.waitForBytesWritten(kAttesaMs) || segnala(chi() + QStringLiteral(" takes no command"));
  }

  bool chiedi(const QByteArray& comando, QByteArray& risposta) { return invia(comando) && leggi(risposta); }

  bool inatteso(const QByteArray& risposta) {
    return segnala(chi() + QStringLiteral(" answered: ") + QString::fromUtf8(risposta));
  }

  // inizio, <volte> times (a move first where `altra` is given) quiete, fine.
  bool conta(int volte, FinestraDiUnAltro* altra, qulonglong& richieste, qulonglong& richiesteStrato, double& cpuMs) {
    QByteArray r;
    if (!chiedi("inizio", r)) return false;
    for (int i = 0; i < volte; ++i) {
      if (altra && !altra->sposta()) return segnala(QStringLiteral("the other application's window did not move"));
      if (!chiedi("quiete", r)) return false;
    }
    if (!chiedi("fine", r)) return false;
    const QList<QByteArray> campi = r.split(' ');
    if (campi.size() != 4 || campi[0] != "misura") return inatteso(r);
    richieste = campi[1].toULongLong();
    richiesteStrato = campi[2].toULongLong();
    cpuMs = campi[3].toDouble() / 1e6;
    return true;
  }

 private:
  QString chi() const { return (p_.program() + QLatin1Char(' ') + p_.arguments().join(QLatin1Char(' '))).trimmed(); }

  QProcess p_;
};

bool misura(const QString& eseguibile, const QStringList& argomenti, const SchermoProprio& schermo,
            FinestraDiUnAltro& altra, int mosse, int giri, Misure& m) {
  std::fprintf(stderr, "bench_finestre: measuring %s\n", qPrintable(m.nome));
  ProgrammaMisurato p(eseguibile, argomenti, schermo.ambiente());
  QByteArray r;
  if (!p.leggi(r, kAvvioMs)) return false;
  if (!r.startsWith("pronto ")) return p.inatteso(r);
  m.origineDelMap = r.mid(7);
  if (!p.conta(mosse, nullptr, m.richiesteQuiete, m.richiesteQuieteStrato, m.cpuQuieteMs) ||
      !p.conta(mosse, &altra, m.richiesteMosse, m.richiesteMosseStrato, m.cpuMosseMs))
    return false;
  if (!p.invia("giri " + QByteArray::number(giri))) return false;
  for (;;) {
    if (!p.leggi(r)) return false;
    if (r == "fatto") break;
    const QList<QByteArray> c = r.split(' ');
    if (c.size() != 8 || c[0] != "giro") return p.inatteso(r);
    const Giro g{c[2].toDouble() / 1e6, c[3].toDouble(), c[4].toDouble(),
                 c[5].toDouble() / 1e6, c[6].toDouble(), c[7].toDouble()};
    (c[1] == "dialogo" ? m.dialoghi : m.finestre).push_back(g);
  }
  return int(m.dialoghi.size()) == giri && int(m.finestre.size()) == giri;
}

// The median and the 90th percentile (nearest rank).
std::pair<double, double> medianaE90(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  const double mediana = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  const size_t rango = size_t(std::ceil(0.9 * double(n)));
  return {mediana, v[std::max<size_t>(rango, 1) - 1]};
}

void stampaRiga(const Misure& m, const char* figura, double valore, int decimali) {
  std::printf("%-24s %-44s %10.*f %10s\n", qPrintable(m.nome), figura, decimali, valore, "");
}

void stampaGiri(const Misure& m, const char* cosa, const std::vector<Giro>& giri) {
  struct Colonna {
    const char* figura;
    double Giro::*campo;
    int decimali;
  };
  for (const Colonna& c :
       {Colonna{"show: wall time, ms", &Giro::apreMs, 2}, Colonna{"show: requests, Qt's", &Giro::apreRichieste, 0},
        Colonna{"show: requests, layer's", &Giro::apreRichiesteStrato, 0},
        Colonna{"close: wall time, ms", &Giro::chiudeMs, 2},
        Colonna{"close: requests, Qt's", &Giro::chiudeRichieste, 0},
        Colonna{"close: requests, layer's", &Giro::chiudeRichiesteStrato, 0}}) {
    std::vector<double> valori;
    for (const Giro& g : giri) valori.push_back(g.*c.campo);
    const auto [mediana, p90] = medianaE90(valori);
    const QByteArray figura = QByteArray(cosa) + ' ' + c.figura;
    std::printf("%-24s %-44s %10.*f %10.*f\n", qPrintable(m.nome), figura.constData(), c.decimali, mediana, c.decimali,
                p90);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int giri = RunDaFare(argc, argv, 20);
  int mosse = 100;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--moves=", 8) == 0) mosse = std::max(1, std::atoi(argv[i] + 8));

  SchermoProprio schermo;
  if (!schermo.avvia()) return 1;
  FinestraDiUnAltro altra;
  if (!altra.apri()) {
    segnala(QStringLiteral("the other application's window was not managed"));
    return 1;
  }

  const QString cartella = QCoreApplication::applicationDirPath() + QLatin1Char('/');
  struct Programma {
    const char* nome;
    const char* eseguibile;
    QStringList argomenti;
  };
  const Programma programmi[] = {
      {"Qt Widgets alone", "bench_finestre_qt", {}},
      {"layer, no rules", "bench_finestre_strato", {QStringLiteral("senza")}},
      {"layer with rules", "bench_finestre_strato", {QStringLiteral("con")}},
  };
  std::vector<Misure> tutte;
  for (const Programma& p : programmi) {
    Misure m;
    m.nome = QLatin1String(p.nome);
    if (!misura(cartella + QLatin1String(p.eseguibile), p.argomenti, schermo, altra, mosse, giri, m)) return 1;
    tutte.push_back(m);
  }

  std::printf("openbox on Xvfb 1024x768; %d moves of another client's window; %d rounds of each window\n", mosse, giri);
  for (const Misure& m : tutte)
    std::printf("%-24s xcb_map_window from %s\n", qPrintable(m.nome), m.origineDelMap.constData());
  std::printf("\n%-24s %-44s %10s %10s\n", "program", "figure", "median", "p90");
  const QByteArray mosseRichieste = QByteArray::number(mosse) + " moves: requests on Qt's connection";
  const QByteArray mosseRichiesteStrato = QByteArray::number(mosse) + " moves: requests on the layer's";
  const QByteArray mosseCpu = QByteArray::number(mosse) + " moves: CPU time, ms";
  const QByteArray quieteCpu = QByteArray::number(mosse) + " idle waits, no move: CPU time, ms";
  for (const Misure& m : tutte) {
    stampaRiga(m, mosseRichieste.constData(), double(m.richiesteMosse), 0);
    stampaRiga(m, mosseRichiesteStrato.constData(), double(m.richiesteMosseStrato), 0);
    stampaRiga(m, mosseCpu.constData(), m.cpuMosseMs, 1);
    stampaRiga(m, quieteCpu.constData(), m.cpuQuieteMs, 1);
    if (m.richiesteQuiete) stampaRiga(m, "  (idle waits: requests, Qt's)", double(m.richiesteQuiete), 0);
    if (m.richiesteQuieteStrato) stampaRiga(m, "  (idle waits: requests, layer's)", double(m.richiesteQuieteStrato), 0);
    stampaGiri(m, "dialog", m.dialoghi);
    stampaGiri(m, "window", m.finestre);
  }
  return 0;
}
