// The data of the Domanda selection, of the new Domanda (plans, sub-phases,
// registration, the new row) and of the summary.
#include <gtest/gtest.h>

#include "app/foundation/Contesto.h"
#include "app/main/FrmnReg_Dati.h"
#include "app/main/SelPiano_Dati.h"
#include "app/main/Seldoma_Dati.h"
#include "app/main/frmRiepDomanda_Dati.h"
#include "app/main/frmSottofase_Dati.h"
#include "tests/support/AmbienteMain.h"

namespace {

// Runs the data functions behind the dialogs against the test database, with no window open. List
// rows are built as text and parsed back into keys, because the dialogs work with the chosen line.
// The insert tests fill a NuovaDomanda and compare the stored row column by column, including what
// is copied from the legal seat. Deletion and failed writes are judged by counting rows
// afterwards, so a partial change would show.
class DatiDomanda : public AmbienteMain {
 protected:
  // A table name cannot be a bound parameter, so it is placed in the statement as a quoted
  // identifier; only the number is bound.
  long conta(const QString& tabella, long numDoma) {
    return long(
        valore(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE NumDoma = ?").arg(tabella), {qlonglong(numDoma)})
            .toLongLong());
  }
};

TEST_F(DatiDomanda, RigheDegliOperatoriEScelta) {
  // Two blanks separate group, operator and name, which makes the text readable back by
  // CorpoDaRiga. Single blanks and dashes, as in the first name, stay inside their field.
  const QStringList righe = RigheOperatori(c());
  ASSERT_EQ(righe, (QStringList{"A  123  FORMAZIONE - SERVIZI SRL", "A  124  ENTE  DUE SPAZI", "B  7  SENZA SEDE"}));
  const CorpoScelto a = CorpoDaRiga(righe[0]);
  EXPECT_EQ(a.Gruppo, "A");
  EXPECT_EQ(a.Operatore, 123);
  EXPECT_EQ(a.Nome, "FORMAZIONE - SERVIZI SRL");
  // The filter is ready to use as an SQL condition: the group is quoted as text, the operator is
  // left as a number.
  EXPECT_EQ(a.Filtro, "GrupOpe='A' AND Operatore=123");
  // Two blanks inside a name end the name's field; group and operator hold.
  const CorpoScelto b = CorpoDaRiga(righe[1]);
  EXPECT_EQ(b.Operatore, 124);
  EXPECT_EQ(b.Nome, "ENTE");
  // The group is trimmed and the name looked up in the database, which rebuilds the list line
  // exactly, with the two blanks that CorpoDaRiga would cut at.
  EXPECT_EQ(RigaOperatore(" A ", 124, RecuperaDenominazione(c(), "A", 124)), righe[1]);
  // An unknown operator yields an empty name and not an error.
  EXPECT_EQ(RecuperaDenominazione(c(), "C", 1), QString());
}

TEST_F(DatiDomanda, EliminaLaDomandaConOgniSuaRiga) {
  const QStringList tabelle = TabelleDellaDomanda(c());
  for (const char* t : {"CorsiProp", "CorsiPropAziende", "CorsiOperAziende", "U_SchedeSedi", "SchedePFA"})
    EXPECT_TRUE(tabelle.contains(QLatin1String(t))) << t;
  // Domande must close the list, so that a walk in list order reaches the main row after the rows
  // that depend on it.
  EXPECT_EQ(tabelle.back(), "Domande");
  // A row of another Domanda in the same table shows that the deletion is limited by NumDoma.
  sql("INSERT INTO CorsiProp (NumDoma, SedeInteressata, Corso) VALUES (1002, 1, '0001')");

  EXPECT_TRUE(EliminaDomanda(c(), 1001));
  // Goes through the whole list and not just the five names above, so a table added to the list is
  // covered without changing the test.
  for (const QString& t : tabelle) EXPECT_EQ(conta(t, 1001), 0) << t.toStdString();
  EXPECT_EQ(conta("CorsiProp", 1002), 1);
  EXPECT_EQ(conta("Domande", 1002), 1);
  // Gone already (another station): reported, nothing else changes.
  EXPECT_FALSE(EliminaDomanda(c(), 1001));
  EXPECT_EQ(valore("SELECT COUNT(*) FROM Domande").toLongLong(), 2);
}

TEST_F(DatiDomanda, RighePianiAColonneFisse) {
  // Nine digits of id, six of activity and three of agreement all exceed their columns, and the
  // title is Null: the line must keep every digit and end after the last dash.
  sql("INSERT INTO Piani_Macrocorsi (IdAttivita, TipoAttivita, GrupOpe, Operatore, ProgrAttivita, ProgrAccorp, "
      "DenCorso) VALUES (123456789, 'P', 'A', 123, '123456', 123, NULL)");
  const std::vector<RigaPiano> piani = PianiDelCorpo(c(), "A", 123);
  ASSERT_EQ(piani.size(), 3u);
  // A title of exactly 50 characters is shown whole. The next one is longer, so its first 50 are
  // kept and three dots follow.
  EXPECT_EQ(piani[0].Testo, "501      -   12-1   - PIANO CINQUANTA CARATTERI ESATTI PER LA RIGA 12345");
  EXPECT_EQ(piani[1].Testo, "502      -    7-2   - PIANO CON CINQUANTUNO CARATTERI PER LA RIGA 123456...");
  // Wider than its columns: shown whole, and the line keeps its own key.
  EXPECT_EQ(piani[2].Testo, "123456789 - 123456-123  - ");
  // The key travels beside the text, so a selection does not depend on cutting the line at fixed
  // positions.
  EXPECT_EQ(piani[2].IdAttivita, 123456789);
  EXPECT_TRUE(PianiDelCorpo(c(), "B", 7).empty());
  // "sx" keeps the text at the left and pads after it, "dx" pads before it. With any other word
  // the result is empty and the text itself is lost, so callers must pass one of the two.
  EXPECT_EQ(Allinea("ab", 4, "sx"), "ab  ");
  EXPECT_EQ(Allinea("ab", 4, "dx"), "  ab");
  EXPECT_EQ(Allinea("ab", 4, "centro"), "");
}

TEST_F(DatiDomanda, SottofasiDellaFaseDiOgniProvincia) {
  // The list opens with an empty line, which stands for "nothing chosen yet".
  const QStringList righe = RigheSottofasi(c(), 1);
  EXPECT_EQ(righe,
            (QStringList{"", "1  Sottofase n.1 - 01/01/2018 - 28/02/2018", "1  Sottofase n.2 - 01/03/2018 - 30/04/2018",
                         "1  Sottofase n.3 - 01/05/2018 - 30/06/2018"}));
  // The number is read after "n.", not from the 1 that opens the line. The empty line gives 0, the
  // value the insert flow treats as no sub-phase.
  EXPECT_EQ(SottofaseDaRiga(righe[2]), 2);
  EXPECT_EQ(SottofaseDaRiga(QString()), 0);
  // A phase without sub-phases still returns the empty line, so the list is not empty.
  EXPECT_EQ(RigheSottofasi(c(), 7), QStringList{QString()});
}

// An accepted answer gives its number; a refused one gives an empty optional, which the test folds
// into 0 so that one comparison serves both.
struct CasoRisposta {
  const char* nome;
  const char* risposta;
  long numero;  // 0: not a registration number
};
void PrintTo(const CasoRisposta& c, std::ostream* os) { *os << c.nome; }
class RispostaNREG : public ::testing::TestWithParam<CasoRisposta> {};
TEST_P(RispostaNREG, SoloCifre) {
  const std::optional<long> n = NumeroRegistrazione(QString::fromLatin1(GetParam().risposta));
  EXPECT_EQ(n.value_or(0), GetParam().numero);
}
// Blanks and line ends around the digits are dropped, but a tab is refused. The upper limit is the
// largest signed 32-bit value: 2147483647 passes and 2147483648 does not, even where long is
// wider. "1e3" and "1,5" rule out a lenient numeric conversion, and the markup case rules out
// picking digits from inside a longer answer.
INSTANTIATE_TEST_SUITE_P(
    Risposte, RispostaNREG,
    ::testing::Values(CasoRisposta{"Cifre", "12345", 12345}, CasoRisposta{"SpaziEARiga", " 12345 \r\n", 12345},
                      CasoRisposta{"Massimo", "2147483647", 2147483647},
                      CasoRisposta{"OltreIlMassimo", "2147483648", 0}, CasoRisposta{"Zero", "0", 0},
                      CasoRisposta{"Negativo", "-5", 0}, CasoRisposta{"Decimale", "1,5", 0},
                      CasoRisposta{"Esponente", "1e3", 0}, CasoRisposta{"Vuota", "", 0},
                      CasoRisposta{"Errore", "ERRORE: dati mancanti", 0}, CasoRisposta{"Html", "<html>12</html>", 0},
                      CasoRisposta{"TabulazioneNonAmmessa", "\t12", 0}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Registrazione, CorpoEIndirizzoDelCertificato) {
  // The '@' stays readable, and compo is sent empty but present.
  EXPECT_EQ(CorpoNREG("A", 123, "mario.rossi@ente.example"),
            "gruppo=A&codice=123&compo=&applicativo=QB63ZAL&email=mario.rossi@ente.example");
  // Characters that would split or change the form's fields travel encoded.
  EXPECT_EQ(CorpoNREG("A", 7, "a+b%c&d=e@x.it"),
            "gruppo=A&codice=7&compo=&applicativo=QB63ZAL&email=a%2Bb%25c%26d%3De@x.it");
  // Scheme, credentials, host and port are kept and the whole path is replaced, however many
  // segments it had; the second case has one segment and no port.
  EXPECT_EQ(IndirizzoCertificato("https://u:p@server.example:8443/fpl/NREG"),
            "https://u:p@server.example:8443/fpl/procedure-sw/certificato.html");
  EXPECT_EQ(IndirizzoCertificato("http://server.example/NREG"),
            "http://server.example/fpl/procedure-sw/certificato.html");
}

class NuovaRiga : public DatiDomanda {
 protected:
  // Fills only what the dialogs choose. PROV, the progressive number, the flags and the legal seat
  // are left out because InserisciDomanda supplies them.
  NuovaDomanda nuova(long numDoma, const QString& gruppo = "A", long operatore = 123) {
    NuovaDomanda d;
    d.NumDoma = numDoma;
    d.GrupOpe = gruppo;
    d.Operatore = operatore;
    d.IdPiano = 502;
    d.Fase = 1;
    d.Sottofase = 2;
    d.CodAreaTerr = "0";
    return d;
  }
};

TEST_F(NuovaRiga, ProgressivoESedeLegaleCopiata) {
  // The next number is the highest plus one and not the count plus one: 1, 2 and 5 give 6, where
  // counting would give 4. An operator without Domande starts from 1.
  EXPECT_EQ(ProssimaDomanda(c(), "A", 123), 6);  // after 1, 2 and 5
  EXPECT_EQ(ProssimaDomanda(c(), "A", 124), 1);
  InserisciDomanda(c(), nuova(2000));
  const std::optional<db::Row> r = c().queryOne("SELECT * FROM Domande WHERE NumDoma = 2000");
  ASSERT_TRUE(r);
  const std::pair<const char*, QVariant> attesi[] = {{"GrupOpe", "A"},
                                                     {"Operatore", 123},
                                                     {"PROV", "888"},
                                                     {"Domanda", 6},
                                                     {"IdPiano", 502},
                                                     {"Fase", 1},
                                                     {"Sottofase", 2},
                                                     {"CodAreaTerr", "0"},
                                                     {"A_DomPrece", ""},
                                                     {"A_AnnoDirettiva", ""},
                                                     {"Allega_1", 0},
                                                     {"Allega_6", 0},
                                                     {"DomandaStampata", 0},
                                                     {"DomandaTrasmessa", 0},
                                                     {"Componente", 1},
                                                     {"TipoCompo", "SL"},
                                                     {"DenominazioneSL", "SEDE LEGALE A123"},
                                                     {"CodComune", "001001"},
                                                     {"Cap", "10100"},
                                                     {"Indirizzo", "VIA ROMA 1"},
                                                     {"Tel", "011 1234"},
                                                     {"Fax", "011 5678"},
                                                     {"Cod_Quartiere", 3},
                                                     {"StatoEstero", QVariant()},
                                                     {"EMail", "sede@formazione.example"},
                                                     {"Riferimento", "MARIO ROSSI"}};
  // The trace names the column in a failure. Values are compared as text, so the integer width
  // returned by the database does not matter; Null is tested apart, because as text it would look
  // like an empty string.
  for (const auto& [campo, atteso] : attesi) {
    SCOPED_TRACE(campo);
    if (atteso.isNull())
      EXPECT_TRUE(r->isNull(campo));
    else
      EXPECT_EQ(r->value(campo).toString(), atteso.toString());
  }
}

TEST_F(NuovaRiga, NumeroGiaPresenteOSenzaSedeNonScriveNulla) {
  // The number 1002 is already taken, so the database error must reach the caller and the count
  // must stay at three.
  EXPECT_THROW(InserisciDomanda(c(), nuova(1002)), db::Error);
  EXPECT_EQ(valore("SELECT COUNT(*) FROM Domande").toLongLong(), 3);
  EXPECT_FALSE(HaSedeLegale(c(), "B", 7));
  try {
    // The insert flow asks HaSedeLegale beforehand, but the insert itself also refuses, with
    // number 3021 and before any row is left behind.
    InserisciDomanda(c(), nuova(3000, "B", 7));
    ADD_FAILURE() << "a body without legal seat gets no Domanda";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number, 3021);
  }
  EXPECT_EQ(valore("SELECT COUNT(*) FROM Domande").toLongLong(), 3);
}

TEST_F(DatiDomanda, RiepilogoAllegatiETotali) {
  // The array counts from 0 and the columns from 1: a[0] is Allega_1 and a[6] is Allega_7.
  Allegati a = LeggiAllegati(c(), 1001);
  // The first item is always ticked at load; the hidden ones keep their value.
  EXPECT_TRUE(a[0]);
  EXPECT_FALSE(a[1]);
  EXPECT_TRUE(a[2]);
  EXPECT_TRUE(a[6]);
  a[1] = true;
  SalvaAllegati(c(), 1001, a);
  // Ticked is stored as -1 and unticked as 0. The string reads -1, -1, -1, 0, -1: item 2 has just
  // been ticked, item 4 is still off, and item 7 comes back unchanged.
  EXPECT_EQ(valore("SELECT Allega_1 || Allega_2 || Allega_3 || Allega_4 || Allega_7 FROM Domande WHERE NumDoma = 1001")
                .toString(),
            "-1-1-10-1");
  a[0] = false;
  EXPECT_EQ(ControlloAllegati(a), "E' obbligatorio spuntare la voce 'originale del formulario...'");
  // Saving to a Domanda that has no row must throw, since an update that touches nothing would
  // otherwise look like a successful save.
  EXPECT_THROW(SalvaAllegati(c(), 4242, a), db::Error);

  // CalcolaTotali reads the Domanda from the context, so the context must be switched before each
  // call. Results are ready-made texts with Italian separators.
  ContestoDiProva().NumDoma = 1001;
  const TotaliDomanda t = CalcolaTotali();
  EXPECT_EQ(t.Spesa, "1.234,50");  // 1000 + 234,5
  EXPECT_EQ(t.Corsi, "2");
  EXPECT_EQ(t.Ore, "60");
  EXPECT_EQ(t.Allievi, "15");
  EXPECT_EQ(t.MonteOre, "500");
  ContestoDiProva().NumDoma = 1002;
  // A Domanda without editions shows a formatted zero and not an empty text.
  EXPECT_EQ(CalcolaTotali().Spesa, "0,00");
}

}  // namespace
