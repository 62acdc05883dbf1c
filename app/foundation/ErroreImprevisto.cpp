/*
 * Runs a step until it succeeds, the caller's handler deals with its error, or the user cancels in
 * the error box. Both public wrappers share that loop and differ only in what Cancel leads to.
 */
#include "app/foundation/ErroreImprevisto.h"

#include "platform/ui/Ui.h"

int ErroreImprevisto(long numero, const QString& descrizione, const QString& titolo) {
  const QString crlf = QStringLiteral("\r\n");
  const int risposta = ui::MsgBox(QStringLiteral("Errore ") + QString::number(numero) + crlf + descrizione + crlf +
                                      crlf + QStringLiteral("Si è verificato un errore imprevisto,") +
                                      QStringLiteral("scegliere riprova per ritentare l'operazione."),
                                  ui::vbRetryCancel + ui::vbExclamation + ui::vbDefaultButton1,
                                  titolo.isEmpty() ? QStringLiteral("Corsalia") : titolo);
  // Closing the box counts as Cancel.
  return risposta == ui::vbRetry ? ui::vbRetry : ui::vbCancel;
}

namespace {
bool esegui(const QString& titolo, const std::function<void()>& passo,
            const std::function<bool(const VbError&)>& gestisci) {
  // Attempts are unlimited and nothing is undone between them, so a step must bear running again
  // from its start after failing halfway.
  for (;;) {
    try {
      passo();
      return true;
    } catch (const VbError& e) {
      // The handler is asked at each failure, before any box; an error it throws itself leaves the
      // loop uncaught here.
      if (gestisci && gestisci(e)) return true;
      if (ErroreImprevisto(e.number, e.description, titolo) != ui::vbRetry) return false;
    }
  }
}
}  // namespace

void RiprovaOTermina(const QString& titolo, const std::function<void()>& passo,
                     const std::function<bool(const VbError&)>& gestisci) {
  if (!esegui(titolo, passo, gestisci)) ui::End(1);
}

bool RiprovaOAnnulla(const QString& titolo, const std::function<void()>& passo,
                     const std::function<bool(const VbError&)>& gestisci) {
  return esegui(titolo, passo, gestisci);
}
