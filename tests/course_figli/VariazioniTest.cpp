// Instruments and replaced topics of an edition: what a typed answer
// becomes, and the rows of each list by type.
#include <gtest/gtest.h>

#include "app/course/Variazioni_Dati.h"
#include "tests/course/EdizioniProva.h"

namespace {
TEST(Strumenti, DescrizioneEQuantitaDaRisposteDigitate) {
  // Without its outer blanks the text has 86 characters, 84 a plus "bc", one more than the 85 that
  // fit. The cut keeps the B and drops the c.
  const QString lunga = QString(" ") + QString(84, 'a') + "bc ";
  EXPECT_TRUE(DescrizioneTroppoLunga(lunga));
  EXPECT_EQ(DescrizioneStrumento(lunga), QString(84, 'A') + "B");
  // Exactly 85 characters pass: trailing blanks are not counted.
  EXPECT_FALSE(DescrizioneTroppoLunga(QString(85, 'x') + "   "));
  // Only blanks are trimmed, so the tab survives at the end once the blank after it is gone.
  EXPECT_EQ(DescrizioneStrumento("  pc d'aula\t "), "PC D'AULA\t");

  // Blanks are skipped and reading stops at the first character that cannot continue the number,
  // so "1 2" gives 12, "3,5" gives 3 and "1E3" gives 1. The results also fit a text cut to four
  // characters: "12345" gives 1234 and "0.255" gives 0.25.
  const std::pair<QString, double> quantita[] = {
      {"12", 12}, {" 1.5 ", 1.5}, {"12345", 1234}, {"1 2", 12}, {"3,5", 3}, {"-2", -2},
      {"abc", 0}, {"", 0},        {"&H10", 0},     {"1E3", 1},  {"..5", 0}, {"0.255", 0.25},
  };
  for (const auto& [risposta, attesa] : quantita)
    EXPECT_DOUBLE_EQ(QuantitaStrumento(risposta), attesa) << risposta.toStdString();
}

// Two editions of the same Domanda and site, so that a change made through k can be checked not to
// reach its neighbour.
class Variazioni : public EdizioniProva {
 protected:
  void SetUp() override {
    EdizioniProva::SetUp();
    edizione("0001");
    edizione("0002");
  }
  const ChiaveEdizione k{500, 12, "0001"};
};

TEST_F(Variazioni, StrumentiPerTipoConApostrofoEDescrizioniUguali) {
  AggiungiStrumento(c(), k, 1, "PC D'AULA", 1);
  AggiungiStrumento(c(), k, 2, "PC D'AULA", 2);  // the same text in the other list
  AggiungiStrumento(c(), ChiaveEdizione{500, 12, "0002"}, 1, "PC D'AULA", 1);
  try {
    // The same description is refused only within one edition and one type; the two insertions
    // before this one differ in type or edition and pass.
    AggiungiStrumento(c(), k, 1, "PC D'AULA", 3);
    ADD_FAILURE() << "no failure";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind, db::ErrorKind::DuplicateKey);
  }
  EXPECT_EQ(ContaRigheVariazioni(c(), ListaVariazioni::Strumenti, k, 1), 1);

  // The old description finds the row, then the new one and the quantity replace its values.
  ModificaStrumento(c(), k, 1, "PC D'AULA", "TABLET", 0.5);
  EXPECT_EQ(
      c().scalar("SELECT Quant FROM CorsiStrum WHERE Corso='0001' AND Tipo=1 AND Descrizione='TABLET'").toDouble(),
      0.5);
  // The blanks around the text do not prevent the match, and the result is the number of rows
  // deleted. The type limits the deletion to list 2.
  EXPECT_EQ(EliminaVariazione(c(), ListaVariazioni::Strumenti, k, 2, " PC D'AULA "), 1);
  EXPECT_EQ(ContaRigheVariazioni(c(), ListaVariazioni::Strumenti, k, 1), 1);
  EXPECT_EQ(ContaRigheVariazioni(c(), ListaVariazioni::Strumenti, k, 2), 0);
  EXPECT_EQ(righe("CorsiStrum", "0002"), 1);

  // Another connection removes the row first, so the update finds nothing to change and must fail
  // with RowGone instead of passing silently.
  altraStazione()->execute("DELETE FROM CorsiStrum WHERE Corso='0001'");
  try {
    ModificaStrumento(c(), k, 1, "TABLET", "TABLET", 2);
    ADD_FAILURE() << "no failure";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind, db::ErrorKind::RowGone);
  }
}

TEST_F(Variazioni, ArgomentiSiEliminanoPerTestoETipo) {
  // The doubled apostrophe is SQL quoting for a single one, which is why the deletion below passes
  // the plain text. The topic stands under both types, and only the type 1 row may go.
  for (const char* riga : {"(500, 12, '0001', 1, 'SICUREZZA L''AULA')", "(500, 12, '0001', 2, 'SICUREZZA L''AULA')",
                           "(500, 12, '0001', 1, 'INFORMATICA')"})
    sql(QStringLiteral("INSERT INTO CorsiArgSost (NumDoma, SedeInteressata, Corso, Tipo, Argomento) VALUES ") + riga);
  EXPECT_EQ(ContaRigheVariazioni(c(), ListaVariazioni::Argomenti, k, 1), 2);
  EXPECT_EQ(EliminaVariazione(c(), ListaVariazioni::Argomenti, k, 1, "SICUREZZA L'AULA"), 1);
  EXPECT_EQ(ContaRigheVariazioni(c(), ListaVariazioni::Argomenti, k, 1), 1);
  EXPECT_EQ(ContaRigheVariazioni(c(), ListaVariazioni::Argomenti, k, 2), 1);
}
}  // namespace
