// The toolbar button cmdDuplica: a new edition of the same site and
// macro-course as a copy of the one shown, with its commissioning companies,
// partners and delegable cost sub-items (not its instruments or topics). The
// shown values are stored into the source first; the copy (the new row with
// the Domanda's next code, and the three child copies) is one transaction,
// with no message box open inside it, so that a failure leaves no half copy.
// The copy is then validated with every rule and saved; "Verifiche OK." only
// when that save passed.
#include "app/course/CampiEdizione.h"
#include "app/course/ContestoCorsi.h"
#include "app/course/Corsi.h"
#include "app/course/Corsi_Dati.h"
#include "app/course/Duplicazione_Dati.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/MessaggioDebug.h"
#include "app/foundation/RigaDiComando.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
constexpr int kRipetizioniDebug = 3;
}  // namespace

void cmdDuplica_Click(Corsi& f) {
  EditorEdizioni& ed = f.editor();
  ContestoCorsi& cc = ContestoCorso();
  if (!ed.var.NessunaEdizione) {
    ed.var.Modificato = true;
    if (!ed.VerifCorso() || ed.chiusa()) return;
    if (ed.AggQuery() != EsitoScrittura::Scritto) return;
    ed.var.Modificato = false;
  }
  ui::WaitCursor(true);
  ui::DoEvents();

  const QString origine = f.testo(QStringLiteral("lblCorso"));
  ed.var.InInserimento = true;
  f.impostaTesto(QStringLiteral("lblCorso"), QStringLiteral(" ---- "));
  cc.Corso.clear();
  MessaggioDebug(QStringLiteral("???????? cors vale ''!!!!!!!!!!"));
  ed.var.ConteggioParametri = 1;
  ed.BottoniModifica();
  ed.NavNessuno();
  f.scheda(0);

  // The copy is checked as a new edition: the child-row rules wait for the
  // copied rows.
  if (!ed.VerifCorso()) {
    ui::WaitCursor(false);
    if (!ed.chiusa())
      ui::MsgBox(QStringLiteral("Edizione non duplicata!"), ui::vbCritical + ui::vbOKOnly,
                 QStringLiteral("Duplicazione Edizione"));
    return;
  }
  ui::DoEvents();
  QString nuovo;
  for (int tentativo = 0;; ++tentativo) {
    try {
      const ChiaveEdizione sorgente = ChiaveDi(origine);
      nuovo =
          DuplicaEdizione(ed.connessione(), ValoriDaSalvare(f, TipoCommittenti(ed.connessione(), sorgente)), sorgente);
      break;
    } catch (const VbError& e) {
      ui::WaitCursor(false);
      ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number) + kCrLf + e.description + kCrLf + kCrLf +
                     QStringLiteral("durante la duplicazione del corso"),
                 ui::vbCritical + ui::vbOKOnly, QStringLiteral("cmdDuplica_Click - Duplicazione Corso"));
      if (!RigaDiComando().Debug || tentativo + 1 >= kRipetizioniDebug) {
        f.chiudi();
        return;
      }
      ui::WaitCursor(true);
    }
  }

  // The new edition, shown with its copied lists.
  ed.var.InInserimento = false;
  ed.var.NessunaEdizione = false;
  cc.Corso = nuovo;
  f.impostaTesto(QStringLiteral("lblCorso"), nuovo);
  ed.insieme.rileggi(ed.connessione());
  ed.var.CercaCorso = true;
  ed.AggControl();
  ed.BottoniNormali();
  ed.PosizionaCorso();
  if (ed.chiusa()) return;

  // Every rule now, the copied rows included.
  ui::WaitCursor(true);
  const bool salvata = ed.SalvaEdizione();
  ed.var.Modificato = false;
  ui::WaitCursor(false);
  if (ed.chiusa()) return;
  if (salvata)
    ui::MsgBox(QStringLiteral("Verifiche OK.") + kCrLf + QStringLiteral("Edizione duplicata"),
               ui::vbInformation + ui::vbOKOnly, QStringLiteral("Duplica Corso"));

  ed.var.CercaCorso = true;
  ed.AggControl();
  // What the reload wrote into the boxes is what is stored.
  ed.var.Modificato = false;
  ui::WaitCursor(false);
}
