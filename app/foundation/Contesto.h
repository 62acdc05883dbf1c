#pragma once
// The program-wide state of the foundation: where the program lives, how it is
// installed, and the current Domanda. One struct each, one instance each.
#include <QString>

// The current Domanda; loaded together whenever a Domanda becomes current.
struct ContestoDomanda {
  long NumDoma = 0;
  QString GrupOpe;
  long Operatore = 0;
  QString DenominazioneOP;
  long Domanda = 0;
  QString Prov;
  QString DesProv;
  QString CodAreaTerr;
  bool DomandaStampata = false;
  QString FiltroOperatore;
};

// Installation and session settings shared by every subsystem.
struct StatoProgramma {
  QString CartellaProgramma;  // program folder, with a trailing separator
  QString Database;
  QString NFileDB;
  QString TipoInstallazione;  // "StandAlone" or "Multiutenza"
  QString Versione;           // "SERVER" or "CLIENT"
  bool Debug = false;         // command line "DEBUG"
  bool StampaSuFile = false;  // command line "STAMPA_SU_FILE"
};

ContestoDomanda& Contesto();
StatoProgramma& Programma();
