// The program's window layer alone, as the program starts it, on the display
// its arguments name: it shows a window, then a modal dialog over it, closes
// each once it is on the screen, and ends with 0. What the layer says of the
// display goes to its standard error, which the case reads.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <utility>

#include "platform/ui/Activation.h"
#include "platform/ui/Stacking.h"

namespace {
// Runs `poi` once, at the first exposure of `finestra`'s window, from the
// event loop.
class AllaComparsa : public QObject {
 public:
  AllaComparsa(QWidget& finestra, std::function<void()> poi) : poi_(std::move(poi)) {
    finestra.winId();
    finestra.windowHandle()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Expose && poi_ && static_cast<QWindow*>(o)->isExposed())
      QTimer::singleShot(0, std::exchange(poi_, {}));
    return false;
  }

 private:
  std::function<void()> poi_;
};
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::InstallActivationRules();
  ui::InstallStackingRules();
  QWidget finestra;
  finestra.resize(300, 200);
  QDialog dialogo(&finestra);
  dialogo.resize(200, 100);
  AllaComparsa dialogoApparso(dialogo, [&] { dialogo.reject(); });
  AllaComparsa finestraApparsa(finestra, [&] {
    dialogo.exec();
    finestra.hide();
    app.quit();
  });
  finestra.show();
  return app.exec();
}
