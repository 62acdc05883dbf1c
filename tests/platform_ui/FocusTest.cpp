// The one focus rule of the program's boxes (platform/ui/Focus.h), offscreen:
// the activation is moved between a window and another that stands in for a
// message box, as the window manager moves it on a real display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "platform/ui/Focus.h"

namespace {

struct Conteggio {
  int got = 0;
  int lost = 0;
};

class FocusRule : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<QDialog>();
    a_ = new QLineEdit(window_.get());
    b_ = new QLineEdit(window_.get());
    button_ = new QPushButton(QStringLiteral("OK"), window_.get());
    auto* rows = new QVBoxLayout(window_.get());
    rows->addWidget(a_);
    rows->addWidget(b_);
    rows->addWidget(button_);
    ui::TrackFocus(
        a_, [this] { ++a.got; }, [this] { ++a.lost; });
    ui::TrackFocus(
        b_, [this] { ++b.got; }, [this] { ++b.lost; });
    box_.resize(100, 50);
  }

  // The window shown and made active: its first box takes the focus.
  void show() {
    window_->show();
    box_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box_));
    activate(window_.get());
  }
  // The window manager gives the activation to `w`.
  static void activate(QWidget* w) {
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->isActiveWindow(); }));
  }

  std::unique_ptr<QDialog> window_;
  QLineEdit* a_;
  QLineEdit* b_;
  QPushButton* button_;
  QWidget box_;  // stands in for a message box
  Conteggio a, b;
};

TEST_F(FocusRule, TheFirstActivationGivesTheFocus) {
  show();
  ASSERT_TRUE(a_->hasFocus());
  EXPECT_EQ(a.got, 1) << "the focus came with the window's activation";
  EXPECT_EQ(b.got, 0);
}

TEST_F(FocusRule, TheUserAndTheCodeMoveTheFocus) {
  show();
  a = b = {};
  QTest::keyClick(a_, Qt::Key_Tab);
  ASSERT_TRUE(b_->hasFocus());
  EXPECT_EQ(a.lost, 1);
  EXPECT_EQ(b.got, 1);
  a_->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(b.lost, 1);
  EXPECT_EQ(a.got, 1);
}

TEST_F(FocusRule, ABoxThatHeldTheFocusAcrossAMessageNeitherLostNorGotIt) {
  show();
  a = {};
  activate(&box_);
  EXPECT_EQ(a.lost, 0);
  activate(window_.get());
  ASSERT_TRUE(a_->hasFocus());
  EXPECT_EQ(a.got, 0);
  EXPECT_EQ(a.lost, 0);
  // Code giving it the focus again while the message is up changes nothing.
  activate(&box_);
  a_->setFocus(Qt::OtherFocusReason);
  activate(window_.get());
  EXPECT_EQ(a.got, 0);
  EXPECT_EQ(a.lost, 0);
}

TEST_F(FocusRule, APopupOrAMenuIsNoLeaving) {
  show();
  a = {};
  for (Qt::FocusReason r : {Qt::PopupFocusReason, Qt::MenuBarFocusReason}) {
    QFocusEvent out(QEvent::FocusOut, r), in(QEvent::FocusIn, r);
    QApplication::sendEvent(a_, &out);
    QApplication::sendEvent(a_, &in);
  }
  EXPECT_EQ(a.got, 0);
  EXPECT_EQ(a.lost, 0);
}

// The code after a message moves the focus before the window is active
// again: the move counts at once, not when the window is active again.
TEST_F(FocusRule, TheFocusMovedWhileTheWindowIsInactiveIsAMove) {
  show();
  activate(&box_);
  b_->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(a.lost, 1);
  EXPECT_EQ(b.got, 1);
  activate(window_.get());
  ASSERT_TRUE(b_->hasFocus());
  EXPECT_EQ(a.got, 1);
  EXPECT_EQ(b.got, 1);
  EXPECT_EQ(b.lost, 0);

  // To a control that is no watched box: the box has lost it all the same.
  activate(&box_);
  button_->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(b.lost, 1);
  activate(window_.get());
  EXPECT_TRUE(button_->hasFocus());
  EXPECT_EQ(a.got + b.got, 2);
}

// Another window that takes the activation while the window has the focus
// on a control that is no watched box, and then the focus given to a box
// while it is inactive: the box gets it at once.
TEST_F(FocusRule, ABoxGivenTheFocusWhileTheWindowIsInactiveGetsItAtOnce) {
  show();
  button_->setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(a.lost, 1);
  activate(&box_);
  b_->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(b.got, 1);
  activate(window_.get());
  EXPECT_EQ(b.got, 1);
}

// A window closed and destroyed with a box focused: nothing runs for a
// window the user no longer sees.
TEST_F(FocusRule, AWindowThatGoesAwayMovesNothing) {
  show();
  activate(&box_);
  window_->hide();
  window_.reset();
  EXPECT_EQ(a.lost, 0);
  EXPECT_EQ(b.got, 0);
}

}  // namespace
