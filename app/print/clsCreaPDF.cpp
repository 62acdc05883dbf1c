#include "app/print/clsCreaPDF.h"

#include <QFile>

#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "platform/print/Assemblatore.h"
#include "platform/print/Word.h"
#include "platform/text/VbError.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

QString PercorsoPagina(int NumPagina) {
  return Installazione().CartellaProgramma + QStringLiteral("Pagina") + QString::number(NumPagina) +
         QStringLiteral(".tmp");
}

void clsCreaPDF::SaveTmpRTF(print::Word* ObjDocument, short NumPagina) {
  print::richiedi(ObjDocument).ActiveDocument().salva(PercorsoPagina(NumPagina));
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
    for (int n = 1; n <= TotPagine; ++n) pagine << PercorsoPagina(n);
    print::assemblaPdf(pagine, FilePDF, {QStringLiteral("Morandel"), QStringLiteral("KVR Borvalle"), ui::Now()});
    for (const QString& p : pagine)
      if (QFile::exists(p) && !QFile::remove(p)) throw VbError(75);
  } catch (const VbError& e) {
    ui::MsgBox(QStringLiteral("Errore ") + vb::Str(e.number) + QStringLiteral(" --> ") + e.description,
               ui::vbExclamation, QStringLiteral("Errore generico"));
    ui::End();
  }
}
