#pragma once
// The loop every load of a training bodies' file runs: the file read line by
// line (each trimmed and split), one transaction, a row counter shown in the
// start-up window. A failing line stops the loop: the rows before it are
// committed and the failure is thrown on to the load's own handler.
#include <QString>
#include <functional>

#include "app/foundation/Righe.h"
#include "platform/db/Db.h"

class AvanzamentoCaricamento;

namespace registro {

// Runs `riga` for each line of `file`. Returns the count of lines loaded.
// Throws VbError 53 when the file is missing, 75 when it cannot be read, 6 at
// the 32,768th line, and whatever `riga` throws.
long carica(db::Connection& db, const QString& file, const QString& tabella, AvanzamentoCaricamento* avanzamento,
            const std::function<void(const ArrayCampi& campi)>& riga);

// Runs a statement that empties a table on a failure path; its own failure is
// only logged, since the program ends right after.
void svuota(db::Connection& db, const char* sql);

// How every registry load ends on a failure: the text in a critical box titled
// "Installazione Base Dati", CorsiOper emptied (and CorsiSediOcc too when
// `ancheSediOcc`), then the program ends.
[[noreturn]] void termina(db::Connection& db, const QString& testo, bool ancheSediOcc);
// The same for an error: its text, LF CR, and what was being loaded.
[[noreturn]] void termina(db::Connection& db, const VbError& e, const QString& cosa, bool ancheSediOcc);

}  // namespace registro

inline const QString kTitoloInstallazione = QStringLiteral("Installazione Base Dati");
