// The checks before printing: the site rules on rows given directly (the
// first failing pass alone, every site it lists, in order), the whole chain on
// the Domande of the fixture, and the box the check shows.
#include <gtest/gtest.h>

#include "app/foundation/Contesto.h"
#include "app/main/ControllaDomanda.h"
#include "tests/support/AmbienteMain.h"

namespace {

// Exercises the pre-print check at three depths: the site rules on hand-built rows, the rule chain
// on data read from the database, and the call that also drives the message box and the wait
// display. The site cases start from valid rows, break chosen fields and compare the complete
// text, so wording, order of sites and line ends are all fixed. An empty text means that nothing
// stops the printing. The chain tests plant several violations together to prove which one is
// reported first.
const QString kCrLf = QStringLiteral("\r\n");

// Builds a site that passes every rule, as the case TutteValide proves, so a case fails only
// through the fields it changes itself. The values must stay valid whenever a rule is added.
SedeControllo SedeValida(int componente) {
  SedeControllo s;
  s.GrupOpe = QStringLiteral("A");
  s.Operatore = qlonglong(123);
  s.Componente = qlonglong(componente);
  s.Denominazione = QStringLiteral("SEDE %1").arg(componente);
  s.Cap = QStringLiteral("10100");
  s.CodComune = QStringLiteral("001001");
  s.Email = QStringLiteral("sede@ente.example");
  s.Riferimento = QStringLiteral("MARIO ROSSI");
  s.Tel = QStringLiteral("011 1234");
  s.Sez22_Acc_A = qlonglong(-1);
  return s;
}

// Must mirror the group, operator and name set in SedeValida: Riga(2) gives "- A 123 - 2 - SEDE 2"
// and a line end, also after the last site.
QString Riga(int componente) { return QStringLiteral("- A 123 - %1 - SEDE %1").arg(componente) + kCrLf; }

// Two passes share this heading: one catches a wrong length (1010, 101000), the other five
// characters that are not all digits (10A00). The trailing blank is part of the expected text; the
// cases add the two line ends that separate the heading from the sites.
const QString kCap = QStringLiteral(
    "Nella Sezione 1 - 'Sedi Operative Interessate', per le sedi qui elencate, il CAP se specificato deve essere di "
    "5 cifre. Correggere la situazione, e ritentare la stampa: ");
const QString kComune = QStringLiteral(
    "Nella Sezione 1 - 'Sedi Operative Interessate', per le sedi qui elencate, se il CAP è specificato deve esserlo "
    "anche il COMUNE di ubicazione della sede. Correggere la situazione, e ritentare la stampa: ");
const QString kRiferimento = QStringLiteral(
    "Nella Sezione 1 - 'Sedi Operative Interessate', per le sedi elencate di seguito, deve essere indicata la "
    "PERSONA DI RIFERIMENTO. Correggere la situazione, e ritentare la stampa: ");
const QString kTelefono = QStringLiteral(
    "Nella Sezione 1 - 'Sedi Operative Interessate', per le sedi elencate di seguito, deve essere indicato il NUMERO "
    "DI TELEFONO. Correggere la situazione, e ritentare la stampa: ");
const QString kAccreditamento = QStringLiteral(
    "Nella Scheda Sede Operativa Interessata, Sez. 1.2 ACCREDITAMENTO, per le sedi elencate di seguito deve essere "
    "spuntata la casella relativa alla MACROTIPOLOGIA 'C'. Correggere la situazione, e ritentare la stampa: ");

// One row of the table: modifica breaks a fresh set of sites and atteso is the complete report,
// with an empty string when no rule is broken.
struct CasoSedi {
  const char* nome;
  // Changes the three sites 1, 2, 3 (all valid before).
  std::function<void(std::vector<SedeControllo>&)> modifica;
  QString atteso;
};
// Googletest finds this overload through the namespace of CasoSedi and prints the case name;
// otherwise a failure would dump the raw bytes of the struct.
void PrintTo(const CasoSedi& c, std::ostream* os) { *os << c.nome; }

class ControlloSedi : public ::testing::TestWithParam<CasoSedi> {};

TEST_P(ControlloSedi, SoloLaPrimaRegolaViolata) {
  std::vector<SedeControllo> sedi{SedeValida(1), SedeValida(2), SedeValida(3)};
  GetParam().modifica(sedi);
  // Whole-text equality also proves that no second rule has added its lines. QString compares null
  // and empty as equal, so QString() matches either form of "no message".
  EXPECT_EQ(ControllaSedi(sedi), GetParam().atteso);
}

// An invalid QVariant plays the database Null. Several cases pair it with an empty QString,
// because both must count as a missing value.
const QVariant kNull;

INSTANTIATE_TEST_SUITE_P(
    Passi, ControlloSedi,
    ::testing::Values(
        CasoSedi{"TutteValide", [](auto&) {}, QString()},
        // A site without CAP is exempt from the CAP and municipality rules.
        CasoSedi{"SenzaCapNessunaRegolaCap",
                 [](auto& s) {
                   // The municipality goes missing together with the CAP, in both forms of
                   // "missing". If the exemption did not hold, sites 1 and 2 would be listed under
                   // kComune.
                   s[0].Cap = kNull;
                   s[0].CodComune = kNull;
                   s[1].Cap = QString();
                   s[1].CodComune = QString();
                 },
                 QString()},
        CasoSedi{"CapDiQuattroCifreNelPrimoPasso",
                 [](auto& s) {
                   // Four digits and six digits are both refused, while site 2 keeps 10100. The
                   // report therefore jumps from site 1 to site 3.
                   s[0].Cap = QStringLiteral("1010");
                   s[2].Cap = QStringLiteral("101000");
                   s[1].Riferimento = kNull;  // a later rule: not reported
                 },
                 kCap + kCrLf + kCrLf + Riga(1) + Riga(3)},
        CasoSedi{"CapNonNumericoNelSecondoPasso", [](auto& s) { s[1].Cap = QStringLiteral("10A00"); },
                 kCap + kCrLf + kCrLf + Riga(2)},
        CasoSedi{"CapSenzaComune",
                 [](auto& s) {
                   // The CAP stays 10100 here, which is what makes the municipality compulsory;
                   // site 2 has both and is not listed.
                   s[0].CodComune = kNull;
                   s[2].CodComune = QString();
                 },
                 kComune + kCrLf + kCrLf + Riga(1) + Riga(3)},
        // The e-mail pass has no heading: the lines alone.
        CasoSedi{"EmailSenzaIntestazione",
                 [](auto& s) {
                   // Site 2 has an address without '@' and gets a line. Site 3 has none at all and
                   // gets no line: the address is optional, and its form is checked only when it
                   // is given.
                   s[1].Email = QStringLiteral("senza.chiocciola");
                   s[2].Email = kNull;
                 },
                 QStringLiteral("- Sede Int. A 123 - 2: L'indirizzo e-mail deve contenere il carattere '@'.") + kCrLf},
        CasoSedi{"RiferimentoMancante", [](auto& s) { s[2].Riferimento = QString(); },
                 kRiferimento + kCrLf + kCrLf + Riga(3)},
        CasoSedi{"TelefonoMancante", [](auto& s) { s[0].Tel = kNull; }, kTelefono + kCrLf + kCrLf + Riga(1)},
        // Only a missing flag is listed: False is a given value.
        CasoSedi{"AccreditamentoNullSoltanto",
                 [](auto& s) {
                   s[0].Sez22_Acc_A = qlonglong(0);
                   // An empty string counts as missing in this numeric field too, so sites 2 and 3
                   // are listed, while the 0 of site 1 passes.
                   s[1].Sez22_Acc_A = kNull;
                   s[2].Sez22_Acc_A = QString();
                 },
                 kAccreditamento + kCrLf + kCrLf + Riga(2) + Riga(3)},
        // A Null name or operator joins as nothing.
        CasoSedi{"ValoriNullNellaRiga",
                 [](auto& s) {
                   // The missing name breaks no rule by itself. The empty phone is what puts the
                   // site in a report, where the line must end after the last dash and its blank.
                   s[0].Denominazione = kNull;
                   s[0].Tel = QString();
                 },
                 kTelefono + kCrLf + kCrLf + QStringLiteral("- A 123 - 1 - ") + kCrLf}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------
// The whole chain on the database.
class ControlloDomanda : public AmbienteMain {
 protected:
  // Reads and checks in one go on the fixture's connection, so each call sees the rows as the test
  // has just changed them.
  QString verifica(long numDoma) { return VerificaDomanda(LeggiDatiControllo(c(), numDoma)); }
};

const QString kSenzaCommittenti = QStringLiteral(
    "ATTENZIONE: per le seguenti edizioni corsuali non risultano esserci aziende committenti in Sez. 2.2. La "
    "situazione puo' essere stata causata dalla cancellazione di una o più aziende dall'elenco aziende interessate "
    "(Sez.1 BIS). Correggere la situazione per poter effettuare la stampa.");

// Covers the last rule of the chain, so the sites and the rest of the Domanda must already be in
// order for this text to appear.
TEST_F(ControlloDomanda, EdizioniSenzaCommittentiInOrdineDiSedeECorso) {
  // Added out of order: the report follows SedeInteressata, then Corso.
  sql("INSERT INTO CorsiProp (NumDoma, SedeInteressata, Corso, DenCorso) VALUES (1001, 2, '0000', NULL)");
  // Site 1 puts this edition at the head of the report although its course 0009 is the highest;
  // sorting by course alone would begin with 0000.
  sql("INSERT INTO CorsiProp (NumDoma, SedeInteressata, Corso, DenCorso) VALUES (1001, 1, '0009', 'TORNITURA')");
  // A company of another Domanda does not count for this one.
  sql("INSERT INTO CorsiPropAziende (NumDoma, SedeInteressata, Corso, GrupOpeAzienda, OperatoreAzienda, Componente) "
      "VALUES (1002, 1, '0009', 'Z', 900, 1)");
  // Edition 0009 must still be listed: the company just added has the same site and course but
  // belongs to 1002, so a match that ignored NumDoma would drop it. The Null title of 0000 leaves
  // its line ending after the dash.
  EXPECT_EQ(verifica(1001), kSenzaCommittenti + kCrLf + kCrLf + QStringLiteral("   -  1001 - 0009 - TORNITURA") +
                                kCrLf + QStringLiteral("   -  1001 - 0000 - ") + kCrLf +
                                QStringLiteral("   -  1001 - 0002 - CONTABILITA") + kCrLf);
  // Gives a company to each edition reported above. 0001 was not in the report and is left out of
  // the insert.
  sql("INSERT INTO CorsiPropAziende (NumDoma, SedeInteressata, Corso, GrupOpeAzienda, OperatoreAzienda, Componente) "
      "SELECT NumDoma, SedeInteressata, Corso, 'Z', 900, 1 FROM CorsiProp WHERE NumDoma = 1001 AND Corso <> '0001'");
  EXPECT_EQ(verifica(1001), QString());
}

// Breaks the phase and the phones together on a Domanda that has no editions either; the single
// message proves that the phase comes first.
TEST_F(ControlloDomanda, FaseMancantePrimaDiOgniAltraRegola) {
  sql("UPDATE Domande SET Fase = NULL WHERE NumDoma = 1002");
  sql("UPDATE CorsiCompo SET Tel = NULL");
  EXPECT_EQ(verifica(1002), QStringLiteral("Nella Scheda Riepilogo dati domanda deve essere indicata la FASE. "
                                           "Correggere la situazione, e ritentare la stampa."));
}

// The first call gets as far as the editions, so the sites have passed. Breaking a site afterwards
// replaces that message although the editions are still missing, which fixes the order of the two
// rules.
TEST_F(ControlloDomanda, SediPrimaDelleEdizioniEdizioniPrimaDeiCommittenti) {
  EXPECT_EQ(verifica(1002), QStringLiteral("ATTENZIONE: Non sono state inserite edizioni nella domanda. Deve essere "
                                           "stata inserita almeno un'edizione corsuale (Sez.2). Correggere la "
                                           "situazione per poter effettuare la stampa."));
  // The occasional site is one of the interested sites.
  sql("UPDATE CorsiSediOccUtil SET Riferimento = ''");
  EXPECT_EQ(verifica(1002), kRiferimento + kCrLf + kCrLf + QStringLiteral("- A 123 - 1000 - SEDE OCCASIONALE") + kCrLf);
}

TEST_F(ControlloDomanda, RigaDomandaMancanteEErrore) {
  // ADD_FAILURE covers the case where nothing is thrown, since the catch block would then be
  // skipped and the test would pass without checking the number.
  try {
    LeggiDatiControllo(c(), 4242);
    ADD_FAILURE() << "a missing Domanda is an error";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number, 3021);
  }
}

TEST_F(ControlloDomanda, RifiutoMostratoUnaVoltaStampataPassaSubito) {
  // ControllaDomanda takes no argument: it finds the Domanda through the context.
  ContestoDiProva().NumDoma = 1001;
  int mostrato = 0, nascosto = 0, massimo = 0;
  // The callbacks stand in for the wait display: the first receives the maximum, the last marks
  // the hiding. They capture locals by reference and must not outlive this test.
  AttesaDelControllo() = {[&](int m) { ++mostrato, massimo = m; }, [] {}, [&] { ++nascosto; }};
  // The last argument is only a fragment of the box text; the full wording is compared in the
  // chain tests.
  ui->expectBox(QStringLiteral("Stampa non disponibile"), ui::vbOK, QStringLiteral("   -  1001 - 0002 - CONTABILITA"));
  EXPECT_FALSE(ControllaDomanda());
  EXPECT_EQ(ui->boxes.back().style, ui::vbOKOnly + ui::vbCritical);
  EXPECT_EQ(massimo, 5 * 2 + 2);
  // A refusal must also take the wait display down and release the wait cursor, or both would stay
  // on after the box.
  EXPECT_EQ(nascosto, 1);
  EXPECT_FALSE(ui->waitCursor);

  // Printed final: true at once, the wait display never shown.
  ContestoDiProva().DomandaStampata = true;
  // Edition 0002 still has no company here, so true can only come from the printed flag and not
  // from a passed check.
  EXPECT_TRUE(ControllaDomanda());
  EXPECT_EQ(mostrato, 1);

  // With the flag off again the check really runs. The added company lets it pass, and the display
  // is hidden a second time, now on the successful path.
  ContestoDiProva().DomandaStampata = false;
  sql("INSERT INTO CorsiPropAziende (NumDoma, SedeInteressata, Corso, GrupOpeAzienda, OperatoreAzienda, Componente) "
      "VALUES (1001, 2, '0002', 'Z', 900, 1)");
  EXPECT_TRUE(ControllaDomanda());
  EXPECT_EQ(nascosto, 2);
  // Drops the callbacks before the counters they refer to go out of scope.
  AttesaDelControllo() = {};
}

}  // namespace
