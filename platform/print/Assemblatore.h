#pragma once
// Joins saved page files (Documento::salva) into one A4 PDF, in the order
// given. A page that runs over more than one sheet goes on to the next sheet;
// every sheet carries its page's footer, centred. The file appears only when
// complete: it is written under a temporary name and renamed at the end.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace print {

struct InfoPdf {
  QString titolo;
  QString autore;
  QDateTime creazione;
};

// Raises VbError: 53 for a page file that is not there (before anything is
// written), 75 when the PDF cannot be written or put in place.
void assemblaPdf(const QStringList& pagine, const QString& destinazione, const InfoPdf& info);

// Gives a finished PDF the document information with the title, the author
// and the creation date, keeping the producer the file had, in an update
// appended to it; a PDF that has that information already is left as it is.
// False when the file cannot be read whole (UnionePdf.cpp reads it).
bool aggiornaInfoPdf(const QString& percorso, const InfoPdf& info);

}  // namespace print
