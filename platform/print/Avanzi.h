#pragma once
// What a print run writes in the program folder while it goes on, and the
// clearing of what a killed or failed run left there. Several runs may be at
// work in one folder (two copies of the program on a station, stations
// sharing the folder): only what is known to be left by a run that is over
// goes.
//
// - The PDFs being drawn and joined carry the station and the process that
//   write them in their names ("QB63ZAL-<station>-<pid>-<n>[-parte].pdf.
//   parziale"): those of this station's processes no longer running go.
// - The page files keep their fixed names ("Pagina<n>.tmp"). From its first
//   page file to its end a run marks the folder with ".~Pagine.<station>-
//   <pid>.tmp"; the page files go only while no other mark is there: a run
//   of this station that is over leaves a mark that goes first, a mark of
//   another station stays until that station clears it.
#include <QString>

namespace print {

// A new name for a PDF this process writes in `cartella` (`parte`: the PDF
// of one drawing thread).
QString NomePdfParziale(const QString& cartella, bool parte = false);

// Removes the PDFs of runs of this station's processes no longer running that
// a kill left in `cartella` (they hold drawn pages of the document).
void RimuoviPdfParzialiAbbandonati(const QString& cartella);

// The name of page file `numero`.
QString NomePagina(int numero);

// The mark of a run writing page files in `cartella`, held from its first
// page file to its end.
class PagineInUso {
 public:
  explicit PagineInUso(const QString& cartella);
  ~PagineInUso();
  PagineInUso(const PagineInUso&) = delete;
  PagineInUso& operator=(const PagineInUso&) = delete;

 private:
  QString segno_;
};

// Clears what print runs over left in `cartella`: their PDFs, their marks,
// and the page files while no run but this process's own is at work there.
void RimuoviAvanziStampa(const QString& cartella);

}  // namespace print
