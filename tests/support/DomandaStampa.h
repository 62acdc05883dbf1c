#pragma once
// The delivered database with the Domanda 4567 of tests/fixtures/print-domanda.sql
// in a throw-away program folder, open as CorsiDB and made the current Domanda,
// on the base fixture (program state reset before and after).
#include "app/foundation/DE.h"
#include "platform/db/Db.h"
#include "tests/support/BaseTest.h"

class DomandaStampa : public BaseTest {
 protected:
  void SetUp() override;
};

// Copies the page templates of data/templates into a program folder.
void copiaModelli(const QString& cartella);

// Loads the fixture onto a connection holding the delivered schema and data.
void caricaDomandaStampa(db::Connection& c);
