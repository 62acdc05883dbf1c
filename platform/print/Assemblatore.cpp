#include "platform/print/Assemblatore.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include "platform/print/Avanzi.h"
#include "platform/print/Documento.h"
#include "platform/print/Foglio.h"
#include "platform/text/VbError.h"

namespace print {
void assemblaPdf(const QStringList& pagine, const QString& destinazione, const InfoPdf& info) {
  for (const QString& p : pagine)
    if (!QFileInfo(p).isFile()) throw VbError(errore::FileNonTrovato);

  // Beside the PDF, under a name that tells whose it is: a run killed while
  // it writes leaves it for the next start or print to clear; one that fails
  // takes it away itself.
  const QString provvisorio = NomePdfParziale(QFileInfo(destinazione).absolutePath());
  struct Pulizia {
    const QString& file;
    ~Pulizia() { QFile::remove(file); }
  } pulizia{provvisorio};
  {
    QPdfWriter w(provvisorio);
    preparaPdf(w, info);
    QPainter painter;
    if (!painter.begin(&w)) throw VbError(75);
    bool primo = true;
    for (const QString& p : pagine) {
      const PaginaSalvata pagina = leggiPagina(p);
      QTextDocument doc;
      caricaPagina(doc, pagina.html);
      disegnaPagina(w, painter, doc, impagina(doc), pagina.piePagina, pagina.intestazione, primo);
    }
    if (!painter.end()) throw VbError(75);
  }
  mettiAlPosto(provvisorio, destinazione, info);
}

}  // namespace print
