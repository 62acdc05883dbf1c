/*
 * Offers the level-4 ATECO list in the common picker, with its own search and with message boxes
 * in place of the beeps. The chosen code and description go to the shared state, which the caller
 * reads once the window has closed.
 */
#include "app/parties/TabAEcoL4.h"

#include <QTableView>

#include "app/foundation/General.h"
#include "app/parties/StatoParti.h"
#include "app/parties/TabAEcoL4_Dati.h"
#include "platform/ui/Ui.h"

TabAEcoL4::TabAEcoL4(QWidget* parent)
    : PickerElenco(parent, QStringLiteral("TabAEcoL4"), QStringLiteral("Elenco Attività Economiche"),
                   QStringLiteral("Nome Attività"), QStringLiteral("ATTIVITA' ECONOMICHE"), QStringLiteral("GrdAEco")) {
  GrdAEco = grdElenco;
  resize(720, 480);
  EseguiProtetto([this] {
    carica(LeggiAtecoL4(),
           {{QStringLiteral("COD_ATECO"), QStringLiteral("CODICE"), 1155},
            {QStringLiteral("DESC_ATECO"), QStringLiteral("DESCRIZIONE"), 8910}},
           QStringLiteral("DESC_ATECO"));
    // The companies window opens this picker under a wait cursor, which has to end before the user
    // chooses.
    ui::WaitCursor(false);
  });
}

// The :: selects the free function; the member CercaVoce takes no text and would start a search.
int TabAEcoL4::trova(const QString& testo) const { return ::CercaVoce(righe(), testo); }

bool TabAEcoL4::conferma(int r) {
  const QString codice = NonNull_Str(riga(r).value(0));
  // An empty code would read as no choice at all, so such a row is refused.
  if (codice.isEmpty()) {
    nessunaRiga();
    return false;
  }
  Parti().CodAtecoL4Scelto = codice;
  Parti().DescAtecoL4Scelta = NonNull_Str(riga(r).value(1));
  return true;
}

void TabAEcoL4::nessunaRisposta() { Parti().CodAtecoL4Scelto.clear(); }

void TabAEcoL4::nessunRisultato() {
  ui::MsgBox(QStringLiteral("Nessuna descrizione trovata"), ui::vbOKOnly + ui::vbExclamation,
             QStringLiteral("Ricerca Attività Economica"));
}

void TabAEcoL4::nessunaRiga() {
  ui::MsgBox(QStringLiteral("Selezionare un'attività oppure uscire"), ui::vbOKOnly + ui::vbExclamation, QString());
}

// The close box leaves the answer as it stands; the caller empties it before
// it opens the picker.
bool TabAEcoL4::RichiestaChiusura() { return true; }
