#pragma once
// The page files of a print run and their joining into the run's PDF. Every
// finished page is saved as Pagina<n>.tmp in the program folder; at the end of
// the run the files 1..TotPagine become one PDF, in number order, and go away.
#include <QString>

namespace print {
class Word;
}

// The full path of page file n in the program folder.
QString PercorsoPagina(int NumPagina);

class clsCreaPDF {
 public:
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
};
