// The decoding tables: the flag files, the two load modes, the value rules of a
// table file, the failures that end the program, and the shipped data.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QWidget>

#include "app/foundation/CaricaTabelle.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/InstallaAvanzamento.h"
#include "app/foundation/RigaDiComando.h"
#include "platform/text/Cp1252.h"
#include "platform/text/VbError.h"
#include "tests/support/BaseTest.h"
#include "tests/support/NomeCaso.h"

namespace {

// Runs the table loader against a fresh database and the program folder, then compares the rows,
// files, labels and message boxes it leaves. Most cases write table files and a flag file, then
// call CaricaTabelleDecodifica, which takes the tables in list order; a few call the loader of a
// single table directly and need no flag. Expected boxes are queued in ui before the call, and a
// load that must end the program runs inside expectProgramEnd. Rows are compared as text through
// righeDi, so the expected lists depend on each query's ORDER BY.
const QString kTitolo = QStringLiteral("Installazione/Aggiornamento tabelle di decodifica");

// The base fixture with a fresh database made from the schema.
class CaricaTabelleTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    db = db::Connection::open(copiaBaseDati(QStringLiteral("prova.mdb")), QString::fromLatin1(kPasswordBaseDati),
                              db::OpenMode::Exclusive);
    finestra.setObjectName(QStringLiteral("Avvio"));
    // The labels belong to finestra, which deletes them with itself. etichetta finds them by these
    // object names, so a label that a test reads must be in this list.
    for (const char* nome : {"lblTitolo", "Label4", "lblFile", "lblTabe", "lblNRec"})
      (new QLabel(&finestra))->setObjectName(QLatin1String(nome));
  }
  QString dir() const { return cartellaProgramma(); }
  // Encodes as CP1252 and ends every line with CRLF, the last one included. An empty list
  // therefore gives a file holding one line break, not an empty file; a case that needs zero bytes
  // writes them through cartella.
  void scrivi(const QString& nome, const QStringList& righe) const {
    cartella.write(nome, cp1252::encode(righe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
  }
  // Copies the bytes unchanged, without the encoding scrivi applies. A failed ASSERT here returns
  // only from this helper; the test that called it runs on, already marked as failed.
  void copiaFixture(const QString& fixture, const QString& nome) const {
    QFile f(QStringLiteral(QB_FIXTURES_DIR "/") + fixture);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    cartella.write(nome, f.readAll());
  }
  QString etichetta(const char* nome) const { return finestra.findChild<QLabel*>(QLatin1String(nome))->text(); }
  // Joins the columns of each row with a bar and writes a database null as <null>, so that a null,
  // an empty text and the word NULL stay distinct: ('A', null) becomes "A|<null>", ('B', 'NULL')
  // becomes "B|NULL".
  QStringList righeDi(const QString& sql) const {
    QStringList out;
    for (const auto& r : db->query(sql)) {
      QStringList campi;
      for (int i = 0; i < r.columnCount(); ++i)
        campi << (r.isNull(i) ? QStringLiteral("<null>") : r.value(i).toString());
      out << campi.join(QLatin1Char('|'));
    }
    return out;
  }
  // Loads Asse.txt with the first entry of the table list. The file name is fixed while the table,
  // its column count and its keys come from the list, so Asse must stay first there.
  void caricaAsse(MembroCaricamento membro = MembroCaricamento::Avvio) {
    const auto& t = ElencoTabelleDecodifica().front();
    CaricaTabellaDecodifica(*db, dir() + QStringLiteral("Asse.txt"), t.tabella, t.colonne, EspressioniDi(t), membro,
                            &avanzamento);
  }

  std::shared_ptr<db::Connection> db;
  QWidget finestra;
  // Must stay below finestra, whose address it takes: members are built in this order and
  // destroyed in the reverse one. It is built before SetUp adds the labels, so they do not exist
  // yet at that point.
  AvanzamentoCaricamento avanzamento{&finestra};
};

// ---------------------------------------------------------------------------
// Flag files: none, one of each, both.
struct CasoFlag {
  const char* nome;
  // Which of installa.tab and aggiorna.tab lie in the folder before the load.
  bool installa, aggiorna;
  QStringList attese;  // rows of Asse afterwards
  bool avviso;         // the warning on both flags
  bool spostato;       // Asse.txt moved to Car
};

class FlagTest : public CaricaTabelleTest, public ::testing::WithParamInterface<CasoFlag> {};

TEST_P(FlagTest, TheFlagDecidesWhetherAndHowTheTablesLoad) {
  const CasoFlag& c = GetParam();
  // A is also in the file with another description, Z is not. Installing empties the table first
  // and leaves A|nuova and B|aggiunta; updating rewrites A, adds B and keeps Z; with no load both
  // rows stay as they are here.
  db->execute(QStringLiteral("INSERT INTO Asse VALUES ('A','vecchia'), ('Z','resta se aggiorna')"));
  // The first line names no mode, so the flag alone decides it. It is still taken as the heading
  // and not as a record, which is why lblNRec ends at 2 for three lines.
  scrivi(QStringLiteral("Asse.txt"),
         {QStringLiteral("senza intestazione"), QStringLiteral("#A#,#nuova#"), QStringLiteral("#B#,#aggiunta#")});
  if (c.installa) cartella.write(QStringLiteral("installa.tab"), {});
  if (c.aggiorna) cartella.write(QStringLiteral("aggiorna.tab"), {});
  if (c.avviso)
    ui->expectBox(QStringLiteral("Installa/Aggiorna tabelle di decodifica"), ui::vbOK,
                  QStringLiteral("Ambiguità nell'operazione"));

  CaricaTabelleDecodifica(*db, dir(), avanzamento);

  EXPECT_EQ(righeDi(QStringLiteral("SELECT CodAsse, DesAsse FROM Asse ORDER BY CodAsse")), c.attese);
  EXPECT_EQ(cartella.exists(QStringLiteral("Car/Asse.txt")), c.spostato);
  // The file is in exactly one of the two places: moved after a load, untouched otherwise.
  EXPECT_EQ(cartella.exists(QStringLiteral("Asse.txt")), !c.spostato);
  // A flag asks for one load: it is gone once used, kept when nothing loaded.
  EXPECT_EQ(cartella.exists(QStringLiteral("installa.tab")), c.installa && c.avviso);
  EXPECT_EQ(cartella.exists(QStringLiteral("aggiorna.tab")), c.aggiorna && c.avviso);
  if (c.spostato) {
    EXPECT_EQ(etichetta("lblTitolo"),
              c.installa ? QStringLiteral("INSTALLAZIONE TABELLE") : QStringLiteral("AGGIORNAMENTO TABELLE"));
    EXPECT_EQ(etichetta("Label4"), QStringLiteral("Attendere ...."));
    EXPECT_EQ(etichetta("lblTabe"), QStringLiteral("Asse"));
    EXPECT_EQ(etichetta("lblNRec"), QStringLiteral("2"));
  }
}

using nome_caso::PrintTo;

// The lambda turns nome into the last part of the test's name, so each must be unique and made of
// letters and digits. None and Both expect the same rows; they differ in the warning and in the
// flags that stay.
INSTANTIATE_TEST_SUITE_P(
    Flag, FlagTest,
    ::testing::Values(CasoFlag{"None", false, false, {"A|vecchia", "Z|resta se aggiorna"}, false, false},
                      CasoFlag{"InstallOnly", true, false, {"A|nuova", "B|aggiunta"}, false, true},
                      CasoFlag{
                          "UpdateOnly", false, true, {"A|nuova", "B|aggiunta", "Z|resta se aggiorna"}, false, true},
                      CasoFlag{"Both", true, true, {"A|vecchia", "Z|resta se aggiorna"}, true, false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(CaricaTabelleTest, AHeaderOverridesTheFlagForItsFileAndTheFilesAfterIt) {
  db->execute(QStringLiteral("INSERT INTO Asse VALUES ('Q','via')"));
  db->execute(QStringLiteral("INSERT INTO Destin VALUES (9,'via anche')"));
  cartella.write(QStringLiteral("aggiorna.tab"), {});
  scrivi(QStringLiteral("Asse.txt"), {QStringLiteral("INSTALLAZIONE"), QStringLiteral("#A#,#Uno#")});
  // Lower case is no header: the mode in force (install, from Asse) holds.
  scrivi(QStringLiteral("Destin.txt"), {QStringLiteral("aggiornamento"), QStringLiteral("#1#,#Occupati#")});

  CaricaTabelleDecodifica(*db, dir(), avanzamento);

  EXPECT_EQ(righeDi(QStringLiteral("SELECT * FROM Asse")), QStringList{"A|Uno"});
  // Row 9 is gone, so Destin was emptied before its load. Had the mode gone back to the flag's
  // update after Asse, the row would still be here.
  EXPECT_EQ(righeDi(QStringLiteral("SELECT * FROM Destin")), QStringList{"1|Occupati"});
  // The title follows the flag, even though the header of Asse.txt switched the load to
  // installing.
  EXPECT_EQ(etichetta("lblTitolo"), QStringLiteral("AGGIORNAMENTO TABELLE"));
}

TEST_F(CaricaTabelleTest, AFlagAsksForOneLoadAndCarKeepsTheLatestCopy) {
  db->execute(QStringLiteral("INSERT INTO Asse VALUES ('Q','resta')"));
  // A flag with no table file beside it: the window, the flag gone, no change.
  cartella.write(QStringLiteral("installa.tab"), {});
  CaricaTabelleDecodifica(*db, dir(), avanzamento);
  EXPECT_EQ(etichetta("lblTitolo"), QStringLiteral("INSTALLAZIONE TABELLE"));
  EXPECT_EQ(etichetta("Label4"), QStringLiteral("Attendere ...."));
  EXPECT_FALSE(cartella.exists(QStringLiteral("installa.tab")));
  // Car is created only when there is a file to move into it.
  EXPECT_FALSE(cartella.exists(QStringLiteral("Car")));
  EXPECT_EQ(righeDi(QStringLiteral("SELECT * FROM Asse")), QStringList{"Q|resta"});

  // The same table twice: the second file replaces the first one in Car.
  for (const char* descrizione : {"prima", "seconda"}) {
    SCOPED_TRACE(descrizione);
    // Written again on each pass, because the load before it removed the flag and without one
    // nothing would load.
    cartella.write(QStringLiteral("aggiorna.tab"), {});
    scrivi(QStringLiteral("Asse.txt"),
           {QStringLiteral("AGGIORNAMENTO"), QStringLiteral("#A#,#%1#").arg(QLatin1String(descrizione))});
    CaricaTabelleDecodifica(*db, dir(), avanzamento);
    EXPECT_FALSE(cartella.exists(QStringLiteral("Asse.txt")));
    EXPECT_TRUE(cartella.read(QStringLiteral("Car/Asse.txt")).contains(descrizione));
  }
  // The second pass finds A by its key and rewrites it, and Q, which is in no file, survives both
  // updates. The parentheses keep the comma inside the braces from splitting the macro's
  // arguments.
  EXPECT_EQ(righeDi(QStringLiteral("SELECT * FROM Asse ORDER BY CodAsse")), (QStringList{"A|seconda", "Q|resta"}));
  EXPECT_TRUE(ui->boxes.empty());
}

// ---------------------------------------------------------------------------
// Value rules of a table file, from the fixtures that show them.
TEST_F(CaricaTabelleTest, NullLongAndHeaderOnlyFieldsFollowTheValueRules) {
  struct Caso {
    const char* fixture;
    QStringList attese;
  } casi[] = {
      {"tables-null-field.txt", {"A|<null>", "B|NULL", "C|Nullo"}},
      {"tables-long-field.txt", {"L|" + QString(499, 'x')}},
      {"tables-header-only.txt", {}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.fixture);
    // A row that no fixture holds, put back before each pass. It must be gone afterwards even for
    // the file with only a header, which empties the table and adds nothing.
    db->execute(QStringLiteral("INSERT OR REPLACE INTO Asse VALUES ('OLD','svuotata in installazione')"));
    copiaFixture(QLatin1String(c.fixture), QStringLiteral("Asse.txt"));
    caricaAsse();
    EXPECT_EQ(righeDi(QStringLiteral("SELECT * FROM Asse ORDER BY CodAsse")), c.attese);
  }
}

TEST_F(CaricaTabelleTest, UpdateModeMergesByKeyAndKeepsTheLogo) {
  db->execute(
      QStringLiteral("INSERT INTO ProvinceLoghiIndir VALUES ('001','vecchia','s','i','c','Vellaro',x'89504E47')"));
  db->execute(QStringLiteral("INSERT INTO AzioneDestin VALUES ('A','1','1',5)"));
  scrivi(QStringLiteral("ProvinceLoghiIndir.txt"),
         {QStringLiteral("AGGIORNAMENTO"), QStringLiteral("#001#,#nuova#,#s#,#i#,#10100#,#Vellaro#,#LOGO FILE#"),
          QStringLiteral("#002#,#altra#,#s#,#i#,#10200#,#Ostrena#,#LOGO FILE#")});
  // A numeric key ("CodDest=") is compared as a number: " 5" finds 5.
  scrivi(QStringLiteral("AzioneDestin.txt"),
         {QStringLiteral("AGGIORNAMENTO"), QStringLiteral("#a#,#1#,#1#,# 5#"), QStringLiteral("#A#,#1#,#1#,#6#")});
  // A quote inside a key is a value like any other, never part of a statement.
  scrivi(QStringLiteral("Asse.txt"),
         {QStringLiteral("AGGIORNAMENTO"), QStringLiteral("#L'A#,#prima#"), QStringLiteral("#L'A#,#seconda#")});
  cartella.write(QStringLiteral("aggiorna.tab"), {});

  CaricaTabelleDecodifica(*db, dir(), avanzamento);

  EXPECT_EQ(righeDi(QStringLiteral("SELECT * FROM Asse")), QStringList{"L'A|seconda"});
  // hex shows the logo's bytes: 001 keeps those it had while its other columns change, and 002
  // gets an empty result, so the text LOGO FILE in the last field is never stored.
  EXPECT_EQ(righeDi(QStringLiteral("SELECT Prov, Intestazione, Cap, hex(LOGO) FROM ProvinceLoghiIndir ORDER BY Prov")),
            (QStringList{"001|nuova|10100|89504E47", "002|altra|10200|"}));
  // The small a shows that the first record rewrote the existing row 5 instead of adding one; 6
  // matched nothing and was inserted.
  EXPECT_EQ(righeDi(QStringLiteral("SELECT * FROM AzioneDestin ORDER BY CodDest")),
            (QStringList{"a|1|1|5", "A|1|1|6"}));
}

TEST_F(CaricaTabelleTest, CostItemsAreNormalisedBeforeTheyAreStored) {
  scrivi(QStringLiteral("SottoVociSpesa.txt"),
         {QStringLiteral("INSTALLAZIONE"), QStringLiteral("#B2#,#007#,#Docenza#,#S#"),
          QStringLiteral("#B2#,# 12abc#,#Tutor#,#N#"), QStringLiteral("#B4#,#x#,#Direzione#,#N#")});
  // The cost items are the last entry of the list and have a load function of their own; the check
  // below stops the test if another table takes that place.
  const auto& t = ElencoTabelleDecodifica().back();
  ASSERT_TRUE(t.sottoVociSpesa);
  CaricaTabellaSottoVociSpesa(*db, dir() + QStringLiteral("SottoVociSpesa.txt"), t.tabella, t.colonne,
                              EspressioniDi(t));
  // The first column is stored in lower case, B2 as b2. The second keeps only its leading number:
  // 007 gives 7, " 12abc" gives 12, and x, which has none, gives 0.
  EXPECT_EQ(righeDi(QStringLiteral("SELECT * FROM SottoVociSpesa ORDER BY Descrizione")),
            (QStringList{"b4|0|Direzione|N", "b2|7|Docenza|S", "b2|12|Tutor|N"}));
}

// ---------------------------------------------------------------------------
// Failures: ErroreCaricamentoTabella names the record, keeps the rows saved.
TEST_F(CaricaTabelleTest, ARepeatedKeyEndsTheLoadAtItsRecordAndKeepsTheRowsBefore) {
  // Loaded by the start: the table before Comuni is committed at the end
  // too, which comes without unwinding.
  scrivi(QStringLiteral("Asse.txt"), {QStringLiteral("INSTALLAZIONE"), QStringLiteral("#A#,#Uno#")});
  copiaFixture(QStringLiteral("tables-duplicate-key.txt"), QStringLiteral("Comuni.txt"));
  cartella.write(QStringLiteral("installa.tab"), {});
  // Only a part of the box's text is given here; its beginning, with the error number, is checked
  // further down.
  ui->expectBox(
      kTitolo, ui::vbOK,
      QStringLiteral("\r\ndurante l'aggiornamento della tabella Comuni, record 2.\n\rImpossibile continuare."));
  // Looked at in the moment the program ends, since a check after expectProgramEnd could not tell
  // a commit made in time from one made later.
  ui->onEnd = [&] { EXPECT_FALSE(db->inTransaction()); };
  expectProgramEnd([&] { CaricaTabelleDecodifica(*db, dir(), avanzamento); });
  EXPECT_EQ(righeDi(QStringLiteral("SELECT CodComune, Denominazione FROM Comuni")), QStringList{"D|Prima"});
  EXPECT_EQ(righeDi(QStringLiteral("SELECT * FROM Asse")), QStringList{"A|Uno"});
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_TRUE(ui->boxes[0].text.startsWith(QStringLiteral("Errore -2147467259 --> ")))
      << ui->boxes[0].text.toStdString();
  EXPECT_EQ(ui->boxes[0].icon(), ui::vbCritical);
  // The failed load consumed nothing: the flag and every file stay, so the
  // next start loads again.
  EXPECT_TRUE(cartella.exists(QStringLiteral("installa.tab")));
  EXPECT_TRUE(cartella.exists(QStringLiteral("Asse.txt")));
  EXPECT_TRUE(cartella.exists(QStringLiteral("Comuni.txt")));
  EXPECT_FALSE(cartella.exists(QStringLiteral("Car")));

  // The file mended, the next start loads every table whole and files them.
  scrivi(QStringLiteral("Comuni.txt"), {QStringLiteral("INSTALLAZIONE"), QStringLiteral("#D#,#Prima#,#TO#,#1#,#2#,#3#"),
                                        QStringLiteral("#E#,#Seconda#,#TO#,#1#,#2#,#3#")});
  // D and A are still in the tables from the failed start. The INSTALLAZIONE headers empty both
  // tables first, so loading them again repeats no key.
  CaricaTabelleDecodifica(*db, dir(), avanzamento);
  EXPECT_EQ(righeDi(QStringLiteral("SELECT CodComune, Denominazione FROM Comuni ORDER BY CodComune")),
            (QStringList{"D|Prima", "E|Seconda"}));
  EXPECT_EQ(righeDi(QStringLiteral("SELECT * FROM Asse")), QStringList{"A|Uno"});
  EXPECT_FALSE(cartella.exists(QStringLiteral("installa.tab")));
  EXPECT_TRUE(cartella.exists(QStringLiteral("Car/Asse.txt")));
  EXPECT_TRUE(cartella.exists(QStringLiteral("Car/Comuni.txt")));
  EXPECT_EQ(ui->boxes.size(), 1u);
}

// A database the start cannot write to: the box of a failed load names the
// table, and the flag stays for the start after the mend.
TEST_F(CaricaTabelleTest, ATransactionThatCannotBeginNamesTheTableAndKeepsTheFlag) {
  scrivi(QStringLiteral("Destin.txt"), {QStringLiteral("INSTALLAZIONE"), QStringLiteral("#1#,#Occupati#")});
  cartella.write(QStringLiteral("installa.tab"), {});
  // The connection may only read: the load's transaction cannot begin.
  db->execute(QStringLiteral("PRAGMA query_only = 1"));
  // No row has been read when the transaction fails, and the box still says record 1.
  ui->expectBox(kTitolo, ui::vbOK, QStringLiteral("durante l'aggiornamento della tabella Destin, record 1."));
  expectProgramEnd([&] { CaricaTabelleDecodifica(*db, dir(), avanzamento); });
  EXPECT_TRUE(cartella.exists(QStringLiteral("installa.tab")));
  EXPECT_TRUE(cartella.exists(QStringLiteral("Destin.txt")));
}

TEST_F(CaricaTabelleTest, FailuresNameTheErrorAndTheRecord) {
  struct Caso {
    const char* nome;
    QStringList righe;
    // Handed to the loader in place of the table's own count. Asse has two columns, so 3 makes the
    // first record fail.
    short colonne;
    QString inizio;
    // The second case passes its first record and fails on the next: 51 repeated fields and one
    // more make 52, too many whatever the column count says.
    QString record;
  } casi[] = {
      {"more columns than the table", {"INSTALLAZIONE", "#A#,#x#,#y#"}, 3, "Errore  3265 --> ", "record 1."},
      {"a 52nd field",
       {"INSTALLAZIONE", "#A#,#x#", QString("#1#,").repeated(51) + "#52#"},
       2,
       "Errore  9 --> ",
       "record 2."},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    scrivi(QStringLiteral("Asse.txt"), c.righe);
    ui->expectBox(kTitolo, ui::vbOK, c.record);
    EspressioniChiave chiavi;
    // The quote at the end marks a text key; a numeric one, such as CodDest=, has none.
    chiavi[0] = QStringLiteral("CodAsse='");
    expectProgramEnd([&] {
      CaricaTabellaDecodifica(*db, dir() + QStringLiteral("Asse.txt"), QStringLiteral("Asse"), c.colonne, chiavi);
    });
    ASSERT_FALSE(ui->boxes.empty());
    // The boxes of both cases pile up in the same list, so the last one belongs to this pass.
    EXPECT_TRUE(ui->boxes.back().text.startsWith(c.inizio)) << ui->boxes.back().text.toStdString();
  }
}

TEST_F(CaricaTabelleTest, UnderDebugTheUpdateShowsTheFailureAndTriesTheRowOnceMore) {
  RigaDiComando().Debug = true;
  scrivi(QStringLiteral("Asse.txt"), {QStringLiteral("AGGIORNAMENTO"), QStringLiteral("#A#,#x#,#y#")});
  EspressioniChiave chiavi;
  chiavi[0] = QStringLiteral("CodAsse='");
  // Two boxes in this order: the bare error text from the first try, then, as the second try fails
  // too, the usual box that names the record and ends the program.
  ui->expectBox(QStringLiteral("Corsalia"), ui::vbOK, vb::errorDescription(3265));
  ui->expectBox(kTitolo, ui::vbOK, QStringLiteral("record 1."));
  expectProgramEnd([&] {
    CaricaTabellaDecodifica(*db, dir() + QStringLiteral("Asse.txt"), QStringLiteral("Asse"), 3, chiavi,
                            MembroCaricamento::Aggiornamento);
  });
  EXPECT_EQ(ui->boxes.at(0).text, vb::errorDescription(3265));
}

TEST_F(CaricaTabelleTest, AnEmptyFileAsksWhetherToGoOn) {
  db->execute(QStringLiteral("INSERT INTO Asse VALUES ('A','resta')"));
  // Zero bytes, which scrivi cannot write.
  cartella.write(QStringLiteral("Asse.txt"), {});
  ui->expectBox(kTitolo, ui::vbYes, QStringLiteral(" è vuoto. Continuare l'operazione"));
  caricaAsse();
  // With no header there is no mode to apply, so after Yes the table keeps its row, unlike the
  // file with only a header, which empties it.
  EXPECT_EQ(righeDi(QStringLiteral("SELECT * FROM Asse")), QStringList{"A|resta"});

  ui->expectBox(kTitolo, ui::vbNo);
  expectProgramEnd([&] { caricaAsse(); });
  EXPECT_EQ(ui->boxes.size(), 2u);  // no further message after No
}

// ---------------------------------------------------------------------------
// The shipped files: every one of the 37 tables loads, each row once.
TEST_F(CaricaTabelleTest, TheShippedTablesLoadWhole) {
  const QDir dati(QStringLiteral(QB_SOURCE_DIR "/data/tables"));
  std::map<QString, int> attese;
  for (const QString& nome : dati.entryList(QDir::Files)) {
    QFile f(dati.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dati = f.readAll();
    cartella.write(nome, dati);
    // The expected count is the number of line breaks less one for the heading: a heading and
    // three rows, each ended by CRLF, give 4 - 1 = 3. Cutting the four characters of ".txt" leaves
    // the table's name as the key.
    if (nome.endsWith(QStringLiteral(".txt"))) attese[nome.chopped(4)] = int(dati.count("\r\n")) - 1;
  }
  // The flag is shipped among the data files and copied with them; without it the load below would
  // do nothing.
  ASSERT_TRUE(cartella.exists(QStringLiteral("installa.tab")));
  ASSERT_EQ(attese.size(), ElencoTabelleDecodifica().size());

  CaricaTabelleDecodifica(*db, dir(), avanzamento);

  for (const auto& t : ElencoTabelleDecodifica()) {
    SCOPED_TRACE(t.tabella.toStdString());
    // For a table with no file the map would answer 0, which an empty table would match; the check
    // for its file in Car catches that case.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t.tabella).toInt(), attese[t.tabella]);
    EXPECT_TRUE(cartella.exists(QStringLiteral("Car/") + t.tabella + QStringLiteral(".txt")));
  }
  EXPECT_FALSE(cartella.exists(QStringLiteral("installa.tab")));

  // The same files again in update mode: every key expression names its
  // table's columns, so each row finds itself and nothing is added.
  for (const auto& t : ElencoTabelleDecodifica()) {
    // Read back from Car, where the first load moved the files.
    QByteArray dati = cartella.read(QStringLiteral("Car/") + t.tabella + QStringLiteral(".txt"));
    // Replaces only the bytes before the first line break, so the rows stay exactly as shipped.
    dati.replace(0, dati.indexOf("\r\n"), "AGGIORNAMENTO");
    cartella.write(t.tabella + QStringLiteral(".txt"), dati);
  }
  cartella.write(QStringLiteral("aggiorna.tab"), {});
  CaricaTabelleDecodifica(*db, dir(), avanzamento);
  for (const auto& t : ElencoTabelleDecodifica()) {
    SCOPED_TRACE(t.tabella.toStdString() + " updated");
    // A key expression that missed its row would insert it a second time or fail on the key, so
    // equal counts show that each row was found.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t.tabella).toInt(), attese[t.tabella]);
  }
  // The region's eight provinces, each with its municipalities.
  EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(DISTINCT Prov) FROM Comuni WHERE Prov IN "
                                      "('001','002','003','004','005','006','096','103')"))
                .toInt(),
            8);
  EXPECT_TRUE(ui->boxes.empty());
}

}  // namespace
