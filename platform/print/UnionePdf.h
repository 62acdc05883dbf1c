#pragma once
// Joins PDF files into one and gives a PDF its document information, through
// libqpdf: each file is read whole by its cross-reference sections, never by
// its text, and anything qpdf would have to repair or guess at makes the step
// fail, so that the caller makes the PDF the other way. Streams are copied as
// they are, neither decoded nor compressed again.
#include <QString>
#include <QStringList>
#include <vector>

namespace print {

struct InfoPdf;

// `ordine`: for each sheet of the result, the index of the part it comes
// from; within a part its sheets are taken in their own order. The result
// carries `info` as its document information, with the first part's producer.
// False when a part cannot be read as a sound PDF, does not hold the sheets
// asked, or the result cannot be written.
bool unisciPdf(const QStringList& parti, const std::vector<int>& ordine, const QString& destinazione,
               const InfoPdf& info);

}  // namespace print
