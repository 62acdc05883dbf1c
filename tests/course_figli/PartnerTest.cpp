// Partner rows: add, change, delete, and the two failures another station
// or a repeated code produces.
#include <gtest/gtest.h>

#include "app/course/FrmPartner_Dati.h"
#include "tests/course/EdizioniProva.h"

namespace {
// Writes, changes, reads and deletes partner rows of edition 0001, each found by its CodFiscale.
// ScriviPartner does both jobs: an empty old code adds a row, any other names the row to change.
// tipoErrore turns the expected exceptions into a kind that the second test can compare.
class Partner : public EdizioniProva {
 protected:
  void SetUp() override {
    EdizioniProva::SetUp();
    edizione("0001");
  }
  const ChiaveEdizione k{500, 12, "0001"};
};

// A step that does not throw records a failure and returns Other, which matches neither kind the
// tests expect. Exceptions other than db::Error pass through.
db::ErrorKind tipoErrore(const std::function<void()>& passo) {
  try {
    passo();
  } catch (const db::Error& e) {
    return e.kind;
  }
  ADD_FAILURE() << "no failure";
  return db::ErrorKind::Other;
}

TEST_F(Partner, AggiungeCambiaEliminaPerCodiceFiscaleAncheConApostrofo) {
  // The two blanks and the line break must come back exactly as given, with no trimming.
  const RigaPartner nuovo{"D'AMICO01", "  ", "DOCENZA\r\nE TUTORAGGIO"};
  ScriviPartner(c(), k, "", nuovo);
  EXPECT_EQ(LeggiPartner(c(), k, "D'AMICO01"), nuovo);
  EXPECT_TRUE(c().scalar("SELECT ProgrProgetto FROM CorsiPartner").isNull());

  const RigaPartner cambiato{"D'AMICO02", "STUDIO D'AMICO", "DOCENZA"};
  // The change replaces the code itself: the old one no longer finds anything, and the count of 1
  // shows the row was changed and not added beside it.
  ScriviPartner(c(), k, "D'AMICO01", cambiato);
  EXPECT_FALSE(LeggiPartner(c(), k, "D'AMICO01"));
  EXPECT_EQ(LeggiPartner(c(), k, "D'AMICO02"), cambiato);
  EXPECT_EQ(righe("CorsiPartner", "0001"), 1);

  EliminaPartner(c(), k, "D'AMICO02");
  EXPECT_EQ(righe("CorsiPartner", "0001"), 0);
}

TEST_F(Partner, CodiceRipetutoERigaCancellataDaUnAltraStazione) {
  ScriviPartner(c(), k, "", {"AAA", "A", "X"});
  ScriviPartner(c(), k, "", {"BBB", "B", "X"});
  EXPECT_EQ(tipoErrore([&] { ScriviPartner(c(), k, "", {"AAA", "ALTRO", "Y"}); }), db::ErrorKind::DuplicateKey);
  // A change onto a used code leaves the stored row as it was.
  EXPECT_EQ(tipoErrore([&] { ScriviPartner(c(), k, "BBB", {"AAA", "B2", "Y"}); }), db::ErrorKind::DuplicateKey);
  EXPECT_EQ(LeggiPartner(c(), k, "BBB"), (RigaPartner{"BBB", "B", "X"}));

  auto altra = altraStazione();
  altra->execute("DELETE FROM CorsiPartner WHERE CodFiscale='BBB'");
  // The code stays BBB here, so the error can only come from the missing row. The delete of a
  // missing partner throws RowGone too.
  EXPECT_EQ(tipoErrore([&] { ScriviPartner(c(), k, "BBB", {"BBB", "B2", "Y"}); }), db::ErrorKind::RowGone);
  EXPECT_EQ(tipoErrore([&] { EliminaPartner(c(), k, "BBB"); }), db::ErrorKind::RowGone);
  // The re-insert is a new row with the typed values.
  ScriviPartner(c(), k, "", {"BBB", "B2", "Y"});
  EXPECT_EQ(LeggiPartner(c(), k, "BBB"), (RigaPartner{"BBB", "B2", "Y"}));
}
}  // namespace
