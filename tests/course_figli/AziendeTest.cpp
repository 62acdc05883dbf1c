// Commissioning company rows of an edition: add, change of the four non-key
// columns, delete, and what another station's delete leaves.
#include <gtest/gtest.h>

#include "app/course/AziendeCorso_Dati.h"
#include "tests/course/EdizioniProva.h"

namespace {
// Takes the company rows of one edition through add, read, change and delete against a real table.
// The fixture stores edition 0001 first, and both tests reach a row by the edition key k plus the
// company's group, operator and component. The second test deletes the row through altraStazione()
// between two steps, so the change and the delete meet a row that is gone.
class Aziende : public EdizioniProva {
 protected:
  void SetUp() override {
    EdizioniProva::SetUp();
    edizione("0001");
  }
  const ChiaveEdizione k{500, 12, "0001"};
};

DatiCommittente committente() {
  DatiCommittente d;
  d.GrupOpeAzienda = "C";
  d.OperatoreAzienda = 77;
  d.Componente = 2;
  d.CodComune = "H501";
  d.Cod_Quartiere = 0;
  d.CatSvant = true;
  d.NumAll = 5;
  return d;
}

TEST_F(Aziende, AggiungeConQuartiereZeroNulloCambiaQuattroColonneElimina) {
  AggiungiAzienda(c(), k, committente());
  auto riga = c().queryOne("SELECT GrupOpe, Operatore, Cod_Quartiere, DestSvantaggiati, NumAll FROM CorsiPropAziende");
  ASSERT_TRUE(riga);
  // B and 123 are the edition's own operator, kept apart from the company's C and 77 passed in
  // committente().
  EXPECT_EQ(riga->value(0).toString(), "B");
  EXPECT_EQ(riga->value(1).toInt(), 123);
  // A Cod_Quartiere of 0 is stored as null, and a true CatSvant as -1.
  EXPECT_TRUE(riga->isNull(2));
  EXPECT_EQ(riga->value(3).toInt(), -1);
  EXPECT_EQ(riga->value(4).toInt(), 5);

  DatiCommittente d = committente();
  d.CodComune = "F205";
  d.Cod_Quartiere = 3;
  d.CatSvant = false;
  d.NumAll = 9;
  ModificaAzienda(c(), k, d);
  // C, 77 and 2 are the key, which the change leaves alone, so the same three values still find
  // the row.
  const auto letta = LeggiAzienda(c(), k, "C", 77, 2);
  ASSERT_TRUE(letta);
  EXPECT_EQ(letta->CodComune, "F205");
  EXPECT_EQ(letta->Cod_Quartiere, 3);
  EXPECT_FALSE(letta->CatSvant);
  EXPECT_EQ(letta->NumAll, 9);

  EXPECT_TRUE(EliminaAzienda(c(), k, "C", 77, 2));
  EXPECT_EQ(righe("CorsiPropAziende", "0001"), 0);
}

TEST_F(Aziende, UnAltraStazioneCheCancellaLaRiga) {
  AggiungiAzienda(c(), k, committente());
  try {
    AggiungiAzienda(c(), k, committente());
    ADD_FAILURE() << "no failure";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind, db::ErrorKind::DuplicateKey);
  }
  altraStazione()->execute("DELETE FROM CorsiPropAziende");
  try {
    ModificaAzienda(c(), k, committente());
    ADD_FAILURE() << "no failure";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind, db::ErrorKind::RowGone);
  }
  // A missing row makes the change throw RowGone, while the delete returns false and the read
  // comes back empty.
  EXPECT_FALSE(EliminaAzienda(c(), k, "C", 77, 2));
  EXPECT_FALSE(LeggiAzienda(c(), k, "C", 77, 2));
}
}  // namespace
