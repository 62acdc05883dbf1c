#pragma once
// The command line: the entry point reads it once; the switches steer the
// debug messages and where printing goes.
#include <QString>

struct StatoRigaDiComando {
  QString RigaComando;        // the whole command line after the program's name
  bool Debug = false;         // command line "DEBUG"
  bool StampaSuFile = false;  // command line "STAMPA_SU_FILE"
};

StatoRigaDiComando& RigaDiComando();

// Reads the whole command line (after the program's name) into the switches
// "DEBUG" and "STAMPA_SU_FILE", which count only as the exact whole line.
void LeggiRigaComando(const QString& rigaComando);
