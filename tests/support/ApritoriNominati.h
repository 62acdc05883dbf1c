#pragma once
// The openers of the main window's table with their names, for tests that
// check each one or name the one a command reached.
#include <array>
#include <functional>
#include <utility>

#include "app/main/Main_Comandi.h"

inline std::array<std::pair<std::function<void()>*, const char*>, 14> ApritoriNominati() {
  ApritoriMain& a = Apritori();
  return {{{&a.Seldoma, "Seldoma"},
           {&a.frmRiepDomanda, "frmRiepDomanda"},
           {&a.Invia, "Invia"},
           {&a.Componen, "Componen"},
           {&a.frmAziendeInteressate, "frmAziendeInteressate"},
           {&a.SelComp, "SelComp"},
           {&a.SelBozza, "SelBozza"},
           {&a.Trasmis, "Trasmis"},
           {&a.frmBackup, "frmBackup"},
           {&a.Browser, "Browser"},
           {&a.frmRiepEdizioni, "frmRiepEdizioni"},
           {&a.AggiornaBaseDati, "AggiornaBaseDati"},
           {&a.ScaricoDetermine, "ScaricoDetermine"},
           {&a.Esci, "Esci"}}};
}
