// The checks of a temporary association on a small fixture of Domande.
#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "tests/foundation_lookups/BaseDatiProva.h"

namespace {

class Associazioni : public BaseDatiProva {
 protected:
  void SetUp() override {
    BaseDatiProva::SetUp();
    // Six Domande of the same body; only number 4 has ATS off, and it gets no members below.
    sql("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, ATS) VALUES (1, 'A', 1, -1), (2, 'A', 1, -1), "
        "(3, 'A', 1, -1), (4, 'A', 1, 0), (5, 'A', 1, -1), (6, 'A', 1, -1)");
    // member: Domanda, body, lead, kind of delivery (nullptr: Null)
    const struct {
      long numDoma;
      long operatore;
      bool capofila;
      const char* tipo;
    } membri[] = {
        {1, 1, true, "D"}, {1, 2, false, "I"},      // lead and one more, complete
        {2, 1, true, "D"}, {2, 2, true, "D"},       // two leads
        {3, 1, true, "D"},                          // the lead alone
        {5, 1, true, "D"}, {5, 2, false, ""},       // a kind of delivery left empty
        {6, 1, true, "D"}, {6, 2, false, nullptr},  // ... or Null
    };
    // A nullptr becomes an invalid QVariant, bound as Null, while "" stays an empty text: the two
    // ways a kind of delivery can be lacking.
    for (const auto& m : membri)
      sql("INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila, TipoErogazione) "
          "VALUES (?, 'A', ?, 0, ?, ?)",
          {qlonglong(m.numDoma), qlonglong(m.operatore), m.capofila, m.tipo ? QVariant(QString(m.tipo)) : QVariant()});
  }
};

TEST_F(Associazioni, RisposteSullaDomandaCorrente) {
  // Number 4 shows the answers without members: no single lead, no others, yet complete, since no
  // row lacks its kind. Number 3 has a single lead but nobody besides.
  const struct {
    long numDoma;
    bool unico, nonCapofila, attuatori, ats, completo;
  } casi[] = {
      {1, true, true, true, true, true},     {2, false, false, true, true, true}, {3, true, false, true, true, true},
      {4, false, false, false, false, true}, {5, true, true, true, true, false},  {6, true, true, true, true, false},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.numDoma);
    // The first four checks read the current Domanda from the context; the last takes its number
    // as an argument.
    ContestoDiProva().NumDoma = c.numDoma;
    EXPECT_EQ(UnicoCapofila(), c.unico);
    EXPECT_EQ(EsistonoNonCapofila(), c.nonCapofila);
    EXPECT_EQ(EsistonoAttuatori(), c.attuatori);
    EXPECT_EQ(ATSDomanda(), c.ats);
    EXPECT_EQ(TipoErogazioneCompleto(QVariant(qlonglong(c.numDoma))), c.completo);
  }
}

TEST_F(Associazioni, ErroriPerIChiamanti) {
  ContestoDiProva().NumDoma = 0;
  // No Domanda has number 0. Reading its ATS needs a row and fails, while the check for members
  // just answers false.
  EXPECT_EQ(errorOf([] { ATSDomanda(); }), 3021);
  EXPECT_FALSE(EsistonoAttuatori());
  // Null and empty text both leave the query without a value, hence the syntax error; the text "1"
  // works like the number.
  EXPECT_EQ(errorOf([] { TipoErogazioneCompleto(QVariant()); }), -2147217900);
  EXPECT_EQ(errorOf([] { TipoErogazioneCompleto(QVariant(QString())); }), -2147217900);
  EXPECT_TRUE(TipoErogazioneCompleto(QVariant(QString("1"))));
}

}  // namespace
