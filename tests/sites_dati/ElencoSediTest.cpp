// The interested-site picker's lines: fixed columns, the cut names, the
// selected line, and the choice read back.
#include <gtest/gtest.h>

#include "app/sites/FrmEleSedi_Dati.h"
#include "tests/support/ArchivioParti.h"
#include "tests/support/ErrorOf.h"

namespace {

TEST(RigaSede, ColonneFisseENomiTagliati) {
  const QString venti = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
  struct {
    const char* nome;
    QString riga;
    QString attesa;
  } casi[] = {
      {"nome di 20", RigaSedePropria(12, venti, "SO", "VIA X 1"), "12    - " + venti + "  - SO - VIA X 1"},
      {"nome di 21", RigaSedePropria(12, venti + "U", "SO", "VIA X 1"), "12    - " + venti + ". - SO - VIA X 1"},
      {"nome corto, tipo e indirizzo Null", RigaSedePropria(1, "SEDE", QVariant(), QVariant()),
       "1     - SEDE                  -  - "},
      {"codice di 5", RigaSedeOccasionale(12345, "SALA", venti + "UV"),
       "12345 - SALA                  - " + venti + ".   (SEDE OCCASIONALE)"},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(caso.riga, caso.attesa);
  }
  const auto occ = LeggiRigaSede(casi[3].riga);
  ASSERT_TRUE(occ.has_value());
  EXPECT_EQ(occ->Codice, QStringLiteral("12345"));
  EXPECT_TRUE(occ->Occasionale);
  const auto propria = LeggiRigaSede(casi[1].riga);
  EXPECT_EQ(propria->Codice, QStringLiteral("12"));
  EXPECT_FALSE(propria->Occasionale);
  EXPECT_FALSE(LeggiRigaSede(QString()).has_value());  // Conferma without a line: nothing chosen
  // A code of six characters, or a Null name, cannot be laid out.
  EXPECT_NE(errorOf([] { RigaSedePropria(123456, "X", "SO", "V"); }), 0);
  EXPECT_EQ(errorOf([] { RigaSedeOccasionale(1001, QVariant(), "V"); }), 94);
}

class ElencoSedi_ : public ArchivioParti {};

TEST_F(ElencoSedi_, LeSediDelCorpoPoiLeOccasionaliConQuellaMostrataSelezionata) {
  ElencoSedi e = CaricaElencoSedi(QStringLiteral("2"));
  ASSERT_EQ(e.Righe.size(), 4);  // site 3's municipality is unknown: not listed
  EXPECT_TRUE(e.Righe[0].startsWith(QStringLiteral("1     - SEDE CENTRALE")));
  EXPECT_TRUE(e.Righe[2].startsWith(QStringLiteral("1001  - PALESTRA COMUNALE DI. - PIAZZA DELLO SPORT 1 ")));
  EXPECT_EQ(e.Selezionata, 1);
  EXPECT_EQ(CaricaElencoSedi(QStringLiteral("3")).Selezionata, -1);
  EXPECT_EQ(CaricaElencoSedi(QStringLiteral("1002")).Selezionata, 3);
  // An own site and an occasional site of one code: the occasional one wins.
  c().execute(QStringLiteral("UPDATE CorsiCompo SET Componente=1001 WHERE Componente=2"));
  EXPECT_EQ(CaricaElencoSedi(QStringLiteral("1001")).Selezionata, 2);
}

}  // namespace

namespace {

TEST_F(ElencoSedi_, UnaSedeOccasionaleUsataDaDueSediEUnaRiga) {
  c().execute(
      QStringLiteral("INSERT INTO CorsiSediOccUtil (GrupOpe, Operatore, Componente, SedeOcc, Email, "
                     "Riferimento) VALUES ('A', 12, 2, 1001, 'lab@ente.example', 'RIF LAB')"));
  const ElencoSedi e = CaricaElencoSedi(QStringLiteral("1002"));
  ASSERT_EQ(e.Righe.size(), 4);
  EXPECT_TRUE(e.Righe[2].startsWith(QStringLiteral("1001 ")));
  EXPECT_TRUE(e.Righe[3].startsWith(QStringLiteral("1002 ")));
  EXPECT_EQ(e.Selezionata, 3);
}

}  // namespace
