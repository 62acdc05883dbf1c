#include "platform/print/Assemblatore.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include "platform/print/Documento.h"
#include "platform/print/Foglio.h"
#include "platform/text/VbError.h"

namespace print {
void assemblaPdf(const QStringList& pagine, const QString& destinazione, const InfoPdf& info) {
  for (const QString& p : pagine)
    if (!QFileInfo(p).isFile()) throw VbError(errore::FileNonTrovato);

  const QString provvisorio = destinazione + QStringLiteral(".parziale");
  QFile::remove(provvisorio);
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
