/*
 * Turns the pages' 0/non-zero flags into booleans and passes each request to the active document
 * of the run's word processor.
 */
#include "app/print/mdStampa_Word.h"

#include "app/print/StatoStampa.h"
#include "platform/print/Word.h"

namespace {
// Looked up afresh at each call, so the text goes to whichever document is active then.
print::Documento& attivo() { return print::richiedi(Stampa().AppWord.get()).ActiveDocument(); }
}  // namespace

void SostituisciSegnaposto(const QString& Testo, const QString& Segnaposto, const QString& Carattere, int Dimensione,
                           int Grassetto, int Bordo, int Sottolineato) {
  attivo().sostituisciSegnaposto(Testo, Segnaposto,
                                 {Carattere, Dimensione, Grassetto != 0, Bordo != 0, Sottolineato != 0});
}

void SostituisciCasella(const QString& Segnaposto, int Spuntata) {
  attivo().sostituisciCasella(Segnaposto, Spuntata != 0);
}

void ScriviIntestazione(int Posizione, const QString& Testo, int Allineamento, const QString& Suffisso) {
  print::Documento& d = attivo();
  if (Posizione != 9 && Posizione != 10) return;
  // "Corso" with suffix "12" is typed as "Corso.12"; an empty suffix adds no dot.
  d.scriviIntestazione(Posizione, Suffisso.isEmpty() ? Testo : Testo + QLatin1Char('.') + Suffisso,
                       static_cast<print::Allineamento>(Allineamento));
}
