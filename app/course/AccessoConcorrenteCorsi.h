#pragma once
// The messages a store or a delete shows when another station has deleted the
// edition's row meanwhile. They belong with the concurrent-access messages of
// the parties' windows; until those are shared, the edition window keeps its
// three here, word for word.

// "Reinserire il record?": true for Yes.
bool ChiediReinserimentoCorso();
// After a row inserted again.
void AvvisaCorsoReinserito();
// A delete that found its row already gone.
void AvvisaCorsoGiaCancellato();
