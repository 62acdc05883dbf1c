#include "bench/finestre/Schermo.h"

#include <poll.h>
#include <sys/prctl.h>
#include <xcb/xcb.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The longest wait for each step of the start: a loaded machine takes a
// second or two.
constexpr int kAttesaMs = 60'000;

// The property of the root window that openbox's start-up command sets once
// openbox has started.
constexpr char kSegnoAvvio[] = "_QB_FINESTRE_GESTORE_PRONTO";

void scrivi(const QString& riga) { std::fprintf(stderr, "bench_finestre: %s\n", qPrintable(riga)); }

// A child that ends with this process, whatever way it ends.
void figlioDelProcesso(QProcess& p) {
  p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// An authority file with one cookie for any display of this station
// (FamilyWild, no address, no number).
bool scriviAutorita(const QString& percorso) {
  quint32 cookie[4];
  QRandomGenerator::system()->fillRange(cookie);
  QByteArray dati("\xff\xff", 2);
  for (const QByteArray& campo : {QByteArray(), QByteArray(), QByteArray("MIT-MAGIC-COOKIE-1"),
                                  QByteArray(reinterpret_cast<const char*>(cookie), sizeof cookie)})
    dati.append(char(campo.size() >> 8)).append(char(campo.size() & 0xff)).append(campo);
  QFile f(percorso);
  return f.open(QIODevice::WriteOnly) && f.setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
         f.write(dati) == dati.size();
}

void ferma(QProcess& p, int attesaMs) {
  if (p.state() == QProcess::NotRunning) return;
  p.terminate();
  if (!p.waitForFinished(attesaMs)) {
    p.kill();
    p.waitForFinished(attesaMs);
  }
}

}  // namespace

SchermoProprio::~SchermoProprio() {
  // openbox may wait forever in its SIGTERM handler; nothing of it is kept.
  ferma(openbox_, 2'000);
  ferma(xvfb_, kAttesaMs);
}

bool SchermoProprio::avvia() {
  if (!cartella_.isValid()) return false;
  for (const char* d : {"home", "config", "cache", "data", "run"}) QDir(cartella_.path()).mkpath(QLatin1String(d));
  QFile::setPermissions(cartella_.filePath(QStringLiteral("run")),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString autorita = cartella_.filePath(QStringLiteral("Xauthority"));
  if (!scriviAutorita(autorita)) {
    scrivi(QStringLiteral("cannot write %1").arg(autorita));
    return false;
  }
  qputenv("XAUTHORITY", QFile::encodeName(autorita));

  // Xvfb writes the number of the display it took on its standard output
  // once it accepts clients.
  figlioDelProcesso(xvfb_);
  xvfb_.setStandardErrorFile(cartella_.filePath(QStringLiteral("Xvfb.log")));
  xvfb_.start(QStringLiteral("Xvfb"),
              {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
               QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
               QStringLiteral("-auth"), autorita, QStringLiteral("-noreset")});
  const QDeadlineTimer limite(kAttesaMs);
  while (!xvfb_.canReadLine() && xvfb_.waitForReadyRead(int(qMax<qint64>(limite.remainingTime(), 1)))) {
  }
  if (!xvfb_.canReadLine()) {
    scrivi(QStringLiteral("Xvfb opened no display: ") + xvfb_.errorString());
    return false;
  }
  display_ = ':' + xvfb_.readLine().trimmed();
  qputenv("DISPLAY", display_);

  figlioDelProcesso(openbox_);
  openbox_.setProcessEnvironment(ambiente());
  openbox_.setProcessChannelMode(QProcess::MergedChannels);
  openbox_.setStandardOutputFile(cartella_.filePath(QStringLiteral("openbox.log")));
  const QString segno = QLatin1String(kSegnoAvvio);
  openbox_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                                             QStringLiteral("xprop -root -f %1 32c -set %1 1").arg(segno)});
  if (!attendiGestore()) {
    scrivi(QStringLiteral("openbox does not manage the display %1 (logs in %2)")
               .arg(QString::fromLatin1(display_), cartella_.path()));
    cartella_.setAutoRemove(false);
    return false;
  }
  return true;
}

QProcessEnvironment SchermoProprio::ambiente() const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Neither the user's session manager nor the user's session bus: an
  // address that leads nowhere, so that no bus is started either.
  env.remove(QStringLiteral("SESSION_MANAGER"));
  env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
             QStringLiteral("unix:path=") + cartella_.filePath(QStringLiteral("run/no-bus")));
  env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
  env.insert(QStringLiteral("HOME"), cartella_.filePath(QStringLiteral("home")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), cartella_.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), cartella_.filePath(QStringLiteral("cache")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), cartella_.filePath(QStringLiteral("data")));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), cartella_.filePath(QStringLiteral("run")));
  env.insert(QStringLiteral("XAUTHORITY"), cartella_.filePath(QStringLiteral("Xauthority")));
  env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display_));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  return env;
}

// openbox manages the screen once its start-up command has marked the root
// window; every change of the root's properties wakes the wait.
bool SchermoProprio::attendiGestore() {
  xcb_connection_t* c = xcb_connect(display_.constData(), nullptr);
  bool pronto = false;
  if (!xcb_connection_has_error(c)) {
    const xcb_window_t radice = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t maschera = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, radice, XCB_CW_EVENT_MASK, &maschera);
    xcb_intern_atom_reply_t* a =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(kSegnoAvvio)), kSegnoAvvio), nullptr);
    const xcb_atom_t segno = a ? a->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(a);
    const QDeadlineTimer limite(kAttesaMs);
    // Reaped here: nothing runs this process's events meanwhile.
    auto vive = [this] { return openbox_.state() != QProcess::NotRunning && !openbox_.waitForFinished(0); };
    while (segno != XCB_ATOM_NONE && !xcb_connection_has_error(c) && vive() && !limite.hasExpired()) {
      xcb_get_property_reply_t* r =
          xcb_get_property_reply(c, xcb_get_property(c, 0, radice, segno, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr);
      pronto = r && r->type != XCB_ATOM_NONE;
      std::free(r);
      if (pronto) break;
      while (xcb_generic_event_t* e = xcb_poll_for_event(c)) std::free(e);
      // Woken by the next change, or now and then to see whether openbox
      // has ended.
      pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
      ::poll(&p, 1, 50);
    }
  }
  xcb_disconnect(c);
  return pronto;
}
