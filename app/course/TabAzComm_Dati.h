#pragma once
// The search of the company-search window, over the rows it shows (in name
// order): the first company whose name begins with the text, else the first
// whose fiscal code does; case does not matter, blanks count, and "*", "?"
// and "#" are plain characters.
#include <QString>
#include <vector>

struct AziendaCercata {
  QString Denominazione;
  QString CodFisc;
};

// The row found, or -1.
int TrovaAzienda(const std::vector<AziendaCercata>& righe, const QString& testo);
