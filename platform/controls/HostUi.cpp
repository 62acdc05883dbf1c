/*
 * Passes the user-interface calls of a control library on to its host. attachHostUi installs a
 * single forwarding service, which asks the host for its current service at each call.
 */
#include "platform/controls/HostUi.h"

#include <QDialog>
#include <cstdlib>

namespace controls {

namespace {
class Forwarder : public ui::Service {
 public:
  // Must be set before the first call, since no method tests it.
  ui::Service& (*host)() = nullptr;
  int messageBox(const ui::MessageBoxCall& call) override { return host().messageBox(call); }
  [[noreturn]] void endProgram(int code) override {
    host().endProgram(code);
    // Reached only if the host's service returns; it keeps the promise of [[noreturn]].
    std::abort();
  }
  void setWaitCursor(bool on) override { host().setWaitCursor(on); }
  void beep() override { host().beep(); }
  bool openUrl(const QString& u) override { return host().openUrl(u); }
  void showTextFile(const QString& p, const QString& t) override { host().showTextFile(p, t); }
  std::optional<QString> inputBox(const QString& p, const QString& t, const QString& d) override {
    return host().inputBox(p, t, d);
  }
  QString chooseOpenFile(const QString& t, const QString& f, const QString& i) override {
    return host().chooseOpenFile(t, f, i);
  }
  QString chooseSaveFile(const QString& t, const QString& f, const QString& i) override {
    return host().chooseSaveFile(t, f, i);
  }
  QDateTime now() override { return host().now(); }
  void processEvents() override { host().processEvents(); }
  int execDialog(QDialog& d) override { return host().execDialog(d); }
};
}  // namespace

void attachHostUi(ui::Service& (*hostService)()) {
  // With a shared copy, the forwarder would be installed as the very service it asks for and would
  // call itself without end.
  if (!hostService || hostService == &ui::service) return;
  static Forwarder forwarder;
  forwarder.host = hostService;
  ui::installService(&forwarder);
}

}  // namespace controls
