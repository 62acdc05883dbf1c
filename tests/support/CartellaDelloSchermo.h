#pragma once
// The folder of the real display of a test process (SchermoReale.h), and
// what a run killed on its display leaves in the temporary folder: its
// display's folder, its settings folder (ImpostazioniDiProva.h) and its
// cases' folders, owner-only. The next start of a display in the same
// temporary folder removes them once that run is over.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// The names, before "-XXXXXX", of the display's folder and of the settings
// folder of a test process.
inline constexpr char kNomeCartellaSchermo[] = "qb63zal-schermo";
inline constexpr char kNomeCartellaImpostazioni[] = "qb63zal-impostazioni";

// Removes from the temporary folder the display's folders, with the
// settings folder each names, of runs now over: each folder is marked with
// the process that made it (its number and start time, IdentitaProcesso.h),
// on this boot of this station and in this process's namespace. A folder of
// another user, one open to others, a link, one without a mark or whose mark
// is no plain file of this user, one marked elsewhere and one whose process
// still runs stay. Then makes this
// process's display folder there, marked, and points this process's
// temporary folder (TMPDIR), and its children's, at the folder's "tmp": the
// cases' folders go with the display's. Null, with the reason in *errore,
// where it cannot be made.
std::unique_ptr<QTemporaryDir> NuovaCartellaDelloSchermo(QString* errore);

// Where this process runs, as a folder's mark records it: "<boot id of this
// station> <PID namespace>". A number and start time name the same process
// only there. Empty where either is unknown.
QByteArray SistemaDelProcesso();
