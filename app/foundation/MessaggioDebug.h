#pragma once
// Trace messages, shown only when the program was started with the whole
// command line "DEBUG" or "STAMPA_SU_FILE".
#include <QString>

void MessaggioDebug(const QString& testo);
