// The load of a companies download into Operatori and Componenti.
#include "app/exchange/ScaricoAziende_Dati.h"
#include "tests/support/BaseTest.h"

namespace {

// Starts each test with two companies: A/1, which the files update, and Z/9, which they do not
// name and which must therefore survive every load.
class CaricaAziende : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    apriBaseDati();
    sql("INSERT INTO Operatori (GrupOpe, Operatore, Denominazione, TipoOper) VALUES ('A', 1, 'VECCHIA', 'AZ')");
    sql("INSERT INTO Operatori (GrupOpe, Operatore, Denominazione, TipoOper) VALUES ('Z', 9, 'NON NOMINATA', 'AZ')");
  }
  // Inside this helper the parameter hides the sql() function that the other tests use to run
  // statements.
  QVariant valore(const QString& sql) { return c().scalar(sql); }
};

TEST_F(CaricaAziende, RegoleDeiCampiEChiavi) {
  // Sixty characters: two spaces, 48 "x" and ten "y". Cutting at 50 keeps the spaces and the "x",
  // and trimming then leaves 48. Trimming first would let two "y" through, so the expected value
  // also fixes the order of the two steps.
  const QString sessanta = QStringLiteral("  ") + QString(48, 'x') + QStringLiteral("yyyyyyyyyy");
  // Fields stand between "#" signs and are separated by commas. The word null is read as Null
  // whatever its case, and a line may stop early, as the second does after four fields.
  cartella.write("Operatori.txt", ("#A#,#1#,#NUOVO NOME#,#null#,#CF1#,#NULL#,#1#\r\n"
                                   "#B#,#2#,#" +
                                   sessanta.toLatin1() + "#,#Null#\r\n"));
  EXPECT_TRUE(CaricaTabellaDaFile(cartella.file("Operatori.txt"), "Operatori", 14, 2));
  EXPECT_EQ(valore("SELECT Denominazione FROM Operatori WHERE GrupOpe='A' AND Operatore=1"), "NUOVO NOME");
  EXPECT_TRUE(valore("SELECT TipoOper FROM Operatori WHERE Operatore=1").isNull()) << "null in small letters";
  EXPECT_EQ(valore("SELECT ProgrSedeLeg FROM Operatori WHERE Operatore=1").toInt(), 1);
  EXPECT_EQ(valore("SELECT Denominazione FROM Operatori WHERE Operatore=2"), QString(48, 'x'))
      << "the first 50 characters, trimmed";
  // A/1 is updated, B/2 is added and Z/9 is untouched, which makes three.
  EXPECT_EQ(valore("SELECT count(*) FROM Operatori").toInt(), 3) << "rows the file does not name stay";
}

// A line finds its row by the keys (case does not count there) and leaves it
// as the line has it: a difference of case, Null against empty, or a number is
// a change; a row already as the line has it loads again without a duplicate.
TEST_F(CaricaAziende, UnaRigaGiaPresenteSiAggiornaSoloDoveDiversa) {
  // Brings the stored row level with the lines below, so that each case differs from it in one
  // field. The cases run on the same row and start from what the previous one left: the fifth
  // changes the number from 2 to 3, and the sixth finds it already at 3.
  sql("UPDATE Operatori SET PIva = NULL, ProgrSedeLeg = 2 WHERE GrupOpe = 'A'");
  struct Caso {
    const char* riga;
    const char* colonna;
    QVariant atteso;
  };
  const Caso casi[] = {
      {"#A#,#1#,#vecchia#,#AZ#,##,#NULL#,#2#", "Denominazione", "vecchia"},
      {"#a#,#1#,#VECCHIA#,#AZ#,##,#NULL#,#2#", "Denominazione", "VECCHIA"},
      {"#A#,#1#,#VECCHIA#,#AZ#,##,##,#2#", "PIva", ""},
      {"#A#,#1#,#VECCHIA#,#AZ#,##,#NULL#,#2#", "PIva", QVariant()},
      {"#A#,#1#,#VECCHIA#,#AZ#,##,#NULL#,#3#", "ProgrSedeLeg", 3},
      {"#A#,#1#,#VECCHIA#,#AZ#,##,#NULL#,#3#", "ProgrSedeLeg", 3},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.riga);
    // The line is written twice. The second copy meets a row that already matches and must neither
    // fail nor add another.
    cartella.write("Operatori.txt", QByteArray(caso.riga) + "\r\n" + caso.riga + "\r\n");
    EXPECT_TRUE(CaricaTabellaDaFile(cartella.file("Operatori.txt"), "Operatori", 14, 2));
    const QVariant v = valore(QStringLiteral("SELECT %1 FROM Operatori WHERE Operatore = 1").arg(caso.colonna));
    // Null is compared on its own because toString() gives an empty text for both Null and "", and
    // the string comparison alone would not tell them apart.
    EXPECT_EQ(v.isNull(), caso.atteso.isNull());
    EXPECT_EQ(v.toString(), caso.atteso.toString());
    EXPECT_EQ(valore("SELECT count(*) FROM Operatori").toInt(), 2);
    // The second case names the group as "a": it finds the row stored as "A" without rewriting its
    // key.
    EXPECT_EQ(valore("SELECT GrupOpe FROM Operatori WHERE Operatore = 1"), "A") << "the key stays as stored";
  }
}

