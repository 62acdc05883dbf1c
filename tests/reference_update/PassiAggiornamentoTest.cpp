// The steps of the training-body update one by one: what a known row keeps,
// what a new row gets, and the failures with their boxes.
#include "app/reference/AggiornaBaseDati.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"
#include "tests/reference_update/RigheRegistro.h"
#include "tests/support/AmbienteRiferimento.h"

namespace {

// Builds the text a step shows for a runtime error: number, description, then what was being done.
// For 13 it begins "Errore  13 --> ", with two spaces, and the break is LF CR, not CR LF; the
// comparison is exact, so both matter.
QString errore(long n, const char* cosa) {
  return QStringLiteral("Errore  ") + QString::number(n) + QStringLiteral(" --> ") + vb::errorDescription(n) +
         QStringLiteral("\n\r") + QString::fromUtf8(cosa);
}

// Calls the steps directly on the open connection, without the installation check, the safety copy
// or the moving of files that surround them in the whole update. What a step writes therefore
// stays in the tables and can be queried.
class PassiTest : public AmbienteRiferimento {
 protected:
  QString log() const { return dir() + QStringLiteral("AggiornaDB.LOG"); }
};

TEST_F(PassiTest, KnownBodyKeepsWhatTheFileLeavesEmptyAndItsVatNumber) {
  // The row holds values in columns that the file line leaves empty, so that keeping them can be
  // told from blanking them.
  db().execute(QStringLiteral(
      "INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione, LegNome, LegGGNasc, AttEcono, Corrispondenza) "
      "VALUES ('A', 12, 'Vecchio', 'Verdi Ugo', '01', 77, 3)"));
  db().execute(QStringLiteral(
      "INSERT INTO PromotoriSostenitori_Oper (GrupOpe, Operatore, Denominazione, Corrispondenza) VALUES ('A', 12, "
      "'Vecchio', 3)"));
  db().execute(
      QStringLiteral("INSERT INTO Operatori (GrupOpe, Operatore, Denominazione, PIva) VALUES ('A', 12, "
                     "'Vecchio', '01234567890')"));
  // B 5 is new to all three tables.
  scrivi(QStringLiteral("oper.tx1"),
         {kOperA12Vuoti, QStringLiteral("#B#,#5#,#Ente Nuovo#,#02#,#CF5#,#Neri Eva#,##,##,##,##,##,##,#3#")});
  EXPECT_TRUE(AggCorsiOper(db(), dir() + QStringLiteral("oper.tx1"), QStringLiteral("CorsiOper"), log()));
  // For A 12 the name follows the file, while the empty fields leave Verdi Ugo, 01 and 77 alone.
  // For the new B 5 an empty field is stored as empty text, whereas Corrispondenza stays Null
  // because this step does not set it.
  EXPECT_EQ(righeDi(QStringLiteral("SELECT GrupOpe, Operatore, Denominazione, LegNome, LegGGNasc, AttEcono, "
                                   "Corrispondenza FROM CorsiOper ORDER BY 1")),
            QStringList({"A|12|Centro Prova Nuovo|Verdi Ugo|01|77|3", "B|5|Ente Nuovo|Neri Eva||3|<null>"}));
  EXPECT_EQ(righeDi(QStringLiteral(
                "SELECT GrupOpe, Denominazione, Corrispondenza FROM PromotoriSostenitori_Oper ORDER BY 1")),
            QStringList({"A|Centro Prova Nuovo|3", "B|Ente Nuovo|<null>"}));
  // The file's lines carry no VAT number: the known body keeps its own and the new one gets empty
  // text, not Null.
  EXPECT_EQ(righeDi(QStringLiteral("SELECT GrupOpe, Denominazione, PIva FROM Operatori ORDER BY 1")),
            QStringList({"A|Centro Prova Nuovo|01234567890", "B|Ente Nuovo|"}));
}

// Both failures return false and show one critical box, but the titles differ: a runtime error
// names the step, an empty file does not.
TEST_F(PassiTest, BodyFailures) {
  struct Caso {
    const char* nome;
    QStringList righe;
    QString testo;
  } casi[] = {
      {"NewBodyWithoutActivity",
       {QStringLiteral("#B#,#5#,#Ente#,#02#,#CF#,##,##,##,##,##,##,##,##")},
       errore(13, "durante il caricamento dei dati anagrafici dell' OPERATORE/I")},
      {"EmptyFile",
       {},
       QStringLiteral("ATTENZIONE: il file Oper.TX1 contenente le anagrafiche degli Operatori da aggiornare risulta "
                      "vuoto. Impossibile continuare l'operazione di aggiornamento.")},
  };
  // The cases share one database, which works because B 5 is still unknown when its line is read.
  // An empty activity matters for a new body only; a known one keeps the code it has, as the test
  // above shows.
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ui->boxes.clear();
    // An empty list still creates the file, with no bytes in it, so this case is an empty file and
    // not a missing one.
    scrivi(QStringLiteral("oper.tx1"), c.righe);
    ui->expectBox(c.righe.isEmpty() ? QStringLiteral("Aggiornamento Base Dati")
                                    : QStringLiteral("Aggiornamento Base Dati - AggCorsiOper"));
    EXPECT_FALSE(AggCorsiOper(db(), dir() + QStringLiteral("oper.tx1"), QStringLiteral("CorsiOper"), log()));
    ASSERT_EQ(ui->boxes.size(), 1u);
    EXPECT_EQ(ui->boxes[0].text, c.testo);
    EXPECT_EQ(ui->boxes[0].icon(), ui::vbCritical);
  }
}

