#pragma once
// The level-4 ATECO list without its picker window.
#include <QString>
#include <vector>

#include "platform/db/Db.h"

// The codes in the table's own order (columns COD_ATECO, DESC_ATECO).
std::vector<db::Row> LeggiAtecoL4();
// The first row, from the top, whose description contains the text (taken
// literally, without regard to case); -1 when none. An empty text matches the
// first row.
int CercaVoce(const std::vector<db::Row>& righe, const QString& testo);
