// A site shown and stored: what the change test sees, what a legal seat's
// store writes to the Domanda's row, and how the stores meet another
// station's delete and a value the database refuses.
#include <gtest/gtest.h>

#include "app/foundation/Contesto.h"
#include "app/parties/AccessoConcorrente.h"
#include "app/sites/Componen_Dati.h"
#include "tests/support/ArchivioParti.h"
#include "tests/support/DbTestSupport.h"
#include "tests/support/ErrorOf.h"

namespace {

// Reads sites from the test database, turns each row into the sheet the window would show, alters
// that sheet, and checks what the change test answers or what the stores leave in the tables. The
// row read first is handed to ScriviSede and ReinserisciSede together with the altered sheet, so a
// test reads it before any edit or delete. Tables are read back as one string per row, its fields
// joined by '|'. The contact checks at the end work on plain values and need no database.
class Sedi_ : public ArchivioParti {
 protected:
  // The sheet as the display fills it from a row.
  static SchedaSede scheda(const RigaSede& r) {
    SchedaSede s;
    s.GrupOpe = QStringLiteral("A");
    s.Operatore = QStringLiteral("12");
    s.Componente = QString::number(r.Codice());
    s.Denominazione = r.Denominazione.toString();
    // An own site's type is its code, two spaces and the description, as in "SL  Sede legale"; the
    // store expectations find the bare code in the column. An occasional site leaves the type
    // empty.
    if (!r.Occasionale) s.TipoCompo = r.TipoCompo.toString() + QStringLiteral("  ") + r.TipoDescrizione.toString();
    s.CodComune = r.CodComune.toString();
    s.Comune = r.Comune.toString();
    s.Cap = r.Cap.toString();
    s.Indirizzo = r.Indirizzo.toString();
    s.Tel = r.Tel.toString();
    s.Fax = r.Fax.toString();
    s.StatoEstero = r.StatoEstero.toString();
    s.CittaEstero = r.CittaEstero.toString();
    s.Riferimento = r.Riferimento.toString();
    s.Email = r.Email.toString();
    // Checked boxes are stored as -1, so the test is for nonzero and not for 1. The sheet's AccC
    // comes from the column Sez22_Acc_B.
    s.AccA = r.Sez22_Acc_A.toLongLong() != 0;
    s.AccC = r.Sez22_Acc_B.toLongLong() != 0;
    return s;
  }
  // Counting from 0, Tel is field 4 of the returned row, the one the tests cut out with
  // section('|', 4, 4).
  QStringList domanda7() {
    return righe(
        QStringLiteral("SELECT GrupOpe, Operatore, Componente, CAP, Tel, Fax, EMail, Riferimento "
                       "FROM Domande WHERE NumDoma=7"));
  }
  QStringList sede(int n) {
    return righe(QStringLiteral("SELECT TipoCompo, Cap, Tel, Fax, Email, Riferimento, Sez22_Acc_A, Sez22_Acc_B "
                                "FROM CorsiCompo WHERE Componente=?"),
                 {n});
  }
};

TEST_F(Sedi_, LeListeDelCorpo) {
  const auto proprie = LeggiSediProprie(false);
  // The other tests pick their sites by position in these lists: [0] of the own sites is the legal
  // seat and [1] is site 2, while the occasional ones are 1001 and 1002. A new site in the archive
  // that shifts them breaks those tests too.
  ASSERT_EQ(proprie.size(), 3u);
  EXPECT_EQ(proprie[2].Componente, 3);
  EXPECT_TRUE(proprie[2].Comune.isNull());  // municipality missing from Comuni
  EXPECT_EQ(proprie[0].TipoDescrizione.toString(), QStringLiteral("Sede legale"));
  ASSERT_EQ(LeggiSediProprie(true).size(), 1u);
  const auto occ = LeggiSediOccasionali();
  ASSERT_EQ(occ.size(), 2u);
  EXPECT_EQ(occ[0].Codice(), 1001);
  EXPECT_EQ(occ[1].Riferimento.toString(), QStringLiteral("RIF SALA"));
  const auto contatti = LeggiContattiDomanda(7);
  ASSERT_TRUE(contatti.has_value());
  EXPECT_EQ(contatti->Email.toString(), QStringLiteral("domanda@ente.example"));
}

TEST_F(Sedi_, SedeInvariataVedeOgniColonnaConfrontata) {
  const RigaSede r = LeggiSediProprie(false)[1];
  // The untouched sheet must pass first, otherwise the refusals below could come from a faulty
  // conversion and not from the changed field.
  EXPECT_TRUE(SedeInvariata(scheda(r), r));
  // Each change has to differ from what site 2 holds: its CAP is 10020, its telephone 0115555,
  // accreditation A is off and C is on, which is why accA is set and accC cleared.
  const std::vector<std::pair<const char*, std::function<void(SchedaSede&)>>> cambi = {
      {"tipo", [](SchedaSede& s) { s.TipoCompo = "SL  Sede legale"; }},
      {"cap", [](SchedaSede& s) { s.Cap = "10021"; }},
      {"tel", [](SchedaSede& s) { s.Tel = "0"; }},
      {"riferimento", [](SchedaSede& s) { s.Riferimento = "ALTRO"; }},
      {"email", [](SchedaSede& s) { s.Email = "x@y.it"; }},
      {"accA", [](SchedaSede& s) { s.AccA = true; }},
      {"accC", [](SchedaSede& s) { s.AccC = false; }},
  };
  for (const auto& [nome, cambia] : cambi) {
    SCOPED_TRACE(nome);
    // A fresh sheet for each case, so that one change never hides behind the one before it.
    SchedaSede s = scheda(r);
    cambia(s);
    EXPECT_FALSE(SedeInvariata(s, r));
  }
  const RigaSede occ = LeggiSediOccasionali()[0];
  SchedaSede so = scheda(occ);
  so.AccA = !so.AccA;  // an occasional site has no accreditation
  EXPECT_TRUE(SedeInvariata(so, occ));
  // The accreditation is still flipped here, so the address alone turns the answer.
  so.Indirizzo = QStringLiteral("ALTROVE");
  EXPECT_FALSE(SedeInvariata(so, occ));
}

// A column stored as Null is the empty text the window shows for it: left
// empty it is no change, typed into it is one.
TEST_F(Sedi_, UnNullConservatoValeIlTestoVuoto) {
  struct Colonna {
    const char* nome;
    // Pointers to members pair the sheet's box with the row's column, so one loop covers texts and
    // columns that have different types.
    QString SchedaSede::*casella;
    QVariant RigaSede::*campo;
    const char* scritto;
    bool ancheOccasionale;  // compared for an occasional site too
  };
  const Colonna colonne[] = {
      {"denominazione", &SchedaSede::Denominazione, &RigaSede::Denominazione, "SEDE", true},
      {"tipo", &SchedaSede::TipoCompo, &RigaSede::TipoCompo, "SO  Sede operativa", false},
      {"codComune", &SchedaSede::CodComune, &RigaSede::CodComune, "001002", true},
      {"cap", &SchedaSede::Cap, &RigaSede::Cap, "10020", true},
      {"indirizzo", &SchedaSede::Indirizzo, &RigaSede::Indirizzo, "VIA NUOVA 1", true},
      {"tel", &SchedaSede::Tel, &RigaSede::Tel, "0119999", true},
      {"fax", &SchedaSede::Fax, &RigaSede::Fax, "0119999", true},
      {"statoEstero", &SchedaSede::StatoEstero, &RigaSede::StatoEstero, "FRANCIA", false},
      {"cittaEstero", &SchedaSede::CittaEstero, &RigaSede::CittaEstero, "NIZZA", false},
      {"riferimento", &SchedaSede::Riferimento, &RigaSede::Riferimento, "NUOVO RIF", true},
      {"email", &SchedaSede::Email, &RigaSede::Email, "nuova@ente.example", true},
  };
  const RigaSede propria = LeggiSediProprie(false)[1];
  const RigaSede occasionale = LeggiSediOccasionali()[1];
  for (const Colonna& col : colonne) {
    for (const RigaSede* letta : {&propria, &occasionale}) {
      // Type, foreign state and foreign city are not compared for an occasional site, so typing
      // into them would still count as no change and the second expectation would fail.
      if (letta->Occasionale && !col.ancheOccasionale) continue;
      SCOPED_TRACE(std::string(col.nome) + (letta->Occasionale ? " occasionale" : " propria"));
      RigaSede nulla = *letta;
      // Only the copy in memory gets the Null; the database row stays as it is.
      nulla.*col.campo = QVariant();
      SchedaSede s = scheda(*letta);
      s.*col.casella = QString();
      EXPECT_TRUE(SedeInvariata(s, nulla));
      s.*col.casella = QString::fromUtf8(col.scritto);
      EXPECT_FALSE(SedeInvariata(s, nulla));
    }
  }
}

TEST_F(Sedi_, IlSalvataggioDellaSedeLegaleRiscriveAncheLaDomanda) {
  const RigaSede r = LeggiSediProprie(false)[0];
  SchedaSede s = scheda(r);
  s.Tel = QStringLiteral("0119000");
  s.AccC = true;
  // One store writes two rows: the telephone and contacts reach both the site and the Domanda, and
  // the box just checked reaches the site's last column as -1.
  ScriviSede(s, r);
  EXPECT_EQ(domanda7(), QStringList{"A|12|1|10101|0119000|0114444|sede@ente.example|RIF SEDE"});
  EXPECT_EQ(sede(1), QStringList{"SL|10101|0119000|0114444|sede@ente.example|RIF SEDE|-1|-1"});
  // Another site leaves the Domanda's row alone; an empty type list keeps the
  // stored type.
  const RigaSede r2 = LeggiSediProprie(false)[1];
  SchedaSede s2 = scheda(r2);
  s2.TipoCompo.clear();
  ScriviSede(s2, r2);
  // The type still reads SO although the sheet carried none. The empty field between the telephone
  // and the e-mail is the fax.
  EXPECT_EQ(sede(2), QStringList{"SO|10020|0115555||lab@ente.example|RIF LABORATORIO|0|-1"});
  // Still the legal seat's telephone from the first store, not site 2's 0115555.
  EXPECT_EQ(domanda7().value(0).section('|', 4, 4), QStringLiteral("0119000"));
}

TEST_F(Sedi_, UnaSedeLegaleSparitaNonToccaNeppureLaDomanda) {
  const RigaSede r = LeggiSediProprie(false)[0];
  const QStringList prima = domanda7();
  // The row goes after it was read, so the update that follows finds nothing to change.
  c().execute(QStringLiteral("DELETE FROM CorsiCompo WHERE Componente=1"));
  SchedaSede s = scheda(r);
  s.Tel = QStringLiteral("0119000");
  EXPECT_EQ(errorOf([&] { ScriviSede(s, r); }), db::code::RowToUpdateGone);
  // The failure on the site's row must leave no trace in the Domanda either, whichever of the two
  // is written first.
  EXPECT_EQ(domanda7(), prima);
  // The re-insert keeps what the window shows, name and place included, and
  // writes the Domanda's row in the same go.
  ReinserisciSede(s, r);
  EXPECT_EQ(righe(QStringLiteral("SELECT Denominazione, CodComune, Indirizzo, TipoCompo, Tel FROM CorsiCompo "
                                 "WHERE Componente=1")),
            QStringList{"SEDE CENTRALE|001001|VIA ROMA 1|SL|0119000"});
  EXPECT_EQ(domanda7().value(0).section('|', 4, 4), QStringLiteral("0119000"));
  EXPECT_EQ(LeggiSediProprie(true).size(), 1u);
}

TEST_F(Sedi_, LaSedeOccasionaleScriveLeSueDueTabelleInsieme) {
  const RigaSede r = LeggiSediOccasionali()[1];
  SchedaSede s = scheda(r);
  s.Riferimento = QStringLiteral("NUOVO RIF");
  s.Cap = QStringLiteral("10101");
  ScriviSede(s, r);
  // The CAP goes to CorsiSediOcc and the contact to CorsiSediOccUtil. The type is still UO
  // although the sheet of an occasional site carries none.
  EXPECT_EQ(righe(QStringLiteral("SELECT Cap, TipoCompo FROM CorsiSediOcc WHERE SedeOcc=1002")),
            QStringList{"10101|UO"});
  EXPECT_EQ(righe(QStringLiteral("SELECT Riferimento FROM CorsiSediOccUtil WHERE SedeOcc=1002")),
            QStringList{"NUOVO RIF"});
  // A telephone longer than its column of 10: refused, and nothing stored.
  s.Riferimento = QStringLiteral("ANCORA ALTRO");
  // Eleven digits against the ten allowed. The contact changed along with it lives in the other
  // table, so finding the old contact afterwards shows that neither half was kept.
  s.Tel = QStringLiteral("01198765432");
  // Cancel in this box is what makes the outcome Annullato below.
  ui->expectBox(QStringLiteral("Accesso concorrente"), ui::vbCancel, QStringLiteral("Errore -2147467259"));
  SalvataggioConcorrente sc;
  sc.Salva = [&] { ScriviSede(s, r); };
  sc.Reinserisci = [&] { ReinserisciSede(s, r); };
  EXPECT_EQ(SalvaConAccessoConcorrente(sc), EsitoSalvataggio::Annullato);
  EXPECT_EQ(righe(QStringLiteral("SELECT Riferimento FROM CorsiSediOccUtil WHERE SedeOcc=1002")),
            QStringList{"NUOVO RIF"});
}

TEST_F(Sedi_, LAltraStazioneEliminaLaSedeMostrata) {
  const RigaSede r = LeggiSediOccasionali()[0];
  SchedaSede s = scheda(r);
  s.Riferimento = QStringLiteral("RIF DI QUESTA STAZIONE");
  // The other station deletes only the row in CorsiSediOccUtil; its statement does not touch the
  // site's row in CorsiSediOcc.
  Peer altra;
  ASSERT_EQ(altra.start(percorsoBaseDati(), QStringLiteral("shared"),
                        {QStringLiteral("DELETE FROM CorsiSediOccUtil WHERE SedeOcc=1001")}),
            QStringLiteral("ready"));
  altra.finish();
  // Boxes are listed in the order they come up: first the question, whose Yes leads to the
  // re-insert, then the notice given in AvvisoReinserito.
  ui->expectBox(QStringLiteral("Accesso concorrente"), ui::vbYes, QStringLiteral("Reinserire il record?"));
  ui->expectBox(QStringLiteral("Accesso concorrente"), ui::vbOK, QStringLiteral("Componente reinserito."));
  SalvataggioConcorrente sc;
  sc.Salva = [&] { ScriviSede(s, r); };
  sc.Reinserisci = [&] { ReinserisciSede(s, r); };
  sc.AvvisoReinserito = QString::fromUtf8(accesso::kComponenteReinserito);
  EXPECT_EQ(SalvaConAccessoConcorrente(sc), EsitoSalvataggio::Reinserito);
  // The new row is found by SedeOcc 1001, yet its Componente is 1 and not the code 1001 that the
  // sheet carries.
  EXPECT_EQ(righe(QStringLiteral("SELECT Componente, Riferimento FROM CorsiSediOccUtil WHERE SedeOcc=1001")),
            QStringList{"1|RIF DI QUESTA STAZIONE"});
}

TEST(ControllaSede, IContattiSoloDopoUnSalva) {
  // 0 means no objection, 2 a missing contact person, 3 a missing address, 4 a malformed one. With
  // both empty the answer is 2, so the person is checked before the address. Three blanks pass as
  // a person but not as an address. With the checks off, even empty contacts give 0.
  struct {
    bool attivi;
    const char* riferimento;
    const char* email;
    int esito;
  } casi[] = {{false, "", "", 0},
              {true, "", "", 2},
              {true, "   ", "a@b.it", 0},
              {true, "RIF", "   ", 3},
              {true, "RIF", "non-un-indirizzo", 4},
              {true, "RIF", "ufficio@ente.example.it", 0}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(std::string(caso.riferimento) + "/" + caso.email);
    EXPECT_EQ(ControllaContatti(caso.attivi, QString::fromUtf8(caso.riferimento), QString::fromUtf8(caso.email)),
              caso.esito);
  }
}

}  // namespace
