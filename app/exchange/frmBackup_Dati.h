#pragma once
// Backup of the database file into a zip archive and its restore, without
// the window.
//
// A backup archives a consistent copy of the database taken with the
// engine's own backup, never the file itself, which another station may be
// writing. A restore takes an archive that holds exactly the database file
// (its own name, nothing else), checks that the extracted file opens with the
// program's password, that the engine finds every page of it whole and that
// it holds the program's tables, columns, saved queries and indexes, and
// renames it over the database (a database on another disk gets a copy of
// it beside it first, renamed in turn): at every moment the database file is
// either the old one or the new one, whole, and synced to the disk before
// and after its rename. A database that another station holds open is not
// replaced.
//
// The copies these steps make of the database stay in the program folder
// (the copy being archived, the extraction folder DBUnzip) or beside the
// database (the restored file copied from another disk, before its rename);
// what a run killed part-way left there is cleared by the next run and at
// the program's start.
#include <QString>
#include <functional>

// The archive a typed backup name stands for: the folder of the name and its
// file name up to the last point, followed by ".zip" ("C:/x/db.bak" gives
// "C:/x/db.zip"). A file name without a point raises the runtime's error 5.
QString NomeArchivioBackup(const QString& digitato);

// Archives on drive A were split into volumes of this size; no other folder
// gets a volume size (0). This program writes no volumes.
int GrandezzaVolume(const QString& cartella);

enum class Esito { Eseguito, Fallito };

// Clears what a backup, a help-desk archive or a restore killed part-way left
// in `cartellaProgramma`: the copies being archived and the temporary
// archives of runs of this station that are over, with whatever else such
// runs left there under names that carry them (filesicuro::
// RimuoviAbbandonati; another station's, and a live run's, stay), DBUnzip
// and the kept copy of `database` not yet in BackupDB. The caller holds the
// database: a restore holds it alone, so no restore is then at work on what
// a restore leaves. What a restore leaves beside the database is not
// touched: the restore itself clears it once it holds the database alone,
// and so does the start.
void RimuoviAvanziSalvataggio(const QString& cartellaProgramma, const QString& database);

// Writes `archivio` with a consistent copy of `database` under the
// database's own file name; the copy is made in the program folder and
// removed afterwards. False when the archive cannot be written; a database
// that cannot be read raises its error.
bool ArchiviaCopiaBaseDati(const QString& archivio, const QString& database);

// Writes `archivio` (a name from NomeArchivioBackup) with the copy of
// `database` under the database's own file name; an archive of that name is
// replaced, and the text file of the same base name beside it removed.
// Fallito when the archive cannot be written; a database that cannot be read
// raises its error.
Esito EseguiBackup(const QString& archivio, const QString& database);

// A database of the program stays far below this size: an archive whose
// database would be larger is no backup of the program.
inline constexpr qint64 kDimensioneMassimaBaseDati = qint64(2) << 30;

// The disk a folder lies on (a name that tells disks apart; empty when the
// folder cannot be looked at) and the room left on it.
struct Disco {
  QString nome;
  qint64 libero = 0;
};
Disco DiscoDelSistema(const QString& cartella);
// Where the restore learns the disks of its folders: the system when empty;
// tests set their own.
std::function<Disco(const QString& cartella)>& SpazioDisco();

// Puts the database of `archivio` in place of `database`, extracting it in
// `cartellaProgramma`/DBUnzip; with `conservaCopia` the file replaced is also
// copied to `cartellaProgramma`/BackupDB. Fallito, with the database as it
// was, for an archive that is not readable or does not hold exactly the
// database file, or whose file is not a database of the program (not of its
// password, or short of the program's schema: schema::SchemaDelProgramma)
// or fails the engine's check of every page. What the archive declares and
// its first page are checked before it is extracted: larger than
// `dimensioneMassima`, not whole pages, compressed (the program's encrypted
// databases do not compress), not of the size its first page states once
// decrypted with the program's password, or more than the free space takes
// (the extracted file, its copy beside the database and the copy kept), it
// is refused; an entry larger than it declares stops the extraction there. A database another
// station holds raises its in-use error.
Esito EseguiRipristino(const QString& archivio, const QString& database, const QString& cartellaProgramma,
                       bool conservaCopia, qint64 dimensioneMassima = kDimensioneMassimaBaseDati);

// After a restore the current Domanda is read again from the restored
// database. One that is no longer there stops being current, as after its
// deletion, and the context takes the installation's first training body, as
// a start without a current Domanda does.
void RicaricaContestoDopoRecupero();
