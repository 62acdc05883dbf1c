// The real display of the executables of real windows (SchermoReale.h): a
// window shown there is managed and made active by the window manager; the
// display's processes keep their files in its own folder; a scripted box
// takes the activation from the window behind it and gives it back, as the
// program's own box does.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "platform/ui/Focus.h"
#include "tests/support/AltraApplicazione.h"
#include "tests/support/NomeCaso.h"
#include "tests/support/ProprietaDelGestore.h"
#include "tests/support/SchermoReale.h"
#include "tests/support/ScriptedUi.h"

namespace {
// The longest wait for the window manager.
constexpr int kAttesa = 30'000;

TEST(SchermoReale, UnaFinestraMostrataEGestitaEDiventaAttiva) {
  ASSERT_TRUE(SchermoReale::attivo());
  EXPECT_EQ(QGuiApplication::platformName(), "xcb");
  QWidget w;
  w.resize(200, 100);
  w.show();
  ASSERT_TRUE(SchermoReale::attendiAttiva(w));
  // The window manager frames it with a title bar.
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.frameGeometry().height() > w.geometry().height(); }, kAttesa));
}

// A key a case holds while the manager answers stays one press however long
// the manager takes.
TEST(SchermoReale, UnTastoTenutoNonSiRipete) {
  ASSERT_TRUE(SchermoReale::attivo());
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  ASSERT_FALSE(xcb_connection_has_error(c));
  xcb_get_keyboard_control_reply_t* r = xcb_get_keyboard_control_reply(c, xcb_get_keyboard_control(c), nullptr);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->global_auto_repeat, XCB_AUTO_REPEAT_MODE_OFF);
  std::free(r);
  xcb_disconnect(c);
}

TEST(SchermoReale, IProcessiDelloSchermoScrivonoSoloNellaSuaCartella) {
  const QString cartella = SchermoReale::cartella() + QLatin1Char('/');
  ASSERT_NE(cartella, "/");
  for (const pid_t pid : {SchermoReale::xvfb(), SchermoReale::openbox()}) {
    QFile f(QStringLiteral("/proc/%1/environ").arg(pid));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pid;
    const QList<QByteArray> voci = f.readAll().split('\0');
    for (const char* nome : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                             "XDG_RUNTIME_DIR", "XAUTHORITY"}) {
      const QByteArray prefisso = QByteArray(nome) + '=';
      const auto voce =
          std::find_if(voci.begin(), voci.end(), [&](const QByteArray& v) { return v.startsWith(prefisso); });
      ASSERT_NE(voce, voci.end()) << nome << " of " << pid;
      EXPECT_TRUE(QString::fromLocal8Bit(voce->mid(prefisso.size())).startsWith(cartella)) << nome << " of " << pid;
    }
  }
  // openbox's log, which it keeps in its cache folder.
  if (SchermoReale::gestore() == "openbox") {
    EXPECT_TRUE(QFile::exists(cartella + "cache/openbox/openbox.log"));
  }
  // This process's own runtime files and authority.
  EXPECT_TRUE(qEnvironmentVariable("XDG_RUNTIME_DIR").startsWith(cartella));
  EXPECT_TRUE(qEnvironmentVariable("XAUTHORITY").startsWith(cartella));
}

// The display runs the window manager that QB_GESTORE_FINESTRE names, and
// the manager holds the screen: its process is that manager's, it names
// itself on the root window as that manager does, and it answers a request
// that only a window manager answers.
TEST(SchermoReale, IlGestoreChiestoTieneLoSchermo) {
  struct Gestore {
    const char* chiesto;
    const char* nome;  // the beginning of the name it gives itself
  };
  static constexpr Gestore kGestori[] = {{"openbox", "Openbox"}, {"xfwm4", "Xfwm4"}, {"metacity", "Metacity"},
                                         {"fluxbox", "Fluxbox"}, {"icewm", "IceWM"}, {"kwin_x11", "KWin"}};
  const QString chiesto = qEnvironmentVariable("QB_GESTORE_FINESTRE", QStringLiteral("openbox"));
  const auto gestore =
      std::find_if(std::begin(kGestori), std::end(kGestori), [&](const Gestore& g) { return chiesto == g.chiesto; });
  ASSERT_NE(gestore, std::end(kGestori)) << chiesto.toStdString();
  EXPECT_EQ(SchermoReale::gestore(), chiesto);
  EXPECT_EQ(QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(SchermoReale::openbox()))).fileName(),
            chiesto);
  EXPECT_TRUE(NomeDelGestore().startsWith(QLatin1String(gestore->nome))) << NomeDelGestore().toStdString();
  EXPECT_TRUE(gestore::allaPari());
}

