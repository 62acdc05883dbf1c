// The totals of the estimate and its pre-fill from the regional parameters,
// over a table view of the window's boxes.
#include <gtest/gtest.h>

#include <QHash>

#include "app/course/Corsi_Preventivo.h"
#include "app/course/EditorEdizioni.h"
#include "app/foundation/Contesto.h"
#include "tests/course/EdizioniProva.h"

namespace {
using Testi = QHash<QString, QString>;

// The row total is price x hours x count. Hours and count are rounded to whole numbers with halves
// going to the even one, so 10 x 1 x 2,5 gives 20,00 and 10 x 1 x 3,5 gives 40,00. A price that is
// no number counts as zero, and the point is read as a group mark: 1.000 x 1.234 = 1.234.000,00.
TEST(Preventivo, LeOreELeCSonoInteriPariIlRestoNumeroOZero) {
  struct Caso {
    const char *a1, *ore, *c1, *atteso;
  };
  const Caso casi[] = {
      {"13,30", "40", "10", "5.320,00"}, {"10", "1", "2,5", "20,00"},  // 2,5 counts as 2
      {"10", "1", "3,5", "40,00"},                                     // 3,5 counts as 4
      {"1,2,3", "40", "10", "0,00"},     {"", "40", "10", "0,00"},    {"1.000", "1.234", "1", "1.234.000,00"},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(QStringLiteral("%1 x %2 x %3").arg(k.a1, k.ore, k.c1).toStdString());
    VistaTabella v;
    v.testi = {{"txt11A1", k.a1}, {"txt11Ore", k.ore}, {"txt11C1", k.c1}};
    CalcolaTot11(v);
    EXPECT_EQ(v.testo("lbl11Tot"), k.atteso);
  }
}

// Row 12 gives 2 x 40 x 1 = 80, which with 5.320 makes 5.400. The "abc" in txt3B1 adds nothing to
// the next total, and the 12,5 of txt4B2 brings the last one to 5.412,50.
TEST(Preventivo, LaCatenaDeiTotaliSommaLeRighe) {
  VistaTabella v;
  v.testi = {{"lbl11Tot", "5.320,00"}, {"txt12A2", "2"},  {"lbl12Ore", "40"},
             {"txt12C2", "1"},         {"txt3B1", "abc"}, {"txt4B2", "12,5"}};
  // The order matters: each step reads a label that an earlier step wrote, so a call moved up
  // would add a total that is still missing.
  CalcolaTot12(v);
  CalcolaTot1(v);
  CalcolaTotSF(v);
  CalcolaTot(v);
  EXPECT_EQ(v.testo("lbl12Tot"), "80,00");
  EXPECT_EQ(v.testo("lbl1Tot"), "5.400,00");
  EXPECT_EQ(v.testo("lblSFTot"), "5.400,00");
  EXPECT_EQ(v.testo("lblTot"), "5.412,50");
}

// Empty and unreadable texts become "0,00" here, whereas TestoUscitaImporto, tested further down,
// turns them into "0".
TEST(Preventivo, TestoImportoFuoriDigitazione) {
  const std::pair<QString, QString> casi[] = {{"13,3", "13,30"}, {"abc", "0,00"},        {"1,2,3", "0,00"},
                                              {"", "0,00"},      {"1234,5", "1.234,50"}, {"0", "0,00"}};
  for (const auto& [dentro, fuori] : casi) EXPECT_EQ(TestoImporto(dentro), fuori) << dentro.toStdString();
}

// The members are in the order A1, A2, C1, C2, as the expected boxes show: 5 ends in txt12A2 and
// 10 in txt11C1.
const ParametriSpesa kTrovati{13.3, 5, 10, 2};
const ParametriSpesa kSenzaRiga{};  // the no-limit values

// The four parameter boxes are left out of the map on purpose: a box found there after a call was
// written by that call.
VistaTabella stimaVuota(const QString& totale = QStringLiteral("0,00")) {
  VistaTabella v;
  v.testi = {{"lblTot", totale}};
  return v;
}

// Copies just the boxes that exist in the view, so an untouched box differs from one written with
// an empty text, and comparing with an empty map shows that nothing was written.
Testi riempite(const VistaTabella& v) {
  Testi t;
  for (const char* box : {"txt11A1", "txt11C1", "txt12A2", "txt12C2"})
    if (v.testi.contains(box)) t[box] = v.testi.value(box);
  return t;
}

// The count goes from 0 to 1 on a fetch with class 2, and the total is zero, so the boxes are
// filled. The prices get two decimals, while the counts 10 and 2 are written plain.
TEST(ParametriSpesa, LaPrimaLetturaConCommittentiRiempieLaStimaVuota) {
  VistaTabella v = stimaVuota();
  short conta = 0;
  ApplicaParametriSpesa(v, conta, 2, kTrovati);
  EXPECT_EQ(conta, 1);
  EXPECT_EQ(riempite(v), (Testi{{"txt11A1", "13,30"}, {"txt11C1", "10"}, {"txt12A2", "5,00"}, {"txt12C2", "2"}}));

  // The second fetch with companies fills nothing, even into emptied boxes.
  VistaTabella dopo = stimaVuota();
  ApplicaParametriSpesa(dopo, conta, 3, kTrovati);
  EXPECT_EQ(conta, 2);
  EXPECT_TRUE(riempite(dopo).isEmpty());
}

// A fill needs a count of 1 after the fetch, a total that is zero or no number, a parameter row
// and an enabled box. Class 0 leaves the count alone, while a higher class raises it even if
// nothing is written: after a duplication it goes from 1 to 2, which is past the fill. Zero A2 and
// C2 bypass the count and the total.
TEST(ParametriSpesa, CasiCheNonRiempiono) {
  struct Caso {
    const char* nome;
    VistaTabella v;
    short contaPrima;
    int classe;
    ParametriSpesa trovati;
    Testi attese;
    short contaDopo;
  };
  // The enabled state is checked box by box: with the two prices disabled, the two counts are
  // still filled.
  VistaTabella disabilitata = stimaVuota();
  disabilitata.disabilitati = {"txt11A1", "txt12A2"};
  const Caso casi[] = {
      {"SenzaCommittenti", stimaVuota(), 0, 0, kTrovati, {}, 0},
      // While the count stays at 1, a fetch of class 0 fills again.
      {"ClasseZeroConContaUno",
       stimaVuota(),
       1,
       0,
       kTrovati,
       {{"txt11A1", "13,30"}, {"txt11C1", "10"}, {"txt12A2", "5,00"}, {"txt12C2", "2"}},
       1},
      {"TotaleNonZero", stimaVuota("5,00"), 0, 2, kTrovati, {}, 1},
      {"TotaleNonNumericoContaZero",
       stimaVuota("abc"),
       0,
       2,
       kTrovati,
       {{"txt11A1", "13,30"}, {"txt11C1", "10"}, {"txt12A2", "5,00"}, {"txt12C2", "2"}},
       1},
      {"CasellaDisabilitata", disabilitata, 0, 2, kTrovati, {{"txt11C1", "10"}, {"txt12C2", "2"}}, 1},
      {"SenzaRigaDiParametri", stimaVuota(), 0, 2, kSenzaRiga, {}, 1},
      // A duplicated edition starts at 1: its first fetch with companies fills nothing.
      {"DopoUnaDuplicazione", stimaVuota(), 1, 2, kTrovati, {}, 2},
      // A2 and C2 at 0 write "0,00" at every fetch, whatever the count.
      {"A2EC2ZeroSempre",
       stimaVuota("7,00"),
       9,
       3,
       ParametriSpesa{13.3, 0, 10, 0},
       {{"txt12A2", "0,00"}, {"txt12C2", "0,00"}},
       10},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    VistaTabella v = k.v;
    short conta = k.contaPrima;
    ApplicaParametriSpesa(v, conta, k.classe, k.trovati);
    EXPECT_EQ(riempite(v), k.attese);
    EXPECT_EQ(conta, k.contaDopo);
  }
}

// 32767 is the largest value of a 16-bit short. The count stays there instead of wrapping to a
// negative number, from which it could climb back to 1 and fill the boxes again.
TEST(ParametriSpesa, IlConteggioSiFermaAlSuoMassimo) {
  VistaTabella v = stimaVuota();
  short conta = 32767;
  ApplicaParametriSpesa(v, conta, 3, kTrovati);
  EXPECT_EQ(conta, 32767);
}
}  // namespace

