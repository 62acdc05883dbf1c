// The chain of rules of an edition: one row per rule with the first input
// that fails it and, where the rule has a boundary, the input that passes;
// then how the window shows a failure.
#include <gtest/gtest.h>

#include <functional>

#include "app/course/ContestoCorsi.h"
#include "app/course/VerifCorso.h"
#include "tests/course/EdizioniProva.h"
#include "tests/support/ScriptedUi.h"

namespace {
// Checks the chain of rules an edition must pass, first as a bare result and then as the window
// shows it. Table rows start from VistaValida and a default FontiTabella, which pass the whole
// chain, change what one rule looks at and ask PrimaRegolaFallita for the first failure. The chain
// stops there, so a row must keep the earlier rules satisfied. VerifCorso, called by the later
// tests, adds the message box, the tab, the focus and the callbacks of AzioniVerifica. The site
// lies in the global ContestoCorso(), which is reset after each test.
const QString kCrLf = QStringLiteral("\r\n");

// A row with regola 0 claims only that the rules up to supera pass. With txtNumAll at 14 the
// companies still bring 10 students, so rule 15 may fail; 15 is greater than 7 and the row holds.
// For a failing row message, tab, focus and title are compared whole, and an empty fuoco means
// that the rule names no control.
struct Caso {
  const char* nome;
  std::function<void(VistaTabella&, FontiTabella&)> cambia;
  int regola;      // the rule expected to fail; 0: none may fail up to `supera`
  int supera = 0;  // with regola 0: the first failure, if any, comes after this rule
  QString testo = {};
  int scheda = -1;
  QString fuoco = {};
  QString titolo = QStringLiteral("Verifica dati");
};

// GoogleTest finds this function by argument type, so it has to stay in the namespace of Caso;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const Caso& k, std::ostream* os) { *os << k.nome; }

// Sets the text of a box, combo or label; option buttons and check boxes go through valori as
// numbers. Amounts are written as the window shows them, with a comma for decimals and a dot for
// thousands.
void t(VistaTabella& v, const char* nome, const char* testo) {
  v.testi[QString::fromLatin1(nome)] = QString::fromUtf8(testo);
}

class Regole : public ::testing::TestWithParam<Caso> {
 protected:
  // Site 12 needs no responsible component, so rule 1 passes unless a row picks another site: 999
  // still passes, 1000 does not. Rows write to the global context, hence the full reset in
  // TearDown.
  void SetUp() override { ContestoCorso().SedeInteressata = QStringLiteral("12"); }
  void TearDown() override { ContestoCorso() = ContestoCorsi{}; }
};

TEST_P(Regole, PrimaRegolaCheFallisce) {
  const Caso& k = GetParam();
  VistaTabella v = VistaValida();
  FontiTabella f;
  k.cambia(v, f);
  const auto esito = PrimaRegolaFallita(v, f, false);
  if (k.regola == 0) {
    if (esito) {
      EXPECT_GT(esito->regola, k.supera) << esito->testo.toStdString();
    }
    return;
  }
  ASSERT_TRUE(esito.has_value());
  EXPECT_EQ(esito->regola, k.regola) << esito->testo.toStdString();
  EXPECT_EQ(esito->testo, k.testo);
  EXPECT_EQ(esito->scheda, k.scheda);
  EXPECT_EQ(esito->fuoco, k.fuoco);
  EXPECT_EQ(esito->titolo, k.titolo);
}

// kCrLf has to stay defined above this table, because both are built at start-up in source order.
// Rule 29 rounds the total to a whole number, with halves going to the even neighbour: 99,5 and
// 100,5 both give 100 and pass, while 100,6 gives 101 and fails.
const Caso kCasi[] = {
    {"ValidaPassaTutto", [](VistaTabella&, FontiTabella&) {}, 0, 32},
    {"R1SedeOccasionaleSenzaComponente",
     [](VistaTabella&, FontiTabella&) { ContestoCorso().SedeInteressata = QStringLiteral("1000"); }, 1, 0,
     "Inserire il COMPONENTE RESPONSABILE", 0, "cmbCompoResp"},
    {"R1Sede999SenzaComponentePassa",
     [](VistaTabella&, FontiTabella&) { ContestoCorso().SedeInteressata = QStringLiteral("999"); }, 0, 1},
    {"R2SenzaDenominazione", [](VistaTabella& v, FontiTabella&) { t(v, "txtDenCorso", ""); }, 2, 0,
     "Inserire la DENOMINAZIONE del corso", 0, "txtDenCorso"},
    {"R2UnoSpazioPassa", [](VistaTabella& v, FontiTabella&) { t(v, "txtDenCorso", " "); }, 0, 2},
    {"R3SenzaAsse", [](VistaTabella& v, FontiTabella&) { t(v, "cmbAsse", ""); }, 3, 0, "Inserire l'ASSE-MISURA", 0,
     "cmbAsse"},
    {"R4SenzaMisura", [](VistaTabella& v, FontiTabella&) { t(v, "cmbMisura", ""); }, 4, 0,
     "Inserire la LINEA DI INTERVENTO", 0, "cmbMisura"},
    {"R5SenzaAzione", [](VistaTabella& v, FontiTabella&) { t(v, "cmbAzione", ""); }, 5, 0, "Inserire l'AZIONE", 0,
     "cmbAzione"},
    {"R6SenzaCertificazione", [](VistaTabella& v, FontiTabella&) { t(v, "cmbCert", ""); }, 6, 0,
     "Inserire la CERTIFICAZIONE", 1, "cmbCert"},
    {"R7AllieviVuoti", [](VistaTabella& v, FontiTabella&) { t(v, "txtNumAll", ""); }, 7, 0,
     "Inserire gli ALLIEVI PREVISTI", 1, "txtNumAll"},
    {"R7AllieviZero", [](VistaTabella& v, FontiTabella&) { t(v, "txtNumAll", "0"); }, 7, 0,
     "Inserire gli ALLIEVI PREVISTI", 1, "txtNumAll"},
    {"R7Allievi15", [](VistaTabella& v, FontiTabella&) { t(v, "txtNumAll", "15"); }, 7, 0,
     "Gli ALLIEVI PREVISTI possono essere al massimo 14", 1, "txtNumAll"},
    {"R7Allievi14Passa", [](VistaTabella& v, FontiTabella&) { t(v, "txtNumAll", "14"); }, 0, 7},
    {"R7AllieviConVirgolaLettiPerPrefisso", [](VistaTabella& v, FontiTabella&) { t(v, "txtNumAll", "14,6"); }, 0, 7},
    {"R8PartnerNeSiNeNo", [](VistaTabella& v, FontiTabella&) { v.valori["OptPartner(1)"] = 0; }, 8, 0,
     "Indicare se la realizzazione del corso prevede soggetti partner (Sez. 3.3)", 3, "OptPartner(0)"},
    {"R9PartnerSiSenzaRighe",
     [](VistaTabella& v, FontiTabella& f) {
       // The two options are separate values, so Si is set and No cleared by hand. Rule 9 then
       // fails for lack of a partner row; the reverse, rows present under No, passes.
       v.valori["OptPartner(0)"] = 1;
       v.valori["OptPartner(1)"] = 0;
       f.partner = false;
     },
     9, 0, "Indicare almeno un soggetto partner nella apposita tabella (Sez. 2.3)", 3},
    {"R9PartnerNoConRighePassa", [](VistaTabella&, FontiTabella& f) { f.partner = true; }, 0, 9},
    {"R10DelegaSenzaVociSelezionate",
     [](VistaTabella& v, FontiTabella& f) {
       v.valori["OptDelega(0)"] = 1;
       f.voci = false;
     },
     10, 0, "Indicare almeno un' attività da delegare nella apposita tabella (Sez. 3.4)", 4, "GrdSottoVociSpesa"},
    {"R10DelegaNessunaOpzioneSalta",
     [](VistaTabella& v, FontiTabella& f) {
       // With neither option chosen rules 10 to 12 are skipped, unlike the partner pair, for which
       // rule 8 insists on an answer.
       v.valori["OptDelega(1)"] = 0;
       f.voci = false;
     },
     0, 12},
    {"R11DelegaSenzaDescrizione", [](VistaTabella& v, FontiTabella&) { v.valori["OptDelega(0)"] = 1; }, 11, 0,
     "Inserire la DESCRIZIONE DELLA DELEGA", 4, "txtDelegaDescrizione"},
    {"R12DelegaDescrizioneBlankSenzaMotivazioni",
     [](VistaTabella& v, FontiTabella&) {
       v.valori["OptDelega(0)"] = 1;
       // One blank counts as a description, because the rule looks for an empty text and does not
       // trim. The chain so gets past rule 11 and stops at the missing reasons.
       t(v, "txtDelegaDescrizione", " ");
     },
     12, 0, "Inserire le MOTIVAZIONI DELLA DELEGA", 4, "txtDelegaMotivazioni"},
    {"R13SenzaAziende", [](VistaTabella&, FontiTabella& f) { f.az.righe = 0; }, 13, 0,
     "Indicare almeno una azienda committente nella apposita tabella (Sez. 2.2)", 2, "cmdAziendeAgg"},
    {"R14AziendaGruppoA", [](VistaTabella&, FontiTabella& f) { f.az.gruppoA = true; }, 14, 0,
     "Non possono esserci committenti di gruppo operatore A." + kCrLf +
         "Nel caso in cui fossero incluse in Sez.2 solo aziende con gruppo operatore A, è possibile annullare "
         "l'inserimento del presente corso e correggere la situazione." +
         kCrLf + kCrLf +
         "Per annullare il presente inserimento scegliere SI, per rimanere nella scheda di gestione corsi e "
         "completare il presente inserimento scegliere NO.",
     2, "cmdAziendeCanc"},
    {"R15AllieviNonTornano", [](VistaTabella&, FontiTabella& f) { f.az.allievi = 9; }, 15, 0,
     "La somma degli allievi partecipanti, indicati sulle aziende committenti del corso, deve coincidere con il "
     "numero di allievi previsti (10)",
     2, "cmdAziendeModif"},
    {"R16PreventivoZero", [](VistaTabella& v, FontiTabella&) { t(v, "lblTot", "0,00"); }, 16, 0,
     "Occorre indicare il preventivo di spesa del corso.", 5},
    {"R17A1UnCentesimoOltre", [](VistaTabella&, FontiTabella& f) { f.par.A1 = 13.29; }, 17, 0,
     "Il parametro FORMAZIONE FRONTALE 'A1' delle spese" + kCrLf + "non deve superare E. 13,29", 5},
    {"R17A1UgualePassa", [](VistaTabella&, FontiTabella& f) { f.par.A1 = 13.3; }, 0, 17},
    {"R18A2Oltre",
     [](VistaTabella& v, FontiTabella& f) {
       t(v, "txt12A2", "5,00");
       f.par.A2 = 4.99;
     },
     18, 0, "Il parametro FORMAZIONE FRONTALE 'A2' delle spese" + kCrLf + "non deve superare E. 4,99", 5, "txt12A2"},
    {"R18A2VuotoDiventaZeroEPassa",
     [](VistaTabella& v, FontiTabella& f) {
       // An empty box counts as 0, and 0 is not above a limit of 0: only a value greater than the
       // parameter fails.
       t(v, "txt12A2", "");
       f.par.A2 = 0;
     },
     0, 18},
    {"R19C1OltreIlParametro", [](VistaTabella&, FontiTabella& f) { f.par.C1 = 9; }, 19, 0,
     "Il parametro FORMAZIONE FRONTALE 'C1' delle spese" + kCrLf + "non deve superare  9", 5, "txt11C1"},
    {"R20C2Oltre",
     [](VistaTabella& v, FontiTabella& f) {
       t(v, "txt12C2", "3");
       f.par.C2 = 2;
     },
     20, 0, "Il parametro FORMAZIONE FRONTALE 'C2' delle spese" + kCrLf + "non deve superare  2", 5, "txt12C2"},
    {"R21C1DiversoDagliAllievi", [](VistaTabella& v, FontiTabella&) { t(v, "txt11C1", "8"); }, 21, 0,
     "Il parametro C1 della  FORMAZIONE FRONTALE (8)" + kCrLf +
         "deve corrispondere al numero di allievi previsti  (10)",
     5},
    {"R21C1ZeroPassa", [](VistaTabella& v, FontiTabella&) { t(v, "txt11C1", "0"); }, 0, 21},
    {"R22Durata30Frontali6Passa",
     [](VistaTabella& v, FontiTabella&) {
       // 20% of 30 is 6, which also meets the fixed minimum of 6, so 6 hours pass both conditions
       // and 5 in the next row miss both.
       t(v, "txtDurataOre", "30");
       t(v, "txt11Ore", "6");
     },
     0, 25},
    {"R22Durata30Frontali5",
     [](VistaTabella& v, FontiTabella&) {
       t(v, "txtDurataOre", "30");
       t(v, "txt11Ore", "5");
     },
     22, 0,
     "Le ore di formazione frontale devono costituire almeno il 20% della durata totale del corso e non possono "
     "essere meno di 6.",
     5, "txt11Ore"},
    {"R22Durata20Frontali5SottoSei",
     [](VistaTabella& v, FontiTabella&) {
       // 20% of 20 is only 4, so 5 hours satisfy the share; the fixed minimum of 6 is what rejects
       // them.
       t(v, "txtDurataOre", "20");
       t(v, "txt11Ore", "5");
     },
     22, 0,
     "Le ore di formazione frontale devono costituire almeno il 20% della durata totale del corso e non possono "
     "essere meno di 6.",
     5, "txt11Ore"},
    {"R22FrontaliZeroSalta", [](VistaTabella& v, FontiTabella&) { t(v, "txt11Ore", "0"); }, 0, 25},
    {"R23FadVuoto", [](VistaTabella& v, FontiTabella&) { t(v, "txtDurataAnnOreFAD", ""); }, 23, 0,
     "Indicare la ORE REALIZZATE IN FAD", 1, "txtDurataAnnOreFAD", "Verifica Dati"},
    {"R24Durata25Fad20Passa",
     [](VistaTabella& v, FontiTabella&) {
       // 80% of 25 is 20, and exactly 20 FAD hours pass while 21 fail. The 6 hours in txt11Ore
       // keep rule 22 satisfied, since 20% of 25 is 5 and the minimum is 6.
       t(v, "txtDurataOre", "25");
       t(v, "txt11Ore", "6");
       t(v, "txtDurataAnnOreFAD", "20");
     },
     0, 25},
    {"R24Durata25Fad21",
     [](VistaTabella& v, FontiTabella&) {
       t(v, "txtDurataOre", "25");
       t(v, "txt11Ore", "6");
       t(v, "txtDurataAnnOreFAD", "21");
     },
     24, 0,
     "Le ore FAD, se presenti, non possono superare l'80% (20) della durata totale del corso e devono essere "
     "superiori a 8.",
     1, "txtDurataAnnOreFAD"},
    {"R24Fad8NonSuperioreA8", [](VistaTabella& v, FontiTabella&) { t(v, "txtDurataAnnOreFAD", "8"); }, 24, 0,
     "Le ore FAD, se presenti, non possono superare l'80% (32) della durata totale del corso e devono essere "
     "superiori a 8.",
     1, "txtDurataAnnOreFAD"},
    {"R24Fad9Passa", [](VistaTabella& v, FontiTabella&) { t(v, "txtDurataAnnOreFAD", "9"); }, 0, 25},
    {"R24Durata13LimiteArrotondato10",
     [](VistaTabella& v, FontiTabella&) {
       // 80% of 13 is 10,4, which the message quotes rounded to 10, and 11 is above it. FAD hours
       // must also exceed 8, so a course this short leaves room for 9 or 10.
       t(v, "txtDurataOre", "13");
       t(v, "txt11Ore", "6");
       t(v, "txtDurataAnnOreFAD", "11");
     },
     24, 0,
     "Le ore FAD, se presenti, non possono superare l'80% (10) della durata totale del corso e devono essere "
     "superiori a 8.",
     1, "txtDurataAnnOreFAD"},
    {"R25FrontaliOltreLaDurata",
     [](VistaTabella& v, FontiTabella&) {
       t(v, "txtDurataOre", "30");
       // 31 hours satisfy the minimum share of rule 22, so the chain goes on to rule 25, where
       // they exceed the duration of 30.
       t(v, "txt11Ore", "31");
     },
     25, 0, "Il parametro ore non puo' superare la durata totale del corso.", 5},
    {"R26RetribuzioneSenzaImporto", [](VistaTabella& v, FontiTabella&) { v.valori["chkRetribuzioneAllievi"] = 1; }, 26,
     0, "Specificare l'importo del reddito allievi.", 5, "txt4B2"},
    {"R27DirettaFunzionamentoUnCentesimo",
     [](VistaTabella& v, FontiTabella& f) {
       // Class 1 is direct training, commissioned by the entity alone: the Funzionamento amount
       // must be exactly 0, and one cent is enough to fail.
       f.classe = 1;
       t(v, "txt74", "0,01");
     },
     27, 0, "Attenzione: nel caso di formazione diretta la voce 'Funzionamento' deve essere uguale a 0.", 6, "txt74P"},
    {"R27DirettaFunzionamentoZeroPassa",
     [](VistaTabella& v, FontiTabella& f) {
       f.classe = 1;
       t(v, "txt74", "0,00");
     },
     0, 28},
    {"R28IndirettaVentiPerCentoEsattoPassa",
     [](VistaTabella& v, FontiTabella& f) {
       // Class 2 is indirect training. The limit is 20% of lblTot, here 200,00 of 1.000,00; the
       // amount may equal it, and 200,01 in the next row fails.
       f.classe = 2;
       t(v, "lblTot", "1.000,00");
       t(v, "txt74", "200,00");
     },
     0, 28},
    {"R28IndirettaUnCentesimoOltre",
     [](VistaTabella& v, FontiTabella& f) {
       f.classe = 2;
       t(v, "lblTot", "1.000,00");
       t(v, "txt74", "200,01");
     },
     28, 0,
     "Attenzione: nel caso di formazione indiretta la voce 'Funzionamento' non deve superare il 20% (200,00 E.) del "
     "totale di spesa del corso.",
     6, "txt74P"},
    {"R29Dettaglio99e6Passa", [](VistaTabella& v, FontiTabella&) { t(v, "lblTotDettaglioP", "99,6"); }, 0, 29},
    {"R29Dettaglio100e4Passa", [](VistaTabella& v, FontiTabella&) { t(v, "lblTotDettaglioP", "100,4"); }, 0, 29},
    {"R29Dettaglio99e5MetaAlPari", [](VistaTabella& v, FontiTabella&) { t(v, "lblTotDettaglioP", "99,5"); }, 0, 29},
    {"R29Dettaglio100e5MetaAlPari", [](VistaTabella& v, FontiTabella&) { t(v, "lblTotDettaglioP", "100,5"); }, 0, 29},
    {"R29Dettaglio100e6", [](VistaTabella& v, FontiTabella&) { t(v, "lblTotDettaglioP", "100,6"); }, 29, 0,
     "Il totale del dettaglio delle spese deve dare 100% ", 6, "txt70P"},
    {"R30RedditoPiuFunzionamentoUgualeAdABCDPassa",
     [](VistaTabella& v, FontiTabella&) {
       // Rule 30 compares txt4B2 plus txt74 with the sum of txt70 to txt73: 400 plus 100 equals
       // 500 and passes, while 100,01 in the next row goes one cent over. All four boxes are set
       // so that the sum does not depend on the valid view.
       t(v, "txt70", "500,00");
       t(v, "txt71", "0,00");
       t(v, "txt72", "0,00");
       t(v, "txt73", "0,00");
       t(v, "txt4B2", "400,00");
       t(v, "txt74", "100,00");
     },
     0, 30},
    {"R30UnCentesimoOltre",
     [](VistaTabella& v, FontiTabella&) {
       t(v, "txt70", "500,00");
       t(v, "txt71", "0,00");
       t(v, "txt72", "0,00");
       t(v, "txt73", "0,00");
       t(v, "txt4B2", "400,00");
       t(v, "txt74", "100,01");
     },
     30, 0,
     "L'importo del REDDITO ALLIEVI (f) non puo' superare la somma delle macrovoci di spesa a - b - c - d  "
     "(E.500,00)",
     6, "txt4B2"},
    {"R31TrentaPiuVentiPassa",
     [](VistaTabella& v, FontiTabella&) {
       // 30 plus 20 makes 50, the lowest total rule 31 accepts; 30 plus 19 in the next row makes
       // 49 and fails.
       t(v, "txt71P", "30");
       t(v, "txtB2P", "20");
     },
     0, 31},
    {"R31TrentaPiuDiciannove",
     [](VistaTabella& v, FontiTabella&) {
       t(v, "txt71P", "30");
       t(v, "txtB2P", "19");
     },
     31, 0,
     "La percentuale complessiva delle spese di realizzazione e della (eventuale) retribuzione allievi è inferiore "
     "al 50%.",
     6, "txt71P"},
    {"R32C1Undici",
     [](VistaTabella& v, FontiTabella& f) {
       // Reaching rule 32 takes three matching changes: the companies' students must equal
       // txtNumAll for rule 15, and so must txt11C1 for rule 21. With all of them at 11, the fixed
       // limit of 10 is what stops the edition.
       t(v, "txtNumAll", "11");
       t(v, "txt11C1", "11");
       f.az.allievi = 11;
     },
     32, 0, "Il parametro FORMAZIONE FRONTALE 'C1' delle spese" + kCrLf + "non deve superare il valore 10", 5},
};

// Test names are built from nome, so each must be unique in the table and made of letters, digits
// or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Catena, Regole, ::testing::ValuesIn(kCasi),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// Reuses the set-up and reset of Regole for plain tests. They have no parameter, so GetParam must
// not be called in them.
class Verifica : public Regole {};

// The third argument marks a new edition. No company for rule 13 and a zero estimate for rule 16
// both go unseen, and the parameters are not looked up, while 15 students still fail rule 7.
TEST_F(Verifica, UnaNuovaEdizioneSiFermaDopoLaSettima) {
  VistaTabella v = VistaValida();
  FontiTabella f;
  f.az.righe = 0;  // would fail rule 13
  v.testi["lblTot"] = QStringLiteral("0,00");
  EXPECT_FALSE(PrimaRegolaFallita(v, f, true).has_value());
  EXPECT_EQ(f.letturaParametri, 0);
  v.testi["txtNumAll"] = QStringLiteral("15");
  EXPECT_EQ(PrimaRegolaFallita(v, f, true)->regola, 7);
}

TEST_F(Verifica, IParametriSiLeggonoUnaVoltaPrimaDellaRegola17) {
  VistaTabella v = VistaValida();
  FontiTabella f;
  EXPECT_FALSE(PrimaRegolaFallita(v, f, false).has_value());
  EXPECT_EQ(f.letturaParametri, 1);
  FontiTabella g;
  // A zero estimate fails rule 16, so the chain ends before the lookup that serves rules 17 and
  // later.
  v.testi["lblTot"] = QStringLiteral("0,00");
  PrimaRegolaFallita(v, g, false);
  EXPECT_EQ(g.letturaParametri, 0);
}

TEST_F(Verifica, LaFinestraMostraMessaggioFuocoESchedaInQuestOrdine) {
  ScopedUi ui;
  ui->expectBox("Verifica dati", ui::vbOK, "Inserire la CERTIFICAZIONE");
  VistaTabella v = VistaValida();
  FontiTabella f;
  v.testi["cmbCert"] = QString();
  EXPECT_FALSE(VerifCorso(v, f, false));
  EXPECT_EQ(ui->boxes.back().icon(), ui::vbCritical);
  EXPECT_EQ(v.fuochi, QStringList{"cmbCert"});
  EXPECT_EQ(v.schede, QList<int>{1});
}

TEST_F(Verifica, UnCampoObbligatorioDisabilitatoNonRiceveIlFuoco) {
  ScopedUi ui;
  ui->expectBox("Verifica dati");
  VistaTabella v = VistaValida();
  FontiTabella f;
  v.testi["txtNumAll"] = QStringLiteral("0");
  // A disabled control is passed over for the focus, but its tab is still opened, so the user sees
  // where the field is.
  v.disabilitati.insert("txtNumAll");
  EXPECT_FALSE(VerifCorso(v, f, false));
  EXPECT_TRUE(v.fuochi.isEmpty());
  EXPECT_EQ(v.schede, QList<int>{1});
}

TEST_F(Verifica, IlFuocoSuUnaCasellaBloccataRipristinaIlMacrocorsoUnaVoltaPoiSiSalta) {
  ScopedUi ui;
  ui->expectBox("Verifica dati", ui::vbOK, "'C1'");
  VistaTabella v = VistaValida();
  FontiTabella f;
  // A limit of 9 against the valid view's 10 makes rule 19 fail, and the control it names is the
  // one disabled on the next line.
  f.par.C1 = 9;
  v.disabilitati.insert("txt11C1");
  v.testi["txt11A1"] = QStringLiteral("0");
  int ripristini = 0;
  AzioniVerifica azioni;
  // The callback only counts and enables nothing. Trying to focus the locked box runs it once, the
  // box is still disabled and the focus is dropped; the tab opens all the same.
  azioni.ripristinaDatiMacrocorso = [&] { ++ripristini; };
  EXPECT_FALSE(VerifCorso(v, f, false, azioni));
  EXPECT_EQ(ripristini, 1);
  EXPECT_TRUE(v.fuochi.isEmpty());
  EXPECT_EQ(v.schede, QList<int>{5});
}

// Rule 14 asks a question where the others only inform. Yes calls eliminaEChiudi and leaves the
// focus alone; No keeps the edition and puts the focus on cmdAziendeCanc. VerifCorso returns false
// for both, so neither answer makes the edition valid.
TEST_F(Verifica, GruppoADomandaSiEliminaNoLasciaTuttoConIlFuocoSulBottone) {
  for (int risposta : {ui::vbYes, ui::vbNo}) {
    SCOPED_TRACE(risposta);
    ScopedUi ui;
    ui->expectBox("Verifica dati", risposta, "gruppo operatore A");
    VistaTabella v = VistaValida();
    FontiTabella f;
    f.az.gruppoA = true;
    int eliminazioni = 0;
    AzioniVerifica azioni;
    azioni.eliminaEChiudi = [&] { ++eliminazioni; };
    EXPECT_FALSE(VerifCorso(v, f, false, azioni));
    EXPECT_EQ(ui->boxes.back().buttons(), ui::vbYesNo);
    EXPECT_EQ(ui->boxes.back().icon(), ui::vbExclamation);
    EXPECT_EQ(eliminazioni, risposta == ui::vbYes ? 1 : 0);
    EXPECT_EQ(v.fuochi, risposta == ui::vbYes ? QStringList{} : QStringList{"cmdAziendeCanc"});
  }
}

// A view whose C1 box holds a word until it has been read once.
struct C1CorrettoDopoLErrore : VistaTabella {
  // Mutable because testo is const. The counter moves only when txt11C1 is asked for, since &&
  // stops at any other name: the first read of that box gives the word, later ones the stored
  // text.
  mutable int letture = 0;
  QString testo(const QString& nome) const override {
    if (nome == QLatin1String("txt11C1") && letture++ == 0) return QStringLiteral("dieci");
    return VistaTabella::testo(nome);
  }
};

TEST_F(Verifica, UnTestoNonNumericoRiprovaRiprendeDalPassoFallitoAnnullaTermina) {
  {
    ScopedUi ui;
    ui->expectBox("VerifCorso", ui::vbRetry, "Errore 13");
    C1CorrettoDopoLErrore v;
    // Assigns just the base part: the valid texts are copied in, while the override and its
    // counter stay in place.
    static_cast<VistaTabella&>(v) = VistaValida();
    FontiTabella f;
    // Retry picks up at the failed step; starting the chain over would look the parameters up
    // again and bring the count below to 2.
    EXPECT_TRUE(VerifCorso(v, f, false));
    EXPECT_EQ(f.letturaParametri, 1);  // the lookup before rule 17 ran once
  }
  ScopedUi ui;
  ui->expectBox("VerifCorso", ui::vbCancel, "Errore 13");
  C1CorrettoDopoLErrore v;
  static_cast<VistaTabella&>(v) = VistaValida();
  FontiTabella f;
  // A new view gives the word once more. Cancel ends the program and VerifCorso returns no result,
  // so the call is wrapped in expectProgramEnd.
  EXPECT_TRUE(expectProgramEnd([&] { VerifCorso(v, f, false); }).has_value());
}
}  // namespace
