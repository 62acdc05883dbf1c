// The database side of the window: codes of new editions, the class of the
// commissioning companies, the write by key and the removal of an edition,
// also with a second station on the same file.
#include <gtest/gtest.h>

#include "app/course/CampiEdizione.h"
#include "app/course/ContestoCorsi.h"
#include "app/course/Corsi_Dati.h"
#include "tests/course/EdizioniProva.h"

namespace {
// Checks the database functions behind the editions window on a SQLite test database. The
// fixture's helpers store editions and their child rows, the function under test runs on the
// connection c(), and the outcome is read from its return value, from row counts or from the
// db::Error it throws. ChiaveDi turns an edition's code into the key the functions take. Cases of
// one loop share the database, so each round first empties the table it uses. The fixture makes
// azienda public because the lambdas of the TipoCommittenti table call it through a Dati&.
class Dati : public EdizioniProva {
 public:
  using EdizioniProva::azienda;
};

// The next code is the highest numeric value among the Domanda's codes plus one, padded to four
// digits, so gaps stay unused: 0001, 0002, 0005 gives 0006. A comparison as text would put 009
// above 0010 and hand out 0010 again; by value 10 wins and the result is 0011.
TEST_F(Dati, ProgrCorsoContaLeEdizioniDellaDomandaPerValore) {
  struct Caso {
    const char* nome;
    QStringList codici;
    const char* atteso;
  };
  const Caso casi[] = {
      {"Nessuna", {}, "0001"},
      {"ConBuchi", {"0001", "0002", "0005"}, "0006"},
      {"Dopo0009", {"0009"}, "0010"},
      {"Dopo0099", {"0099"}, "0100"},
      {"SenzaCifreConta0", {"ABCD"}, "0001"},
      {"PerValoreNonPerTesto", {"0010", "009"}, "0011"},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    sql("DELETE FROM CorsiProp");
    long sede = 12;
    for (const QString& codice : k.codici) {
      edizione(codice, {}, sede, 900 + sede);  // any site and macro-course
      ++sede;
    }
    EXPECT_EQ(ProgrCorso(c()), k.atteso);
  }
  // Another Domanda's editions do not count.
  sql("DELETE FROM CorsiProp");
  edizione("0007", {{"NumDoma", 501}});
  EXPECT_EQ(ProgrCorso(c()), "0001");
}

// The class adds 1 when the entity itself (group B, operator 123) commissions and 2 when another
// company does, so both together give 3. Two components of one company add 2 only once.
TEST_F(Dati, TipoCommittenti) {
  struct Caso {
    const char* nome;
    std::function<void(Dati&)> aziende;
    int classe;
  };
  const Caso casi[] = {
      {"Nessuna", [](Dati&) {}, 0},
      {"SoloLEnte", [](Dati& d) { d.azienda("0001", "B", 123, 1, 10); }, 1},
      {"UnAltra", [](Dati& d) { d.azienda("0001", "C", 9, 1, 10); }, 2},
      {"EnteEUnAltra",
       [](Dati& d) {
         d.azienda("0001", "B", 123, 1, 5);
         d.azienda("0001", "C", 9, 1, 5);
       },
       3},
      {"StessaAziendaDueComponenti",
       [](Dati& d) {
         d.azienda("0001", "C", 9, 1, 5);
         d.azienda("0001", "C", 9, 2, 5);
       },
       2},
      {"AltraEdizioneNonConta", [](Dati& d) { d.azienda("0002", "C", 9, 1, 5); }, 0},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    sql("DELETE FROM CorsiPropAziende");
    k.aziende(*this);
    EXPECT_EQ(TipoCommittenti(c(), ChiaveDi("0001")), k.classe);
  }
  // The last case left a company on edition 0002, so the empty code gives 0 with a table that is
  // not empty.
  EXPECT_EQ(TipoCommittenti(c(), ChiaveDi("")), 0);
}

TEST_F(Dati, LeFontiDellaVerificaLeggonoLeRigheFiglie) {
  edizione("0001");
  // One object is queried before and after the inserts, so its methods must read the database at
  // each call and keep no earlier answer.
  FontiVerificaBase f(c(), ChiaveDi("0001"));
  EXPECT_FALSE(f.esistonoPartner());
  EXPECT_FALSE(f.esistonoVociSelezionate());
  partner("0001", "PRTCFS80A01H501X");
  voce("0001", "S1", false);
  EXPECT_TRUE(f.esistonoPartner());
  EXPECT_FALSE(f.esistonoVociSelezionate()) << "an unselected sub-item is no delegated activity";
  voce("0001", "S2", true);
  EXPECT_TRUE(f.esistonoVociSelezionate());
  azienda("0001", "a", 1, 1, 5);
  azienda("0001", "C", 2, 1, 4);
  auto a = f.aziende();
  EXPECT_EQ(a.righe, 2);
  EXPECT_FALSE(a.gruppoA) << "a lower-case a is not group A";
  EXPECT_EQ(a.allievi, 9);
  azienda("0001", "A", 3, 1, 1);
  EXPECT_TRUE(f.aziende().gruppoA);
}

TEST_F(Dati, EliminaLEdizioneConOgniRigaFiglia) {
  edizione("0001");
  edizione("0002");
  for (const char* corso : {"0001", "0002"}) {
    azienda(corso, "C", 9, 1, 10);
    partner(corso, "PRTCFS80A01H501X");
    voce(corso, "S1", true);
    sql("INSERT INTO CorsiStrum (NumDoma, SedeInteressata, Corso, GrupOpe, Operatore, Tipo, Descrizione) VALUES "
        "(500, 12, ?, 'B', 123, 1, 'LAVAGNA')",
        {corso});
    sql("INSERT INTO CorsiArgSost (NumDoma, SedeInteressata, Corso, Argomento, Tipo) VALUES (500, 12, ?, 'TEMA', 1)",
        {corso});
  }
  EXPECT_TRUE(EliminaEdizione(c(), ChiaveDi("0001")));
  for (const char* tabella :
       {"CorsiProp", "CorsiPropAziende", "CorsiPartner", "CorsiSottoVociSpesa", "CorsiStrum", "CorsiArgSost"}) {
    SCOPED_TRACE(tabella);
    EXPECT_EQ(righe(tabella, "0001"), 0);
    EXPECT_EQ(righe(tabella, "0002"), 1);
  }
  // Gone already: the children are still removed, and the caller learns it.
  azienda("0001", "C", 9, 1, 10);
  EXPECT_FALSE(EliminaEdizione(c(), ChiaveDi("0001")));
  EXPECT_EQ(righe("CorsiPropAziende", "0001"), 0);
}

TEST_F(Dati, UnGuastoDuranteLEliminazioneLasciaLEdizioneIntera) {
  edizione("0001");
  azienda("0001", "C", 9, 1, 10);
  partner("0001", "PRTCFS80A01H501X");
  // A SQLite row trigger fires only for rows actually deleted, so the CorsiStrum row inserted next
  // is what makes the deletion fail. The deletes must share one transaction, or children removed
  // before the abort would be missing from the counts below.
  sql("CREATE TRIGGER guasto BEFORE DELETE ON CorsiStrum BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
  sql("INSERT INTO CorsiStrum (NumDoma, SedeInteressata, Corso, GrupOpe, Operatore, Tipo, Descrizione) VALUES "
      "(500, 12, '0001', 'B', 123, 1, 'LAVAGNA')");
  EXPECT_THROW(EliminaEdizione(c(), ChiaveDi("0001")), db::Error);
  EXPECT_EQ(righe("CorsiProp", "0001"), 1);
  EXPECT_EQ(righe("CorsiPropAziende", "0001"), 1);
  EXPECT_EQ(righe("CorsiPartner", "0001"), 1);
}

TEST_F(Dati, DueStazioni) {
  edizione("0001");
  auto altra = altraStazione();
  // The other station deletes the row: the update finds nothing to write.
  altra->execute("DELETE FROM CorsiProp WHERE Corso='0001'");
  VistaTabella v = VistaValida();
  try {
    ScriviEdizione(c(), ValoriDaSalvare(v, 3), false, ChiaveDi("0001"));
    ADD_FAILURE() << "the update wrote nothing and said nothing";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind, db::ErrorKind::RowGone);
    EXPECT_EQ(e.number, db::code::RowToUpdateGone);
  }
  // Two stations read the same next code: the second meets the key.
  const QString codice = ProgrCorso(c());
  // Reading a code reserves nothing: with the table empty both stations get 0001. The table's key
  // decides who keeps it, and the loser gets DuplicateKey.
  ASSERT_EQ(codice, ProgrCorso(*altra));
  auto valori = ValoriDaSalvare(v, 3);
  for (auto& [col, val] : valori)
    if (col == "Corso") val = codice;
  ScriviEdizione(*altra, valori, true, ChiaveDi(codice));
  try {
    ScriviEdizione(c(), valori, true, ChiaveDi(codice));
    ADD_FAILURE() << "two editions under one key";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind, db::ErrorKind::DuplicateKey);
  }
  EXPECT_EQ(ProgrCorso(c()), "0002");
}

