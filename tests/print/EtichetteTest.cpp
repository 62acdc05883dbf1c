// The printed Domanda as its reader sees it: on every page each value stands
// beside the label that names it, as the windows and the cost split name it.
#include <QFile>

#include "app/print/StatoStampa.h"
#include "app/print/ViewStam_Stampa.h"
#include "tests/support/DomandaStampa.h"
#include "tests/support/Pdf.h"

namespace {

const char* const kSpuntata = "\u2612";
const char* const kVuota = "\u2610";

struct Etichetta {
  int pagina;  // of the whole draft of the Domanda 4567
  const char* etichetta;
  const char* valore;
};

// A value stands on its label's line, to the right of it; a check box stands
// before its caption, which may run on to the next line.
bool accanto(const QString& foglio, const Etichetta& k) {
  const QString valore = QString::fromUtf8(k.valore), etichetta = QString::fromUtf8(k.etichetta);
  const bool casella = valore == QString::fromUtf8(kSpuntata) || valore == QString::fromUtf8(kVuota);
  const QString atteso = (casella ? valore + ' ' + etichetta : etichetta + ' ' + valore).simplified();
  for (const QString& riga : foglio.split('\n')) {
    const QString r = riga.simplified();
    if (casella ? r.startsWith(atteso) : r == atteso) return true;
  }
  return false;
}

class Etichette : public DomandaStampa {
 protected:
  void TearDown() override {
    Stampa() = StatoStampa{};
    DomandaStampa::TearDown();
  }
};

TEST_F(Etichette, OgniValoreAccantoAllaSuaEtichetta) {
  copiaModelli(cartella.path());
  for (int i = 0; i < 3; ++i) ui->expectBox("Errore in fase di stampa", ui::vbOK, "94");
  ui->expectBox("Compilazione File di stampa");
  Stampa().TipoModello = "BOZZA";
  StampaInCorso run;
  run.Form_Load();
  run.Form_Activate();
  const QStringList fogli = testoPagine(cartella.file("QB63ZAL-A123-VL-Domanda4567.pdf"));
  ASSERT_EQ(fogli.size(), 27);

  const Etichetta casi[] = {
      // The attachments: Allega_1 ticked, Allega_2 not.
      {2, "originale del formulario prodotto dalla procedura informatizzata", kSpuntata},
      {2, "documentazione comprovante l’eventuale rapporto di partenariato", kVuota},
      {2, "Monte ore per allievi complessivo", "54988"},
      // The edition 0001 of the accredited site 1: its card and cost page.
      {8, "Codice anagrafico dell'operatore", "A 123"},
      {8, "N. ALLIEVI DELL’EDIZIONE", "12"},
      {11, "Sede occasionale", ""},
      {11, "Sede responsabile dell'edizione", "1"},
      {11, "Num. Ore", "40"},
      {11, "Valore Atteso (C1)", "12"},
      {11, "Totale (euro)", "7.440,00"},
      {11, "Totale SPESE DI FORMAZIONE (euro)", "7.440,00"},
      {11, "2) - REDDITO DEGLI ALLIEVI (euro)", "6.394,50"},
      {11, "Totale PREVENTIVO SPESE (1+2) (euro)", "13.834,50"},
      {11, "a) - Spese di preparazione", "40 40,00 5.000,00"},
      {11, "b) - Spese di realizzazione", "30 30,00 3.000,00"},
      {11, "c) - Spese di diffusione risultati", "20 20,00 2.000,00"},
      {11, "d) - Spese di direzione e con. interno", "10 10,00 1.000,00"},
      {11, "f) - Reddito allievi", "0 6.394,50"},
      {11, "Totale COMPLESSIVO", "17.394,50"},
      // The edition 0004 of the occasional site 1000, site 1 responsible for
      // it: partner, delegation and cost pages.
      {21, "Sede occasionale", "1000"},
      {21, "Sede responsabile dell'edizione", "1"},
      {22, "Sede occasionale", "1000"},
      {22, "Sede responsabile dell'edizione", "1"},
      {23, "Sede occasionale", "1000"},
      {23, "Sede responsabile dell'edizione", "1"},
      {23, "Componente responsabile", "1"},
      {23, "Valore Atteso (C1)", "6"},
      {23, "f) - Reddito allievi", "76 250,00"},
  };
  for (const Etichetta& k : casi) {
    SCOPED_TRACE(testing::Message() << "page " << k.pagina << ": " << k.etichetta);
    const QString& foglio = fogli[k.pagina - 1];
    EXPECT_TRUE(accanto(foglio, k)) << foglio.toStdString();
  }
}

}  // namespace
