#pragma once
// What a print run writes in the program folder while it goes on, and the
// clearing of what a killed or failed run left there. Several runs may be at
// work in one folder (two copies of the program on a station, stations
// sharing the folder): no run touches another's files, and only what is
// known to be left by a run that is over goes.
//
// - The PDFs being drawn and joined carry the station and the process that
//   write them in their names ("QB63ZAL-<station>-<pid>-<n>[-parte].pdf.
//   parziale"): those of this station's processes no longer running go.
// - From its first page file to its end a run marks the folder with
//   ".~Pagine.<station>-<pid>.tmp". A run alone in the folder writes its
//   page files under their fixed names ("Pagina<n>.tmp"), which go only while
//   no other mark is there: a run of this station that is over leaves a mark
//   that goes first, a mark of another station stays until that station
//   clears it. A run that finds another at work writes page files of its own
//   (".~Pagina<n>.tmp.<station>-<pid>.tmp"), which go once their process is
//   over, or at the next run of the same process. The program's start marks
//   the folder the same way while it clears it, so that a print starting
//   meanwhile does not write the fixed names the start removes.
#include <QString>

namespace print {

// A new name for a PDF this process writes in `cartella` (`parte`: the PDF
// of one drawing thread).
QString NomePdfParziale(const QString& cartella, bool parte = false);

// Removes the PDFs of runs of this station's processes no longer running that
// a kill left in `cartella` (they hold drawn pages of the document).
void RimuoviPdfParzialiAbbandonati(const QString& cartella);

// The name of page file `numero`: its fixed name, or with `propria` the name
// of this process's own.
QString NomePagina(int numero, bool propria = false);

// The mark of a run writing page files in `cartella`, held from its first
// page file to its end; the start holds one while it clears the folder.
class PagineInUso {
 public:
  explicit PagineInUso(const QString& cartella);
  ~PagineInUso();
  PagineInUso(const PagineInUso&) = delete;
  PagineInUso& operator=(const PagineInUso&) = delete;

  const QString& cartella() const { return cartella_; }

 private:
  QString cartella_;
  QString segno_;
};

// Clears what print runs over left in the folder `inUso` marks: their PDFs,
// their marks, their own page files, and the page files of the fixed names
// while no run but this process's own is at work there. True when none is:
// the run may then write its page files under their fixed names. The folder
// is looked at only under a mark of this process: of two processes at work
// there at once, at least one sees the other's, and neither writes or
// removes the fixed names under the other.
bool RimuoviAvanziStampa(const PagineInUso& inUso);

}  // namespace print
