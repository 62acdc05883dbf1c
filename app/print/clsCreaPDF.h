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
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

namespace print {
class FlussoPdf;
class Word;
}  // namespace print

// The full path of page file n in the program folder.
QString PercorsoPagina(int NumPagina);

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
  // page files stay.
  void LasciaPagine();

 private:
  struct Salvata {
    QDateTime modificato;
    qint64 dimensione = 0;
  };
  bool fileComeSalvati() const;
  std::shared_ptr<print::FlussoPdf> flusso_;
  std::vector<Salvata> salvate_;  // the page files 1..n as this run saved them
};
