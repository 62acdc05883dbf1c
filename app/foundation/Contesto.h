#pragma once
// The program-wide state of the foundation: where the program lives, how it is
// installed, and the current Domanda. One struct each, one instance each.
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

// Installation and session settings shared by every subsystem.
struct StatoProgramma {
  // The folder of the executable, without trailing separator; the entry point
  // sets it, tests point it at a temporary folder. Everything the program
  // looks for "beside itself" is looked for here.
  QString AppPath;
  QString CartellaProgramma;  // AppPath with a trailing separator, set by Inizializza
  QString Database;
  QString NFileDB;
  QString TipoInstallazione;  // "StandAlone" or "Multiutenza"
  QString Versione;           // "SERVER" or "CLIENT"
  QString PWD;                // service credentials, unscrambled
  QString FileHelp;           // full path of the help file
  QString Server;             // scheme and host of the NREG address
  QString RigaComando;        // the whole command line after the program's name
  bool Debug = false;         // command line "DEBUG"
  bool StampaSuFile = false;  // command line "STAMPA_SU_FILE"
  // Hover effects of the main window's labels (per-user options).
  bool OptSottolinea = false;
  bool OptAumenta = false;
  bool OptCambia = true;
  // Load mode of the decoding tables: true empties each table and adds every
  // row, false merges the rows by key. Set by the flag file, then by the header
  // of each table file.
  bool ModoInstallazione = false;
  // Set by the first-installation check at start.
  bool PrimaInstallazione = false;
  bool InstallazioneInCorso = false;
  // The answer word of the update's choice windows ("aggiornamento",
  // "aziende", "annulla"), written by the update menu from their answers.
  QString SceltaAggiornamento;
};

ContestoDomanda& Contesto();
StatoProgramma& Programma();

// Puts every program-wide value of the foundation back as a fresh start finds
// it: the structs above, the start's hooks, the settings-file object, the
// database connection, the start's windows, the help viewer, the picture
// store and the service-call settings. Tests run it before and after each case.
void AzzeraStatoProgramma();

// Loads the context of the Domanda in Contesto().NumDoma and remembers the key
// in the settings file; on failure shows its message and stops.
void SalvaVarINI();
// At start: the Domanda of the settings file, or the only one, or none.
void CaricaDomandaCorrente();
// The first training body of the installation becomes the context's body.
void CaricaOperatore();
