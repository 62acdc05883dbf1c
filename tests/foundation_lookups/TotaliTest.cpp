// Per-Domanda totals: which editions count, per-row rounding and range, a
// Null column, and that a failed call leaves nothing behind for the next one.
#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "app/foundation/RigaDiComando.h"
#include "tests/foundation_lookups/BaseDatiProva.h"
#include "tests/support/ScriptedUi.h"

namespace {

class Totali : public BaseDatiProva {
 protected:
  void SetUp() override {
    BaseDatiProva::SetUp();
    ContestoDiProva().NumDoma = 1;
  }
  // One edition: Domanda, site, code, PFA, hours, trainees, A1, Ore, C1, Spesa, cost.
  void edizione(long numDoma, long sede, const char* corso, const char* pfa, QVariant ore, QVariant allievi,
                QVariant a1 = 0.0, QVariant a11Ore = 0, QVariant c1 = 0, QVariant spesa = 0.0, QVariant costo = 0.0) {
    sql("INSERT INTO CorsiProp (NumDoma, SedeInteressata, Corso, PFA, DurataAnnOre, NumAll, a11_ParamA1, a11_Ore, "
        "a11_ParamC1, Spesa1_10euro, CostoTotale) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {qlonglong(numDoma), qlonglong(sede), QString(corso), QString(pfa), ore, allievi, a1, a11Ore, c1, spesa,
         costo});
  }
};

TEST_F(Totali, DueEdizioniInSediDiverseENonQuelleDiAltreDomande) {
  edizione(1, 1, "001", "0001", 40, 12, 10.5, 40, 12, 100.0, 1000.25);
  edizione(1, 2, "001", "0002", 20, 10, 8.0, 20, 10, 50.0, 500.5);
  edizione(2, 1, "001", "0001", 99, 99, 99.0, 99, 99, 999.0, 9999.0);  // another Domanda
  EXPECT_EQ(TotaleCorsi(), 2);
  EXPECT_EQ(TotaleOre(), 60);
  EXPECT_EQ(TotaleAllievi(), 22);
  EXPECT_EQ(TotaleMonteOre(), 680);
  EXPECT_DOUBLE_EQ(CostoTotaleDomanda(), 1500.75);

  EXPECT_EQ(TotaleCorsiPFA("0001"), 1);
  EXPECT_EQ(TotaleAllieviPFA("0001"), 12);
  EXPECT_EQ(TotaleMonteOrePFA("0001"), 480);
  EXPECT_DOUBLE_EQ(CostoParametricoPFA("0001"), 10.5 * 40 * 12);
  EXPECT_DOUBLE_EQ(TotaleSpesa1_10euroPFA("0001"), 100);
  EXPECT_DOUBLE_EQ(CostoPFA("0001"), 10.5 * 40 * 12 + 100);
  EXPECT_DOUBLE_EQ(CostoPFA("0002"), 8.0 * 20 * 10 + 50);

  // A PFA code without editions, in a Domanda that has some.
  EXPECT_EQ(TotaleCorsiPFA("0003"), 0);
  EXPECT_EQ(TotaleAllieviPFA("0003"), 0);
  EXPECT_EQ(TotaleMonteOrePFA("0003"), 0);
  EXPECT_EQ(CostoPFA("0003"), 0);
}

TEST_F(Totali, SenzaEdizioniTuttoZero) {
  edizione(2, 1, "001", "0001", 40, 12);
  EXPECT_EQ(TotaleCorsi(), 0);
  EXPECT_EQ(TotaleCorsiPFA("0001"), 0);
  EXPECT_EQ(TotaleOre(), 0);
  EXPECT_EQ(TotaleAllievi(), 0);
  EXPECT_EQ(TotaleAllieviPFA("0001"), 0);
  EXPECT_EQ(TotaleMonteOre(), 0);
  EXPECT_EQ(TotaleMonteOrePFA("0001"), 0);
  EXPECT_EQ(CostoTotaleDomanda(), 0);
  EXPECT_EQ(CostoPFA("0001"), 0);
  EXPECT_EQ(CostoParametricoPFA("0001"), 0);
  EXPECT_EQ(TotaleSpesa1_10euroPFA("0001"), 0);
}

TEST_F(Totali, ArrotondaAOgniRigaNonAllaFine) {
  // 0 + 2.5 rounds to 2, 2 + 2.5 = 4.5 rounds to 4; rounding once would give 5.
  edizione(1, 1, "001", "0001", 2.5, 1.5);
  edizione(1, 1, "002", "0001", 2.5, 1.5);
  EXPECT_EQ(TotaleOre(), 4);
  EXPECT_EQ(TotaleAllievi(), 4);  // 1.5 -> 2, then 2 + 1.5 = 3.5 -> 4; once at the end: 3
}

