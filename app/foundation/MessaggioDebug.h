#pragma once
// The helpers of the diagnostic modes: trace messages, shown only when the
// program was started with the whole command line "DEBUG" or "STAMPA_SU_FILE",
// and the printing of one text at a position, used by the emergency draft
// print that those modes offer.
#include <QString>

namespace print {
class Canvas;
}

void MessaggioDebug(const QString& testo);

// The system printer as the print statements see it: the surface of the job
// being drawn, which keeps the current position and font (set by whoever
// opened the job; none outside a job).
struct StampanteDiSistema {
  print::Canvas* Tela = nullptr;
};
StampanteDiSistema& Stampante();

// Sets, in this order, the font size, the position x and y, the font name,
// bold, italic and underline, then prints the text, which ends the current
// line: the position goes to the start of the next line. Without a page the
// runtime's printer error (482) reaches the caller.
void StampaTesto(const QString& testo, int x, int y, int dimensione, const QString& nomeFont, bool grassetto,
                 bool corsivo, bool sottolineato);