TEST_F(PassiTest, KnownSiteKeepsBlanksEmailAndContactNewSiteIsAddedToAllThree) {
  // Site 4 is known in CorsiCompo and in PromotoriSostenitori_Compo but not in Componenti, and
  // site 3 is known nowhere, so one run covers both updating and inserting.
  db().execute(QStringLiteral(
      "INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, Cap, Tel, Fax, "
      "Cod_Quartiere, StatoEstero, Email, Riferimento, ID_ATECO_2007) VALUES ('A', 12, 4, 'UO', 'Vecchia', '10200', "
      "'111', '222', 9, 'Francia', 'sede@esempio.it', 'Bianchi', 44)"));
  db().execute(QStringLiteral(
      "INSERT INTO PromotoriSostenitori_Compo (GrupOpe, Operatore, Componente, Email) VALUES ('A', 12, 4, "
      "'promo@esempio.it')"));
  // Site 4 comes before site 3 in the file; the queries sort by Componente, so file order does not
  // affect the expected rows.
  scrivi(QStringLiteral("compo.tx1"), {kCompoA12Altra, kCompoA12Sede});
  EXPECT_TRUE(AggCorsiCompo(db(), dir() + QStringLiteral("compo.tx1"), QStringLiteral("CorsiCompo"), log()));
  // The phone loses its prefix up to the slash: 0301/445566 becomes 445566 and 12/345 becomes 345.
  // Blank fields keep the old postcode, fax, district and country of site 4, but its ID_ATECO_2007
  // goes from 44 to 0. In the new site 3 the missing texts are empty, not Null.
  EXPECT_EQ(righeDi(QStringLiteral("SELECT Componente, Denominazione, Cap, Tel, Fax, Cod_Quartiere, StatoEstero, "
                                   "Email, Riferimento, ID_ATECO_2007 FROM CorsiCompo ORDER BY Componente")),
            QStringList({"3|Sede legale|10100|445566|445567|2||||15",
                         "4|Sede due|10200|345|222|9|Francia|sede@esempio.it|Bianchi|0"}));
  EXPECT_EQ(righeDi(QStringLiteral("SELECT Componente, Email, Tel FROM PromotoriSostenitori_Compo ORDER BY 1")),
            QStringList({"3||445566", "4|promo@esempio.it|345"}));
  EXPECT_EQ(righeDi(QStringLiteral("SELECT Componente, Denominazione, Indirizzo FROM Componenti ORDER BY 1")),
            QStringList({"3|Sede legale|Via Roma 1", "4|Sede due|Via Po 2"}));
  // The same file again leaves one row per key.
  EXPECT_TRUE(AggCorsiCompo(db(), dir() + QStringLiteral("compo.tx1"), QStringLiteral("CorsiCompo"), log()));
  // Two sites in each of three tables make 6; a step that inserted again instead of updating would
  // give more.
  EXPECT_EQ(conta(QStringLiteral("CorsiCompo")) + conta(QStringLiteral("PromotoriSostenitori_Compo")) +
                conta(QStringLiteral("Componenti")),
            6);
}

