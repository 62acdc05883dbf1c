// The real display of the executables of real windows (SchermoReale.h): a
// window shown there is managed and made active by the window manager; the
// display's processes keep their files in its own folder; a scripted box
// takes the activation from the window behind it and gives it back, as a
// real box does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/Focus.h"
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
  EXPECT_TRUE(QFile::exists(cartella + "cache/openbox/openbox.log"));
  // This process's own runtime files and authority.
  EXPECT_TRUE(qEnvironmentVariable("XDG_RUNTIME_DIR").startsWith(cartella));
  EXPECT_TRUE(qEnvironmentVariable("XAUTHORITY").startsWith(cartella));
}

// A box of the window behind the message held the focus: it has neither lost
// nor got it when its window is active again; the focus moved by code right
// after the message, before the window is active again, is a move.
TEST(SchermoReale, UnaScatolaPrendeLAttivazioneELaRestituisce) {
  ScopedUi ui;
  ASSERT_TRUE(ui->realActivation);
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

  bool scatolaDavanti = false;
  ui->onBox = [&](const ui::MessageBoxCall&) {
    QWidget* attiva = QApplication::activeWindow();
    scatolaDavanti = !w.isActiveWindow() && attiva && attiva->objectName() == "ScriptedBox" &&
                     attiva->windowTitle() == "Titolo" && attiva->parentWidget() == &w;
  };
  ui->expectBox("Titolo", ui::vbOK, "Testo");
  EXPECT_EQ(ui::MsgBox("Testo", ui::vbOKOnly, "Titolo"), ui::vbOK);
  EXPECT_TRUE(scatolaDavanti);
  ASSERT_TRUE(SchermoReale::attendiAttiva(w));
  EXPECT_TRUE(casella->hasFocus());
  EXPECT_EQ(entrate, 1);
  EXPECT_EQ(uscite, 0);

  ui->expectBox("Titolo", ui::vbOK, "Testo");
  ui::MsgBox("Testo", ui::vbOKOnly, "Titolo");
  EXPECT_FALSE(w.isActiveWindow()) << "the caller goes on before its window is active again";
  altra->setFocus();
  EXPECT_EQ(uscite, 1) << "the focus moved while the window is not active has left the box";
  ASSERT_TRUE(SchermoReale::attendiAttiva(w));
  EXPECT_TRUE(altra->hasFocus());
  casella->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(entrate, 2);
}
}  // namespace
