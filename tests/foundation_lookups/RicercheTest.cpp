// Reference, plan and Domanda lookups on a small database: the values, and the
// errors the callers' handlers rely on (3021 no row, 94 Null, 6 overflow, a
// syntax error for an empty key).
#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "app/foundation/General_MB.h"
#include "tests/foundation_lookups/BaseDatiProva.h"
#include "tests/support/NomeCaso.h"
#include "tests/support/ScriptedUi.h"

namespace {

constexpr long kNessunaRiga = 3021;
constexpr long kNull = 94;
constexpr long kOverflow = 6;
// A query that cannot be parsed, as when a key is empty.
constexpr long kSintassi = -2147217900;
// A query that parses but holds an unknown name, which the database takes for a parameter without
// a value: the code "x" does this.
constexpr long kParametro = -2147217904;

class Ricerche : public BaseDatiProva {
 protected:
  void SetUp() override {
    BaseDatiProva::SetUp();
    // One municipality per province code, plus one of a province outside the
    // region and one whose province is Null.
    const char* province[] = {"001", "002", "003", "004", "005", "006", "096", "103", "007", "010", "100"};
    int n = 0;
    // Codes are numbered in table order and padded to five digits, so C00001 belongs to province
    // 001 and C00009 to 007, the first one outside the region.
    for (const char* p : province) {
      sql("INSERT INTO Comuni (CodComune, Denominazione, Prov) VALUES (?, ?, ?)",
          {QString("C%1").arg(++n, 5, 10, QChar('0')), QString("Comune %1").arg(p), QString(p)});
    }
    // N00001 lacks only its province and N00002 only its name, so each Null can be tested apart
    // from the other.
    sql("INSERT INTO Comuni (CodComune, Denominazione, Prov) VALUES ('N00001', 'Senza provincia', NULL)");
    sql("INSERT INTO Comuni (CodComune, Denominazione, Prov) VALUES ('N00002', NULL, '001')");
    sql("INSERT INTO Province (Prov, DesProv, SigProv) VALUES ('001', 'Borvalle', 'BV')");
    sql("INSERT INTO DB_FORMA_GIURIDICA (codice, descrizione) VALUES ('SR', 'Societa'' a responsabilità limitata')");
    // The doubled apostrophe is SQL quoting; the stored code is L followed by one apostrophe.
    sql("INSERT INTO DB_FORMA_GIURIDICA (codice, descrizione) VALUES ('L''', 'Codice con apice')");
    sql("INSERT INTO DB_FORMA_GIURIDICA (codice, descrizione) VALUES ('NN', NULL)");
    // The lookups must read only the rows with PROV 888. Those of 001 are there to be ignored: one
    // has the same phase 1/2 with other dates, the other is alone in phase 3/1.
    sql("INSERT INTO Periodi (PROV, Fase, Sottofase, Periodo) VALUES ('888', 1, 2, '01/02/2018 - 31/03/2018')");
    sql("INSERT INTO Periodi (PROV, Fase, Sottofase, Periodo) VALUES ('001', 1, 2, '05/05/2019 - 06/06/2019')");
    sql("INSERT INTO Periodi (PROV, Fase, Sottofase, Periodo) VALUES ('888', 2, 1, 'breve')");
    sql("INSERT INTO Periodi (PROV, Fase, Sottofase, Periodo) VALUES ('001', 3, 1, '07/07/2019 - 08/08/2019')");
    sql("INSERT INTO T_AreaSottoarea (ID_AMBITO, ID_AREA_PROFESSIONALE, ID_SOTTOAREA) VALUES (5, 3, 17)");
    sql("INSERT INTO T_AreaSottoarea (ID_AMBITO, ID_AREA_PROFESSIONALE, ID_SOTTOAREA) VALUES (12, 4, 21)");
  }
};

TEST_F(Ricerche, ComuneInRegionePerLeOttoProvince) {
  const struct {
    const char* codice;
    bool atteso;
  } casi[] = {{"C00001", true},  {"C00002", true},  {"C00003", true},  {"C00004", true},
              {"C00005", true},  {"C00006", true},  {"C00007", true},  {"C00008", true},
              {"C00009", false}, {"C00010", false}, {"C00011", false}, {"N00001", false}};
  for (const auto& c : casi) {
    // A Null province answers false and is no error, whereas a code that is not in the table at
    // all raises 3021.
    SCOPED_TRACE(c.codice);
    EXPECT_EQ(ComuneInRegione(c.codice), c.atteso);
  }
  EXPECT_EQ(errorOf([] { ComuneInRegione("X99999"); }), kNessunaRiga);
}

TEST_F(Ricerche, DenominazioneComuneEProvincia) {
  ScopedUi ui;  // a missing code answers "" without any box
  EXPECT_EQ(DenominazioneComune("C00001"), "Comune 001");
  EXPECT_EQ(DenominazioneComune("c00001"), "Comune 001");  // keys ignore case, as before
  EXPECT_EQ(DenominazioneComune("X99999"), "");
  // A row whose name is Null is told apart from a missing row: the first raises error 94, the
  // second answers an empty text.
  EXPECT_EQ(errorOf([] { DenominazioneComune("N00002"); }), kNull);
  EXPECT_EQ(RecuperaDesProv("001"), "Borvalle");
  EXPECT_EQ(RecuperaSigProv("001"), "BV");
  EXPECT_EQ(RecuperaDesProv("999"), "");
  EXPECT_EQ(RecuperaSigProv("999"), "");
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(Ricerche, RecuperaProvinciaMostraLErroreERestituisceVuoto) {
  // Without a connection both lookups fail with 3709. They handle it themselves, showing a box and
  // returning an empty text, so nothing reaches the caller.
  DE().CorsiDB.reset();
  ScopedUi ui;
  // The title and the start of the message are expected in call order, first the description, then
  // the short name.
  ui->expectBox("Errore", ui::vbOK, "RecuperaDesProv - 3709 - ");
  ui->expectBox("Errore", ui::vbOK, "RecuperaSigProv - 3709 - ");
  EXPECT_EQ(RecuperaDesProv("001"), "");
  EXPECT_EQ(RecuperaSigProv("001"), "");
  EXPECT_EQ(ui->boxes[0].icon(), ui::vbCritical);
}

TEST_F(Ricerche, DescrFormaGiuridica) {
  EXPECT_EQ(DescrFormaGiuridica("SR"), QString::fromUtf8("Societa' a responsabilità limitata"));
  // An apostrophe in the code is looked up, not a broken query.
  EXPECT_EQ(DescrFormaGiuridica("L'"), "Codice con apice");
  // No row and a Null description are different errors here, and neither is turned into an empty
  // text.
  EXPECT_EQ(errorOf([] { DescrFormaGiuridica("ZZ"); }), kNessunaRiga);
  EXPECT_EQ(errorOf([] { DescrFormaGiuridica("NN"); }), kNull);
}

TEST_F(Ricerche, PeriodiSoloDelBando) {
  EXPECT_EQ(InizioPeriodo(1, 2), "01/02/2018");
  EXPECT_EQ(FinePeriodo(1, 2), "31/03/2018");
  // This text is shorter than a single date, so start and end both return it whole.
  EXPECT_EQ(InizioPeriodo(2, 1), "breve");
  EXPECT_EQ(FinePeriodo(2, 1), "breve");
  EXPECT_EQ(errorOf([] { InizioPeriodo(9, 9); }), kNessunaRiga);
  EXPECT_EQ(errorOf([] { FinePeriodo(9, 9); }), kNessunaRiga);
  // A period of a province alone is not a period of the call.
  EXPECT_EQ(errorOf([] { InizioPeriodo(3, 1); }), kNessunaRiga);
  EXPECT_EQ(errorOf([] { FinePeriodo(3, 1); }), kNessunaRiga);
}

// Only the first two characters of the code enter the query, and they enter as a number, not as
// quoted text. 05xyz becomes 05 and finds area 5; .5 is a valid number without a row. Two blanks
// or "5," break the syntax, and letters such as ab are read as an unknown name.
TEST_F(Ricerche, AreaESottoareaDaAmbito) {
  const struct {
    const char* codice;
    const char* area;
    const char* sottoarea;
    long errore;
  } casi[] = {
      {"05xyz", "3", "17", 0},      {"5 abc", "3", "17", 0},      {" 5", "3", "17", 0},      {"12", "4", "21", 0},
      {"5.x", "3", "17", 0},  // "5." is the number 5 in the query
      {"99", "", "", kNessunaRiga}, {".5", "", "", kNessunaRiga}, {"", "", "", kSintassi},   {"  x", "", "", kSintassi},
      {"5,", "", "", kSintassi},    {"ab1", "", "", kParametro},  {"x", "", "", kParametro}, {"a.", "", "", kSintassi},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.codice);
    if (c.errore) {
      // Both lookups must fail alike, so a caller can rely on one handler for the pair.
      EXPECT_EQ(errorOf([&] { AreaDaAmbito(c.codice); }), c.errore);
      EXPECT_EQ(errorOf([&] { SottoareaDaAmbito(c.codice); }), c.errore);
    } else {
      EXPECT_EQ(AreaDaAmbito(c.codice), c.area);
      EXPECT_EQ(SottoareaDaAmbito(c.codice), c.sottoarea);
    }
  }
}

// ---------------------------------------------------------------------------

struct CasoParametri {
  const char* nome;
  // Variants rather than numbers, so that a case can store Null or a text in these columns.
  QVariant a1, c1, a2, c2;
  double A1, A2;
  short C1, C2;
  long errore;
  // False leaves the row out, and the defaults are expected instead.
  bool riga = true;
  int anomalie = 0;  // NonNull_Num's boxes for a non-numeric A2 or C2
};

// TestWithParam would bring in a second gtest base class; the bare parameter interface adds the
// cases to the database fixture without that.
class Parametri : public BaseDatiProva, public ::testing::WithParamInterface<CasoParametri> {};

TEST_P(Parametri, ParametriTipoFormazione) {
  const CasoParametri& p = GetParam();
  if (p.riga)
    sql("INSERT INTO TipoFormazioneParamAC (Prov, CodAzi, ParamA1, ParamC1, ParamA2, ParamC2) "
        "VALUES ('001', 3, ?, ?, ?, ?)",
        {p.a1, p.c1, p.a2, p.c2});
  // Another province and another class must not be read.
  sql("INSERT INTO TipoFormazioneParamAC (Prov, CodAzi, ParamA1, ParamC1, ParamA2, ParamC2) "
      "VALUES ('002', 3, 1, 1, 1, 1), ('001', 4, 2, 2, 2, 2)");
  // Starts from -1, which no case expects, so an output that was left untouched shows up.
  double A1 = -1, A2 = -1;
  short C1 = -1, C2 = -1;
  ScopedUi ui;
  // One box is expected for each non-numeric value, and the boxes must be queued before the call.
  for (int i = 0; i < p.anomalie; ++i)
    ui->expectBox("NonNull_Num (debug)", ui::vbOK, "ANOMALIA: parametro non numerico");
  const long errore = errorOf([&] { ParametriTipoFormazione("001", 3, A1, A2, C1, C2, 40, 0); });
  EXPECT_EQ(errore, p.errore);
  // After an error the outputs are not compared, so the zeros in those cases mean nothing.
  if (!p.errore) {
    EXPECT_DOUBLE_EQ(A1, p.A1);
    EXPECT_DOUBLE_EQ(A2, p.A2);
    EXPECT_EQ(C1, p.C1);
    EXPECT_EQ(C2, p.C2);
  }
}

using nome_caso::PrintTo;

// ParamA1 keeps its fraction, 12.5, while the other three are rounded with halves going to the
// even number: 12.5 gives 12 and 13.5 gives 14, 2.5 gives 2 and 3.5 gives 4. Null is an error in
// the first pair A1 and C1 but counts as 0 in A2 and C2, as does a text, which also raises a box.
// 40000 is beyond the 32767 of a short and overflows. Without a row the limits are 999999 and
// 9999.
INSTANTIATE_TEST_SUITE_P(
    Casi, Parametri,
    ::testing::Values(CasoParametri{"SenzaRiga", {}, {}, {}, {}, 999999, 999999, 9999, 9999, 0, false},
                      CasoParametri{"A1TieneLaFrazioneA2No", 12.5, 10, 12.5, 8, 12.5, 12, 10, 8, 0},
                      CasoParametri{"A2MetaAlPari", 7.0, 10, 13.5, 8, 7, 14, 10, 8, 0},
                      CasoParametri{"C1MetaAlPari", 7.0, 2.5, 1.0, 3.5, 7, 1, 2, 4, 0},
                      CasoParametri{"A2C2NullValgonoZero", 7.0, 10, QVariant(), QVariant(), 7, 0, 10, 0, 0},
                      CasoParametri{"A2C2NonNumericiValgonoZero", 7.0, 10, QString("abc"), QString("x"), 7, 0, 10, 0, 0,
                                    true, 2},
                      CasoParametri{"A1Null", QVariant(), 10, 1.0, 1, 0, 0, 0, 0, kNull},
                      CasoParametri{"C1Null", 1.0, QVariant(), 1.0, 1, 0, 0, 0, 0, kNull},
                      CasoParametri{"C1Oltre16Bit", 1.0, 40000, 1.0, 1, 0, 0, 0, 0, kOverflow},
                      CasoParametri{"C2Oltre16Bit", 1.0, 1, 1.0, 40000, 0, 0, 0, 0, kOverflow}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(CaselleSiNo, BoolInNumeroENumeroInBool) {
  EXPECT_EQ(BoolInNumero(true), 1);
  EXPECT_EQ(BoolInNumero(false), 0);
  // Only 1 is true, also as text. 2 and -1 are false, so this is not the usual test for non-zero.
  const struct {
    QVariant v;
    bool atteso;
  } casi[] = {{0, false}, {1, true}, {2, false}, {-1, false}, {QVariant(), false}, {QString("1"), true}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.v.toString().toStdString());
    EXPECT_EQ(NumeroInBool(c.v), c.atteso);
  }
  // Qt::Checked has the value 2 and PartiallyChecked 1, yet the answers are the reverse of those
  // for the plain numbers: a check state is judged by its meaning.
  EXPECT_TRUE(NumeroInBool(Qt::Checked));
  EXPECT_FALSE(NumeroInBool(Qt::PartiallyChecked));
}

// ---------------------------------------------------------------------------

class RicerchePiano : public BaseDatiProva {
 protected:
  void SetUp() override {
    BaseDatiProva::SetUp();
    // Body A/1 has a plan; body A/2 only courses; body B/1 (same number,
    // other group) a plan; plans 30 and 31 have a Null and a too large phase.
    sql("INSERT INTO Piani_Macrocorsi (IdAttivita, TipoAttivita, GrupOpe, Operatore, Fase) VALUES "
        "(10, 'P', 'A', 1, 2), (11, 'M', 'A', 1, 2), (20, 'M', 'A', 2, 1), (21, 'M', 'A', 2, 1), "
        "(40, 'P', 'B', 7, 3), (30, 'P', 'C', 3, NULL), (31, 'P', 'C', 3, 256)");
    // The four Domande cover a normal pair, a Null phase of the Domanda itself, a plan with a Null
    // phase, and a plan number that does not exist.
    sql("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, IdPiano, Fase) VALUES "
        "(100, 'A', 1, 10, 2), (101, 'A', 1, 10, NULL), (102, 'C', 3, 30, 1), (103, 'A', 1, 999, 1)");
    sql("INSERT INTO CorsiSediOcc (SedeOcc, Denominazione) VALUES (900, 'Aula esterna')");
    sql("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo) VALUES ('A', 1, 1, 'SL'), "
        "('A', 2, 1, 'SL')");
    // Both bodies of group A have a component, but only A/1 uses the outside site, so a component
    // alone must not be enough.
    sql("INSERT INTO CorsiSediOccUtil (GrupOpe, Operatore, Componente, SedeOcc) VALUES ('A', 1, 1, 900)");
  }
  // Makes g/o the current body. The filter repeats group and number as SQL text, so the three
  // fields must be set together or the lookups would disagree.
  static void corpo(const char* g, long o) {
    ContestoDiProva().GrupOpe = g;
    ContestoDiProva().Operatore = o;
    ContestoDiProva().FiltroOperatore = QString("GrupOpe='%1' AND Operatore=%2").arg(g).arg(o);
  }
};

TEST_F(RicerchePiano, OperatoreSenzaPiani) {
  // A/2 has rows, but only of type M, and so counts as without plans. B/1 and A/7 each share just
  // the group or just the number with a body that has one: both parts must match.
  const struct {
    const char* g;
    long o;
    bool atteso;
  } casi[] = {{"A", 1, false}, {"A", 2, true}, {"B", 1, true}, {"A", 7, true}, {"B", 7, false}};
  for (const auto& c : casi) {
    SCOPED_TRACE(QString("%1/%2").arg(c.g).arg(c.o).toStdString());
    corpo(c.g, c.o);
    EXPECT_EQ(OperatoreSenzaPiani(), c.atteso);
  }
}

TEST_F(RicerchePiano, FasePiano) {
  General().IdPiano = 10;
  EXPECT_EQ(FasePiano(), 2);
  General().IdPiano = 40;
  EXPECT_EQ(FasePiano(), 3);
  General().IdPiano = 999;
  EXPECT_EQ(errorOf([] { FasePiano(); }), kNessunaRiga);
  General().IdPiano = 30;
  EXPECT_EQ(errorOf([] { FasePiano(); }), kNull);
  // Plan 31 has phase 256, one more than a byte can hold, hence the overflow; plan 30 fails
  // earlier because its phase is Null.
  General().IdPiano = 31;
  EXPECT_EQ(errorOf([] { FasePiano(); }), kOverflow);
}

TEST_F(RicerchePiano, FaseDomandaEFasePianoDomanda) {
  const struct {
    long numDoma;
    // One field holds either result: -94 here means that the call must raise error 94. This works
    // because no phase in the table is negative.
    long faseDomanda;       // error number when negative
    long fasePianoDomanda;  // error number when negative
  } casi[] = {
      {100, 2, 2},
      {101, 0, 2},                        // a Null phase of the Domanda counts as 0
      {102, 1, -kNull},                   // its plan's phase is Null
      {103, 1, -kNessunaRiga},            // its plan does not exist
      {0, -kNessunaRiga, -kNessunaRiga},  // no current Domanda
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.numDoma);
    // The plan's phase is reached through the current Domanda, so number 102 gives its own phase 1
    // but fails on plan 30.
    ContestoDiProva().NumDoma = c.numDoma;
    if (c.faseDomanda >= 0)
      EXPECT_EQ(FaseDomanda(), c.faseDomanda);
    else
      EXPECT_EQ(errorOf([] { FaseDomanda(); }), -c.faseDomanda);
    if (c.fasePianoDomanda >= 0)
      EXPECT_EQ(FasePianoDomanda(), c.fasePianoDomanda);
    else
      EXPECT_EQ(errorOf([] { FasePianoDomanda(); }), -c.fasePianoDomanda);
  }
}

TEST_F(RicerchePiano, OperatoreHaSediOcc) {
  corpo("A", 1);
  EXPECT_TRUE(OperatoreHaSediOcc());
  corpo("A", 2);
  EXPECT_FALSE(OperatoreHaSediOcc());
  // A default context has no filter text, so the query ends up incomplete and fails as a syntax
  // error instead of answering false.
  ContestoDiProva() = ContestoDomanda{};
  EXPECT_EQ(errorOf([] { OperatoreHaSediOcc(); }), kSintassi);
}

}  // namespace
