#pragma once
// The partner rows of an edition (CorsiPartner), by the edition's key, the
// Domanda's operator and the fiscal code. Failures are db::Error: a fiscal
// code already used in the edition is DuplicateKey, a row another station
// deleted meanwhile is RowGone.
#include <QString>
#include <optional>

#include "app/course/ContestoCorsi.h"
#include "platform/db/Db.h"

struct RigaPartner {
  QString CodFiscale;
  QString Denominazione;
  QString AttivitaSvolta;
  bool operator==(const RigaPartner&) const = default;
};

// The stored partner of that fiscal code; none when it is gone.
std::optional<RigaPartner> LeggiPartner(db::Connection& c, const ChiaveEdizione& chiave, const QString& codFiscale);

// Stores the partner: a new row when `codFiscalePrima` is empty, together
// with the edition's answer "S" to the partner question, else the row of that
// fiscal code changed (its code too). ProgrProgetto is never written.
void ScriviPartner(db::Connection& c, const ChiaveEdizione& chiave, const QString& codFiscalePrima,
                   const RigaPartner& riga);

// Deletes the partner of that fiscal code; RowGone when it is already gone.
void EliminaPartner(db::Connection& c, const ChiaveEdizione& chiave, const QString& codFiscale);