TEST_F(CaricaAziende, UnaRigaCattivaFermaIlCaricoETieneLePrecedenti) {
  // The third line has "X1" where the numeric operator code belongs. The fourth is valid and is
  // there to show that the load does not go on past the bad one.
  cartella.write("Componenti.txt",
                 "#A#,#1#,#1#,#SEDE UNO#\r\n#A#,#1#,#2#,#SEDE DUE#\r\n#A#,#X1#,#3#,#SEDE TRE#\r\n"
                 "#A#,#1#,#4#,#SEDE QUATTRO#\r\n");
  ui->expectBox(
      QStringLiteral("Aggiornamento tabelle di decodifica"), ui::vbOK,
      QStringLiteral("durante l'aggiornamento della tabella Componenti, record 3.\n\rImpossibile continuare"));
  EXPECT_FALSE(CaricaTabellaDaFile(cartella.file("Componenti.txt"), "Componenti", 7, 3));
  // The two rows before the bad line stay: a failed load is not rolled back.
  EXPECT_EQ(valore("SELECT count(*) FROM Componenti").toInt(), 2);
  EXPECT_TRUE(ui->boxes[0].text.startsWith(QStringLiteral("Errore 13 --> ")));
  // A missing file also returns false, but with no box, so no expectation is registered for it.
  EXPECT_FALSE(CaricaTabellaDaFile(cartella.file("manca.txt"), "Componenti", 7, 3)) << "silently";
}

TEST_F(CaricaAziende, SenzaComponentiLeAziendeRestanoCaricate) {
  // Operatori.txt is present and Componenti.txt is not: the first table is still loaded and its
  // file moved to Car, while the final message warns of problems.
  cartella.write("Operatori.txt", "#B#,#5#,#BETA#\r\n");
  ui->expectBox(QStringLiteral("Aggiornamento"), ui::vbOK,
                QStringLiteral("Durante l'aggiornamento 'Aziende Committenti' si sono verificati dei problemi, è "
                               "consigliabile riprovare."));
  // Collects the progress texts. The call that follows needs the leading "::" because inside the
  // fixture the plain name CaricaAziende means the fixture class.
  QStringList avanzamenti;
  ::CaricaAziende(cartella.path(), [&](const QString& t) { avanzamenti << t; });
  EXPECT_EQ(valore("SELECT Denominazione FROM Operatori WHERE GrupOpe='B'"), "BETA");
  EXPECT_TRUE(cartella.exists("Car/Operatori.txt"));
  EXPECT_FALSE(cartella.exists("Operatori.txt"));
  EXPECT_TRUE(avanzamenti.contains("Tabella 'Operatori' in caricamento : 1"));
  // The last text is empty, which clears the counter from the panel.
  EXPECT_EQ(avanzamenti.last(), "");

  // A second download for the same company, now complete. Its Operatori line has a new name for
  // the existing key, and Car already holds the file moved by the first round.
  cartella.write("Operatori.txt", "#B#,#5#,#BETA SRL#\r\n");
  cartella.write("Componenti.txt", "#B#,#5#,#1#,#BETA - SEDE#,#001001#,#NULL#,#VIA X#\r\n");
  ui->expectBox(QStringLiteral("Aggiornamento"), ui::vbOK,
                QStringLiteral("Aggiornamento 'Aziende Committenti' effettuato con successo."));
  ::CaricaAziende(cartella.path());
  EXPECT_EQ(valore("SELECT Indirizzo FROM Componenti WHERE GrupOpe='B'"), "VIA X");
  EXPECT_TRUE(cartella.exists("Car/Componenti.txt"));
}

}  // namespace
