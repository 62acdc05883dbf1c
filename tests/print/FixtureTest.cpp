// The printing fixture holds what its header promises: the rows a whole print
// walks, in the order it walks them.
#include "app/foundation/General.h"
#include "tests/support/DomandaStampa.h"

namespace {

QStringList colonna(db::Connection& c, const QString& sql) {
  QStringList valori;
  for (const db::Row& r : c.query(sql, {qlonglong(4567)})) valori << r.value(0).toString();
  return valori;
}

TEST_F(DomandaStampa, FixtureHaLeRigheDiUnaStampaCompleta) {
  EXPECT_EQ(RecuperaSigProv(QStringLiteral("001")), QStringLiteral("VL"));
  EXPECT_EQ(colonna(c(), "SELECT Componente FROM QryUnioneSediInt WHERE NumDoma=? ORDER BY Componente"),
            QStringList({"1", "1000"}));
  EXPECT_EQ(colonna(c(),
                    "SELECT DISTINCT OperatoreAzienda FROM CorsiPropAziende WHERE NumDoma=? "
                    "ORDER BY GrupOpeAzienda, OperatoreAzienda"),
            QStringList({"501", "502", "503"}));
  EXPECT_EQ(colonna(c(), "SELECT SedeInteressata FROM QryCorsiStampa WHERE NumDoma=?"), QStringList({"1", "1000"}));
  EXPECT_EQ(colonna(c(), "SELECT Corso FROM QryCorsi WHERE NumDoma=? ORDER BY SedeInteressata, Corso"),
            QStringList({"0001", "0002", "0003", "0004", "0005"}));
  // Every company with a page has its sheet joined with the registry.
  EXPECT_EQ(colonna(c(), "SELECT OperatoreAzienda FROM QryOperAziende WHERE NumDoma=?").size(), 4);
  EXPECT_DOUBLE_EQ(CostoTotaleDomanda(), 12240.25);
}

}  // namespace
