// The walk across the body's own sites and then its occasional sites, with
// the buttons' state after each move.
#include <gtest/gtest.h>

#include "app/sites/Componen_Dati.h"
#include "app/sites/StatoSedi.h"
#include "tests/support/ArchivioParti.h"

namespace {

// Opens the navigator on the full list before each test, so every test starts on own site 1.
class Navigazione : public ArchivioParti {
 protected:
  void SetUp() override {
    ArchivioParti::SetUp();
    // If opening fails, the test body is skipped, so dove() is not called without a current site.
    ASSERT_TRUE(nav.Apri(false));
  }
  // Gives list and code together, for example "QryCompo:2", because the code alone does not tell
  // which of the two lists the walk is in. It needs a current site.
  QString dove() const { return Sedi().QuerySedi + QLatin1Char(':') + QString::number(nav.Corrente()->Codice()); }
  NavigatoreSedi nav;
};

const char* nome(StatoPulsanti s) {
  switch (s) {
    case StatoPulsanti::Primo:
      return "Primo";
    case StatoPulsanti::Ultimo:
      return "Ultimo";
    case StatoPulsanti::Attivi:
      return "Attivi";
    case StatoPulsanti::Disattivi:
      return "Disattivi";
  }
  // Reached only by a value outside the enumeration; the cases above cover the named states.
  return "";
}

TEST_F(Navigazione, AvantiEIndietroAttraversanoLeDueListe) {
  // Sequence: own 1, 2, 3 (municipality unknown), occasional 1001, 1002.
  struct {
    const char* direzione;
    const char* dove;
    const char* stato;
  } passi[] = {
      {"Successivo", "QryCompo:2", "Attivi"},          {"Successivo", "QryCompo:3", "Attivi"},
      {"Successivo", "QrySediOccUtil:1001", "Attivi"}, {"Successivo", "QrySediOccUtil:1002", "Ultimo"},
      {"Successivo", "QrySediOccUtil:1002", "Ultimo"}, {"Precedente", "QrySediOccUtil:1001", "Attivi"},
      {"Precedente", "QryCompo:3", "Attivi"},          {"Precedente", "QryCompo:2", "Attivi"},
      {"Precedente", "QryCompo:1", "Primo"},           {"Precedente", "QryCompo:1", "Primo"},
      {"Ultimo", "QrySediOccUtil:1002", "Ultimo"},     {"Primo", "QryCompo:1", "Primo"},
  };
  EXPECT_EQ(dove(), QStringLiteral("QryCompo:1"));
  // The moves build on each other, so their order matters. Successivo at 1002 and Precedente at 1
  // stay in place, and crossing between site 3 and 1001 changes the list in both directions.
  for (const auto& p : passi) {
    SCOPED_TRACE(p.direzione);
    const StatoPulsanti s = nav.Naviga(QString::fromUtf8(p.direzione));
    EXPECT_EQ(dove(), QString::fromUtf8(p.dove));
    EXPECT_STREQ(nome(s), p.stato);
  }
}

TEST_F(Navigazione, SenzaSediOccasionaliLUltimaEQuellaPropria) {
  // Without uses the occasional list is empty, so Ultimo must fall back to the last own site.
  c().execute(QStringLiteral("DELETE FROM CorsiSediOccUtil"));
  EXPECT_STREQ(nome(nav.Naviga(QStringLiteral("Ultimo"))), "Ultimo");
  EXPECT_EQ(dove(), QStringLiteral("QryCompo:3"));
  // Site 3 is out of the key list (unknown municipality): the buttons say so.
  EXPECT_EQ(UltimaSede(false), 2);
  // The last key is 2 while the walk stands on 3, so the state is Attivi even though there is
  // nowhere further to go.
  EXPECT_STREQ(nome(nav.Naviga(QStringLiteral("Successivo"))), "Attivi");
  EXPECT_EQ(dove(), QStringLiteral("QryCompo:3"));
}

TEST_F(Navigazione, IlVaiTrovaIlCodiceORestaDovEra) {
  // The second argument picks the list to search: true for the occasional sites, false for the own
  // ones.
  EXPECT_TRUE(nav.Vai(1002, true));
  EXPECT_EQ(dove(), QStringLiteral("QrySediOccUtil:1002"));
  EXPECT_STREQ(nome(nav.StatoPer(1002)), "Ultimo");
  EXPECT_FALSE(nav.Vai(7, false));  // the reopened list lacks it
  EXPECT_EQ(dove(), QStringLiteral("QrySediOccUtil:1002"));
  EXPECT_TRUE(nav.Vai(2, false));
  EXPECT_EQ(dove(), QStringLiteral("QryCompo:2"));
  // StatoPer judges the code it is given, not the current site: it answers for 1 while the walk
  // stands on 2.
  EXPECT_STREQ(nome(nav.StatoPer(2)), "Attivi");
  EXPECT_STREQ(nome(nav.StatoPer(1)), "Primo");
  // The reopened list keeps its order.
  EXPECT_STREQ(nome(nav.Naviga(QStringLiteral("Successivo"))), "Attivi");
  EXPECT_EQ(dove(), QStringLiteral("QryCompo:3"));
}

TEST_F(Navigazione, ModoSedeLegaleEChiaviDiInizioEFine) {
  NavigatoreSedi legale;
  ASSERT_TRUE(legale.Apri(true));
  EXPECT_EQ(legale.Righe(), 1);
  EXPECT_EQ(PrimaSede(true), 1);
  // The last key is still the occasional site 1002, although the navigator opened in this mode
  // holds one row.
  EXPECT_EQ(UltimaSede(true), 1002);
  EXPECT_TRUE(EsisteCompo());
  c().execute(QStringLiteral("UPDATE CorsiCompo SET TipoCompo='SO' WHERE Componente=1"));
  EXPECT_FALSE(legale.Apri(true));  // no legal seat: the window refuses to open
  c().execute(QStringLiteral("DELETE FROM CorsiCompo"));
  EXPECT_FALSE(EsisteCompo());
  // With no own sites left there is no first key, and 0 is returned.
  EXPECT_EQ(PrimaSede(false), 0);
}

TEST_F(Navigazione, RileggereRestaSullaStessaSede) {
  nav.Naviga(QStringLiteral("Successivo"));
  c().execute(QStringLiteral("UPDATE CorsiCompo SET Tel='0' WHERE Componente=2"));
  nav.Rileggi();
  EXPECT_EQ(dove(), QStringLiteral("QryCompo:2"));
  EXPECT_EQ(nav.Corrente()->Tel.toString(), QStringLiteral("0"));
  c().execute(QStringLiteral("DELETE FROM CorsiCompo WHERE Componente=2"));
  // The current site is gone, so rereading moves to site 1 and not to site 3, which followed it.
  nav.Rileggi();
  EXPECT_EQ(dove(), QStringLiteral("QryCompo:1"));
}

}  // namespace
