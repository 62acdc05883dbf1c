#pragma once
// A fresh database from the schema, open as CorsiDB for one test, on the base
// fixture (program state reset before and after).
#include "app/foundation/DE.h"
#include "tests/support/BaseTest.h"
#include "tests/support/ErrorOf.h"

class BaseDatiProva : public BaseTest {
 protected:
  void SetUp() override;
};
