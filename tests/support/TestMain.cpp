// Shared main of every test executable: an offscreen application, Italian
// number formats never taken from the machine, and the real UI service
// replaced by default so that no test can open a real window by mistake.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

#include "tests/support/SchermoReale.h"
#include "tests/support/ScriptedUi.h"

namespace {
class NoRealUi : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { ui::installService(&fallback_); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    ui::installService(nullptr);
    fallback_.clearExpectations();
  }

 private:
  ScriptedUi fallback_;
};
}  // namespace

int main(int argc, char** argv) {
  // Per-user settings of this test process only: never the account's own,
  // never those of a test run of another checkout beside it. The child of a
  // death test, started afresh by its test process, ends by the crash it
  // shows and would never remove a folder of its own: it keeps its parent's.
  const bool figlioDiUnTestDiMorte = std::any_of(
      argv, argv + argc, [](const char* a) { return qstrncmp(a, "--gtest_internal_run_death_test", 31) == 0; });
  std::optional<QTemporaryDir> userConfig;
  if (!figlioDiUnTestDiMorte || !qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    userConfig.emplace();
    qputenv("XDG_CONFIG_HOME", userConfig->path().toUtf8());
  }
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  // Run by hand, a test executable creates controls from the registry a test
  // run gives it: the build tree's. (The account's own was never in reach:
  // the per-user settings above are this process's.)
  if (!qEnvironmentVariableIsSet("QB63ZAL_CONTROL_REGISTRY"))
    qputenv("QB63ZAL_CONTROL_REGISTRY", QB_BINARY_DIR "/controls.json");
  // An executable of real windows starts its own display first.
  SchermoReale schermo(argc, argv);
  if (!schermo.pronto()) return 1;
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new NoRealUi);
  return RUN_ALL_TESTS();
}
