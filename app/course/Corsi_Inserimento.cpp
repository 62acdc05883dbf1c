// Starting a new edition, storing it the first time (it receives its code),
// and saving the edition shown.
#include "app/course/ContestoCorsi.h"
#include "app/course/EditorEdizioni.h"
#include "platform/ui/Ui.h"

void EditorEdizioni::cmdInserisci_Click() {
  if (!var.NessunaEdizione) {
    var.Modificato = true;
    if (!VerifCorso() || chiusa_) return;
    // The shown edition must be stored before the window forgets it.
    if (AggQuery() != EsitoScrittura::Scritto) return;
    var.Modificato = false;
  }
  var.InInserimento = true;
  var.ConteggioParametri = 0;
  // This comes before NuovaEdizione, which sets locks of its own: AbilitaControlli(true) enables
  // txt11C1 and NuovaEdizione then locks it. In the reverse order the box would end up enabled.
  AbilitaControlli(true);
  NuovaEdizione();
  BottoniModifica();
  NavNessuno();
  v_.scheda(0);
}

bool EditorEdizioni::InserisciCorso() {
  if (!VerifCorso()) {
    // The edition still counts as new after a refusal, so the next SalvaEdizione tries the
    // insertion again.
    var.InInserimento = true;
    return false;
  }
  if (chiusa_ || AggQuery() != EsitoScrittura::Scritto) return false;
  var.NessunaEdizione = false;
  ContestoCorsi& cc = ContestoCorso();
  // Read only after the write: until then the label shows " ---- " instead of a code.
  cc.Corso = v_.testo(QStringLiteral("lblCorso"));
  // The set holds the rows of its last read, so vaiA can find the new code only after this.
  insieme.rileggi(connessione());
  insieme.vaiA(cc.Corso);
  AggControl();
  BottoniNormali();
  PosizionaCorso();
  return true;
}

bool EditorEdizioni::SalvaEdizione() {
  if (var.InInserimento) {
    if (!InserisciCorso()) return false;
    ui::WaitCursor(false);
    ui::MsgBox(QStringLiteral("PRIME VERIFICHE OK") + QStringLiteral("\r\n") + QStringLiteral("Corso inserito") +
                   QStringLiteral("\r\n") +
                   QStringLiteral("Occorre ore compilare le restanti sezioni della scheda del corso."),
               ui::vbOKOnly + ui::vbInformation, QStringLiteral("Inserimento Corso"));
    return true;
  }
  // False covers a refused check, a closed window and an unfinished write; cmdDuplica_Click
  // announces success only on true.
  if (!VerifCorso() || chiusa_) return false;
  return AggQuery() == EsitoScrittura::Scritto;
}

void EditorEdizioni::cmdSalva_Click() {
  ui::WaitCursor(true);
  SalvaEdizione();
  var.Modificato = false;
  ui::WaitCursor(false);
}