TEST_F(PassiTest, OccasionalSitesMergeByKey) {
  // Fax is Null and TipoCompo is XX on purpose, to show what the merge does with a Null and with a
  // type that the file does not carry.
  db().execute(QStringLiteral(
      "INSERT INTO CorsiSediOcc (SedeOcc, Denominazione, Indirizzo, Tel, Fax, Cod_Quartiere, TipoCompo) VALUES "
      "(5, 'Vecchia', 'Via Vecchia', '999', NULL, 4, 'XX')"));
  db().execute(
      QStringLiteral("INSERT INTO CorsiSediOccUtil (GrupOpe, Operatore, Componente, SedeOcc, Email) VALUES "
                     "('A', 12, 3, 5, 'uso@esempio.it')"));
  scrivi(QStringLiteral("sediocc.tx1"), {QStringLiteral("#5#,#Nuovo nome#,##,#001001#,##,#011#,#011/888#,##,##,#7#"),
                                         QStringLiteral("#7#,#Sala#,#Via Sette#,#001002#,#10107#,#011#,#011/123#,##,"
                                                        "##,#3#")});
  // Written before the sites' step runs, because that step also looks at this file in the folder
  // passed as its last argument.
  scrivi(QStringLiteral("sediutil.tx1"), {QStringLiteral("#A#,#12#,#3#,#5#"), QStringLiteral("#A#,#12#,#3#,#7#")});
  EXPECT_TRUE(
      AggCorsiSediOcc(db(), dir() + QStringLiteral("sediocc.tx1"), QStringLiteral("CorsiSediOcc"), log(), dir()));
  EXPECT_TRUE(
      AggCorsiSediOccUtil(db(), dir() + QStringLiteral("sediutil.tx1"), QStringLiteral("CorsiSediOccUtil"), log()));
  // Known site 5 takes the new name and municipality, keeps its address because that field is
  // blank, and keeps phone 999 although its line brings 011/888. Its Null fax becomes empty text.
  // New site 7 gets phone 123 and type UO. The last field of the lines, 7 and 3, reaches none of
  // these columns: the district stays 4 for site 5 and is 0 for site 7.
  EXPECT_EQ(righeDi(QStringLiteral("SELECT SedeOcc, Denominazione, Indirizzo, CodComune, Tel, Fax, Cod_Quartiere, "
                                   "TipoCompo FROM CorsiSediOcc ORDER BY 1")),
            QStringList({"5|Nuovo nome|Via Vecchia|001001|999||4|XX", "7|Sala|Via Sette|001002|123||0|UO"}));
  // The use of site 5 already existed and keeps its e-mail address; the use of site 7 is added
  // with an empty one.
  EXPECT_EQ(righeDi(QStringLiteral("SELECT SedeOcc, Email FROM CorsiSediOccUtil ORDER BY 1")),
            QStringList({"5|uso@esempio.it", "7|"}));
}

