/*
 * Sets up the base fixture first, then opens the test's database.
 */
#include "tests/foundation_lookups/BaseDatiProva.h"

void BaseDatiProva::SetUp() {
  BaseTest::SetUp();
  apriBaseDati();
}
