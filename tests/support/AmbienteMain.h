#pragma once
// One test of the main window's data and windows: the base fixture with the
// schema database open as CorsiDB holding the three bodies of
// main-three-bodies.sql, and the settings file of the program folder named as
// the shared settings object.
#include <QVariant>

#include "tests/support/BaseTest.h"

class AmbienteMain : public BaseTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  QVariant valore(const QString& testo, const db::Params& params = {}) { return c().scalar(testo, params); }
  // [BaseDati] NumDoma of the settings file.
  QString numDomaIni() const;
};