// Who shows the message: the scripted service of the tests, or the program's
// own (a real message box, answered with a click on its button once the
// window manager has made it active).
struct Scatola {
  const char* nome;
  bool delProgramma;
};
using nome_caso::PrintTo;

class ScatolaReale : public ::testing::TestWithParam<Scatola> {
 protected:
  // The message "Testo", answered OK.
  void messaggio() {
    if (!GetParam().delProgramma) {
      ui_->expectBox("Titolo", ui::vbOK, "Testo");
      EXPECT_EQ(ui::MsgBox("Testo", ui::vbOKOnly, "Titolo"), ui::vbOK);
      return;
    }
    ui::Service* scriptato = ui::installService(nullptr);
    QTimer risposta;
    QObject::connect(&risposta, &QTimer::timeout, [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box && box->isActiveWindow() && SchermoReale::attivaPerIlGestore(*box)) box->button(QMessageBox::Ok)->click();
    });
    risposta.start(0);
    EXPECT_EQ(ui::MsgBox("Testo", ui::vbOKOnly, "Titolo"), ui::vbOK);
    ui::installService(scriptato);
  }
  ScopedUi ui_;
};

// A box of the window behind the message held the focus: it has neither lost
// nor got it when its window is active again; the focus moved by code right
// after the message, whether the window is active again or not yet, is a
// move.
TEST_P(ScatolaReale, PrendeLAttivazioneELaRestituisce) {
  ASSERT_TRUE(ui_->realActivation);
  QDialog w;
  auto* casella = new QLineEdit(&w);
  auto* altra = new QLineEdit(&w);
  auto* righe = new QVBoxLayout(&w);
  righe->addWidget(casella);
  righe->addWidget(altra);
  int entrate = 0, uscite = 0;
  ui::TrackFocus(
      casella, [&] { ++entrate; }, [&] { ++uscite; });
  w.show();
  ASSERT_TRUE(SchermoReale::attendiAttiva(w));
  ASSERT_TRUE(casella->hasFocus());
  EXPECT_EQ(entrate, 1) << "the window's first activation gives the box the focus";

  if (!GetParam().delProgramma) {
    bool scatolaDavanti = false;
    ui_->onBox = [&](const ui::MessageBoxCall&) {
      QWidget* attiva = QApplication::activeWindow();
      scatolaDavanti = !w.isActiveWindow() && attiva && attiva->objectName() == "ScriptedBox" &&
                       attiva->windowTitle() == "Titolo" && attiva->parentWidget() == &w;
    };
    messaggio();
    ui_->onBox = nullptr;
    EXPECT_TRUE(scatolaDavanti);
  } else {
    messaggio();
  }
  ASSERT_TRUE(SchermoReale::attendiAttiva(w));
  EXPECT_TRUE(casella->hasFocus());
  EXPECT_EQ(entrate, 1);
  EXPECT_EQ(uscite, 0);

  messaggio();
  // The scripted box returns before the window manager gives the activation
  // back; the program's own returns before or after, as its event loop meets
  // the window manager's move: the same in both.
  if (!GetParam().delProgramma) {
    EXPECT_FALSE(w.isActiveWindow()) << "the caller goes on before its window is active";
  }
  altra->setFocus();
  EXPECT_EQ(uscite, 1) << "the focus moved while the window is not active has left the box";
  ASSERT_TRUE(SchermoReale::attendiAttiva(w));
  EXPECT_TRUE(altra->hasFocus());
  casella->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(entrate, 2);
}
INSTANTIATE_TEST_SUITE_P(Scatole, ScatolaReale,
                         ::testing::Values(Scatola{"Scriptata", false}, Scatola{"DelProgramma", true}), NomeCaso());
}  // namespace
