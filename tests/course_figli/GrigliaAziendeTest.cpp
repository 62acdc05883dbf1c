// The commissioning-company grid: the key columns where the operations read
// them, the rows of the edition by group and code, the Yes/No cell.
#include <gtest/gtest.h>

#include "app/course/GrigliaAziende.h"
#include "tests/course/EdizioniProva.h"

namespace {
class GrigliaAziende : public EdizioniProva {};

TEST_F(GrigliaAziende, RigheDellEdizioneConLaChiaveAlleColonneAttese) {
  const auto& colonne = ColonneGrigliaAziende();
  ASSERT_EQ(colonne.size(), 18u);
  // The delete reads the key from the 1st, 4th, 5th, 6th, 7th and 9th columns.
  const int chiave[] = {0, 3, 4, 5, 6, 8};
  const char* campi[] = {"NumDoma", "SedeInteressata", "Corso", "GrupOpeAzienda", "OperatoreAzienda", "Componente"};
  for (int i = 0; i < 6; ++i) EXPECT_STREQ(colonne[chiave[i]].campo, campi[i]);

  edizione("0001");
  edizione("0002");
  azienda("0001", "C", 9, 1, 4);
  azienda("0001", "A", 77, 2, 6);
  azienda("0002", "A", 1, 1, 1);
  sql("UPDATE CorsiPropAziende SET DestSvantaggiati=-1 WHERE OperatoreAzienda=9");
  const auto righe = RigheGrigliaAziende(c(), ChiaveEdizione{500, 12, "0001"});
  ASSERT_EQ(righe.size(), 2u);
  EXPECT_EQ(righe[0].value(5).toString(), "A");
  EXPECT_EQ(righe[1].value(6).toInt(), 9);
  EXPECT_EQ(TestoSiNo(righe[0].value(17)), "NO");
  EXPECT_EQ(TestoSiNo(righe[1].value(17)), "SI");
  EXPECT_EQ(TestoSiNo(QVariant()), "");
}
}  // namespace
