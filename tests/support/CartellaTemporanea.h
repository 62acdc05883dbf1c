#pragma once
// The folders a test process makes for itself: in the temporary folder, Qt's
// (TMPDIR, or /tmp where TMPDIR is empty), and nowhere else. Where TMPDIR
// names no folder, Qt's temporary path is empty and a folder made "in" it
// with Qt's own calls lands under / (or in the current folder): these calls
// make none there.
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A new folder "<nome>-XXXXXX" in the temporary folder, removed with the
// object. Null where none can be made there, with the reason in *errore: one
// line that names TMPDIR and what went wrong.
std::unique_ptr<QTemporaryDir> NuovaCartellaTemporanea(const QString& nome, QString* errore);

// The same for a folder a process cannot do without, made before anything
// else: where it cannot be made, the process stops at once, exit code 1, with
// "<program>: <the reason>. Nothing was run." on its error output.
std::unique_ptr<QTemporaryDir> CartellaDelProcesso(const QString& nome);
