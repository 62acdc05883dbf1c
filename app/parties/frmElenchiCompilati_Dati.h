#pragma once
// The copy of another Domanda's companies list and the jump to one company,
// without their windows.
#include <QString>
#include <optional>
#include <vector>

// One line of the copy window's list; the Domanda's number travels beside the
// text, since the text's five-character number field cannot hold every number.
struct VoceElenco {
  QString Testo;
  long NumDoma = 0;
};
// The Domande that have a companies list, in the saved query's order.
std::vector<VoceElenco> VociElenchiCompilati();

// Copies every company of Domanda `da` into the current Domanda, one row at a
// time, with the current Domanda's number and training body. A row that fails
// shows the unexpected-update box: Retry writes it again, Cancel stops (rows
// already written stay). True when every row was written.
bool CopiaElencoAziende(long da);

// The jump window's lines: "G 123 - Denominazione" for every company of the
// Domanda with a registry row, by group and code.
std::vector<QString> VociAziende(long NumDoma);
// The group and the code (decimal, leading zeros dropped) that a line names;
// nullopt for an empty line.
struct AziendaScelta {
  QString Gruppo;
  QString Operatore;
};
std::optional<AziendaScelta> LeggiVoceAzienda(const QString& voce);
