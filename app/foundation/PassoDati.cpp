/*
 * Runs a database step and sorts the exception it throws into an outcome, keeping a copy of the
 * error for the caller.
 */
#include "app/foundation/PassoDati.h"

#include "platform/db/Db.h"

namespace dati {

Esito Classifica(const VbError& e, Operazione op) {
  const auto* d = dynamic_cast<const db::Error*>(&e);
  if (op == Operazione::Salvataggio && e.number == db::code::RowToUpdateGone) return Esito::RigaSparita;
  // Error NoCurrentRow counts by its number alone, even when the exception is not a db::Error.
  if (op == Operazione::Eliminazione &&
      (e.number == db::code::NoCurrentRow || (d && d->kind == db::ErrorKind::RowGone)))
    return Esito::RigaSparita;
  if (d && d->kind == db::ErrorKind::DuplicateKey) return Esito::ChiaveDuplicata;
  if (d && d->kind == db::ErrorKind::Busy) return Esito::Occupato;
  return Esito::Altro;
}

Risultato Esegui(Operazione op, const std::function<void()>& passo) {
  try {
    passo();
    return {};
  } catch (const db::Error& e) {
    // Caught ahead of its base VbError, so the copy keeps the db::Error kind.
    return {Classifica(e, op), std::make_shared<db::Error>(e)};
  } catch (const VbError& e) {
    return {Classifica(e, op), std::make_shared<VbError>(e)};
  }
}

}  // namespace dati
