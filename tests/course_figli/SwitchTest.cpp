// The delegation and partner switches over a table view and the database.
#include <gtest/gtest.h>

#include "app/course/Corsi_Delega.h"
#include "tests/course/EdizioniProva.h"

namespace {
// The handlers run against the view table and the fixture's database, while the window's own
// actions are lambdas that read or bump the fields below. They capture this, so a test that
// changes nuova or inserita between two clicks changes what the next click is told.
class Switch : public EdizioniProva {
 protected:
  void SetUp() override {
    EdizioniProva::SetUp();
    edizione("0001");
    // Two expense items to copy from, so a delegation switched on gives the edition exactly two
    // rows.
    sql("INSERT INTO SottoVociSpesa (VoceSpesa, SottoVoceSpesa) VALUES ('A', '1'), ('B', '1')");
    a.chiave = [] { return ChiaveEdizione{500, 12, "0001"}; };
    a.edizioneNuova = [this] { return nuova; };
    a.inserisciCorso = [this] { return inserita; };
    a.setModificato = [this] { ++modificato; };
    a.ricaricaGriglia = [this] { ++ricariche; };
    v.testi = {{"txtDelegaDescrizione", "DESCR"}, {"txtDelegaMotivazioni", "MOTIVI"}};
  }
  // Sets both buttons of the pair so that just one is on, index 0 for "Si" and 1 for No. It only
  // prepares the view: the handler must be called afterwards.
  void scegli(const char* opzione, int indice) {
    v.valori[NomeElemento(opzione, 0)] = indice == 0;
    v.valori[NomeElemento(opzione, 1)] = indice == 1;
  }
  VistaTabella v;
  AzioniSwitch a;
  bool nuova = false, inserita = true;
  int modificato = 0, ricariche = 0;
};

TEST_F(Switch, DelegaSiCopiaUnaVoltaSolaENoChiede) {
  scegli("OptDelega", 0);
  v.disabilitati = {"txtDelegaDescrizione", "txtDelegaMotivazioni"};
  OptDelega_Click(v, c(), false, a);
  OptDelega_Click(v, c(), false, a);  // the rows exist: nothing copied again
  EXPECT_EQ(righe("CorsiSottoVociSpesa", "0001"), 2);
  // Both counters advance on the second click too, although it copies no rows.
  EXPECT_EQ(ricariche, 2);
  EXPECT_EQ(modificato, 2);
  EXPECT_TRUE(v.abilitato("txtDelegaDescrizione"));

  // No, then No to the question: "Si" comes back and nothing is deleted.
  scegli("OptDelega", 1);
  ui->expectBox("Corsalia", ui::vbNo, "Sono presenti delle sotto voci di spesa");
  OptDelega_Click(v, c(), false, a);
  // The refused deletion has moved the selection back to index 0, so No must be chosen afresh
  // before the next click.
  EXPECT_EQ(v.valore("OptDelega(0)"), 1);
  EXPECT_EQ(righe("CorsiSottoVociSpesa", "0001"), 2);
  EXPECT_EQ(v.testo("txtDelegaDescrizione"), "DESCR");

  // No, then Yes: the rows go and the two texts are locked and emptied.
  scegli("OptDelega", 1);
  ui->expectBox("Corsalia", ui::vbYes, "procedendo verranno cancellate, continuare?");
  OptDelega_Click(v, c(), false, a);
  EXPECT_EQ(righe("CorsiSottoVociSpesa", "0001"), 0);
  EXPECT_FALSE(v.abilitato("txtDelegaMotivazioni"));
  EXPECT_EQ(v.testo("txtDelegaDescrizione"), "");
  EXPECT_EQ(v.testo("txtDelegaMotivazioni"), "");

  // No without rows: no question.
  OptDelega_Click(v, c(), false, a);
}

TEST_F(Switch, DelegaSiSuEdizioneNuovaLaRegistraPrima) {
  // SetUp has already inserted edition 0001. Only this flag makes the handler treat it as new, and
  // inserisciCorso answers true without storing anything.
  nuova = true;
  scegli("OptDelega", 0);
  ui->expectBox("Inserimento Corso", ui::vbOK, "PRIME VERIFICHE OK: Corso inserito\r\nOccorre ora compilare");
  OptDelega_Click(v, c(), false, a);
  EXPECT_EQ(righe("CorsiSottoVociSpesa", "0001"), 2);

  // Refused store: nothing copied, the boxes still enabled.
  sql("DELETE FROM CorsiSottoVociSpesa");
  inserita = false;
  // The box starts disabled, so finding it enabled afterwards shows that the click enabled it even
  // though the store was refused.
  v.disabilitati = {"txtDelegaDescrizione"};
  OptDelega_Click(v, c(), false, a);
  EXPECT_EQ(righe("CorsiSottoVociSpesa", "0001"), 0);
  EXPECT_TRUE(v.abilitato("txtDelegaDescrizione"));

  // A Domanda printed final: nothing at all.
  OptDelega_Click(v, c(), true, a);
  EXPECT_EQ(righe("CorsiSottoVociSpesa", "0001"), 0);
}

TEST_F(Switch, PartnerNoChiedeEBloccaIBottoni) {
  // One partner row is enough to bring up the question when No is chosen.
  partner("0001", "AAA");
  scegli("OptPartner", 1);
  ui->expectBox("Corsalia", ui::vbNo, "Sono presenti dei partner");
  OptPartner_Click(v, c(), false, a);
  EXPECT_EQ(v.valore("OptPartner(0)"), 1);
  EXPECT_EQ(righe("CorsiPartner", "0001"), 1);

  scegli("OptPartner", 1);
  ui->expectBox("Corsalia", ui::vbYes, "Sono presenti dei partner");
  OptPartner_Click(v, c(), false, a);
  EXPECT_EQ(righe("CorsiPartner", "0001"), 0);
  EXPECT_FALSE(v.abilitato("CmdInsPartner"));
  EXPECT_FALSE(v.abilitato("CmdCancPartner"));

  scegli("OptPartner", 0);
  // With true the button stays disabled although "Si" is selected; the same selection with false
  // enables it.
  OptPartner_Click(v, c(), true, a);
  EXPECT_FALSE(v.abilitato("CmdModPartner"));
  OptPartner_Click(v, c(), false, a);
  EXPECT_TRUE(v.abilitato("CmdModPartner"));
}
}  // namespace
