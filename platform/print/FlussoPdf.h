#pragma once
// The join of a run's pages into its PDF while the run goes on. Every page
// handed over is laid out and drawn by one of a few threads, each into a PDF
// of its own in the program folder, so that only the few pages on their way
// are held in memory, however long the run. At the end the threads' PDFs
// become one, with the pages in their order (each thread's PDF keeps its own
// copy of the fonts it drew with). Its PDFs are named as print::
// NomePdfParziale names them; what a killed join left is cleared by the
// print's own clearing (print::RimuoviAvanziStampa) before the next one.
//
// Fonts belong to the thread that made them: a page is laid out and drawn by
// the same thread, which ends its PDF before it goes.
#include <QString>
#include <memory>

#include "platform/print/Assemblatore.h"

class QTextDocument;

namespace print {

class FlussoPdf {
 public:
  // `cartella`: where the PDF grows; `info`: its title and author.
  FlussoPdf(const QString& cartella, const InfoPdf& info);
  // A join that did not end is dropped: its files go, its threads end.
  ~FlussoPdf();
  FlussoPdf(const FlussoPdf&) = delete;
  FlussoPdf& operator=(const FlussoPdf&) = delete;

  // Page `numero` with its document, which nothing else may use any more, and
  // its footer and header lines. Pages come in order from 1; any other number
  // breaks the join, which then takes no page. Waits while the pages on their
  // way fill the window.
  void aggiungi(int numero, std::shared_ptr<QTextDocument> doc, const QString& pie, const QString& testa);
  // The pages taken so far, in order from 1; -1 once the join is broken.
  int pagine() const;
  // Waits for the last page and makes the PDF; false when it could not be
  // written. Then it takes the place of `destinazione` with the document
  // information (VbError 75 when it cannot).
  bool concludi(const QString& destinazione, const InfoPdf& info);

 private:
  struct Stato;
  void ferma(bool lascia);
  std::unique_ptr<Stato> s_;
};

}  // namespace print
