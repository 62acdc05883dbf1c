// Closing the window after the save question, and the draft print of the
// edition shown. The question comes whenever the store would write something
// the user changed since the edition was loaded or stored, whatever the box.
// A Domanda printed final was sent as it stands: its window closes at once,
// with nothing asked, checked or stored.
#include "app/course/CampiEdizione.h"
#include "app/course/ContestoCorsi.h"
#include "app/course/EditorEdizioni.h"
#include "app/foundation/Contesto.h"
#include "platform/ui/Ui.h"

bool EditorEdizioni::CorsoModificato() {
  if (var.InInserimento) return true;
  return CampiModificati(ValoriDaConfrontare(v_, TipoCommittenti()), mostrati_);
}

void EditorEdizioni::cmdEsci_Click() {
  if (Contesto().DomandaStampata || (var.NessunaEdizione && !var.InInserimento)) {
    chiudiFinestra();
    return;
  }
  if (!CorsoModificato()) {
    if (VerifCorso() && !chiusa_) chiudiFinestra();
    return;
  }
  const int risposta = ui::MsgBox(QStringLiteral("Sono stati modificati uno o più dati dell' edizione") +
                                      QStringLiteral("\r\n") + QStringLiteral("Salvare le modifiche ?"),
                                  ui::vbYesNoCancel + ui::vbInformation, QStringLiteral("Edizioni del corso"));
  if (risposta == ui::vbYes) {
    if (SalvaEdizione() && !chiusa_) chiudiFinestra();
  } else if (risposta == ui::vbNo) {
    if (var.InInserimento || (VerifCorso() && !chiusa_)) chiudiFinestra();
  }
}

void EditorEdizioni::cmdStampa_Click() {
  var.Modificato = true;
  // In a Domanda printed final the edition is printed as stored.
  if (!Contesto().DomandaStampata) {
    if (!VerifCorso() || chiusa_) return;
    if (AggQuery() != EsitoScrittura::Scritto) return;
  }
  var.Modificato = false;
  ContestoCorsi& cc = ContestoCorso();
  const QString corso = v_.testo(QStringLiteral("lblCorso"));
  cc.FiltroCorso = FiltroCorsoDi(corso);
  cc.TipoModello = QStringLiteral("BOZZA CORSO");
  if (StampaBozza()) StampaBozza()();
  insieme.rileggi(connessione());
  if (!insieme.vaiA(corso)) insieme.primo();
  if (insieme.vuoto())
    statoVuoto();
  else
    AggControl();
}