TEST_F(Totali, FuoriDai16Bit) {
  edizione(1, 1, "001", "0001", 30000, 30000);
  edizione(1, 1, "002", "0001", 30000, 3000);
  EXPECT_EQ(errorOf([] { TotaleAllievi(); }), 6);
  EXPECT_EQ(TotaleOre(), 60000);  // 32-bit result
  EXPECT_EQ(TotaleMonteOre(), 30000L * 30000 + 30000L * 3000);
}

TEST_F(Totali, UnNullFallisceVersoIlChiamanteESenzaLasciareNullaAperto) {
  edizione(1, 1, "001", "0001", 40, QVariant());
  edizione(1, 2, "001", "0001", 20, 10);
  const struct {
    const char* nome;
    std::function<void()> f;
  } casi[] = {
      {"TotaleAllievi", [] { TotaleAllievi(); }},
      {"TotaleAllieviPFA", [] { TotaleAllieviPFA("0001"); }},
      {"TotaleMonteOre", [] { TotaleMonteOre(); }},
      {"TotaleMonteOrePFA", [] { TotaleMonteOrePFA("0001"); }},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    // The same error every time: the first failure left nothing open.
    EXPECT_EQ(errorOf(c.f), 94);
    EXPECT_EQ(errorOf(c.f), 94);
  }
  EXPECT_EQ(TotaleOre(), 60);
  EXPECT_EQ(TotaleCorsi(), 2);
}

TEST_F(Totali, CostiPFAConUnaColonnaNull) {
  const char* colonne[] = {"a11_ParamA1", "a11_Ore", "a11_ParamC1", "Spesa1_10euro"};
  for (const char* col : colonne) {
    SCOPED_TRACE(col);
    sql("DELETE FROM CorsiProp");
    edizione(1, 1, "001", "0001", 40, 10, 10.0, 40, 12, 5.0);
    sql(QString("UPDATE CorsiProp SET %1=NULL").arg(col));
    const bool parametrica = QString(col) != "Spesa1_10euro";
    EXPECT_EQ(errorOf([] { CostoPFA("0001"); }), 94);
    EXPECT_EQ(errorOf([] { CostoParametricoPFA("0001"); }), parametrica ? 94 : 0);
    EXPECT_EQ(errorOf([] { TotaleSpesa1_10euroPFA("0001"); }), parametrica ? 0 : 94);
  }
}

TEST_F(Totali, CostoTotaleDomandaMostraLErroreERestituisceLaSommaFinQui) {
  edizione(1, 1, "001", "0001", 1, 1, 0.0, 0, 0, 0.0, 100.5);
  edizione(1, 2, "001", "0001", 1, 1, 0.0, 0, 0, 0.0, QVariant());
  edizione(1, 3, "001", "0001", 1, 1, 0.0, 0, 0, 0.0, 50.0);
  RigaDiComando().Debug = false;
  ScopedUi ui;
  ui->expectBox("Corsalia", ui::vbOK, "Uso non valido di Null");
  EXPECT_DOUBLE_EQ(CostoTotaleDomanda(), 100.5);
  EXPECT_EQ(ui->boxes[0].buttons(), ui::vbOKOnly);
  EXPECT_EQ(ui->boxes[0].text, ui->boxes[0].text.trimmed());  // the description alone
  // The failure left nothing open: the next totals read the editions again.
  EXPECT_EQ(TotaleCorsi(), 3);
  EXPECT_EQ(TotaleOre(), 3);
  sql("UPDATE CorsiProp SET CostoTotale=0 WHERE CostoTotale IS NULL");
  EXPECT_DOUBLE_EQ(CostoTotaleDomanda(), 150.5);
}

TEST_F(Totali, CostoTotaleDomandaInDebugRiprovaFinoAdAnnulla) {
  edizione(1, 1, "001", "0001", 1, 1, 0.0, 0, 0, 0.0, 100.5);
  edizione(1, 2, "001", "0001", 1, 1, 0.0, 0, 0, 0.0, QVariant());
  RigaDiComando().Debug = true;
  ScopedUi ui;
  ui->expectBox("Corsalia", ui::vbOK).expectBox("Corsalia", ui::vbOK).expectBox("Corsalia", ui::vbCancel);
  EXPECT_DOUBLE_EQ(CostoTotaleDomanda(), 100.5);
  RigaDiComando().Debug = false;
}

TEST_F(Totali, CostoTotaleDomandaSenzaConnessione) {
  edizione(1, 1, "001", "0001", 1, 1, 0.0, 0, 0, 0.0, 100.5);
  DE().CorsiDB.reset();
  ScopedUi ui;
  ui->expectBox("Corsalia", ui::vbOK, "Impossibile utilizzare la connessione");
  EXPECT_DOUBLE_EQ(CostoTotaleDomanda(), 0);  // the failure came before the loop
}

}  // namespace
