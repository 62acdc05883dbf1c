#pragma once
// What the plan-download window reads and sends, without its widgets.
#include <QString>
#include <QStringList>

#include "platform/db/Db.h"

// The items of the training-body list: "GrupOpe - Operatore - Denominazione"
// of every CorsiOper row, in the order GrupOpe, Operatore.
QStringList VociOperatori(db::Connection& db);
// The body of a request for the chosen item: "gruppo=<g>&codice=<c>" (the
// item's pieces 0 and 1 at "-", trimmed) followed by `resto`.
QString CorpoPerOperatore(const QString& voce, const QString& resto);
