#pragma once
// The command line "--crea-file <NumDoma>": writes the transmission file of a
// Domanda in the program folder without any window, so that it can be made
// and checked on a machine without a display. The database is the one the
// settings file names; record A carries the per-user "E-Mail".
#include <QString>

// Answers the process status: 0 with the file's path on standard output, 1
// with the error texts (every message the creation would have shown) on
// standard error.
int CreaFileDaRigaComando(const QString& numDoma);
