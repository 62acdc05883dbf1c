#pragma once
// Reading produced PDFs back with poppler's command-line tools.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// pdfinfo's fields ("Pages", "Title", "Author", "Producer" ...).
QMap<QString, QString> infoPdf(const QString& pdf);
// The text of every page, one entry per sheet.
QStringList testoPagine(const QString& pdf);
// The sheets of a PDF drawn in grey by pdftoppm at `dpi` dots an inch, one
// entry per sheet, a byte a pixel.
struct FoglioGrigio {
  int larghezza = 0;
  int altezza = 0;
  QByteArray pixel;
};
QList<FoglioGrigio> fogliGrigi(const QString& pdf, int dpi);
// The page files a run left in a folder.
QStringList pagineRimaste(const QString& cartella);
// The names of the page files of pages 1 to `ultima`, listed as pagineRimaste
// lists them.
QStringList pagineFinoA(int ultima);
