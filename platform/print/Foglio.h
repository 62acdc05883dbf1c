#pragma once
// The A4 sheet the pages of a PDF are drawn on: its resolution and margins,
// the text area a page is laid out on, and the header and footer lines. Both
// ways of joining pages (all at the end, or page by page as a run goes on)
// draw through here, so that a page looks the same either way.
#include <QString>

class QPainter;
class QPdfWriter;
class QTextDocument;

namespace print {

struct InfoPdf;

// A new writer set up for the sheets: resolution, A4, no margins, title and author.
void preparaPdf(QPdfWriter& w, const InfoPdf& info);
// Lays a page's document out on the sheets' text area; answers how many sheets it takes.
int impagina(QTextDocument& doc);
// Draws a laid-out page on its sheets, each with the page's header and footer.
// `primo`: no sheet of the PDF drawn yet (the first sheet needs no new page).
void disegnaPagina(QPdfWriter& w, QPainter& painter, QTextDocument& doc, int fogli, const QString& pie,
                   const QString& testa, bool& primo);
// The PDF complete at `provvisorio` gets the document information and takes
// the place of `destinazione`; VbError 75 when it cannot.
void mettiAlPosto(const QString& provvisorio, const QString& destinazione, const InfoPdf& info);

}  // namespace print