TEST_F(Dati, LInsiemeSegueIlSitoEIlMacrocorsoInOrdineDiCodice) {
  edizione("0003");
  edizione("0001");
  edizione("0002", {}, 12, 901);  // another macro-course of the site
  edizione("0004", {}, 13);       // another site
  InsiemeEdizioni s;
  s.rileggi(c());
  ASSERT_EQ(s.conta(), 2);
  EXPECT_EQ(s.codiceCorrente(), "0001");
  EXPECT_FALSE(s.vaiA("0002"));
  EXPECT_EQ(s.codiceCorrente(), "0001");
  ASSERT_TRUE(s.vaiA("0003"));
  // Code 0000 sorts before the current edition and shifts its position, which shows that the
  // re-read finds its place by code and not by index.
  edizione("0000");
  s.rileggi(c());
  EXPECT_EQ(s.codiceCorrente(), "0003") << "a re-read stays on the edition shown";
  EXPECT_TRUE(CountCorsi(c()));
  // The site's list ignores the macro-course: 0000, 0001, 0002 and 0003 are in it, 0004 of site 13
  // is not.
  const auto sede = EdizioniDellaSede(c());
  ASSERT_EQ(sede.size(), 4u);
  EXPECT_EQ(sede[2].first, "0002");
}
}  // namespace
