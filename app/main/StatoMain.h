#pragma once
// The program-wide variables this subsystem owns: the choices of the
// new-Domanda flow, and the kind of print the draft-print command asks for.
// Only app/main writes them; the opened windows read them. (Who opened the
// sites window is in the foundation's ContestoFinestre.)
#include <QString>

struct StatoMain {
  int Fase = 0;       // phase of the plan chosen for a new Domanda
  int Sottofase = 0;  // 0: none chosen
  bool RegistrazioneOttenuta = false;
  QString TipoStampa;  // "Stampa Bozza" before the draft-print dialog opens
};

StatoMain& VariabiliMain();
