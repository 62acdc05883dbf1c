// The main window's commands without the window: each refusal in its order,
// and each window's opener reached only after its command's checks.
#include <gtest/gtest.h>

#include "app/foundation/Contesto.h"
#include "app/foundation/ContestoFinestre.h"
#include "app/main/Main_Comandi.h"
#include "app/main/StatoMain.h"
#include "tests/support/AmbienteMain.h"
#include "tests/support/ApritoriNominati.h"

namespace {

// Swaps the window openers for recorders, so a test can tell from aperti which windows a command
// reached and in what order. An empty list means the command stopped at one of its checks.
class Comandi : public AmbienteMain {
 protected:
  void SetUp() override {
    AmbienteMain::SetUp();
    // The copy must be taken before the loop below overwrites the slots, since TearDown restores
    // from it.
    salvati_ = Apritori();
    // Every opener records its name.
    for (auto* slot : {&Apritori().Seldoma, &Apritori().frmRiepDomanda, &Apritori().Invia, &Apritori().Componen,
                       &Apritori().frmAziendeInteressate, &Apritori().SelComp, &Apritori().SelBozza,
                       &Apritori().Trasmis, &Apritori().frmBackup, &Apritori().Browser, &Apritori().frmRiepEdizioni,
                       &Apritori().AggiornaBaseDati, &Apritori().ScaricoDetermine, &Apritori().Esci})
      *slot = [this, slot] { aperti << nomeDi(slot); };
  }
  void TearDown() override {
    // The recorders capture this fixture, so they must leave the shared openers before it is
    // destroyed.
    Apritori() = salvati_;
    AmbienteMain::TearDown();
  }
  // Finds the name by comparing slot addresses, not contents. A slot absent from ApritoriNominati
  // gives an empty string, which would still show up in aperti as an empty entry.
  QString nomeDi(const std::function<void()>* slot) const {
    for (const auto& [s, n] : ApritoriNominati())
      if (s == slot) return QLatin1String(n);
    return QString();
  }
  void rendiCorrente(long numDoma) {
    ContestoDiProva().NumDoma = numDoma;
    SalvaVarINI();
  }
  QStringList aperti;
  ApritoriMain salvati_;
};

struct CasoRifiuto {
  const char* nome;
  void (*comando)();
};
// gtest finds this through argument-dependent lookup and prints the command's name for a failing
// case instead of its raw bytes.
void PrintTo(const CasoRifiuto& c, std::ostream* os) { *os << c.nome; }
class RifiutoSenzaDomanda : public Comandi, public ::testing::WithParamInterface<CasoRifiuto> {};

TEST_P(RifiutoSenzaDomanda, SoloIlMessaggio) {
  // No Domanda is made current here, so the command meets the state left by SetUp. The answer is
  // scripted before the command runs.
  ui->expectBox("Funzione non disponibile", ui::vbOK,
                "Selezionare prima la DOMANDA da compilare (Inserisci/Seleziona Domanda)");
  GetParam().comando();
  EXPECT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].style, ui::vbOKOnly + ui::vbExclamation);
  EXPECT_TRUE(aperti.isEmpty()) << aperti.join(",").toStdString();
  // The early return must leave the wait cursor off too.
  EXPECT_FALSE(ui->waitCursor);
}

// The lambda turns each nome into the test's suffix, as in
// Comandi/RifiutoSenzaDomanda.SoloIlMessaggio/cmdCompo, so names must be unique and contain only
// characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(
    Comandi, RifiutoSenzaDomanda,
    ::testing::Values(CasoRifiuto{"cmdCompo", comandi::Compo}, CasoRifiuto{"cmdAzInt", comandi::AzInt},
                      CasoRifiuto{"cmdCorsi", comandi::Corsi}, CasoRifiuto{"cmdAllega", comandi::Allega},
                      CasoRifiuto{"cmdStBozza", comandi::StBozza}, CasoRifiuto{"cmdInvia1", comandi::Invia1},
                      CasoRifiuto{"cmdAggInst", comandi::AggInst}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Comandi, SenzaDomandaFunzionanoGliAltri) {
  comandi::ScaricoDetermine();
  comandi::Backup();
  ui->expectBox("Corsalia", ui::vbOK,
                "Verrà ora precompilata una mail da inviare all'assistenza K.V.R.\r\nE' opportuno");
  comandi::MailHelp();
  EXPECT_EQ(aperti, (QStringList{"ScaricoDetermine", "frmBackup", "Browser"}));
}

TEST_F(Comandi, SceltaDellaDomanda) {
  // A body without plans: refused, and the program goes on even with no Domanda.
  ContestoDiProva().GrupOpe = "B";
  // Group B with operator 7 is the body without plans; the switch to A and 123 below gets past
  // that refusal.
  ContestoDiProva().Operatore = 7;
  ui->expectBox("Nessun Piano presente", ui::vbOK,
                "Non è presente alcun Piano, non è possibile scaricare un numero di domanda.");
  comandi::SelDoma();
  EXPECT_TRUE(aperti.isEmpty());
  EXPECT_FALSE(ui->waitCursor);

  // The choice ending without a Domanda leaves through the exit.
  ContestoDiProva().GrupOpe = "A";
  ContestoDiProva().Operatore = 123;
  // The recorder only notes its name and chooses nothing, so Seldoma is followed by Esci.
  comandi::SelDoma();
  EXPECT_EQ(aperti, (QStringList{"Seldoma", "Esci"}));
  aperti.clear();
  Apritori().Seldoma = [this] {
    aperti << "Seldoma";
    rendiCorrente(1002);
  };
  // This opener makes 1002 current before returning, so the same command ends without calling
  // Esci.
  comandi::SelDoma();
  EXPECT_EQ(aperti, QStringList{"Seldoma"});
}

