#include "tests/foundation_lookups/BaseDatiProva.h"

#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "tools/mkdb/Schema.h"

void BaseDatiProva::SetUp() {
  DE().CorsiDB = db::Connection::open(cartella.file("QB63ZAL.mdb"), kPasswordBaseDati, db::OpenMode::Shared, true);
  c().execute(QStringLiteral("PRAGMA synchronous=OFF"));  // a throw-away file
  db::Transaction t(c());                                 // one commit for the whole schema
  schema::creaSchema(c());
  t.commit();
  RicollegaComandiDE();
  Contesto() = ContestoDomanda{};
  IdPiano = 0;
}

void BaseDatiProva::TearDown() {
  DE().CorsiDB.reset();
  Contesto() = ContestoDomanda{};
  IdPiano = 0;
}
