#pragma once
// Joins PDF files written by QPdfWriter into one: every object of each part is
// copied under a new number, and one page tree lists the parts' sheets in the
// order asked. Each part keeps its own fonts and resources.
#include <QString>
#include <QStringList>
#include <vector>

namespace print {

// `ordine`: for each sheet of the result, the index of the part it comes
// from; within a part its sheets are taken in their own order. False when a
// part cannot be read as such a PDF, does not hold the sheets asked, or the
// result cannot be written.
bool unisciPdf(const QStringList& parti, const std::vector<int>& ordine, const QString& destinazione);

}  // namespace print
