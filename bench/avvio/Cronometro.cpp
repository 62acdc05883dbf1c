// qbcronometro: a Qt plugin that the start-up timing loads into the real
// executable (QT_QPA_GENERIC_PLUGINS=qbcronometro, QT_PLUGIN_PATH at this
// folder's "plugins"). It changes nothing in the program: when the main window
// paints for the first time it writes one line into the file QB_CRONOMETRO,
//   mostrata <nanoseconds of the realtime clock> <VmHWM in kB> <Domanda shown>
// (its strip showing the current Domanda) and closes the parent window, the normal end of the program. A message box
// met before that is written as "box <title> | <text>" and ends the process
// with status 3, since nobody is there to answer it.
#include <QApplication>
#include <QFile>
#include <QGenericPlugin>
#include <QLabel>
#include <QMessageBox>
#include <QTextStream>
#include <ctime>

namespace {

QByteArray PiccoMemoria() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return "0";
  for (const QByteArray& riga : f.readAll().split('\n'))
    if (riga.startsWith("VmHWM:")) return riga.mid(6).trimmed().split(' ').value(0);
  return "0";
}

class Cronometro : public QObject {
 public:
  Cronometro() { QCoreApplication::instance()->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (fatto_) return false;
    if (e->type() == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(o)) {
        scrivi("box " + box->windowTitle().toUtf8() + " | " + box->text().toUtf8());
        ::_exit(3);
      }
    }
    if (e->type() != QEvent::Paint || !o->isWidgetType()) return false;
    for (auto* w = static_cast<QWidget*>(o); w; w = w->parentWidget()) {
      if (w->objectName() != QLatin1String("Main")) continue;
      // Shown means shown with the current Domanda in its strip.
      auto* numero = w->findChild<QLabel*>(QStringLiteral("LblNumDoma"));
      if (numero && numero->text().isEmpty()) break;
      timespec t{};
      clock_gettime(CLOCK_REALTIME, &t);
      const qint64 ns = qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
      fatto_ = true;
      scrivi("mostrata " + QByteArray::number(ns) + ' ' + PiccoMemoria() + ' ' +
             (numero ? numero->text().toUtf8() : QByteArray("?")));
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("MDI_Main"))
          QMetaObject::invokeMethod(top, "close", Qt::QueuedConnection);
      break;
    }
    return false;
  }

 private:
  static void scrivi(const QByteArray& riga) {
    QFile f(qEnvironmentVariable("QB_CRONOMETRO"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write(riga + '\n');
  }
  bool fatto_ = false;
};

class CronometroPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "qbcronometro.json")
 public:
  QObject* create(const QString& chiave, const QString&) override {
    return chiave.compare(QLatin1String("qbcronometro"), Qt::CaseInsensitive) == 0 ? new Cronometro : nullptr;
  }
};

}  // namespace

#include "Cronometro.moc"
