#pragma once
// What the section windows do when a save or a delete meets another station's
// work on the shared database. Nothing is locked while a row is shown: a save
// finds its row by the key it was read with, so the later save of a row wins,
// and only a row deleted meanwhile is noticed, when it is stored or deleted
// again. The windows give their own steps; the texts, titles, buttons and the
// order of the questions live here only.
//
//   save:   row gone (&H80040E38) -> "Reinserire il record?"  Yes: store the
//           window's values as a new row, then the window's notice; No: read
//           the rows again and show what is stored.
//           any other failure      -> the unexpected-update box: Retry runs the
//           save again, Cancel tells the caller to close its window.
//   delete: row already gone (3021) -> the already-deleted notice, and the
//           delete counts as done; any other failure -> ErroreImprevisto.
//
// Every callback runs its own transaction and ends it before it throws, so no
// box here ever waits while a transaction is open.
#include <QString>
#include <functional>

#include "platform/text/VbError.h"

namespace accesso {

inline constexpr char kTitolo[] = "Accesso concorrente";

// The question asked when the row to store was deleted by another station.
QString DomandaReinserimento();
// The unexpected-update box's text for an error.
QString TestoErroreAggiornamento(long numero, const QString& descrizione);
// The already-deleted notice; `altroOperatore` gives the wording of the course
// edition delete ("da un altro operatore. ").
QString TestoGiaCancellato(bool altroOperatore = false);

// The re-insert notices of the windows that have one.
inline constexpr char kAziendaReinserita[] = "Azienda reinserita.";
inline constexpr char kComponenteReinserito[] = "Componente reinserito.";
inline constexpr char kCorsoReinserito[] = "Corso reinserito.";
inline constexpr char kRecordReinserito[] = "Record reinserito.";
inline constexpr char kStrumentoReinserito[] = "Strumento reinserito.";
inline constexpr char kPartnerReinserito[] = "Partner reinserito.";

// Shows the unexpected-update box (Retry and Cancel, exclamation); answers
// ui::vbRetry or ui::vbCancel. An empty title gives "Accesso concorrente".
int ErroreAggiornamento(const VbError& e, const QString& titolo = QString());

}  // namespace accesso

// How one window's save meets the pattern.
struct SalvataggioConcorrente {
  // Stores the window's values over the row as it was read; throws the data
  // layer's error (RowGone carries &H80040E38).
  std::function<void()> Salva;
  // Stores the window's values as a new row (Yes to the re-insert question).
  // Without it the question is never asked: the failure takes the
  // unexpected-update box, as an insert has no row to lose.
  std::function<void()> Reinserisci;
  // No to the re-insert question: read the rows again and show the current one.
  std::function<void()> MostraArchivio;
  // The notice after a re-insert ("Azienda reinserita."); empty: none.
  QString AvvisoReinserito;
  // Title of the unexpected-update box; empty: "Accesso concorrente".
  QString TitoloErrore;
  // With the command line "DEBUG" the bare description is shown first and the
  // failing save runs once more; a second failure goes on as without DEBUG.
  bool Debug = true;
  // A window's own answer to some failures (a company already in the list):
  // true when it dealt with the error, and the save counts as done.
  std::function<bool(const VbError&)> GestisciAltro;
};

enum class EsitoSalvataggio {
  Salvato,     // stored (possibly after Retry)
  Reinserito,  // stored as a new row after Yes; the notice was shown
  Riletto,     // No: the window shows what is stored now
  Gestito,     // the window's own handler dealt with the failure
  Annullato,   // Cancel in the unexpected-update box: the caller closes its window
};

EsitoSalvataggio SalvaConAccessoConcorrente(const SalvataggioConcorrente& s);

// Runs a delete. A row already gone (3021, or the data layer's RowGone) shows
// the already-deleted notice and the delete counts as done; any other failure
// shows ErroreImprevisto under `titoloErrore`: Retry runs the delete again,
// Cancel ends the program.
void EliminaConAccessoConcorrente(const std::function<void()>& elimina, bool altroOperatore = false,
                                  const QString& titoloErrore = QString());
