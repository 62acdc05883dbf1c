#pragma once
// Zip archives as the program uses them: an archive of one file under a bare
// name, the list of an archive's entries, and one entry extracted to a file.
// Files are written under a temporary name beside their place and put there
// by a rename, so a failure never leaves a half-written file under the real
// name.
#include <QString>
#include <optional>
#include <vector>

namespace ziparchive {

struct Voce {
  QString nome;
  qint64 dimensione = 0;  // as its headers declare it, extracted
  qint64 compressa = 0;   // as it lies in the archive
  bool cartella = false;  // a folder entry (its name ends with "/")
};

// A name that stays in the folder it is extracted to: not empty, no folder
// part (neither "/" nor "\"), not absolute, no drive, not "." or "..".
bool NomeSemplice(const QString& nome);

struct FileDaArchiviare {
  QString file;            // the file on disk
  QString voce;            // its name in the archive
  bool memorizza = false;  // stored as it is, not compressed
};

// Writes `archivio` holding the files under their entry names. False when the
// archive cannot be written (the old archive, if any, is left as it was).
// What an earlier write of this station killed part-way left beside it is
// cleared first; what a write still going on is writing stays.
bool CreaArchivio(const QString& archivio, const std::vector<FileDaArchiviare>& files);

// The archive's entries, or nothing when it is not a readable zip archive.
std::optional<std::vector<Voce>> Elenco(const QString& archivio);

// The first `quanti` bytes of entry `indice` (all of it when shorter), read
// without extracting the rest; nothing when they cannot be read.
std::optional<QByteArray> Inizio(const QString& archivio, int indice, qint64 quanti);

// Extracts entry `indice` to the file `destinazione`, an entry that turns out
// larger than its headers declare stopping there. False on any failure (a
// damaged or oversized entry, a write error); the file under `destinazione`
// is then as it was.
bool Estrai(const QString& archivio, int indice, const QString& destinazione);

}  // namespace ziparchive
