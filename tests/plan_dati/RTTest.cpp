// The members of the temporary association: who may join, the site dialog's
// items, the site assignment and its removal.
#include <gtest/gtest.h>

#include "app/plan/frmPianoArea_Dati.h"
#include "tests/support/ArchivioPiano.h"

namespace {

class RT : public ArchivioPiano {
 protected:
  QStringList membri() {
    return righe(
        QStringLiteral("SELECT GrupOpe, Operatore, Componente, Capofila, TipoErogazione, denominazione "
                       "FROM CorsiOperAtt WHERE NumDoma=7 ORDER BY GrupOpe, Operatore, Componente"));
  }
};

TEST_F(RT, EntraChiHaUnaSedeInArea6OLaSedeLegaleDellaDomanda) {
  struct {
    const char* gruppo;
    long codice;
    bool ammesso;
  } casi[] = {{"A", 12, true}, {"B", 20, true}, {"C", 30, false}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.gruppo);
    EXPECT_EQ(OperatoreInAmbito(QString::fromLatin1(caso.gruppo), caso.codice), caso.ammesso);
  }
  EXPECT_EQ(VociSelOpeATS(), QStringList({"A  12  ENTE FORMAZIONE DODICI", "B  20  ENTE VENTI", "C  30  ENTE TRENTA"}));
  // Positions: 1-5 site, " - ", 21 of name, " - ", address, " - ", municipality.
  EXPECT_EQ(VociSelCompoATS("B", "20"), QStringList({"3     - AULE DEL LAGO DI SOP. - PIAZZA ALBA 3 - ALBA SUL LAGO"}));
  const QStringList proprie = VociSelCompoATS("A", "12");
  EXPECT_EQ(proprie, QStringList({"1     - SEDE CENTRALE         - VIA ROMA 1 - VELLARO",
                                  "2     - SEDE DEL LAGO         - VIA LAGO 2 - CASTEL DEL LAGO"}));
  EXPECT_EQ(PreselezioneSede(proprie, QString()), 0);
  EXPECT_EQ(PreselezioneSede(proprie, QStringLiteral("2")), 1);
  EXPECT_EQ(PreselezioneSede(proprie, QStringLiteral("0")), -1);
  EXPECT_EQ(SedeDaVoce(proprie[1]), QStringLiteral("2"));
  EXPECT_EQ(SedeDaVoce(QStringLiteral("12345 - X")), QStringLiteral("12345"));
}

TEST_F(RT, AggiuntaSedeERimozioneTengonoLeRigheGiuste) {
  AggiungiEnteRT("B", "20");
  sql(QStringLiteral("UPDATE CorsiOperAtt SET TipoErogazione='L', Capofila=-1"));
  AggiungiEnteRT("B", "20");  // its row without a site already there: only the name again
  EXPECT_EQ(membri(), QStringList({"B|20|0|-1|L|ENTE VENTI"}));
  // The grid shows an empty site for the body itself.
  EXPECT_EQ(righe(SqlGrigliaRT(false), {7}), QStringList({"7|B|20|ENTE VENTI|-1||L"}));

  // Another body's row never leads.
  ASSERT_TRUE(SalvaSedeRT("B", "20", "3", false, "0", "L"));
  EXPECT_EQ(membri(), QStringList({"B|20|3|0|L|ENTE VENTI"}));
  AggiungiEnteRT("B", "20");  // only rows with sites: its row without one beside them
  EXPECT_EQ(membri().size(), 2);

  // The same site on the body's other line: refused, both rows unchanged.
  const QStringList prima = membri();
  ui->expectBox(QStringLiteral("Verifica Sede"), ui::vbOK, QStringLiteral("Sede già presente, modifica annullata"));
  EXPECT_FALSE(SalvaSedeRT("B", "20", "3", false, "0", "F"));
  EXPECT_EQ(membri(), prima);
  EXPECT_EQ(ContaRigheEnteRT(7, "B", "20"), 2);

  // One of two rows: that row goes.
  ASSERT_TRUE(RimuoviSedeRT("B", "20", "3", "L"));
  EXPECT_EQ(membri(), QStringList({"B|20|0|0||ENTE VENTI"}));

  // The Domanda's own body, its only row: the site goes, the lead flag stays.
  AggiungiEnteRT("A", "12");
  ASSERT_TRUE(SalvaSedeRT("A", "12", "2", true, "0", "F"));
  ASSERT_TRUE(RimuoviSedeRT("A", "12", "2", "F"));
  EXPECT_EQ(membri().first(), QStringLiteral("A|12|0|-1|F|ENTE FORMAZIONE DODICI"));
  EXPECT_EQ(righe(SqlGrigliaRT(true), {7}).last(), QStringLiteral("7|A|12|ENTE FORMAZIONE DODICI|-1||F"));

  EliminaEnteRT("A", "12", QString());
  EXPECT_EQ(membri(), QStringList({"B|20|0|0||ENTE VENTI"}));
}

TEST_F(RT, UnAssegnazioneSuUnaRigaSparitaLaRimette) {
  ASSERT_TRUE(SalvaSedeRT("B", "20", "3", false, "0", "N"));
  EXPECT_EQ(membri(), QStringList({"B|20|3|0|N|"}));
}

}  // namespace
