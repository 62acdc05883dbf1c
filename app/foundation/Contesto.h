#pragma once
// The current Domanda, the one piece of program-wide state every subsystem
// reads. The installation lives with Inizializza, the user's options with the
// per-user settings, the command line with RigaDiComando.
#include <QString>

// The current Domanda; loaded together whenever a Domanda becomes current
// (SalvaVarINI). Only NumDoma is remembered in the settings file.
struct ContestoDomanda {
  long NumDoma = 0;
  QString GrupOpe;
  long Operatore = 0;  // shown and filtered in decimal; 0 when none
  QString DenominazioneOP;
  long Domanda = 0;  // the applicant's progressive number; 16-bit range
  QString Prov;
  QString DesProv;
  QString CodAreaTerr;
  bool DomandaStampata = false;
  QString FiltroOperatore;
};

// Read-only for everybody: a Domanda becomes current through SalvaVarINI, and
// the final print sets DomandaStampata through ImpostaDomandaStampata.
const ContestoDomanda& Contesto();

// Puts every program-wide value of the foundation back as a fresh start finds
// it: the structs above, the start's hooks, the settings-file object, the
// database connection, the start's windows, the help viewer, the picture
// store and the service-call settings. Tests run it before and after each case.
void AzzeraStatoProgramma();

// Makes the Domanda `numDoma` current: loads its context and remembers the key
// in the settings file; on failure shows its message and stops.
void SalvaVarINI(long numDoma);
// The same for the Domanda already current (its row read again).
void SalvaVarINI();
// Marks the current Domanda printed final (or not).
void ImpostaDomandaStampata(bool stampata);
// The territorial area of Domanda `numDoma` read again from its row (error 94
// when Null, the data layer's "no current row" when the row is missing); the
// context takes it when that Domanda is the current one.
void RicaricaCodAreaTerr(long numDoma);
// Part of AzzeraStatoProgramma.
void AzzeraContestoDomanda();
// At start: the Domanda of the settings file, or the only one, or none.
void CaricaDomandaCorrente();
// The first training body of the installation becomes the context's body.
void CaricaOperatore();