TEST_F(Comandi, CorsiAziendePrimaDellaSede) {
  // A Domanda of a body with neither companies nor legal seat: the companies' message only.
  sql("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, CodAreaTerr) VALUES (7001, 'B', 7, 1, '0')");
  rendiCorrente(7001);
  ui->expectBox("Sezione 3 - Corsi", ui::vbOK,
                "E' indispensabile compilare l'elenco delle Aziende Interessate (Sezione 1 BIS).");
  comandi::Corsi();
  // One company row satisfies the first check, so the next call to Corsi gets as far as the
  // missing legal seat.
  sql("INSERT INTO CorsiOperAziende (NumDoma, GrupOpeAzienda, OperatoreAzienda) VALUES (7001, 'Z', 900)");
  ui->expectBox("Gestione Corsi", ui::vbOK,
                "Nessun Componente di tipo SEDE LEGALE trovato nella base dati per l'Operatore presentatore della "
                "domanda selezionata.\r\nImpossibile gestire corsi ");
  comandi::Corsi();
  ui->expectBox("Stampa Bozza", ui::vbOK,
                "Sede Legale del Soggetto Attuatore non trovata! Impossibile stampare la bozza della domanda.");
  comandi::StBozza();
  // TipoStampa holds its value even though the print was refused.
  EXPECT_EQ(VariabiliMain().TipoStampa, "Stampa Bozza");
  EXPECT_TRUE(aperti.isEmpty());
  for (const auto& b : ui->boxes) EXPECT_EQ(b.icon(), ui::vbCritical);

  // Domanda 1001 gets past both the company and the seat checks, so the three commands open
  // SelComp, Componen and frmAziendeInteressate in that order.
  rendiCorrente(1001);
  comandi::Corsi();
  comandi::Compo();
  comandi::AzInt();
  EXPECT_EQ(Finestre().FormChiamante, "Main");
  EXPECT_EQ(aperti, (QStringList{"SelComp", "Componen", "frmAziendeInteressate"}));
}

TEST_F(Comandi, StampaEInvioDopoIControlli) {
  // Domanda 1002 has no edition: the send refuses before the checks, the
  // draft print goes on to them.
  rendiCorrente(1002);
  ui->expectBox("Invio domanda", ui::vbOK,
                "Nessun corso sulla domanda selezionata: impossibile stampare e inviare la domanda!");
  comandi::Invia1();
  ui->expectBox("Stampa non disponibile", ui::vbOK, "ATTENZIONE: Non sono state inserite edizioni nella domanda.");
  comandi::StBozza();
  EXPECT_TRUE(aperti.isEmpty());

  // Domanda 1001 fails the companies rule: neither dialog opens, one box each.
  rendiCorrente(1001);
  // Two boxes are queued, one for each of the two commands that follow; only their title is given.
  ui->expectBox("Stampa non disponibile").expectBox("Stampa non disponibile");
  comandi::StBozza();
  comandi::Invia1();
  EXPECT_TRUE(aperti.isEmpty());

  // Printed final passes the checks at once.
  rendiCorrente(1005);
  // The course row takes Invia1 past the refusal that 1002 met above.
  sql("INSERT INTO CorsiProp (NumDoma, SedeInteressata, Corso) VALUES (1005, 1, '0001')");
  comandi::StBozza();
  comandi::Invia1();
  EXPECT_EQ(aperti, (QStringList{"SelBozza", "Invia"}));
}

TEST_F(Comandi, SenzaApritoreNonSiApreNulla) {
  // Default-constructed slots are empty std::function objects, and calling one would throw, so
  // each command has to cope with a missing opener. TearDown still puts the saved ones back.
  Apritori() = ApritoriMain{};
  rendiCorrente(1005);
  sql("INSERT INTO CorsiProp (NumDoma, SedeInteressata, Corso) VALUES (1005, 1, '0001')");
  // Corsi refuses a Domanda without companies, so this row is needed for it to get as far as its
  // opener.
  sql("INSERT INTO CorsiOperAziende (NumDoma, GrupOpeAzienda, OperatoreAzienda) VALUES (1005, 'Z', 900)");
  for (void (*c)() : {comandi::Compo, comandi::AzInt, comandi::Corsi, comandi::StBozza, comandi::Invia1,
                      comandi::AggInst, comandi::ScaricoDetermine, comandi::Backup}) {
    // Switched on before each call, so the check afterwards proves that the command itself turned
    // it off.
    ui->waitCursor = true;
    c();
    EXPECT_FALSE(ui->waitCursor);
  }
  // No box appeared, so none of the commands stopped at a refusal message before the missing
  // opener.
  EXPECT_TRUE(ui->boxes.empty());
}

// Tests both sides of the limit. 24 characters stay whole with no tooltip; 25 are cut to the first
// 24 plus "...", and the full name moves to the tooltip. The leading "-  " does not count towards
// the 24.
TEST(Striscia, DenominazioneTroncataA24) {
  const QString v24(24, QLatin1Char('x'));
  EXPECT_EQ(DenominazioneStriscia(v24).Testo, "-  " + v24);
  EXPECT_EQ(DenominazioneStriscia(v24).ToolTip, QString());
  const QString v25 = v24 + "y";
  EXPECT_EQ(DenominazioneStriscia(v25).Testo, "-  " + v24 + "...");
  EXPECT_EQ(DenominazioneStriscia(v25).ToolTip, v25);
}

}  // namespace
