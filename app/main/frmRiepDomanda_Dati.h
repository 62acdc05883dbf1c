#pragma once
// The Domanda summary: its attachment checklist (Allega_1 .. Allega_13) and
// the totals of its course editions as the window shows them.
#include <QString>
#include <array>

namespace db {
class Connection;
}

using Allegati = std::array<bool, 13>;

// The checklist as loaded: the first box always ticked, the others as stored
// (an empty value clear).
Allegati LeggiAllegati(db::Connection& c, long numDoma);
// Stores the checklist, the first item True; raises the "row gone" error when
// another station deleted the Domanda.
void SalvaAllegati(db::Connection& c, long numDoma, const Allegati& a);
// The refusal of a save without the first item; empty when it may be saved.
QString ControlloAllegati(const Allegati& a);

struct TotaliDomanda {
  QString Spesa;  // "1.234,50"
  QString Corsi;
  QString Ore;
  QString Allievi;
  QString MonteOre;
};
// The totals of the current Domanda.
TotaliDomanda CalcolaTotali();