namespace {
// EditorEdizioni needs a window to talk to; these empty overrides let it run without one.
struct FinestraMuta : FinestraCorsi {
  void chiudi() override {}
  void mostraElenco() override {}
};

class CaricaParametri : public EdizioniProva {};

// The lookup by province and class, the count kept in the window's
// variables, and the limits the validation reads afterwards.
TEST_F(CaricaParametri, LeggeLaClasseDellEdizioneERiempieUnaVolta) {
  edizione("0001");
  azienda("0001", "C", 77, 1, 5);  // one other company: class 2
  // The edition is stored with CodAzi 3, yet the values expected below are those of this row with
  // CodAzi 2, so the class must come from the company row. The NULL checks how an empty parameter
  // is read.
  sql("INSERT INTO TipoFormazioneParamAC (Prov, CodAzi, ParamA1, ParamC1, ParamA2, ParamC2) VALUES "
      "('001', 2, 13.3, 12, NULL, 3)");
  // ContestoEdizioniProva chooses no edition, so the course is set here before the editor and the
  // lookup run.
  ContestoCorso().Corso = "0001";
  VistaTabella v = stimaVuota();
  FinestraMuta w;
  EditorEdizioni ed(v, w);
  const ParametriSpesa p = CaricaParametriSpesa(ed, v);
  EXPECT_EQ(p.A2, 0);  // an empty A2 reads 0
  EXPECT_EQ(ed.var.ConteggioParametri, 1);
  EXPECT_EQ(ed.var.ParametroA1, 13.3);
  EXPECT_EQ(ed.var.ParametroC1, 12);
  EXPECT_EQ(riempite(v), (Testi{{"txt11A1", "13,30"}, {"txt11C1", "12"}, {"txt12A2", "0,00"}, {"txt12C2", "3"}}));

  // A province without rows: no limits, nothing filled.
  ContestoDiProva().Prov = "999";
  // The editor is the same, with its count and limits from the first fetch. ParametroC2 must go
  // from 3 to 9999, so a lookup without a row replaces the old limits instead of keeping them.
  VistaTabella altra = stimaVuota();
  EXPECT_EQ(CaricaParametriSpesa(ed, altra).A1, 999999);
  EXPECT_EQ(ed.var.ParametroC2, 9999);
  EXPECT_TRUE(riempite(altra).isEmpty());
}
}  // namespace

