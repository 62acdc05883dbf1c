// The checks of the commissioning-company dialog before it confirms.
#include <gtest/gtest.h>

#include "app/course/frmAC_Dati.h"
#include "tests/course/EdizioniProva.h"

namespace {
// Covers what must hold before a company is confirmed: the student count read from text, the first
// failing check with its message and the control to focus, and the search for a company already on
// the edition. The first two run from tables of cases without a database; the last reads rows
// stored by the fixture.
TEST(Committente, AllieviComeNumeroIntero) {
  // Halves round to the even number, so 1,5 and 2,5 both give 2 and 0,5 gives 0. Text with no
  // digits gives 0, and so does 99999.
  const std::pair<QString, int> casi[] = {{"1,5", 2}, {"2,5", 2}, {"0,5", 0}, {"12", 12},  {",", 0},
                                          {",,", 0},  {"", 0},    {"0", 0},   {"99999", 0}};
  for (const auto& [testo, atteso] : casi) EXPECT_EQ(AllieviCommittente(testo), atteso) << testo.toStdString();
}

TEST(Committente, IlPrimoControlloCheFallisce) {
  struct Caso {
    const char* nome;
    StatoCommittente s;
    const char* testo;  // "" when the company can be confirmed
    const char* fuoco;
  };
  // The first three rows also carry "0" students, yet each reports the earlier fault, which fixes
  // the order: company, component, duplicate, students. In InModificaNonEUnDoppione the third flag
  // is false, so the duplicate flag no longer blocks. The count is judged after rounding: 0,5
  // becomes 0 and is refused, 1,5 becomes 2 and passes.
  const Caso casi[] = {
      {"NessunaAzienda",
       {false, false, true, true, "0"},
       "Selezionare l'azienda/ente committente del corso",
       "cmbAzienda"},
      {"NessunaComponente",
       {true, false, true, true, "0"},
       "Selezionare una componente dell'azienda committente",
       "cmbComponente"},
      {"GiaIndicata",
       {true, true, true, true, "0"},
       "Azienda già indicata tra le committenti del corso.",
       "cmbAzienda"},
      {"InModificaNonEUnDoppione", {true, true, false, true, "3"}, "", ""},
      {"ZeroAllievi", {true, true, true, false, "0"}, "Indicare gli allievi partecipanti", "txtNumAll"},
      {"MezzoAllievo", {true, true, true, false, "0,5"}, "Indicare gli allievi partecipanti", "txtNumAll"},
      {"VirgolaSola", {true, true, true, false, ","}, "Indicare gli allievi partecipanti", "txtNumAll"},
      {"UnoVirgolaCinque", {true, true, true, false, "1,5"}, "", ""},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    const auto esito = ControllaCommittente(k.s);
    // No result means the company can be confirmed; it is compared as two empty strings.
    EXPECT_EQ(esito ? esito->testo : QString(), QString::fromUtf8(k.testo));
    EXPECT_EQ(esito ? esito->fuoco : QString(), QString::fromUtf8(k.fuoco));
  }
}

class CommittenteDb : public EdizioniProva {};

TEST_F(CommittenteDb, LaStessaAziendaConUnAltraComponenteEAccettata) {
  edizione("0001");
  azienda("0001", "C", 77, 1, 5);
  const ChiaveEdizione k{500, 12, "0001"};
  EXPECT_TRUE(AziendaGiaIndicata(c(), k, "C", 77, 1));
  // The component is part of the match, so another component of company C 77 is still free, as is
  // the same one on edition 0002.
  EXPECT_FALSE(AziendaGiaIndicata(c(), k, "C", 77, 2));
  EXPECT_FALSE(AziendaGiaIndicata(c(), ChiaveEdizione{500, 12, "0002"}, "C", 77, 1));
}
}  // namespace
