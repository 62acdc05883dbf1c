// The shared save/delete step: what a window is told about each failure the
// data layer raises, as a table, and the same classes coming from the real
// engine (a row another station deleted, a key already held, a file another
// station is writing).
#include <gtest/gtest.h>

#include <functional>

#include "app/foundation/PassoDati.h"
#include "platform/db/Db.h"
#include "platform/ui/Ui.h"
#include "tests/support/NomeCaso.h"
#include "tests/support/TempFolder.h"

namespace {

using dati::Esito;
using dati::Operazione;

struct CasoErrore {
  const char* nome;
  std::function<void()> guasto;
  Operazione op;
  Esito atteso;
};

[[noreturn]] void erroreDb(db::ErrorKind k, long numero) { throw db::Error(k, numero, QStringLiteral("x")); }

const CasoErrore kCasi[] = {
    // Saving: only the row to update (&H80040E38) is the row gone; a child
    // delete inside a save that finds nothing is an ordinary failure.
    {"SalvaRigaAggiornataSparita", [] { erroreDb(db::ErrorKind::RowGone, db::code::RowToUpdateGone); },
     Operazione::Salvataggio, Esito::RigaSparita},
    {"SalvaNumeroRigaSparita", [] { throw VbError(db::code::RowToUpdateGone); }, Operazione::Salvataggio,
     Esito::RigaSparita},
    {"SalvaCancellazioneSenzaRiga", [] { erroreDb(db::ErrorKind::RowGone, db::code::NoCurrentRow); },
     Operazione::Salvataggio, Esito::Altro},
    {"Salva3021", [] { throw VbError(db::code::NoCurrentRow); }, Operazione::Salvataggio, Esito::Altro},
    // Deleting: 3021 from anywhere, or any row the data layer found gone.
    {"EliminaRigaSparita", [] { erroreDb(db::ErrorKind::RowGone, db::code::NoCurrentRow); }, Operazione::Eliminazione,
     Esito::RigaSparita},
    {"Elimina3021", [] { throw VbError(db::code::NoCurrentRow); }, Operazione::Eliminazione, Esito::RigaSparita},
    {"EliminaAggiornamentoSenzaRiga", [] { erroreDb(db::ErrorKind::RowGone, db::code::RowToUpdateGone); },
     Operazione::Eliminazione, Esito::RigaSparita},
    {"SalvaChiaveDuplicata", [] { erroreDb(db::ErrorKind::DuplicateKey, db::code::GenericFailure); },
     Operazione::Salvataggio, Esito::ChiaveDuplicata},
    {"EliminaChiaveDuplicata", [] { erroreDb(db::ErrorKind::DuplicateKey, db::code::GenericFailure); },
     Operazione::Eliminazione, Esito::ChiaveDuplicata},
    {"SalvaOccupato", [] { erroreDb(db::ErrorKind::Busy, db::code::GenericFailure); }, Operazione::Salvataggio,
     Esito::Occupato},
    {"EliminaOccupato", [] { erroreDb(db::ErrorKind::Busy, db::code::GenericFailure); }, Operazione::Eliminazione,
     Esito::Occupato},
    // The same number without the data layer's class says nothing of a key.
    {"NumeroGenericoSenzaClasse", [] { throw VbError(db::code::GenericFailure); }, Operazione::Salvataggio,
     Esito::Altro},
    {"TestoTroppoLungo", [] { erroreDb(db::ErrorKind::FieldTooLong, db::code::GenericFailure); },
     Operazione::Salvataggio, Esito::Altro},
    {"SolaLettura", [] { erroreDb(db::ErrorKind::ReadOnly, db::code::GenericFailure); }, Operazione::Eliminazione,
     Esito::Altro},
    {"TipoNonCorrispondente", [] { throw VbError(13); }, Operazione::Salvataggio, Esito::Altro},
};

class PassoDatiCasi : public testing::TestWithParam<CasoErrore> {};

TEST_P(PassoDatiCasi, IlGuastoDiventaIlSuoEsitoConLErroreIntatto) {
  const CasoErrore& c = GetParam();
  const dati::Risultato r = dati::Esegui(c.op, c.guasto);
  EXPECT_EQ(r.esito, c.atteso);
  EXPECT_FALSE(r.fatto());
  ASSERT_TRUE(r.errore);
  // The boxes show the number and description as raised; the data layer's
  // class stays readable for its debug text.
  try {
    c.guasto();
  } catch (const VbError& e) {
    EXPECT_EQ(r.errore->number, e.number);
    EXPECT_EQ(r.errore->description, e.description);
    EXPECT_EQ(dynamic_cast<const db::Error*>(r.errore.get()) != nullptr, dynamic_cast<const db::Error*>(&e) != nullptr);
  }
  EXPECT_EQ(dati::Classifica(*r.errore, c.op), c.atteso);
}

using nome_caso::PrintTo;

INSTANTIATE_TEST_SUITE_P(Guasti, PassoDatiCasi, testing::ValuesIn(kCasi),
                         [](const testing::TestParamInfo<CasoErrore>& i) { return std::string(i.param.nome); });

TEST(PassoDati, UnPassoRiuscitoEFattoESenzaErrore) {
  int volte = 0;
  const dati::Risultato r = dati::Esegui(Operazione::Salvataggio, [&] { ++volte; });
  EXPECT_TRUE(r.fatto());
  EXPECT_EQ(r.esito, Esito::Fatto);
  EXPECT_FALSE(r.errore);
  EXPECT_EQ(volte, 1);
}

TEST(PassoDati, LaFineDelProgrammaNonDiventaUnEsito) {
  EXPECT_THROW(dati::Esegui(Operazione::Eliminazione, [] { throw ui::ProgramEnded(0); }), ui::ProgramEnded);
}

// The classes as the engine raises them on a real file.
TEST(PassoDati, GliErroriDelMotoreDiventanoIlLoroEsito) {
  TempFolder dir;
  const QString file = dir.file(QStringLiteral("passo.mdb"));
  const QString password = QStringLiteral("QB63ZAL");
  auto c = db::Connection::open(file, password, db::OpenMode::Shared, /*create=*/true);
  c->execute(QStringLiteral("CREATE TABLE Righe (Chiave TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, Testo TEXT)"));
  c->execute(QStringLiteral("INSERT INTO Righe VALUES ('A', 'uno')"));

  const auto aggiornaAssente = dati::Esegui(Operazione::Salvataggio, [&] {
    c->executeRow(QStringLiteral("UPDATE Righe SET Testo='due' WHERE Chiave=?"), {QStringLiteral("B")});
  });
  EXPECT_EQ(aggiornaAssente.esito, Esito::RigaSparita);
  ASSERT_TRUE(aggiornaAssente.errore);
  EXPECT_EQ(aggiornaAssente.errore->number, db::code::RowToUpdateGone);

  const auto eliminaAssente = dati::Esegui(Operazione::Eliminazione, [&] {
    c->executeRow(QStringLiteral("DELETE FROM Righe WHERE Chiave=?"), {QStringLiteral("B")});
  });
  EXPECT_EQ(eliminaAssente.esito, Esito::RigaSparita);
  ASSERT_TRUE(eliminaAssente.errore);
  EXPECT_EQ(eliminaAssente.errore->number, db::code::NoCurrentRow);

  // Keys compare without regard to case, as the forms' keys always did.
  const auto doppia = dati::Esegui(Operazione::Salvataggio, [&] {
    c->execute(QStringLiteral("INSERT INTO Righe VALUES (?, 'tre')"), {QStringLiteral("a")});
  });
  EXPECT_EQ(doppia.esito, Esito::ChiaveDuplicata);

  // Another station in the middle of its write.
  auto altra = db::Connection::open(file, password, db::OpenMode::Shared);
  altra->execute(QStringLiteral("BEGIN IMMEDIATE"));
  altra->execute(QStringLiteral("UPDATE Righe SET Testo='altra' WHERE Chiave='A'"));
  c->setBusyTimeout(50);
  const auto occupato = dati::Esegui(Operazione::Salvataggio, [&] {
    c->executeRow(QStringLiteral("UPDATE Righe SET Testo='mia' WHERE Chiave=?"), {QStringLiteral("A")});
  });
  altra->execute(QStringLiteral("ROLLBACK"));
  EXPECT_EQ(occupato.esito, Esito::Occupato);

  EXPECT_EQ(c->scalar(QStringLiteral("SELECT Testo FROM Righe WHERE Chiave='A'")).toString(), QStringLiteral("uno"));
}

}  // namespace
