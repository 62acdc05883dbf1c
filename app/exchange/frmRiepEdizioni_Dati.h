#pragma once
// The course editions of the current Domanda as the editions summary shows
// them, and their two exports into the program folder: a tab-separated text
// file and a workbook.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "platform/db/Db.h"

// Every column of the editions query, in its order, and the rows of one
// Domanda by edition code.
struct EdizioniDomanda {
  QStringList campi;
  std::vector<db::Row> righe;
};
EdizioniDomanda CaricaEdizioni(long numDoma);

// A value as the exports write it: "" for Null; kind "str" (any case): the
// regional text (comma decimals, no grouping, dates dd/mm/yyyy); kind "num":
// the number in the invariant form ("1234.5").
QString NonNull(const QVariant& valore, const QString& tipo);

// The spreadsheet's name of column n (from 1): 1 A, 26 Z, 27 AA, 83 CE.
QString LetteraColonna(int n);

// The file names of the current Domanda's exports.
QString NomeFileExportTXT();
QString NomeFileExportXLS();

// The exports of the current Domanda's editions, each asking before it
// replaces an earlier file. The answer: the bare file name when written,
// "annulla" when the user kept the earlier file, "" after a failure already
// shown to the user.
QString EsportaDatiPraticaTXT();
QString EsportaDatiPraticaExcel();
