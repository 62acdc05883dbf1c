// Which window holds the keyboard once a window of the program closes, or once
// the window manager activates a disabled window (platform/ui/Activation.h),
// offscreen: what the program asks for. (What the window manager then does,
// beside another application too, shows only on a real display:
// tests/foundation_windows/ChiusuraRealeTest.cpp and
// AltraApplicazioneRealeTest.cpp.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QTest>

#include "platform/ui/Activation.h"

namespace {

// Shows `w` and waits until the application holds it for the active window
// (qWaitForWindowActive returns while the window before still has it).
bool mostraAttiva(QWidget& w) {
  w.resize(200, 100);
  w.show();
  w.activateWindow();
  return QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; });
}

// Counts the activations a window gets.
class ActivationCount : public QObject {
 public:
  ActivationCount(QWidget& w, int& count) : count_(count) { w.installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::WindowActivate) ++count_;
    return false;
  }

 private:
  int& count_;
};

class Activation : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::InstallActivationRules();
    ASSERT_TRUE(mostraAttiva(opener_));
  }
  QDialog opener_;
};

TEST_F(Activation, AWindowClosingBehindTheOneWorkedInTakesNothing) {
  QDialog closing(&opener_);
  ASSERT_TRUE(mostraAttiva(closing));
  QWidget other;
  ASSERT_TRUE(mostraAttiva(other));
  closing.hide();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &other);
}

// A window opened from the one hidden, not modal, holds the keyboard and
// keeps it.
TEST_F(Activation, AWindowHiddenUnderOneOpenedFromItTakesNothing) {
  QDialog hidden(&opener_);
  ASSERT_TRUE(mostraAttiva(hidden));
  QWidget over(&hidden, Qt::Window);
  ASSERT_TRUE(mostraAttiva(over));
  hidden.hide();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &over);
}

TEST_F(Activation, TheWindowOpenedFromGetsTheKeyboardBack) {
  QDialog middle(&opener_);
  ASSERT_TRUE(mostraAttiva(middle));
  QWidget closing(&middle, Qt::Window);
  ASSERT_TRUE(mostraAttiva(closing));
  // Hidden first, the window it was opened from: the nearest one still shown,
  // whatever window the user worked in meanwhile.
  middle.hide();
  QDialog meanwhile;
  ASSERT_TRUE(mostraAttiva(meanwhile));
  ASSERT_TRUE(mostraAttiva(closing));
  closing.hide();
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &opener_; }));
}

// A window opened from none goes back to the window the user worked in last.
TEST_F(Activation, AWindowOpenedFromNoneGoesBackToTheOneActivatedLast) {
  QDialog second;
  ASSERT_TRUE(mostraAttiva(second));
  ASSERT_TRUE(mostraAttiva(opener_));
  QWidget alone(nullptr, Qt::Window);
  ASSERT_TRUE(mostraAttiva(alone));
  alone.hide();
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &opener_; }));
}

// A modal window open over the one the closing window was opened from keeps
// the user from that one: the modal window gets the keyboard.
TEST_F(Activation, AModalWindowStillShownGetsTheKeyboardBack) {
  QWidget closing(&opener_, Qt::Window);
  ASSERT_TRUE(mostraAttiva(closing));
  QDialog modal(&opener_);
  modal.setWindowModality(Qt::WindowModal);
  ASSERT_TRUE(mostraAttiva(modal));
  ASSERT_TRUE(mostraAttiva(closing));
  closing.hide();
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &modal; }));
}

// Minimised by the window system, a window closes nothing: the window it was
// opened from is not activated.
TEST_F(Activation, AMinimisedWindowClosesNothing) {
  QDialog minimised(&opener_);
  ASSERT_TRUE(mostraAttiva(minimised));
  int activated = 0;
  ActivationCount count(opener_, activated);
  minimised.showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !minimised.isVisible() || minimised.isMinimized(); }));
  QApplication::processEvents();
  EXPECT_EQ(activated, 0);
}

// A disabled window that the manager activated passes the activation on, once
// the events queued meanwhile have run, and only if it is still active and
// disabled then.
class PassOn : public QWidget {
 public:
  explicit PassOn(QWidget& to) : to_(&to) {
    setEnabled(false);
    resize(200, 100);
  }
  int passed = 0;
  // Enabled again as it becomes active, before the events queued run.
  bool enableAtOnce = false;

 protected:
  void changeEvent(QEvent* e) override {
    QWidget::changeEvent(e);
    ui::PassOnActivationWhileDisabled(*this, e, [this] {
      ++passed;
      to_->activateWindow();
    });
    if (enableAtOnce && e->type() == QEvent::ActivationChange && isActiveWindow()) setEnabled(true);
  }

 private:
  QWidget* to_;
};

TEST_F(Activation, ADisabledWindowActivatedPassesTheActivationOn) {
  PassOn disabled(opener_);
  disabled.show();
  disabled.activateWindow();
  EXPECT_TRUE(QTest::qWaitFor([&] { return disabled.passed == 1; }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &opener_; }));
}

TEST_F(Activation, AWindowEnabledBeforeTheEventsRunKeepsItsActivation) {
  PassOn disabled(opener_);
  disabled.enableAtOnce = true;
  disabled.show();
  disabled.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return disabled.isEnabled(); }));
  QApplication::processEvents();
  EXPECT_EQ(disabled.passed, 0);
  EXPECT_EQ(QApplication::activeWindow(), &disabled);
}

}  // namespace

// The gate on the windowing library's requests works only where the library
// calls it: an executable that does not export it says so once on its
// standard error as the program starts, and works on.
TEST(Cancello, SiDiceUnaVoltaQuandoLaLibreriaNonLoChiama) {
  EXPECT_TRUE(ui::GateInPlace()) << "the tests' executable exports the gate";
  QProcess senza;
  senza.start(QStringLiteral(QB_SENZA_CANCELLO), {QStringLiteral("-platform"), QStringLiteral("offscreen")});
  ASSERT_TRUE(senza.waitForFinished(60'000));
  EXPECT_EQ(senza.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(senza.exitCode(), 0) << "the program did not work on, or found the gate in place";
  const QString errore = QString::fromUtf8(senza.readAllStandardError());
  EXPECT_EQ(errore.count(QStringLiteral(
                "does not export xcb_send_event, xcb_change_property, xcb_unmap_window and xcb_map_window")),
            1)
      << errore.toStdString();
}
