#pragma once
// The store of a duplicated edition: the new edition row, with the next code
// of the Domanda, and copies of the source edition's commissioning companies,
// partners and delegable cost sub-items, through their staging tables. All of
// it is one transaction, so that a failure leaves no half copy behind; the
// instruments and replaced topics are not copied.
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

#include "app/course/ContestoCorsi.h"
#include "platform/db/Db.h"

// Writes the copy of `origine` and answers its code. `valori` are the
// window's values to store (ValoriDaSalvare); their "Corso" is replaced by
// the new code. After it, the partner and sub-item staging tables hold the
// new edition's rows, and the company staging table none of them.
QString DuplicaEdizione(db::Connection& c, std::vector<std::pair<QString, QVariant>> valori,
                        const ChiaveEdizione& origine);