namespace {
// Entering a box clears a zero so that typing starts from an empty text, and leaving it puts a
// number back. Amounts are reformatted on leaving, as 12,5 to 12,50, while counts keep a readable
// text as typed: "1," stays "1,".
TEST(CaselleNumeriche, TestiInEntrataEUscita) {
  struct Caso {
    const char *nome, *testo, *entrata, *uscita;
  };
  const Caso importi[] = {{"txt4B2", "0,00", "", "0,00"},      {"txt4B2", "0", "", "0,00"},
                          {"txt4B2", "12,5", "12,5", "12,50"}, {"txt4B2", "", "", "0"},
                          {"txt4B2", "1,2,3", "1,2,3", "0"},   {"txt4B2", "00", "00", "0,00"}};
  // Both functions get the original text; the result of entering is not passed on to leaving.
  for (const Caso& k : importi) {
    SCOPED_TRACE(k.testo);
    EXPECT_EQ(TestoEntrataImporto(k.testo), k.entrata);
    EXPECT_EQ(TestoUscitaImporto(k.testo), k.uscita);
  }
  // A text that is no number leaves as an empty one: "0".
  const Caso conteggi[] = {{"txt11C1", "0,00", "", "0,00"}, {"txt11Ore", "00", "", "00"},
                           {"txt11C1", "abc", "abc", "0"},  {"txt12C2", "0,00", "0,00", "0,00"},
                           {"txt70P", "0", "", "0"},        {"txt70P", "", "", "0"},
                           {"txt70P", ",", ",", "0"},       {"txt70P", "1,", "1,", "1,"}};
  // The box name changes the entry rule: "0,00" is cleared in txt11C1 but kept in txt12C2. Leaving
  // does not depend on the box, so its function takes the text alone.
  for (const Caso& k : conteggi) {
    SCOPED_TRACE(std::string(k.nome) + " " + k.testo);
    EXPECT_EQ(TestoEntrataConteggio(k.nome, k.testo), k.entrata);
    EXPECT_EQ(TestoUscitaConteggio(k.testo), k.uscita);
  }
}

// Row 12 takes its hours from row 11 as text, group point included. With A2 disabled the hours
// become "0", which makes the product computed by CalcolaTot12 zero as well.
TEST(CaselleNumeriche, OreDellaRigaNascostaSoloConA2Abilitato) {
  VistaTabella v;
  v.testi = {{"txt11Ore", "1.234"}};
  AggiornaOreRiga12(v);
  EXPECT_EQ(v.testo("lbl12Ore"), "1.234");
  v.disabilitati.insert("txt12A2");
  AggiornaOreRiga12(v);
  EXPECT_EQ(v.testo("lbl12Ore"), "0");
}

// Ticking copies lblSFTot into the income box when that holds a zero; an amount or an empty text
// is left as it is. Unticking resets it to 0,00 and disables it. On a printed application the copy
// still happens, but the box stays disabled.
TEST(CaselleNumeriche, SceltaDelRedditoAllievi) {
  struct Caso {
    const char* nome;
    int spunta;
    bool stampata;
    const char* prima;
    const char* dopo;
    bool abilitata;
  };
  const Caso casi[] = {
      {"SpuntaConZeroCopiaIlTotale", 1, false, "0,00", "5.320,00", true},
      {"SpuntaConImportoLoTiene", 1, false, "100,00", "100,00", true},
      {"SpuntaVuotaResta", 1, false, "", "", true},
      {"SpuntaInDomandaStampata", 1, true, "0,00", "5.320,00", false},
      {"TolgoLaSpunta", 0, false, "100,00", "0,00", false},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    VistaTabella v;
    v.testi = {{"txt4B2", k.prima}, {"lblSFTot", "5.320,00"}};
    v.valori["chkRetribuzioneAllievi"] = k.spunta;
    int calcoli = 0;
    // The callback stands for the recalculation and must run once in each case, including those
    // where the amount does not change.
    RetribuzioneAllievi_Click(v, k.stampata, [&] { ++calcoli; });
    EXPECT_EQ(v.testo("txt4B2"), k.dopo);
    EXPECT_EQ(v.abilitato("txt4B2"), k.abilitata);
    EXPECT_EQ(calcoli, 1);
  }
}
}  // namespace
