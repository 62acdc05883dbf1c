// A test process on a real display that dies at once, with no clean-up of its
// own, in the middle of its one case: the test of the display's end
// (SchermoRealeFineTest.cpp) runs it and looks at what it leaves.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "tests/support/SchermoReale.h"

TEST(SchermoCheCade, IlProcessoMuoreDiColpo) {
  ASSERT_TRUE(SchermoReale::attivo());
  ::kill(::getpid(), SIGKILL);
}
