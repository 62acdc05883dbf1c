#pragma once
// A new file takes the place of an older one so that, whatever happens
// meanwhile (the program killed, a rename the system refuses, the power cut
// just after), the name holds the old file or the new one, whole.
//
// The new file is written under a name beside its place, its data is synced
// to the disk, it is renamed over the old one in one step, and the folder is
// synced so that the rename itself survives a power cut. The archive of a
// backup, the database a restore brings back, its kept copy and the printed
// PDF all take their place this way.
#include <QString>

namespace filesicuro {

// The name a new file is written under beside `destinazione` before it takes
// its place: ".~" + its name + ".tmp" in the same folder. A run killed
// part-way leaves it there; the next run of the same work clears it.
QString Provvisorio(const QString& destinazione);

// Puts the finished, closed file `nuovo` in place of `destinazione`. False
// when it cannot: `nuovo` is then removed and the old file stays as it was.
// `nuovo` on another disk is first copied beside `destinazione`.
bool MettiAlPosto(const QString& nuovo, const QString& destinazione);

// Puts a copy of `sorgente` in place of `destinazione`, the copy made under
// Provvisorio(destinazione); `sorgente` stays. False, with the old file as it
// was and no copy left, when it cannot.
bool CopiaAlPosto(const QString& sorgente, const QString& destinazione);

}  // namespace filesicuro
