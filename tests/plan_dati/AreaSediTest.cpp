// The area lists of a card and the area change; the accredited sites and the
// site picker's search.
#include <gtest/gtest.h>

#include "app/foundation/DE.h"
#include "app/parties/frmTerritoriale_Dati.h"
#include "app/plan/frmPianoArea_Dati.h"
#include "tests/support/ArchivioPiano.h"

namespace {

// Joins the display text and the key of each item, so one comparison checks the order, the wording
// and the key together.
QStringList testi(const std::vector<VoceLista>& v) {
  QStringList out;
  for (const VoceLista& x : v) out << x.Testo + QStringLiteral(" [") + x.Chiave + QLatin1Char(']');
  return out;
}

// Both cards are opened after the base SetUp, so every test starts with a stored row for "0001"
// and "0002". The UPDATE statements below count on those rows, and the second card shows whether a
// change to the first one spills over.
class Area : public ArchivioPiano {
 protected:
  void SetUp() override {
    ArchivioPiano::SetUp();
    ApriSchedaPFA(QStringLiteral("0001"));
    ApriSchedaPFA(QStringLiteral("0002"));
  }
};

TEST_F(Area, LeListeSonoInOrdineSenzaDoppioniESepararePerScheda) {
  const QString uno = QStringLiteral("0001"), due = QStringLiteral("0002");
  EXPECT_TRUE(AggiungiComunePFA(uno, QStringLiteral("001010")));
  EXPECT_TRUE(AggiungiComunePFA(uno, QStringLiteral("001011")));
  EXPECT_FALSE(AggiungiComunePFA(uno, QStringLiteral("001010")));  // a picker closed after a refused duplicate
  EXPECT_TRUE(AggiungiComunePFA(due, QStringLiteral("001010")));
  // The municipalities come back by name and not by code or order of entry: 001010 was added
  // first, yet ALBA precedes CASTEL.
  EXPECT_EQ(testi(CaricaComuniPFA(uno)),
            QStringList({"001011 - ALBA SUL LAGO - VL [001011]", "001010 - CASTEL DEL LAGO - VL [001010]"}));
  EliminaComunePFA(uno, QStringLiteral("001010"));
  EXPECT_EQ(CaricaComuniPFA(uno).size(), 1u);
  EXPECT_EQ(CaricaComuniPFA(due).size(), 1u);

  // Added from the highest id to the lowest, so the order of entry cannot pass for the expected
  // one. Sorting the ids as text would not do either, since it gives 12, 150, 7 instead of 7, 12,
  // 150.
  for (const char* id : {"150", "12", "7"}) EXPECT_TRUE(AggiungiSettorePFA(uno, QString::fromLatin1(id), "A"));
  EXPECT_FALSE(AggiungiSettorePFA(uno, QStringLiteral("7"), QStringLiteral("A")));
  EXPECT_EQ(testi(CaricaSettoriPFA(uno)),
            QStringList({"  7 - 01.1   COLTIVAZIONE DI COLTURE AGRICOLE NON PERMANENTI [7]",
                         "12 - 01.2   COLTIVAZIONE DI COLTURE PERMANENTI [12]",
                         "150 - 10.1   LAVORAZIONE E CONSERVAZIONE DI CARNE [150]"}));
  EliminaSettorePFA(uno, QStringLiteral("12"));
  EXPECT_EQ(CaricaSettoriPFA(uno).size(), 2u);
}

TEST_F(Area, IlCambioDAreaTrovaIDatiEliminaSoloQuelliDellaScheda) {
  const QString uno = QStringLiteral("0001");
  EXPECT_TRUE(LeggiDatiArea(uno).nessuno());
  sql(QStringLiteral("UPDATE SchedePFA SET Professionale_Descr='   ' WHERE PFA='0001'"));
  EXPECT_TRUE(LeggiDatiArea(uno).nessuno());  // spaces are no description

  // The same municipality goes on both cards, so a deletion that ignored the card would show up in
  // the last check of this test.
  AggiungiComunePFA(uno, QStringLiteral("001010"));
  AggiungiComunePFA(QStringLiteral("0002"), QStringLiteral("001010"));
  DatiArea d = LeggiDatiArea(uno);
  EXPECT_TRUE(d.Richiesta(QStringLiteral("T")));
  EXPECT_FALSE(d.Richiesta(QStringLiteral("S")));
  EXPECT_EQ(TestoCambioArea(d), QStringLiteral("Il cambio di area comporterà la perdita dei dati precedentemente "
                                               "inseriti sull'area Territoriale.\r\nSi desidera continuare?"));

  // The card now holds data of all three areas at once, and the name reported is that of the last
  // kind found.
  AggiungiSettorePFA(uno, QStringLiteral("7"), QStringLiteral("A"));
  sql(QStringLiteral("UPDATE SchedePFA SET Professionale_Descr='SALDATORE', COD_AREA=3 WHERE PFA='0001'"));
  d = LeggiDatiArea(uno);
  EXPECT_EQ(d.Nome(), QStringLiteral("Professionale"));  // the last found
  // Takes away the municipalities, the sectors and the description in one call but leaves COD_AREA
  // at 3, so choosing the new area is a separate step.
  EliminaDatiArea(uno, d);
  EXPECT_TRUE(LeggiDatiArea(uno).nessuno());
  EXPECT_EQ(righe(QStringLiteral("SELECT COD_AREA FROM SchedePFA WHERE PFA='0001'")), QStringList({"3"}));
  EXPECT_EQ(CaricaComuniPFA(QStringLiteral("0002")).size(), 1u);
}

// A site is identified by group, body and component together, within one card. The same three
// values are refused twice on "0001" and accepted on "0002".
TEST_F(Area, LeSediAccreditateSenzaDoppioniPerScheda) {
  const QString uno = QStringLiteral("0001");
  EXPECT_TRUE(AggiungiSedeAccreditata(uno, "B", "20", "3"));
  EXPECT_TRUE(AggiungiSedeAccreditata(uno, "A", "12", "2"));
  EXPECT_TRUE(SedeAccreditataPresente(uno, "A", "12", "2"));
  EXPECT_FALSE(AggiungiSedeAccreditata(uno, "A", "12", "2"));
  EXPECT_TRUE(AggiungiSedeAccreditata(QStringLiteral("0002"), "A", "12", "2"));
  // B was added before A, so the expected rows also prove the ordering by group. The parameters
  // are the Domanda and the card, in that order.
  EXPECT_EQ(righe(SqlSediAccreditate(), {7, uno}),
            QStringList({"7|0001|A|12|2|SEDE DEL LAGO|VIA LAGO 2|CASTEL DEL LAGO",
                         "7|0001|B|20|3|AULE DEL LAGO DI SOPRA E DI SOTTO|PIAZZA ALBA 3|ALBA SUL LAGO"}));
  EliminaSedeAccreditata(uno, "A", "12", "2");
  EliminaSedeAccreditata(uno, "", "", "");  // an empty grid: nothing, no failure
  EXPECT_EQ(righe(SqlSediAccreditate(), {7, uno}).size(), 1);
  EXPECT_EQ(righe(SqlSediAccreditate(), {7, QStringLiteral("0002")}).size(), 1);
}

TEST_F(Area, LaRicercaPrendeIlTestoAllaLettera) {
  const auto sedi = c().query(SqlElencoSedi());
  // The row numbers expected below are positions in this result, so the test stops here if the
  // number of sites differs.
  ASSERT_EQ(sedi.size(), 5u);
  struct {
    const char* testo;
    int riga;
  } casi[] = {{"", 0}, {"sede", 0}, {"SEDE V", 2}, {"AULE", 3}, {"L'ARTE", -1}, {"%", -1}, {"S_DE", -1}, {"*", -1}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.testo);
    // The match is on the start of the name and ignores case: "sede" gives row 0, and "SEDE V"
    // skips ahead to row 2. Empty text matches the first row, and -1 means no match. With LIKE
    // wildcards "%" and "S_DE" would both find a SEDE, but here they are plain characters.
    EXPECT_EQ(CercaInizio(sedi, QStringLiteral("Denominazione"), QString::fromUtf8(caso.testo)), caso.riga);
  }
}

}  // namespace
