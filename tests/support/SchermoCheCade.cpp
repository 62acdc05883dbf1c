// A test process on a real display that dies at once, with no clean-up of its
// own, in the middle of its case, or stops there for good: the test of the
// display's end (SchermoRealeFineTest.cpp) runs it and looks at what it
// leaves. Each case first makes a folder of its own, as a case does, in the
// temporary folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "tests/support/SchermoReale.h"

namespace {
class SchermoCheCade : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SchermoReale::attivo());
    ASSERT_TRUE(cartella_.isValid());
  }

 private:
  QTemporaryDir cartella_;
};

TEST_F(SchermoCheCade, IlProcessoMuoreDiColpo) { ::kill(::getpid(), SIGKILL); }

// The window manager is stopped when its parent dies.
TEST_F(SchermoCheCade, IlProcessoMuoreColGestoreFermo) {
  GestoreFermo fermo;
  QFile stato(QStringLiteral("/proc/%1/stat").arg(SchermoReale::openbox()));
  ASSERT_TRUE(stato.open(QIODevice::ReadOnly) && stato.readAll().contains(") T ")) << "openbox is not stopped";
  ::kill(::getpid(), SIGKILL);
}

// A run still at work, for as long as the test that started it wants.
TEST_F(SchermoCheCade, IlProcessoSiFerma) { ::kill(::getpid(), SIGSTOP); }
}  // namespace
