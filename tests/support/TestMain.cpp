// Shared main of every test executable: an offscreen application, Italian
// number formats never taken from the machine, and the real UI service
// replaced by default so that no test can open a real window by mistake.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "platform/ui/Activation.h"
#include "platform/ui/Stacking.h"
#include "tests/support/ImpostazioniDiProva.h"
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
  // Before anything else: per-user settings of this test process only, or a
  // stop with one line that says why.
  const std::unique_ptr<QTemporaryDir> impostazioni = ImpostazioniDiProva(argc, argv);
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
  // As at the program's start: where the keyboard goes as windows close,
  // and where a window opened from another stands.
  ui::InstallActivationRules();
  ui::InstallStackingRules();
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new NoRealUi);
  return RUN_ALL_TESTS();
}
