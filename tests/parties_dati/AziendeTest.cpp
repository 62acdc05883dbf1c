// The company sheet: its fifteen checks in order, the change test, the store
// by the key as read, and the delete with the commissioning rows.
#include <gtest/gtest.h>

#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "app/parties/frmAziendeInteressate_Dati.h"
#include "tests/support/ArchivioParti.h"
#include "tests/support/ErrorOf.h"

namespace {

// A sheet that ControllaScheda accepts. The cases start from a fresh copy and spoil it, so the
// check that answers is known. Size Y with 5 employees lies under that size's limit of 9.
SchedaAzienda schedaValida() {
  SchedaAzienda s;
  s.CodAnagOper = QStringLiteral("F301");
  s.GrupOpeAzienda = QStringLiteral("F");
  s.OperatoreAzienda = QStringLiteral("301");
  s.Ateco = QStringLiteral("71.12 - ATTIVITA' DEGLI STUDI D'INGEGNERIA");
  s.NumAddetti = QStringLiteral("5");
  s.Dimensione = QStringLiteral("Y");
  s.TipoSoggetto = QStringLiteral("5 - Professionista");
  s.FineEsercizio = QStringLiteral("31/12");
  s.FormaGiuridica = QStringLiteral("DI - IMPRESA INDIVIDUALE");
  s.DenominazioneSL = QStringLiteral("STUDIO VERDI");
  s.IndirizzoSL = QStringLiteral("CORSO ITALIA 40");
  s.CapSL = QStringLiteral("10100");
  s.CodComuneSL = QStringLiteral("001001");
  return s;
}

// One change to the valid sheet and the outcome expected for it. The focus is compared only in the
// cases that expect a refusal; for accepted sheets it is just a filler.
struct CasoControllo {
  const char* nome;
  std::function<void(SchedaAzienda&)> cambia;
  int controllo;  // 0: accepted
  FocusControllo focus;
};

class Controlli : public ::testing::TestWithParam<CasoControllo> {};

TEST_P(Controlli, IlPrimoControlloCheFallisceHaIlSuoMessaggioEIlSuoFuoco) {
  const CasoControllo& caso = GetParam();
  SchedaAzienda s = schedaValida();
  caso.cambia(s);
  const auto esito = ControllaScheda(s);
  // An accepted sheet comes back as an empty optional. The number in the message is read only if
  // the expectation fails, that is when esito does hold a value.
  if (caso.controllo == 0) {
    EXPECT_FALSE(esito.has_value()) << esito->Numero;
    return;
  }
  // Stops the case here when nothing was refused, since the two lines below dereference esito.
  ASSERT_TRUE(esito.has_value());
  EXPECT_EQ(esito->Numero, caso.controllo);
  EXPECT_EQ(esito->Focus, caso.focus);
}

// gtest finds this overload through the type's namespace, so it has to stay beside CasoControllo.
// A failing case is then reported by its name.
void PrintTo(const CasoControllo& c, std::ostream* os) { *os << c.nome; }

using F = FocusControllo;
// The expected numbers also pin the order of the checks: the wholly empty sheet breaks many rules
// and still answers 1. For the closing date the length comes first ("3/12" has four characters:
// 12), then the slash (13), the day (14) and the month (15). "12/31" has a valid day 12 and fails
// on month 31; "31/02" passes because day and month are judged separately, not against the
// calendar.
INSTANTIATE_TEST_SUITE_P(
    ControllaAzienda, Controlli,
    ::testing::Values(
        CasoControllo{"valida", [](SchedaAzienda&) {}, 0, F::Nessuno},
        CasoControllo{"nessunaAzienda_primaDiTutto", [](SchedaAzienda& s) { s = SchedaAzienda{}; }, 1, F::Nessuno},
        CasoControllo{"atecoVuoto", [](SchedaAzienda& s) { s.Ateco.clear(); }, 2, F::cmdAtecoL4},
        CasoControllo{"addettiVuoto", [](SchedaAzienda& s) { s.NumAddetti.clear(); }, 3, F::txNumAddetti},
        CasoControllo{"addettiIncollatiNonInteri", [](SchedaAzienda& s) { s.NumAddetti = "12,5"; }, 3, F::txNumAddetti},
        CasoControllo{"addettiConSpazio", [](SchedaAzienda& s) { s.NumAddetti = " 5"; }, 3, F::txNumAddetti},
        CasoControllo{"addettiZero", [](SchedaAzienda& s) { s.NumAddetti = "0"; }, 4, F::txNumAddetti},
        CasoControllo{"nessunaDimensione", [](SchedaAzienda& s) { s.Dimensione.clear(); }, 5, F::Nessuno},
        CasoControllo{"media249",
                      [](SchedaAzienda& s) {
                        // Upper edge of size M: 249 employees are accepted, and the next case, one
                        // more, stops at check 6.
                        s.Dimensione = "M";
                        s.NumAddetti = "249";
                      },
                      0, F::Nessuno},
        CasoControllo{"media250",
                      [](SchedaAzienda& s) {
                        s.Dimensione = "M";
                        s.NumAddetti = "250";
                      },
                      6, F::txNumAddetti},
        CasoControllo{"piccola50",
                      [](SchedaAzienda& s) {
                        // For size P 50 employees are already too many, while the same number
                        // would pass for M.
                        s.Dimensione = "P";
                        s.NumAddetti = "50";
                      },
                      7, F::txNumAddetti},
        CasoControllo{"micro9", [](SchedaAzienda& s) { s.NumAddetti = "9"; }, 0, F::Nessuno},
        CasoControllo{"micro10", [](SchedaAzienda& s) { s.NumAddetti = "10"; }, 8, F::txNumAddetti},
        CasoControllo{"grande10000",
                      [](SchedaAzienda& s) {
                        // Size G shows no upper limit, even at 10000 employees.
                        s.Dimensione = "G";
                        s.NumAddetti = "10000";
                      },
                      0, F::Nessuno},
        CasoControllo{"tipoSoggettoVuoto", [](SchedaAzienda& s) { s.TipoSoggetto.clear(); }, 9, F::cmbTipoSoggetto},
        CasoControllo{"fineVuotaPrimaDellaFormaVuota",
                      [](SchedaAzienda& s) {
                        // Both fields are empty on purpose: the answer 10 instead of 11 shows that
                        // the date is looked at before the legal form.
                        s.FineEsercizio.clear();
                        s.FormaGiuridica.clear();
                      },
                      10, F::txtFineEsercizio},
        CasoControllo{"formaVuota", [](SchedaAzienda& s) { s.FormaGiuridica.clear(); }, 11, F::cmbFormaGiuridica},
        CasoControllo{"fineDiQuattro", [](SchedaAzienda& s) { s.FineEsercizio = "3/12"; }, 12, F::txtFineEsercizio},
        CasoControllo{"fineConTrattino", [](SchedaAzienda& s) { s.FineEsercizio = "31-12"; }, 13, F::txtFineEsercizio},
        CasoControllo{"giorno00", [](SchedaAzienda& s) { s.FineEsercizio = "00/05"; }, 14, F::txtFineEsercizio},
        CasoControllo{"giorno32", [](SchedaAzienda& s) { s.FineEsercizio = "32/05"; }, 14, F::txtFineEsercizio},
        CasoControllo{"mese31", [](SchedaAzienda& s) { s.FineEsercizio = "12/31"; }, 15, F::txtFineEsercizio},
        CasoControllo{"trentunoFebbraioPassa", [](SchedaAzienda& s) { s.FineEsercizio = "31/02"; }, 0, F::Nessuno}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(ControllaAzienda, ITestiDeiMessaggi) {
  SchedaAzienda s = schedaValida();
  s.NumAddetti = QStringLiteral("10");
  // The whole text is compared, including the line break and the space on either side of it.
  EXPECT_EQ(ControllaScheda(s)->Messaggio,
            QStringLiteral("In base alla dimensione azienda selezionata il numero degli addetti \r\n non può essere "
                           "superiore a 9"));
  s = schedaValida();
  s.FineEsercizio.clear();
  // Two near-identical texts belong to the same box. An empty date gives the one without quotes
  // around the field's name (check 10); "1/05", four characters long, gives the quoted one (check
  // 12).
  EXPECT_EQ(ControllaScheda(s)->Messaggio, QStringLiteral("Indicare Fine esercizio finanziario nel formato GG/MM."));
  s.FineEsercizio = QStringLiteral("1/05");
  EXPECT_EQ(ControllaScheda(s)->Messaggio, QStringLiteral("Indicare 'Fine esercizio finanziario' nel formato GG/MM."));
  s = schedaValida();
  s.NumAddetti = QStringLiteral("0");
  EXPECT_EQ(ControllaScheda(s)->Messaggio,
            QStringLiteral("E' necessario indicare il numero degli addetti dell'azienda"));
}

// ---------------------------------------------------------------------------

class Aziende : public ArchivioParti {};

// Rebuilds the sheet as it looks right after the row is shown, so a test can change one field and
// compare. The code is group and number joined, B and 202 giving "B202"; activity and legal form
// carry "code - description" as their boxes do. The address fields stay empty.
SchedaAzienda schedaDa(const RigaAzienda& r) {
  SchedaAzienda s;
  s.CodAnagOper = r.Chiave.GrupOpeAzienda + QString::number(r.Chiave.OperatoreAzienda);
  s.GrupOpeAzienda = r.Chiave.GrupOpeAzienda;
  s.OperatoreAzienda = QString::number(r.Chiave.OperatoreAzienda);
  s.Ateco = r.COD_ATECO.toString() + QStringLiteral(" - ") + recuperaDescrizioneAtecoL4(r.COD_ATECO.toString());
  s.NumAddetti = r.NumAddetti.toString();
  s.Dimensione = r.DimAzienda.toString();
  s.TipoSoggetto = r.TipoSoggetto.toString();
  s.FineEsercizio = r.FineEsercizio.toString();
  s.FormaGiuridica =
      r.FormaGiuridica.toString() + QStringLiteral(" - ") + DescrFormaGiuridica(r.FormaGiuridica.toString());
  return s;
}

TEST_F(Aziende, LElencoPerGruppoECodiceEIlRegistroDiOgniAzienda) {
  const std::vector<RigaAzienda> a = LeggiAziende(7);
  // The size must be certain before a[0] to a[2] are used below.
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].Chiave.GrupOpeAzienda + QString::number(a[0].Chiave.OperatoreAzienda), QStringLiteral("A101"));
  EXPECT_EQ(a[2].Chiave.GrupOpeAzienda + QString::number(a[2].Chiave.OperatoreAzienda), QStringLiteral("Z999"));
  EXPECT_FALSE(LeggiRegistroAzienda(a[2].Chiave).has_value());  // missing from the registry
  const auto b202 = LeggiRegistroAzienda(a[1].Chiave);
  ASSERT_TRUE(b202.has_value());
  // A Null of the registry stays Null in the result; B 202 is known by its VAT number alone.
  EXPECT_TRUE(b202->CodFisc.isNull());
  EXPECT_EQ(b202->PIva.toString(), QStringLiteral("04567890014"));
  EXPECT_EQ(b202->DenominazioneSL.toString(), QStringLiteral("VETRERIA DEL LAGO"));
  EXPECT_TRUE(LeggiAziende(12).empty());
  // The group matches in either case, "b" finding B 202 at position 1. Group and number must both
  // match, so B 203 gives -1.
  EXPECT_EQ(IndiceAzienda(a, QStringLiteral("b"), 202), 1);
  EXPECT_EQ(IndiceAzienda(a, QStringLiteral("B"), 203), -1);
}

TEST_F(Aziende, SchedaInvariataConfrontaSeiCampi) {
  const std::vector<RigaAzienda> a = LeggiAziende(7);
  const SchedaAzienda base = schedaDa(a[0]);
  EXPECT_TRUE(SchedaInvariata(base, a[0]));
  // Seven changes for six fields: the employees appear twice, once as another number and once as
  // text that is no number. Each must count as a change by itself.
  const std::vector<std::pair<const char*, std::function<void(SchedaAzienda&)>>> cambi = {
      {"ateco", [](SchedaAzienda& s) { s.Ateco = "01.11 - X"; }},
      {"addetti", [](SchedaAzienda& s) { s.NumAddetti = "321"; }},
      {"addettiNonNumero", [](SchedaAzienda& s) { s.NumAddetti = "3a"; }},
      {"forma", [](SchedaAzienda& s) { s.FormaGiuridica = "SR - X"; }},
      {"dimensione", [](SchedaAzienda& s) { s.Dimensione = "M"; }},
      {"fine", [](SchedaAzienda& s) { s.FineEsercizio = "30/06"; }},
      {"tipo", [](SchedaAzienda& s) { s.TipoSoggetto = "5 - Professionista"; }},
  };
  for (const auto& [nome, cambia] : cambi) {
    SCOPED_TRACE(nome);
    // Starts again from the unchanged sheet, so that exactly one field differs in each round.
    SchedaAzienda s = base;
    cambia(s);
    EXPECT_FALSE(SchedaInvariata(s, a[0]));
  }
  SchedaAzienda senzaAteco = base;
  senzaAteco.Ateco.clear();  // an empty box is not compared
  EXPECT_TRUE(SchedaInvariata(senzaAteco, a[0]));
  SchedaAzienda zeri = base;
  zeri.NumAddetti = QStringLiteral("0320");  // the employees compare as numbers
  EXPECT_TRUE(SchedaInvariata(zeri, a[0]));
}

// A field stored as Null is the empty text the sheet shows for it: left empty
// it is no change, filled in it is one.
TEST_F(Aziende, UnCampoNullValeIlTestoVuoto) {
  // Ties a box of the sheet to its field in the stored row through pointers to members, so one
  // loop can blank both sides of each pair.
  struct Campo {
    const char* nome;
    QString SchedaAzienda::*casella;
    QVariant RigaAzienda::*campo;
    const char* scritto;
  };
  const Campo campi[] = {
      {"ateco", &SchedaAzienda::Ateco, &RigaAzienda::COD_ATECO, "01.11 - X"},
      {"addetti", &SchedaAzienda::NumAddetti, &RigaAzienda::NumAddetti, "5"},
      {"addettiNonNumero", &SchedaAzienda::NumAddetti, &RigaAzienda::NumAddetti, "abc"},
      {"forma", &SchedaAzienda::FormaGiuridica, &RigaAzienda::FormaGiuridica, "SR - X"},
      {"dimensione", &SchedaAzienda::Dimensione, &RigaAzienda::DimAzienda, "M"},
      {"fine", &SchedaAzienda::FineEsercizio, &RigaAzienda::FineEsercizio, "30/06"},
      {"tipo", &SchedaAzienda::TipoSoggetto, &RigaAzienda::TipoSoggetto, "6 - Altro"},
  };
  // Taken as a copy, because the vector returned by LeggiAziende is gone at the end of this
  // statement.
  const RigaAzienda letta = LeggiAziende(7)[0];
  for (const Campo& c : campi) {
    SCOPED_TRACE(c.nome);
    RigaAzienda nulla = letta;
    // Only the field under test becomes Null; the other five still match the sheet, so the answer
    // depends on this pair alone.
    nulla.*c.campo = QVariant();
    SchedaAzienda s = schedaDa(letta);
    s.*c.casella = QString();
    EXPECT_TRUE(SchedaInvariata(s, nulla));
    // The text "abc" is the delicate case: turned into numbers, both it and the Null would give 0
    // and the change would go unseen.
    s.*c.casella = QString::fromUtf8(c.scritto);
    EXPECT_FALSE(SchedaInvariata(s, nulla));
  }
}

TEST_F(Aziende, UnaNuovaAziendaSiAggiungeConIlCorpoDellaDomandaEIPrimiCaratteri) {
  // Without a key the sheet is stored as a new row. Domanda 7 and the body A 12 come from the
  // current context, since the sheet holds neither. Of activity and legal form only the code is
  // kept: "71.12 - ..." becomes 71.12 and "DI - ..." becomes DI.
  ScriviAzienda(schedaValida(), std::nullopt);
  EXPECT_EQ(righe(QStringLiteral("SELECT NumDoma, GrupOpe, Operatore, DimAzienda, NumAddetti, COD_ATECO, TipoSoggetto, "
                                 "FineEsercizio, FormaGiuridica, DenominazioneSL, IndirizzoSL, CapSL, CodComuneSL "
                                 "FROM CorsiOperAziende WHERE GrupOpeAzienda='F' AND OperatoreAzienda=301")),
            QStringList{"7|A|12|Y|5|71.12|5 - Professionista|31/12|DI|STUDIO VERDI|CORSO ITALIA 40|10100|001001"});
  // The same company once more: the key refuses it.
  db::ErrorKind tipo = db::ErrorKind::Other;
  // The error number is the generic one, so it is the kind that tells a duplicate key from other
  // failures. tipo starts as Other, which makes the last expectation fail as well if nothing is
  // thrown.
  try {
    ScriviAzienda(schedaValida(), std::nullopt);
  } catch (const db::Error& e) {
    tipo = e.kind;
    EXPECT_EQ(e.number, db::code::GenericFailure);
  }
  EXPECT_EQ(tipo, db::ErrorKind::DuplicateKey);
}

TEST_F(Aziende, UnaModificaRiscriveLaRigaLettaChiaveCompresa) {
  const std::vector<RigaAzienda> a = LeggiAziende(7);
  SchedaAzienda s = schedaDa(a[1]);
  s.NumAddetti = QStringLiteral("30");
  // Given the key as read, ScriviAzienda updates that row instead of adding one. The sheet carries
  // no body, yet the row ends with A 12, the body of the current Domanda.
  ScriviAzienda(s, a[1].Chiave);
  EXPECT_EQ(righe(QStringLiteral("SELECT NumAddetti, FormaGiuridica, GrupOpe, Operatore FROM CorsiOperAziende "
                                 "WHERE NumDoma=7 AND GrupOpeAzienda='B'")),
            QStringList{"30|SR|A|12"});
  // A row deleted meanwhile: the update finds nothing.
  c().execute(QStringLiteral("DELETE FROM CorsiOperAziende WHERE NumDoma=7 AND GrupOpeAzienda='B'"));
  // A vanished row is reported to the caller and is not quietly inserted again.
  EXPECT_EQ(errorOf([&] { ScriviAzienda(s, a[1].Chiave); }), db::code::RowToUpdateGone);
}

TEST_F(Aziende, LEliminazioneToglieAncheLeRigheCommittentiInsieme) {
  const ChiaveAzienda a101{7, QStringLiteral("A"), 101};
  // A 101 has one commissioning row in the fixture and B 202 has none, so the delete below has
  // something to take along.
  EXPECT_EQ(ContaCommittenti(a101), 1);
  EXPECT_EQ(ContaCommittenti({7, QStringLiteral("B"), 202}), 0);
  EliminaAziendaDati(a101);
  EXPECT_EQ(ContaCommittenti(a101), 0);
  EXPECT_EQ(LeggiAziende(7).size(), 2u);
  // Deleting a second time fails with NoCurrentRow, a different code from the one an update of a
  // missing row gives.
  EXPECT_EQ(errorOf([&] { EliminaAziendaDati(a101); }), db::code::NoCurrentRow);
}

TEST_F(Aziende, AltriElenchiEListeDeiTipi) {
  // The answer follows the rows of CorsiOperAziende: true with those of the fixture, false once
  // the table is empty.
  EXPECT_TRUE(CercaAltriElenchi());
  c().execute(QStringLiteral("DELETE FROM CorsiOperAziende"));
  EXPECT_FALSE(CercaAltriElenchi());
  // Both lists open with an empty entry, which gives the combo boxes a position 0 meaning that
  // nothing is chosen.
  EXPECT_EQ(VociTipoSoggetto().size(), 4);
  EXPECT_TRUE(VociTipoSoggetto().front().isEmpty());
  const QStringList forme = VociFormaGiuridica();
  EXPECT_TRUE(forme.front().isEmpty());
  EXPECT_TRUE(forme.contains(QStringLiteral("SR - SOCIETA' A RESPONSABILITA' LIMITATA")));
  // An unknown activity code gives an empty description, not an error.
  EXPECT_EQ(recuperaDescrizioneAtecoL4(QStringLiteral("99.99")), QString());
}

}  // namespace
