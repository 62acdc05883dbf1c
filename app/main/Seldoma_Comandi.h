#pragma once
// The commands of the Domanda selection window as functions that tests run
// without the window: confirm, cancel, delete and the insert flow of a new
// Domanda. The window lends what they need (its grid's refresh, its wait
// panel, the dialogs of the insert flow) through small tables of steps.
#include <QString>
#include <QVariant>
#include <functional>

#include "app/main/FrmnReg_Dati.h"
#include "app/main/Seldoma_Dati.h"

// Makes a Domanda current: the context is loaded from its row and its key goes
// to the settings file; 0 clears the context.
void RendiCorrente(long numDoma);

// The highlighted row of the grid.
struct RigaEvidenziata {
  bool CiSonoRighe = false;
  QVariant NumDoma;  // column 0; Null when no row is highlighted
};

// Confirm: true when a Domanda became current (the window closes).
bool ConfermaDomanda(const RigaEvidenziata& r);
// Cancel: true when the window may close.
bool AnnullaSelezione();

struct PassiSeldoma {
  std::function<void(bool)> Attesa;  // the wait panel and pointer, on or off
  // Refreshes the grid on the chosen body; answers its first Domanda (0: none).
  std::function<long()> AggiornaGriglia;
};
// Delete: every refusal and question in its order; true when deleted.
bool EliminaDomandaEvidenziata(const RigaEvidenziata& r, const PassiSeldoma& p);

struct PassiInserimento : PassiSeldoma {
  std::function<long()> ScegliPiano;                         // SelPiano: IdAttivita, 0 for none
  std::function<int(int fase)> ScegliSottofase;              // frmSottofase: 0 for none
  std::function<bool(const NuovaDomanda&)> RegistraDomanda;  // FrmnReg: true when the row exists
};
// The insert flow for the chosen body; true when a new Domanda is current.
bool InserisciNuovaDomanda(const CorpoScelto& corpo, const PassiInserimento& p);
