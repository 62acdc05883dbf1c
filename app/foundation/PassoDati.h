#pragma once
// One save or delete of a window's records on the shared database, and what it
// met in the terms a window shows: done, the row gone (another station deleted
// it), the key already held, the database busy, or some other failure. The
// step runs the widget-free store or delete of a `<Form>_Dati` file; the
// window reads the result and shows its own box, so no data-layer error
// travels on into the window's handler.
#include <functional>
#include <memory>

#include "platform/text/VbError.h"

namespace dati {

enum class Operazione {
  Salvataggio,  // an update (or an insert) of the window's row
  Eliminazione,
};

enum class Esito {
  Fatto,
  // Saving: the row to update is gone (&H80040E38). Deleting: the row is
  // already gone (3021, or the data layer's own "no row touched").
  RigaSparita,
  ChiaveDuplicata,  // a unique key or index already holds the value
  Occupato,         // another station holds the file or a table
  Altro,
};

// What a failure of `op` means to the window.
Esito Classifica(const VbError& e, Operazione op);

struct Risultato {
  Esito esito = Esito::Fatto;
  // The failure as raised (its number and description go into the boxes);
  // null when done.
  std::shared_ptr<const VbError> errore;
  bool fatto() const { return esito == Esito::Fatto; }
};

// Runs the step and turns a runtime or data-layer failure into its result.
// The program's end and anything that is not a runtime error pass through.
Risultato Esegui(Operazione op, const std::function<void()>& passo);

}  // namespace dati
