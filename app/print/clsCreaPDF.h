#pragma once
// The page files of a print run and their joining into the run's PDF. Every
// finished page is saved as Pagina<n>.tmp in the program folder; at the end of
// the run the files 1..TotPagine become one PDF, in number order, and go away.
//
// The joining starts with the run: each page saved from page 1 on goes into
// the PDF as soon as its document closes, so that the end of the run only
// completes it. Should the pages saved differ from the files at the end (a
// page missing or out of order, a file changed since), the PDF is made from
// the files alone, as they stand then.
//
// From its first page file to its end a run marks the folder as in use; the
// page files that runs over left (a run that ended without its PDF, a killed
// one) go at the next run's first page file and at the program's start,
// unless another run is at work there. A run that finds another at work in
// the folder (a second copy of the program, a station sharing the folder)
// writes page files of its own instead, so that neither writes over, joins
// or deletes the other's pages.
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

namespace print {
class FlussoPdf;
class PagineInUso;
class Word;
}  // namespace print

class clsCreaPDF {
 public:
  clsCreaPDF();
  ~clsCreaPDF();

  // Saves the active document of the run's word processor as page file
  // NumPagina. Failures reach the calling page (91 with no word processor,
  // 4248 with no document open, 75 when the folder cannot be written).
  void SaveTmpRTF(print::Word* ObjDocument, short NumPagina);

  QString FilePDF;
  short TotPagine = 0;

  // Refuses an empty FilePDF or a TotPagine of 0 with its box. A failure while
  // joining, a missing page file included, shows "Errore generico" and ends
  // the program: a PDF short of a page is never left behind.
  void CreatePDF();

  // A run that ends without its PDF: what was joined so far is dropped; the
  // page files stay, for the next run or start to clear.
  void LasciaPagine();

 private:
  struct Salvata {
    QDateTime modificato;
    qint64 dimensione = 0;
  };
  // The full path of page file n of this run in the program folder.
  QString percorsoPagina(int NumPagina) const;
  bool fileComeSalvati() const;
  void lasciaFlusso();
  std::shared_ptr<print::FlussoPdf> flusso_;
  std::vector<Salvata> salvate_;  // the page files 1..n as this run saved them
  std::unique_ptr<print::PagineInUso> inUso_;
  bool pagineProprie_ = false;  // another run was at work in the folder at this run's first page file
};
