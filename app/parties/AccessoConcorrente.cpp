/*
 * Runs a window's save or delete through its callbacks and turns a failure into the question the
 * user must answer. A save loops in salva until it is stored, dealt with or given up, and the
 * outcome tells the window what to do next. A delete leaves the looping to RiprovaOTermina and
 * steps in only for a row that is already gone.
 */
#include "app/parties/AccessoConcorrente.h"

#include <QDebug>

#include "app/foundation/Contesto.h"
#include "app/foundation/ErroreImprevisto.h"
#include "app/foundation/PassoDati.h"
#include "app/foundation/RigaDiComando.h"
#include "platform/db/Db.h"
#include "platform/ui/Ui.h"

namespace accesso {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString titoloOPredefinito(const QString& titolo) { return titolo.isEmpty() ? QString::fromUtf8(kTitolo) : titolo; }

// Writes detail only for errors of the data layer; other errors pass without a trace.
void traccia(const VbError& e) {
  if (const auto* d = dynamic_cast<const db::Error*>(&e)) qDebug().noquote() << db::debugText(*d);
}
}  // namespace

QString DomandaReinserimento() {
  return QStringLiteral("Il record che si sta cercando di aggiornare è stato cancellato da un altro operatore.") +
         kCrLf + QStringLiteral("Reinserire il record?");
}

QString TestoErroreAggiornamento(long numero, const QString& descrizione) {
  return QStringLiteral("Errore ") + QString::number(numero) + kCrLf + descrizione + kCrLf + kCrLf +
         QStringLiteral("Si è verificato un errore inaspettato durante l'aggiornamento del record.") + kCrLf +
         QStringLiteral("Scegliere riprova per cercare di ripetere l'operazione, altrimenti annullare.");
}

QString TestoGiaCancellato(bool altroOperatore) {
  return altroOperatore
             ? QStringLiteral("Il record che si è deciso di eliminare è già stato cancellato da un altro operatore. ")
             : QStringLiteral("Il record che si è deciso di eliminare è già stato cancellato da un'altra postazione. ");
}

int ErroreAggiornamento(const VbError& e, const QString& titolo) {
  traccia(e);
  const int r = ui::MsgBox(TestoErroreAggiornamento(e.number, e.description), ui::vbRetryCancel + ui::vbExclamation,
                           titoloOPredefinito(titolo));
  // Whatever is not Retry counts as Cancel, so callers have one value to test.
  return r == ui::vbRetry ? ui::vbRetry : ui::vbCancel;
}

}  // namespace accesso

namespace {

EsitoSalvataggio salva(const SalvataggioConcorrente& s, bool debugMostrato) {
  for (;;) {
    const dati::Risultato r = dati::Esegui(dati::Operazione::Salvataggio, s.Salva);
    if (r.fatto()) return EsitoSalvataggio::Salvato;
    const VbError& e = *r.errore;
    // debugMostrato lets this happen once per call; the next failure goes on to the questions
    // below.
    if (s.Debug && RigaDiComando().Debug && !debugMostrato) {
      // The developer sees the bare failure and the save runs once more.
      debugMostrato = true;
      ui::MsgBox(e.description, ui::vbOKOnly, QString());
      continue;
    }
    // Both answers return from here, so GestisciAltro never sees a vanished row that could be
    // stored again.
    if (r.esito == dati::Esito::RigaSparita && s.Reinserisci) {
      if (ui::MsgBox(accesso::DomandaReinserimento(), ui::vbYesNo + ui::vbExclamation,
                     QString::fromUtf8(accesso::kTitolo)) == ui::vbYes) {
        // The re-insert is a save of its own: a copy whose Salva is the insert goes through the
        // same loop, with its own Retry and Cancel. Passing true keeps the bare description from
        // being shown.
        SalvataggioConcorrente nuovo = s;
        nuovo.Salva = s.Reinserisci;
        const EsitoSalvataggio esito = salva(nuovo, true);
        // An outcome other than Salvato reaches the caller as it is, without the re-insert notice.
        if (esito != EsitoSalvataggio::Salvato) return esito;
        if (!s.AvvisoReinserito.isEmpty())
          ui::MsgBox(s.AvvisoReinserito, ui::vbOKOnly + ui::vbInformation, QString::fromUtf8(accesso::kTitolo));
        return EsitoSalvataggio::Reinserito;
      }
      if (s.MostraArchivio) s.MostraArchivio();
      return EsitoSalvataggio::Riletto;
    }
    if (s.GestisciAltro && s.GestisciAltro(e)) return EsitoSalvataggio::Gestito;
    if (accesso::ErroreAggiornamento(e, s.TitoloErrore) != ui::vbRetry) return EsitoSalvataggio::Annullato;
  }
}

}  // namespace

EsitoSalvataggio SalvaConAccessoConcorrente(const SalvataggioConcorrente& s) { return salva(s, false); }

void EliminaConAccessoConcorrente(const std::function<void()>& elimina, bool altroOperatore,
                                  const QString& titoloErrore) {
  // The handler answers true only for a vanished row, which ends the delete as done; false leaves
  // the error to RiprovaOTermina.
  RiprovaOTermina(titoloErrore, elimina, [altroOperatore](const VbError& e) {
    if (dati::Classifica(e, dati::Operazione::Eliminazione) != dati::Esito::RigaSparita) return false;
    ui::MsgBox(accesso::TestoGiaCancellato(altroOperatore), ui::vbOKOnly + ui::vbExclamation,
               QString::fromUtf8(accesso::kTitolo));
    return true;
  });
}
