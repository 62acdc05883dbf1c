#pragma once
// A new file takes the place of an older one so that, whatever happens
// meanwhile (the program killed, a rename the system refuses, the power cut
// just after), the name holds the old file or the new one, whole.
//
// The new file is written under a name beside its place, its data is synced
// to the disk, it is renamed over the old one in one step, and the folder is
// synced so that the rename itself survives a power cut. The archive of a
// backup, the database a restore brings back, its kept copy, the printed PDF
// and the emergency draft all take their place this way.
//
// A file that a run writes where other runs may be at work (a folder shared
// by several stations, two copies of the program on one station) carries who
// writes it, the station and the process, in its name: what a killed run
// left is then told from what a live one is still writing, and only the
// former is cleared.
#include <QByteArray>
#include <QString>
#include <functional>

class QRegularExpression;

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

// The longest name a station goes by in the names of files.
inline constexpr int kLunghezzaPostazione = 40;

// The name a station goes by in the names of files, from the bytes of its
// host name `host` as the system gives them: letters, digits and "-" as they
// stand and every other byte written as "_" and two hexadecimal digits
// ("pc.1" gives "pc_2E1", "pc_1" gives "pc_5F1"); "_" for no name. A name
// that would grow longer than kLunghezzaPostazione keeps its beginning, cut
// after a whole byte, followed by "__" and sixteen hexadecimal digits of the
// SHA-256 of the whole host name: "__" comes up nowhere else, since "_"
// always starts a byte in hex. Two host names do not give one station name
// (short of two digests alike), a file name may carry it between points, and
// its length leaves the names built on it within the file system's limit
// whatever the host.
QString NomePostazione(const QByteArray& host);

// This machine's host name, its bytes as the system gives them.
QByteArray NomeDiMacchinaDelSistema();

// Where this station learns its host name: the system when empty; tests set
// their own.
std::function<QByteArray()>& NomeDiMacchina();

// Who writes a file now: this station (NomePostazione of NomeDiMacchina) and
// process `pid` (this process when 0), as "<station>-<pid>".
QString Proprietario(qint64 pid = 0);

// True when `proprietario` (as Proprietario writes it) is a process of this
// station that is no longer running. A process of another station is never
// taken for over: only that station can tell.
bool Abbandonato(const QString& proprietario);

// The name this process writes a new file under beside `destinazione`:
// ".~" + its name + "." + Proprietario() + ".tmp" in the same folder.
QString ProvvisorioProprio(const QString& destinazione);

// Removes from `cartella` the files matching the wildcard `filtro` whose
// name matches `nome`, its first capture naming who wrote them (as
// Proprietario writes it), when `finito` answers that that writer's run is
// over.
void RimuoviScrittiDa(const QString& cartella, const QString& filtro, const QRegularExpression& nome,
                      const std::function<bool(const QString& proprietario)>& finito);

// Removes from `cartella` the files written under a ProvvisorioProprio name
// by processes of this station no longer running, and those written beside
// such a file: libzip's while it closes it (the name followed by a point and
// six characters of its own) and the engine's journal ("-journal"). With
// `nome`, only those for a file of that name.
void RimuoviAbbandonati(const QString& cartella, const QString& nome = {});

}  // namespace filesicuro