// The two files must agree: both with lines or both empty. One empty file beside a filled one is
// refused before a row is written, under the plain title.
TEST_F(PassiTest, OccasionalSiteFailures) {
  const QString titolo = QStringLiteral("Aggiornamento Base Dati");
  struct Caso {
    const char* nome;
    QStringList sedi, utilizzi;
    QString titolo, testo;
  } casi[] = {
      {"SitesWithoutUses",
       {QStringLiteral("#5#,#Sala#")},
       {},
       titolo,
       QStringLiteral("ATTENZIONE: il file con i dati di utilizzo delle sedi occasionali da parte degli operatori è "
                      "vuoto, mentre non lo è il file con i dati anagrafici delle sedi stesse. Vi è quindi una "
                      "incongruenza nei dati.\n\rImpossibile continuare l'operazione di aggiornamento.")},
      {"UsesWithoutSites",
       {},
       {QStringLiteral("#A#,#12#,#3#,#5#")},
       titolo,
       QStringLiteral("ATTENZIONE: il file con i dati anagrafici delle sedi occasionali è vuoto, mentre non lo è "
                      "quello con i dati di utilizzo delle sedi stesse. Vi è quindi una incongruenza nei dati.\n\r"
                      "Impossibile continuare l'operazione di aggiornamento.")},
      {"EmptyLine",
       {QString()},
       {QStringLiteral("#A#,#12#,#3#,#5#")},
       QStringLiteral("Aggiornamento Base Dati - AggCorsiSediOcc"),
       errore(13, "durante il caricamento dei dati anagrafici delle SEDI OCCASIONALI")},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ui->boxes.clear();
    // Each case rewrites both files, so nothing is left over from the case before. A list holding
    // one empty string writes a lone CR LF: the file is not empty, passes the agreement check and
    // fails with error 13 when the line is read.
    scrivi(QStringLiteral("sediocc.tx1"), c.sedi);
    scrivi(QStringLiteral("sediutil.tx1"), c.utilizzi);
    ui->expectBox(c.titolo);
    EXPECT_FALSE(
        AggCorsiSediOcc(db(), dir() + QStringLiteral("sediocc.tx1"), QStringLiteral("CorsiSediOcc"), log(), dir()));
    ASSERT_EQ(ui->boxes.size(), 1u);
    EXPECT_EQ(ui->boxes[0].text, c.testo);
    // No case leaves a site behind, so the next one starts from an empty table too.
    EXPECT_EQ(conta(QStringLiteral("CorsiSediOcc")), 0);
  }
  // Both files empty, or the sites' file missing: nothing to do.
  scrivi(QStringLiteral("sediocc.tx1"), {});
  scrivi(QStringLiteral("sediutil.tx1"), {});
  EXPECT_TRUE(
      AggCorsiSediOcc(db(), dir() + QStringLiteral("sediocc.tx1"), QStringLiteral("CorsiSediOcc"), log(), dir()));
  EXPECT_TRUE(AggCorsiSediOcc(db(), dir() + QStringLiteral("manca.tx1"), QStringLiteral("CorsiSediOcc"), log(), dir()));
}

TEST_F(PassiTest, CorrespondenceGoesToTheLegalSeatOnlyWhereNone) {
  // Three situations: A 12 has no correspondence but has a legal seat, B 5 has neither, and C 7
  // already has 9 although its legal seat is site 2.
  db().execute(
      QStringLiteral("INSERT INTO CorsiOper (GrupOpe, Operatore, Corrispondenza) VALUES ('A', 12, 0), "
                     "('B', 5, 0), ('C', 7, 9)"));
  db().execute(
      QStringLiteral("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo) VALUES "
                     "('A', 12, 3, 'SL'), ('C', 7, 2, 'SL')"));
  // The lines for B and C hold just the group and the number, which is enough because this step
  // uses the file only to find the bodies.
  scrivi(QStringLiteral("oper.tx1"), {kOperA12, QStringLiteral("#B#,#5#"), QStringLiteral("#C#,#7#")});
  EXPECT_TRUE(AggCorsiOperCorrisp(db(), dir() + QStringLiteral("oper.tx1"), QStringLiteral("CorsiOper"), log()));
  // A goes from 0 to 3, B stays at 0 for want of a legal seat, and C keeps 9 instead of taking 2.
  EXPECT_EQ(righeDi(QStringLiteral("SELECT GrupOpe, Corrispondenza FROM CorsiOper ORDER BY 1")),
            QStringList({"A|3", "B|0", "C|9"}));
  // A body of the file without its row fails the step.
  scrivi(QStringLiteral("oper.tx1"), {QStringLiteral("#D#,#1#")});
  ui->expectBox(QStringLiteral("Aggiornamento Base Dati - AggCorsiOperCorrisp"));
  EXPECT_FALSE(AggCorsiOperCorrisp(db(), dir() + QStringLiteral("oper.tx1"), QStringLiteral("CorsiOper"), log()));
  ASSERT_EQ(ui->boxes.size(), 1u);
  // Only the end of the message is compared, so the test does not depend on the error number.
  EXPECT_TRUE(
      ui->boxes[0].text.endsWith(QStringLiteral("\n\rdurante il caricamento dei dati anagrafici dell' "
                                                "OPERATORE/I")));
}

}  // namespace
