/*
 * Leaves the showing of the main window to the MostraMain step, then shows and clicks the frame
 * and waits for the main window to become active.
 */
#include "tests/support/SullaCornice.h"

#include <QTest>

#include "app/foundation/Avvio.h"
#include "app/foundation/MDI_Main.h"
#include "platform/ui/Stacking.h"
#include "tests/support/AltraApplicazione.h"
#include "tests/support/SchermoReale.h"

bool MostraSullaCornice(QWidget& principale, MDI_Main& cornice) {
  // Holds references: both windows must outlive any run of this step.
  Passi().MostraMain = [&principale, &cornice] {
    principale.show();
    ui::KeepAbove(principale, cornice);
    principale.activateWindow();
  };
  cornice.show();
  if (!QTest::qWaitForWindowExposed(&cornice, 30'000) || !gestore::clicca(cornice) ||
      !SchermoReale::attendiAttiva(principale))
    return false;
  cornice.setEnabled(false);
  return true;
}
