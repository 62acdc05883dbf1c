#pragma once
// Reading produced PDFs back with poppler's command-line tools.
#include <QMap>
#include <QString>
#include <QStringList>

// pdfinfo's fields ("Pages", "Title", "Author", "Producer" ...).
QMap<QString, QString> infoPdf(const QString& pdf);
// The text of every page, one entry per sheet.
QStringList testoPagine(const QString& pdf);
// The page files a run left in a folder.
QStringList pagineRimaste(const QString& cartella);
