#pragma once
// What every page uses to write into its open template, through the run's
// word processor (Stampa().AppWord). None handles errors: a failure reaches
// the calling page's handler as a failure of the calling step.
#include <QString>

// Replaces one occurrence of the placeholder, the first found forward from the
// last replacement; flags are 0 for off, anything else for on.
void SostituisciSegnaposto(const QString& Testo, const QString& Segnaposto, const QString& Carattere, int Dimensione,
                           int Grassetto, int Bordo, int Sottolineato);
// Replaces a check-box placeholder with a ticked (flag on) or an empty box.
void SostituisciCasella(const QString& Segnaposto, int Spuntata);
// Types the text (with "." and the suffix when there is one) into the header
// (9) or the footer (10) of the page; any other position types nothing.
void ScriviIntestazione(int Posizione, const QString& Testo, int Allineamento, const QString& Suffisso);
