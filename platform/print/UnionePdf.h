#pragma once
// Joins the PDFs the drawing threads wrote into one, and gives a PDF its
// document information, with a reader of our own: the print's time and memory
// leave no room for a general PDF library here (libqpdf took about twice as
// long to join, and 20 to 30 MB more, at 1,637 pages). The reader reads the format, not one
// writer's layout: tokens as the format defines them (strings, with their
// escapes, are never taken for references), every cross-reference section
// through /Prev, page trees of any depth. What it does not fully understand
// (cross-reference or object streams, encryption, an entry that does not
// point at its object, a file cut short) it refuses, and the caller makes the
// PDF the other way.
#include <QString>
#include <QStringList>
#include <vector>

namespace print {

struct InfoPdf;

// `ordine`: for each sheet of the result, the index of the part it comes
// from; within a part its sheets are taken in their own order, and every
// sheet of every part is taken. The result carries `info` as its document
// information, with the first part's producer. False, with nothing left at
// `destinazione`, when a part cannot be read whole, does not hold the sheets
// asked, or the result cannot be written.
bool unisciPdf(const QStringList& parti, const std::vector<int>& ordine, const QString& destinazione,
               const InfoPdf& info);

}  // namespace print
