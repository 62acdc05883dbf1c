/*
 * Keeps one open document at a time and turns a missing document, a null pointer or an ended
 * process into a VbError; richiedi tests for null before reading the flag.
 */
#include "platform/print/Word.h"

#include "platform/text/VbError.h"

namespace print {

void Word::Open(const QString& percorso) { attivo_ = Documento::apri(percorso); }

Documento& Word::ActiveDocument() {
  if (!attivo_)
    throw VbError(errore::NessunDocumento, QStringLiteral("Impossibile eseguire il comando: nessun documento aperto."));
  return *attivo_;
}

Word& richiedi(Word* w) {
  if (!w) throw VbError(errore::OggettoNonImpostato);
  if (w->terminato_) throw VbError(errore::ServerNonDisponibile);
  return *w;
}

}  // namespace print
