// ControllaSchedaPFA: one row per rule, with the boxes it shows, its answer,
// the tab it brings forward and the box it gives the focus.
#include <gtest/gtest.h>

#include "app/plan/frmPianoArea_Dati.h"
#include "tests/support/ArchivioPiano.h"
#include "tests/support/NomeCaso.h"

namespace {

// One message box the check has to show. The style is compared as a whole number, so the buttons
// and the icon must both agree.
struct Scatola {
  const char* titolo;  // nullptr: the program's title
  const char* testo;
  int stile;
};

// One row of the table. The statements in preparazione run in the order given, and scatole lists
// the boxes in the order they appear. A scheda of -1 means that no tab is brought forward, which
// happens when the card passes and also when the check itself fails on an error.
struct Caso {
  const char* nome;
  long NumDoma;
  std::vector<const char*> preparazione;
  ValoriControllo valori;
  std::vector<Scatola> scatole;
  bool valida;
  int scheda;
  EsitoControllo::Fuoco fuoco = EsitoControllo::Nessuno;
};

constexpr int kCritico = ui::vbOKOnly + ui::vbCritical;
const char* const kDati = "Verifica dati";
const char* const kRT = "Sezione 1.1.5 - Area del P.F.A.";
// Closes the association warnings that do not stop the card: it follows them in rows that still
// end as valid. The trailing space belongs to the text, which is compared exactly.
const Scatola kAvviso{nullptr, "Fino a quando la situazione non verrà corretta non sarà possibile stampare la domanda ",
                      ui::vbOKOnly};
// Gives the card of Domanda 8 a municipality, so the territorial rule is met and the check goes on
// to the association rules.
const char* const kComune8 = "INSERT INTO SchedePFA_Comuni VALUES (8, '0001', '001010')";

// Builds the values as the window would pass them, which may differ from what is stored on the
// card.
ValoriControllo valori(const char* nome, int area, const char* professionale = "") {
  return {QString::fromUtf8(nome), area, QString::fromUtf8(professionale)};
}

// A blank name with no area gives only the name box, so the first failure in the card's own data
// ends the check. Sectors pass with one to three rows of a single section: 7, 12 and 150 under A
// are accepted, a fourth row is refused, and so is 7 under A with 150 under C. The description is
// judged as typed: a stored 'SALVATA' does not rescue two spaces, and an unsaved SALDATORE is
// enough. Domanda 7 declares no association and 8 does. Association warnings alone let the card
// pass, but mixed sites for one body add a blocking box.
const Caso kCasi[] = {
    {"nome di soli spazi e nessuna area: solo il nome",
     7,
     {},
     valori("   ", kAreaNessuna),
     {{kDati, "Indicare la Denominazione del P.F.A.", kCritico}},
     false,
     0,
     EsitoControllo::DenPFA},
    {"nessuna area", 7, {}, valori("P", kAreaNessuna), {{kDati, "Indicare l' Area del P.F.A.", kCritico}}, false, 0},
    {"territoriale senza comuni",
     7,
     {},
     valori("P", kAreaTerritoriale),
     {{kDati, "Indicare un elenco per l'area Territoriale.", kCritico}},
     false,
     0},
    {"settoriale senza settori",
     7,
     {},
     valori("P", kAreaSettoriale),
     {{kDati, "Indicare un elenco per l'area Settoriale.", kCritico}},
     false,
     0},
    {"quattro settori di una sezione",
     7,
     {"INSERT INTO SchedePFA_ATECO VALUES (7, '0001', 7, 'A'), (7, '0001', 12, 'A'), (7, '0001', 150, 'A'), "
      "(7, '0001', 160, 'A')"},
     valori("P", kAreaSettoriale),
     {{kDati, "Indicare da 1 a 3 Settori che presentano lo stesso codice sezione.", kCritico}},
     false,
     0},
    {"due sezioni",
     7,
     {"INSERT INTO SchedePFA_ATECO VALUES (7, '0001', 7, 'A'), (7, '0001', 150, 'C')"},
     valori("P", kAreaSettoriale),
     {{kDati, "Indicare da 1 a 3 Settori che presentano lo stesso codice sezione.", kCritico}},
     false,
     0},
    {"professionale senza descrizione",
     7,
     {"UPDATE SchedePFA SET Professionale_Descr='SALVATA'"},
     valori("P", kAreaProfessionale, "  "),
     {{kDati, "Indicare una descrizione per l'area Professionale.", kCritico}},
     false,
     0,
     EsitoControllo::Professionale},
    {"tre settori di una sezione, nessun R.T.",
     7,
     {"INSERT INTO SchedePFA_ATECO VALUES (7, '0001', 7, 'A'), (7, '0001', 12, 'A'), (7, '0001', 150, 'A')"},
     valori("P", kAreaSettoriale),
     {},
     true,
     -1},
    {"descrizione scritta e non salvata", 7, {}, valori("P", kAreaProfessionale, "SALDATORE"), {}, true, -1},
    {"membri senza R.T. dichiarato",
     7,
     {"INSERT INTO SchedePFA_Comuni VALUES (7, '0001', '001010')",
      "INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente) "
      "VALUES (7, 'B', 20, 0)"},
     valori("P", kAreaTerritoriale),
     {{kRT,
       "Per questa domanda, nella sezione 1.1.4, non è stata indicata la costituzione di Raggruppamento Temporaneo. "
       "Non possono essere presenti Soggetti formanti R.T  ",
       kCritico}},
     false,
     1},
    {"R.T. senza capofila né altri enti: avvisi, poi la scheda passa",
     8,
     {kComune8},
     valori("P", kAreaTerritoriale),
     {{kRT, "E' necessario indicare UNO e UNO SOLO soggetto Capofila", kCritico},
      {kRT, "E' necessario indicare almeno un Ente oltre la Capofila", kCritico},
      kAvviso},
     true,
     -1},
    {"R.T. con tipologia mancante",
     8,
     {kComune8,
      "INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila, TipoErogazione) VALUES "
      "(8, 'A', 12, 0, -1, 'F'), (8, 'B', 20, 3, 0, '')"},
     valori("P", kAreaTerritoriale),
     {{"Verifica struttura R.T.", "per ogni componente il R.T. deve essere indicata la tipologia di Erogazione .",
       ui::vbOKOnly + ui::vbInformation},
      kAvviso},
     true,
     -1},
    {"R.T. con sedi miste: avviso e poi blocco",
     8,
     {kComune8,
      "INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila, TipoErogazione) VALUES "
      "(8, 'A', 12, 0, -1, 'F'), (8, 'B', 20, 0, 0, 'F'), (8, 'B', 20, 3, 0, 'N')"},
     valori("P", kAreaTerritoriale),
     {{kRT, "Non è possibile indicare, per uno stesso soggetto, una sede accreditata e una no.", kCritico},
      kAvviso,
      {"Sezione 2.2 - Area del P.F.A.",
       "Non è possibile indicare, per uno stesso soggetto attuatore, una sede accreditata e una no.", kCritico}},
     false,
     1},
    {"R.T. in ordine",
     8,
     {kComune8,
      "INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila, TipoErogazione) VALUES "
      "(8, 'A', 12, 1, -1, 'F'), (8, 'B', 20, 3, 0, 'N')"},
     valori("P", kAreaTerritoriale),
     {},
     true,
     -1},
    {"una tabella che manca: la scheda non passa",
     8,
     {kComune8, "DROP TABLE CorsiOperAtt"},
     valori("P", kAreaTerritoriale),
     {{nullptr, "Errore ", kCritico}},
     false,
     -1},
};

// Each row runs as a test of its own on a new fixture object, so the expected boxes and the
// current Domanda are set again for every case.
class Controlli : public ArchivioPiano, public ::testing::WithParamInterface<Caso> {};

TEST_P(Controlli, UnaRegolaUnEsito) {
  const Caso& caso = GetParam();
  // The Domanda has to be current before the card is opened, because the card is created under it
  // and the rows in preparazione carry the same number.
  rendiCorrente(caso.NumDoma);
  ApriSchedaPFA(QStringLiteral("0001"));
  // Runs after the opening, not before: opening a card that was never completed starts it again
  // empty and would wipe the list rows inserted here.
  for (const char* s : caso.preparazione) sql(QString::fromUtf8(s));
  // The answers are queued before the call, since the boxes appear while the check is running.
  for (const Scatola& s : caso.scatole)
    ui->expectBox(s.titolo ? QString::fromUtf8(s.titolo) : titolo(), ui::vbOK, QString::fromUtf8(s.testo));
  const EsitoControllo e = ControllaSchedaPFA(caso.valori);
  EXPECT_EQ(e.Valida, caso.valida);
  EXPECT_EQ(e.Scheda, caso.scheda);
  EXPECT_EQ(e.fuoco, caso.fuoco);
  // Stops the test when the counts differ, because the loop below uses one index for both lists
  // and would read past the end of the shorter one.
  ASSERT_EQ(ui->boxes.size(), caso.scatole.size());
  for (size_t i = 0; i < caso.scatole.size(); ++i) {
    EXPECT_EQ(ui->boxes[i].style, caso.scatole[i].stile) << i;
    // Comparing with a std::string checks the characters and not the pointers. A row that gives
    // only "Errore " is left out of the exact comparison of the text, but its style and the number
    // of boxes still count.
    if (caso.scatole[i].testo != std::string("Errore ")) {
      EXPECT_EQ(ui->boxes[i].text, QString::fromUtf8(caso.scatole[i].testo)) << i;
    }
  }
}

using nome_caso::PrintTo;

// NomeCaso supplies the name of each generated test. GoogleTest wants those names to be unique
// within the suite, so two rows must not end up with the same one.
INSTANTIATE_TEST_SUITE_P(Regole, Controlli, ::testing::ValuesIn(kCasi), NomeCaso());

}  // namespace
