#pragma once
// The join of a run's pages into its PDF while the run goes on. Every page
// handed over is laid out on one of a few worker threads and drawn, in page
// order, by a drawing thread into a temporary file of the program folder, so
// that only the few pages on their way are held in memory, however long the
// run. At the end the file takes the PDF's name.
//
// Fonts belong to the thread that made them, and the PDF draws with the ones
// the layout made: every thread lives until the PDF is written.
#include <QString>
#include <memory>

#include "platform/print/Assemblatore.h"

class QTextDocument;

namespace print {

class FlussoPdf {
 public:
  // `cartella`: where the PDF grows; `info`: its title and author.
  FlussoPdf(const QString& cartella, const InfoPdf& info);
  // A join that did not end is dropped: its file goes, its threads end.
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
  // Waits for the last page and completes the PDF; false when it could not be
  // written. Then it takes the place of `destinazione` with the document
  // information (VbError 75 when it cannot).
  bool concludi(const QString& destinazione, const InfoPdf& info);

 private:
  struct Stato;
  void ferma(bool lascia);
  std::unique_ptr<Stato> s_;
};

}  // namespace print
