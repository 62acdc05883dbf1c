/*
 * Saves the pages of a print run as numbered files and makes one PDF of them. SaveTmpRTF writes
 * each file and also feeds the page to a PDF stream when its document closes; CreatePDF completes
 * that stream if it matches the files, and otherwise joins the files themselves. The stream is
 * thus only a shortcut, and the files remain the reference until the PDF exists. Pages are
 * expected from 1 upwards, and page 1 starts a new run.
 */
#include "app/print/clsCreaPDF.h"

#include <QFile>
#include <QFileInfo>

#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "platform/print/Assemblatore.h"
#include "platform/print/Avanzi.h"
#include "platform/print/Documento.h"
#include "platform/print/FlussoPdf.h"
#include "platform/print/Word.h"
#include "platform/text/VbError.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {
const QString kTitolo = QStringLiteral("Morandel");
const QString kAutore = QStringLiteral("KVR Borvalle");
}  // namespace

// The result depends on pagineProprie_, so no path may be built before SaveTmpRTF has settled that
// flag, and it must not change until the files are joined.
QString clsCreaPDF::percorsoPagina(int NumPagina) const {
  return Installazione().CartellaProgramma + print::NomePagina(NumPagina, pagineProprie_);
}

clsCreaPDF::clsCreaPDF() = default;
clsCreaPDF::~clsCreaPDF() = default;

void clsCreaPDF::SaveTmpRTF(print::Word* ObjDocument, short NumPagina) {
  print::Documento& d = print::richiedi(ObjDocument).ActiveDocument();
  const QString cartella = Installazione().CartellaProgramma;
  // Page 1 drops everything held from before, the folder mark included. Later pages must follow
  // on: with 3 saved, page 4 continues the stream, while 3 or 5 drops it and leaves the PDF to be
  // made from the files.
  if (NumPagina == 1)
    LasciaPagine();
  else if (flusso_ && size_t(NumPagina) != salvate_.size() + 1)
    lasciaFlusso();
  // The run's first page file marks the folder as in use by it; what runs
  // that are over left there goes first. The mark is in place before the
  // folder is looked at: of two runs starting together, at least one sees
  // the other.
  if (!inUso_) {
    inUso_ = std::make_unique<print::PagineInUso>(cartella);
    pagineProprie_ = !print::RimuoviAvanziStampa(*inUso_);
  }
  if (NumPagina == 1)
    flusso_ = std::make_shared<print::FlussoPdf>(cartella, print::InfoPdf{kTitolo, kAutore, QDateTime()});
  const QString percorso = percorsoPagina(NumPagina);
  d.salva(percorso);
  if (!flusso_) return;
  const QFileInfo fi(percorso);
  salvate_.push_back({fi.lastModified(), fi.size()});
  // Held weakly because a document may close after the stream was dropped: its page is then
  // ignored, and the closing document does not keep an abandoned stream alive.
  std::weak_ptr<print::FlussoPdf> flusso = flusso_;
  const int numero = NumPagina;
  d.allaChiusura([flusso, numero](print::PaginaChiusa p) {
    if (auto f = flusso.lock()) f->aggiungi(numero, std::move(p.doc), p.piePagina, p.intestazione);
  });
}

void clsCreaPDF::LasciaPagine() {
  lasciaFlusso();
  inUso_.reset();
}

// Unlike LasciaPagine it keeps the folder mark, since the run may still be writing page files.
void clsCreaPDF::lasciaFlusso() {
  flusso_.reset();
  salvate_.clear();
}

bool clsCreaPDF::fileComeSalvati() const {
  for (size_t i = 0; i < salvate_.size(); ++i) {
    const QFileInfo fi(percorsoPagina(int(i) + 1));
    if (!fi.isFile() || fi.lastModified() != salvate_[i].modificato || fi.size() != salvate_[i].dimensione)
      return false;
  }
  return true;
}

void clsCreaPDF::CreatePDF() {
  if (FilePDF.isEmpty()) {
    ui::MsgBox(QStringLiteral("Il nome del file PDF non è stato impostato.\rImpossibile creare il PDF!"),
               ui::vbExclamation, QStringLiteral("Errore"));
    return;
  }
  if (TotPagine == 0) {
    ui::MsgBox(QStringLiteral("Il numero delle pagine create non è stato impostato.\rImpossibile creare il PDF!"),
               ui::vbExclamation, QStringLiteral("Errore"));
    return;
  }
  try {
    QStringList pagine;
    for (int n = 1; n <= TotPagine; ++n) pagine << percorsoPagina(n);
    const print::InfoPdf info{kTitolo, kAutore, ui::Now()};
    // Moved out of the member, so that no stream is left for a later run however this one ends.
    std::shared_ptr<print::FlussoPdf> flusso = std::move(flusso_);
    // The count catches pages whose document has not closed yet. The files are compared before
    // salvate_ is cleared, as an empty list would pass as unchanged.
    const bool completo = flusso && flusso->pagine() == TotPagine && fileComeSalvati();
    salvate_.clear();
    if (!completo || !flusso->concludi(FilePDF, info)) {
      flusso.reset();
      print::assemblaPdf(pagine, FilePDF, info);
    }
    // Page files go only once the PDF is made; one already gone is accepted, one that cannot be
    // deleted counts as a failure.
    for (const QString& p : pagine)
      if (QFile::exists(p) && !QFile::remove(p)) throw VbError(75);
    // Released after the deletion, so that until then another run sees the folder in use and
    // leaves these files alone.
    inUso_.reset();
  } catch (const VbError& e) {
    ui::MsgBox(QStringLiteral("Errore ") + vb::Str(e.number) + QStringLiteral(" --> ") + e.description,
               ui::vbExclamation, QStringLiteral("Errore generico"));
    ui::End();
  }
}
