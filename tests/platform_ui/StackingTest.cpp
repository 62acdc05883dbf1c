// The window that a window opened from others names as its owner when it is
// shown (platform/ui/Stacking.h), offscreen: the owner the windowing library
// then writes for the window manager. (What the manager does with it shows
// only on a real display: tests/foundation_windows/ProprietariaRealeTest.cpp.)
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <QWindow>

#include "platform/ui/Stacking.h"
#include "tests/support/NomeCaso.h"

namespace {

// The window it was opened from, before the window shows.
enum class Origine {
  Mostrata,     // shown
  Nascosta,     // shown, then gone out of sight
  MaiMostrata,  // never shown
};
// The owner expected: the window it was opened from, or the one that window
// was opened from.
enum class Proprietaria { Origine, Principale };

struct Caso {
  const char* nome;
  Origine origine;
  bool principaleMostrata;
  Qt::WindowType tipo;
  Proprietaria attesa;
};
using nome_caso::PrintTo;

class Stacking : public ::testing::TestWithParam<Caso> {
 protected:
  void SetUp() override { ui::InstallStackingRules(); }
};

TEST_P(Stacking, LaFinestraNominaComeProprietariaLaPiuVicinaMostrata) {
  const Caso& caso = GetParam();
  QWidget principale(nullptr, Qt::Window);
  principale.resize(400, 300);
  if (caso.principaleMostrata) {
    principale.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principale));
  }
  QDialog origine(&principale);
  origine.resize(300, 200);
  if (caso.origine != Origine::MaiMostrata) {
    origine.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&origine));
  }
  if (caso.origine == Origine::Nascosta) origine.hide();
  QWidget finestra(&origine, caso.tipo);
  finestra.resize(200, 100);
  finestra.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));

  const QWindow* attesa = caso.attesa == Proprietaria::Origine ? origine.windowHandle() : principale.windowHandle();
  ASSERT_TRUE(attesa);
  EXPECT_EQ(finestra.windowHandle()->transientParent(), attesa);
}

const Caso kCasi[] = {
    {"DialogoDaUnaFinestraMostrata", Origine::Mostrata, true, Qt::Dialog, Proprietaria::Origine},
    {"DialogoDaUnaFinestraNascosta", Origine::Nascosta, true, Qt::Dialog, Proprietaria::Principale},
    {"DialogoDaUnaFinestraMaiMostrata", Origine::MaiMostrata, true, Qt::Dialog, Proprietaria::Principale},
    {"FinestraDaUnaFinestraNascosta", Origine::Nascosta, true, Qt::Window, Proprietaria::Principale},
    // Opened from windows none of which is shown: as the windowing library
    // leaves it, which makes a system window for the window never shown to
    // name that.
    {"DialogoDaFinestreMaiMostrate", Origine::MaiMostrata, false, Qt::Dialog, Proprietaria::Origine},
};
INSTANTIATE_TEST_SUITE_P(Casi, Stacking, ::testing::ValuesIn(kCasi), NomeCaso());

}  // namespace
