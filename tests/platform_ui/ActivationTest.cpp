// Which window holds the keyboard once a window of the program closes
// (platform/ui/Activation.h), offscreen: a window that closes while the user
// works in another window of the program takes nothing away from that one.
// (That the window gone back to gets the keyboard shows only where a window
// manager decides it: tests/foundation_windows/ChiusuraRealeTest.cpp.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>

#include "platform/ui/Activation.h"

namespace {

class Activation : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::ReturnActivationOnClose();
    opener_.resize(200, 100);
    opener_.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener_));
  }
  QDialog opener_;
};

TEST_F(Activation, AWindowClosingBehindTheOneWorkedInTakesNothing) {
  QDialog closing(&opener_);
  closing.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&closing));
  QWidget other;
  other.resize(200, 100);
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  closing.hide();
  QApplication::processEvents();
  EXPECT_TRUE(other.isActiveWindow());
}

}  // namespace
