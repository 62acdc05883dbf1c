#pragma once
// The sub-phases of the call offered for a new Domanda: an empty first line,
// then every period of the plan's phase, whatever its province.
#include <QStringList>

namespace db {
class Connection;
}

QStringList RigheSottofasi(db::Connection& c, int fase);
// The sub-phase a line names (the number after "n."); 0 for the empty line.
int SottofaseDaRiga(const QString& riga);
