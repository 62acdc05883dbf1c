#pragma once
// The program-wide variables this subsystem owns: the choices of the
// new-Domanda flow, and what the main window's commands tell the windows they
// open. Only app/main writes them; the opened windows read them.
#include <QString>

struct StatoMain {
  int Fase = 0;       // phase of the plan chosen for a new Domanda
  int Sottofase = 0;  // 0: none chosen
  bool RegistrazioneOttenuta = false;
  QString TipoStampa;     // "Stampa Bozza" before the draft-print dialog opens
  QString FormChiamante;  // "Main" before the sites window opens
};

StatoMain& VariabiliMain();
