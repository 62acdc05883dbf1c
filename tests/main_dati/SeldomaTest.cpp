// The commands of the Domanda selection window without the window: confirm,
// cancel, delete (with the context and settings file moved off a deleted
// current Domanda), and the insert flow with each way out.
#include <gtest/gtest.h>

#include "app/foundation/Contesto.h"
#include "app/foundation/General.h"
#include "app/foundation/Inizializza.h"
#include "app/main/Seldoma_Comandi.h"
#include "app/main/StatoMain.h"
#include "tests/support/AmbienteMain.h"

namespace {

// Drives the window's commands with scripted boxes and with callbacks in place of the grid, the
// wait display and the dialogs. A command receives the highlighted row, asks its questions,
// changes the database and then aligns three things: the grid, the context and the number in the
// settings file. The tests compare all three, because a context left on a deleted or uncreated
// Domanda would mislead the rest of the program. Boxes are queued before each call in the order in
// which they must appear.
class Seldoma : public AmbienteMain {
 protected:
  void SetUp() override {
    AmbienteMain::SetUp();
    passi.Attesa = [this](bool si) { attesa = si; };
    passi.AggiornaGriglia = [this] {
      ++aggiornamenti;
      return long(valore("SELECT NumDoma FROM Domande WHERE GrupOpe = 'A' AND Operatore = 123 "
                         "ORDER BY Domanda LIMIT 1")
                      .toLongLong());
    };
  }
  // A highlighted row with its key. The tests write the other two states by hand: false for an
  // empty grid, and true with a Null key for rows without a selection.
  RigaEvidenziata riga(long numDoma) { return {true, qlonglong(numDoma)}; }
  PassiSeldoma passi;
  // Keeps the last value passed to Attesa, so false at the end of a test means that the wait was
  // released.
  bool attesa = false;
  int aggiornamenti = 0;
};

TEST_F(Seldoma, ConfermaEAnnulla) {
  // An empty grid and a missing selection get different messages, and neither may touch the
  // context, which is still at 0 afterwards.
  ui->expectBox("Selezione Domanda", ui::vbOK, "E' necessario inserire una domanda");
  EXPECT_FALSE(ConfermaDomanda({false, QVariant()}));
  ui->expectBox("Selezione Domanda", ui::vbOK, "E' necessario selezionare una domanda");
  EXPECT_FALSE(ConfermaDomanda({true, QVariant()}));
  EXPECT_EQ(Contesto().NumDoma, 0);

  // Without a Domanda: Yes stays, No closes (and the program will end).
  ui->expectBox("Selezione Domanda", ui::vbYes, "Premere SI' per selezionarla ora oppure NO per terminare")
      .expectBox("Selezione Domanda", ui::vbNo);
  EXPECT_FALSE(AnnullaSelezione());
  EXPECT_TRUE(AnnullaSelezione());

  // Confirming reloads the whole context from the row, not just the number: 1005 also brings its
  // printed flag and its group. The number is written to the settings file as well.
  EXPECT_TRUE(ConfermaDomanda(riga(1005)));
  EXPECT_EQ(Contesto().NumDoma, 1005);
  EXPECT_TRUE(Contesto().DomandaStampata);
  EXPECT_EQ(Contesto().GrupOpe, "A");
  EXPECT_EQ(numDomaIni(), "1005");
  EXPECT_TRUE(AnnullaSelezione());  // a Domanda is current: no question
}

TEST_F(Seldoma, EliminaRifiuti) {
  // Each refusal must leave both the rows and the grid alone; the two counts at the end cover all
  // four attempts together.
  ui->expectBox("Elimina Domanda", ui::vbOK, "Nessuna riga da eliminare.");
  EXPECT_FALSE(EliminaDomandaEvidenziata({false, QVariant()}, passi));
  ui->expectBox("Elimina Domanda", ui::vbOK, "Selezionare una domanda da eliminare.");
  EXPECT_FALSE(EliminaDomandaEvidenziata({true, QVariant()}, passi));
  ui->expectBox("Corsalia", ui::vbCancel, "Confermi la cancellazione della domanda n. 1002 ?");
  EXPECT_FALSE(EliminaDomandaEvidenziata(riga(1002), passi));
  // Printed final: refused after the question.
  ui->expectBox("Corsalia", ui::vbOK, "Confermi la cancellazione della domanda n. 1005 ?")
      .expectBox("Elimina Domanda", ui::vbOK, "Domanda già stampata in definitivo. Non è possibile cancellarla");
  EXPECT_FALSE(EliminaDomandaEvidenziata(riga(1005), passi));
  EXPECT_EQ(valore("SELECT COUNT(*) FROM Domande").toLongLong(), 3);
  EXPECT_EQ(aggiornamenti, 0);
}

TEST_F(Seldoma, EliminaLaCorrenteNeScegliUnAltra) {
  // Starts from a current Domanda, so that deleting another one and deleting this one can be told
  // apart by the number of questions.
  RendiCorrente(1001);
  // Not the current one: no second question, the current one stays.
  ui->expectBox("Corsalia", ui::vbOK);
  EXPECT_TRUE(EliminaDomandaEvidenziata(riga(1002), passi));
  EXPECT_EQ(Contesto().NumDoma, 1001);

  ui->expectBox("Corsalia", ui::vbOK)
      .expectBox("Elimina Proposta", ui::vbOK,
                 "Si sta cercando di cancellare la domanda attualmente selezionata.\r\nSe si procede verrà selezionata "
                 "automaticamente un'altra domanda per lo stesso operatore.\r\nContinuare?");
  // With 1002 already gone, 1005 is the only one left, so the grid returns it and it becomes
  // current. Its printed flag must be read again: keeping the one of 1001 would make a final
  // Domanda look editable.
  EXPECT_TRUE(EliminaDomandaEvidenziata(riga(1001), passi));
  // The printed-final Domanda is now current, and read as such.
  EXPECT_EQ(Contesto().NumDoma, 1005);
  EXPECT_TRUE(Contesto().DomandaStampata);
  EXPECT_EQ(numDomaIni(), "1005");
  EXPECT_EQ(valore("SELECT COUNT(*) FROM CorsiProp WHERE NumDoma = 1001").toLongLong(), 0);
  // Both the wait display and the cursor must be released after a successful deletion too.
  EXPECT_FALSE(attesa);
  EXPECT_FALSE(ui->waitCursor);
}

TEST_F(Seldoma, EliminaLUnicaLasciaNessunaDomanda) {
  // Leaves a single Domanda, so the grid finds nothing after the deletion and returns 0.
  sql("DELETE FROM Domande WHERE NumDoma <> 1002");
  RendiCorrente(1002);
  ui->expectBox("Corsalia", ui::vbOK).expectBox("Elimina Proposta", ui::vbOK);
  EXPECT_TRUE(EliminaDomandaEvidenziata(riga(1002), passi));
  // That 0 must empty the context and reach the settings file; otherwise both would still name the
  // deleted row.
  EXPECT_EQ(Contesto().NumDoma, 0);
  EXPECT_EQ(Contesto().GrupOpe, QString());
  EXPECT_EQ(numDomaIni(), "0");
}

TEST_F(Seldoma, EliminaGiaCancellataDaAltri) {
  ui->expectBox("Corsalia", ui::vbOK)
      .expectBox("Accesso concorrente", ui::vbOK,
                 "Il record che si è deciso di eliminare è già stato cancellato da un'altra postazione. ");
  // Another station deletes the row while the question is open.
  passi.Attesa = [this](bool si) {
    if (si && aggiornamenti == 0) sql("DELETE FROM Domande WHERE NumDoma = 1002");
  };
  // The result is still true and the grid is refreshed once, because the row shown there no longer
  // exists.
  EXPECT_TRUE(EliminaDomandaEvidenziata(riga(1002), passi));
  EXPECT_EQ(aggiornamenti, 1);
}

// Replaces the three dialogs of the insert flow with callbacks that log their call in flusso and
// answer from piano, sottofase and registra. A test changes those members to make a dialog return
// nothing.
class Inserimento : public Seldoma {
 protected:
  void SetUp() override {
    Seldoma::SetUp();
    // A Domanda is current before each insert, so a failed one can be shown to leave it in place.
    RendiCorrente(1002);
    // Copied after the base setup has filled passi; a callback changed in passi later would not
    // reach ins.
    ins.Attesa = passi.Attesa;
    ins.AggiornaGriglia = passi.AggiornaGriglia;
    ins.ScegliPiano = [this] {
      flusso << "SelPiano";
      return piano;
    };
    ins.ScegliSottofase = [this](int fase) {
      flusso << QStringLiteral("frmSottofase %1").arg(fase);
      return sottofase;
    };
    // Does the work of the registration dialog: it gives the number, writes the row and sets
    // NumDoma in the context. A refusal returns before any of this, so nothing has to be undone.
    ins.RegistraDomanda = [this](const NuovaDomanda& d) {
      flusso << "FrmnReg";
      if (!registra) return false;
      NuovaDomanda n = d;
      n.NumDoma = 3000;
      InserisciDomanda(c(), n);
      ContestoDiProva().NumDoma = 3000;
      return true;
    };
  }
  CorpoScelto corpo(const QString& riga) { return CorpoDaRiga(riga); }
  PassiInserimento ins;
  QStringList flusso;
  long piano = 502;
  int sottofase = 2;
  bool registra = true;
};

TEST_F(Inserimento, DomandaNuovaCorrenteENellaGriglia) {
  ui->expectBox("Corsalia", ui::vbOK, "Domanda inserita correttamente e selezionata.");
  EXPECT_TRUE(InserisciNuovaDomanda(corpo("A  123  FORMAZIONE - SERVIZI SRL"), ins));
  // The order is plan, sub-phase, registration, and phase 1 is handed on to the second dialog.
  EXPECT_EQ(flusso, (QStringList{"SelPiano", "frmSottofase 1", "FrmnReg"}));
  EXPECT_EQ(Contesto().NumDoma, 3000);
  // The operator has 1, 2 and 5, so the new one is 6. The registration callback sets only NumDoma;
  // the other context values are expected from the flow.
  EXPECT_EQ(Contesto().Domanda, 6);
  EXPECT_EQ(Contesto().FiltroOperatore, "GrupOpe='A' AND Operatore=123");
  EXPECT_EQ(numDomaIni(), "3000");
  EXPECT_TRUE(VariabiliMain().RegistrazioneOttenuta);
  EXPECT_EQ(General().IdPiano, 502);
  EXPECT_EQ(aggiornamenti, 1);
  EXPECT_FALSE(attesa);
}

// Each case makes one dialog give no result: plan 0, sub-phase 0 or a failed registration. The
// field passi proves that the flow stops there and opens no later dialog.
struct CasoUscita {
  const char* nome;
  long piano;
  int sottofase;
  bool registra;
  const char* titolo;
  const char* testo;
  int passi;  // how many dialogs opened
};
void PrintTo(const CasoUscita& c, std::ostream* os) { *os << c.nome; }
// The base fixture is already a googletest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UscitaInserimento : public Inserimento, public ::testing::WithParamInterface<CasoUscita> {};
TEST_P(UscitaInserimento, NienteCreatoContestoIntatto) {
  const CasoUscita& k = GetParam();
  // The callbacks read these members when they are called, so setting them after SetUp still takes
  // effect.
  piano = k.piano;
  sottofase = k.sottofase;
  registra = k.registra;
  // The message for a failed registration quotes this server, so it must be set before the flow
  // runs.
  Installazione().Server = "https://server.example";
  ui->expectBox(QString::fromUtf8(k.titolo), ui::vbOK, QString::fromUtf8(k.testo));
  EXPECT_FALSE(InserisciNuovaDomanda(corpo("A  123  FORMAZIONE - SERVIZI SRL"), ins));
  EXPECT_EQ(flusso.size(), k.passi);
  // Whichever step fails, the previous Domanda stays current in the context and in the settings
  // file, and the number of rows does not change.
  EXPECT_EQ(Contesto().NumDoma, 1002);
  EXPECT_EQ(numDomaIni(), "1002");
  EXPECT_EQ(valore("SELECT COUNT(*) FROM Domande").toLongLong(), 3);
  EXPECT_FALSE(attesa);
  EXPECT_FALSE(ui->waitCursor);
}
INSTANTIATE_TEST_SUITE_P(
    Uscite, UscitaInserimento,
    ::testing::Values(CasoUscita{"SenzaPiano", 0, 2, true, "Selezione Piano non effettuata.",
                                 "Non è stato selezionato alcun Piano formativo. Impossibile procedere", 1},
                      CasoUscita{"SenzaSottofase", 502, 0, true, "Selezione sotto fase non effettuata.",
                                 "Non è stata selezionata la sottofase per la domanda. Impossibile procedere", 2},
                      CasoUscita{
                          "SenzaRegistrazione", 502, 2, false, "Corsalia",
                          "Ritiro del numero di registrazione nuova domanda dal server https://server.example non "
                          "riuscito.\r\nE' pertanto impossibile inserire la domanda.",
                          3}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Inserimento, CorpoSenzaSedeLegaleRifiutatoPrimaDelPiano) {
  ui->expectBox("Corsalia", ui::vbOK,
                "Nessun Componente di tipo SEDE LEGALE trovato nella base dati per l'Operatore presentatore della "
                "domanda selezionata.\r\nE' pertanto impossibile inserire la domanda.");
  // An empty log shows that the legal seat is checked before the first dialog, so the user does
  // not choose a plan in vain.
  EXPECT_FALSE(InserisciNuovaDomanda(corpo("B  7  SENZA SEDE"), ins));
  EXPECT_TRUE(flusso.isEmpty());
  EXPECT_EQ(ui->boxes.back().icon(), ui::vbCritical);
}

}  // namespace
