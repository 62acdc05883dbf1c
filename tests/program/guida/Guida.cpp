// qbguida: a Qt plugin that a test loads into the real executable
// (QT_QPA_GENERIC_PLUGINS=qbguida, QT_PLUGIN_PATH at this folder's "plugins")
// to walk the road a new user walks: the role and settings dialogs of the
// first run, the file chooser, the list of training bodies and its
// confirmation, and at last the close of the parent window. It answers every
// message box with its default button. It changes nothing in the program:
// it finds the windows and their controls by their object names, as a person
// finds them by their captions.
//
//   QB_GUIDA_LOG    file that receives one line per window met and answer given,
//                   each led by the milliseconds since the program started
//   QB_GUIDA_FOTO   folder: pictures of the screen with the help window over
//                   the settings dialog (aiuto.png) and of the file chooser
//                   (scelta-file.png); under a real display only
//   QB_GUIDA_SELEZIONE "annulla": ANNULLA in the list of training bodies
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGenericPlugin>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

namespace {

class Guida : public QObject {
 public:
  Guida() {
    orologio_.start();
    log_.setFileName(qEnvironmentVariable("QB_GUIDA_LOG"));
    if (!log_.fileName().isEmpty()) log_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    foto_ = qEnvironmentVariable("QB_GUIDA_FOTO");
    connect(&timer_, &QTimer::timeout, this, &Guida::passo);
    timer_.start(25);
  }

 private:
  void scrivi(const QString& riga) {
    if (!log_.isOpen()) return;
    QTextStream(&log_) << orologio_.elapsed() << ' ' << riga << '\n';
    log_.flush();
  }

  // A click as the user makes it: after the current event, from the event
  // loop, so that a modal window it opens does not run inside this step.
  static void clic(QWidget* finestra, const char* nome) {
    if (auto* b = finestra->findChild<QAbstractButton*>(QLatin1String(nome)))
      QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
  }
  static void testo(QWidget* finestra, const char* nome, const QString& t) {
    if (auto* e = finestra->findChild<QLineEdit*>(QLatin1String(nome))) e->setText(t);
  }
  // The step a window has reached (a dynamic property of the window).
  static int fase(QWidget* w) { return w->property("qbguida").toInt(); }
  static void fase(QWidget* w, int f) { w->setProperty("qbguida", f); }

  void fotografa(const QString& nome) {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      const bool fatto = s->grabWindow(0).save(QDir(foto_).filePath(nome));
      scrivi(QStringLiteral("foto ") + nome + (fatto ? QString() : QStringLiteral(" NON salvata")));
    }
  }

  static QWidget* finestra(const char* nome) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String(nome) && w->isVisible()) return w;
    return nullptr;
  }

  void passo() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QWidget* m = QApplication::activeModalWidget();
    if (!m) {
      // The program is up: the parent window and the main window show.
      if (finestra("MDI_Main") && finestra("Main") && !chiuso_) {
        chiuso_ = true;
        scrivi(QStringLiteral("finestra principale"));
        QMetaObject::invokeMethod(finestra("MDI_Main"), "close", Qt::QueuedConnection);
      }
      return;
    }
    if (!m->isVisible()) return;
    if (auto* box = qobject_cast<QMessageBox*>(m)) {
      if (fase(box) == 0) {
        fase(box, 1);
        scrivi(QStringLiteral("box [") + box->windowTitle() + QStringLiteral("] ") + box->text());
        QAbstractButton* b = box->defaultButton();
        if (!b && !box->buttons().isEmpty()) b = box->buttons().first();
        if (b) QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
      }
      return;
    }
    if (auto* scelta = qobject_cast<QFileDialog*>(m)) {
      // A few steps for the dialog to lay out and paint before its picture.
      const int f = fase(scelta);
      fase(scelta, f + 1);
      if (f == 0) scrivi(QStringLiteral("scelta file [") + scelta->windowTitle() + QStringLiteral("]"));
      if (f == 20 && !foto_.isEmpty()) fotografa(QStringLiteral("scelta-file.png"));
      if (f == 24) {
        // Typed into the name box, as a person does (the box has the focus,
        // which keeps selectFile from writing it).
        scelta->setDirectory(QCoreApplication::applicationDirPath());
        testo(scelta, "fileNameEdit", QStringLiteral("QB63ZAL.mdb"));
        QMetaObject::invokeMethod(scelta, "accept", Qt::QueuedConnection);
      }
      return;
    }
    const QString nome = m->objectName();
    const int f = fase(m);
    if (nome == QLatin1String("frmServerClient") && f == 0) {
      fase(m, 1);
      scrivi(nome);
      clic(m, "optServer");
      clic(m, "cmdOK");
    } else if (nome == QLatin1String("Frm_Impostazioni")) {
      impostazioni(m, f);
    } else if (nome == QLatin1String("frmInstOper") && f == 0) {
      fase(m, 1);
      scrivi(nome);
      if (qEnvironmentVariable("QB_GUIDA_SELEZIONE") == QLatin1String("annulla")) {
        clic(m, "cmdAnnulla");
        return;
      }
      testo(m, "TxtGrup", QStringLiteral("A"));
      testo(m, "TxtOper", QStringLiteral("12"));
      clic(m, "CmdIns");
      clic(m, "cmdConferma");
    } else if (nome == QLatin1String("frmConferma") && f == 0) {
      fase(m, 1);
      scrivi(nome);
      testo(m, "txtEMail", QStringLiteral("segreteria@cfp-vellaro.example.it"));
      clic(m, "cmdConferma");
    } else if (f == 0) {
      fase(m, 1);
      scrivi(QStringLiteral("finestra sconosciuta ") + nome);
    }
  }

  // The settings dialog: with pictures asked for, F1 first and the picture of
  // the help window over it; then the database chosen through the chooser,
  // then OK.
  void impostazioni(QWidget* m, int f) {
    if (f == 0) {
      scrivi(QStringLiteral("Frm_Impostazioni"));
      if (foto_.isEmpty()) {
        fase(m, 100);
        return;
      }
      QCoreApplication::postEvent(m, new QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier));
      QCoreApplication::postEvent(m, new QKeyEvent(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier));
      fase(m, 1);
    } else if (f < 100) {
      QWidget* aiuto = finestra("VisualizzatoreAiuto");
      if (!aiuto && f < 80) {
        fase(m, f + 1);
        return;
      }
      if (f == 1 || f < 40) {
        fase(m, f < 40 ? 40 : f + 1);
        return;
      }
      if (f == 60) {
        if (aiuto) fotografa(QStringLiteral("aiuto.png"));
        if (aiuto) QMetaObject::invokeMethod(aiuto, "close", Qt::QueuedConnection);
        fase(m, 100);
        return;
      }
      fase(m, f + 1);
    } else if (f == 100) {
      fase(m, 101);
      clic(m, "opt_Locale");
      clic(m, "cmdSfoglia");
    } else if (f == 101) {
      auto* db = m->findChild<QLineEdit*>(QStringLiteral("txtDatabase"));
      if (db && !db->text().isEmpty()) {
        fase(m, 102);
        scrivi(QStringLiteral("impostazioni confermate"));
        clic(m, "Cmd_Ok");
      }
    }
  }

  QElapsedTimer orologio_;
  QTimer timer_;
  QFile log_;
  QString foto_;
  bool chiuso_ = false;
};

class GuidaPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "qbguida.json")
 public:
  QObject* create(const QString& chiave, const QString&) override {
    return chiave.compare(QLatin1String("qbguida"), Qt::CaseInsensitive) == 0 ? new Guida : nullptr;
  }
};

}  // namespace

#include "Guida.moc"
