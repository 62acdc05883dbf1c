#pragma once
// What the record writers of the transmission file share among themselves:
// the file being written, the values fixed when it was started, the line
// format and the creation error box.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/text/VbError.h"

namespace textfile {
class LineWriter;
}

namespace trasm {

// One file at a time: the creator opens it, fills these values, and every
// writer appends to `uscita`.
struct FileInCorso {
  textfile::LineWriter* uscita = nullptr;
  QString CodiceFisso;
  QString AnnoFisso;
  QString DataCreazione;  // "yyyymmdd", the same on every record of one file
  QString GrupOpeDomanda;
  long OperatoreDomanda = 0;
};
FileInCorso& File();

// The record letter, NumDoma, CodiceFisso and AnnoFisso: fields 1 to 4 of
// every data record.
QStringList Cornice(const QString& lettera, long NumDoma);
// Appends the fields as one line; a failed write raises the runtime's I/O error.
void ScriviRiga(const QStringList& campi);

// A stored value as text: "" for Null, a text unchanged, a whole number in
// digits, a real as the regional conversion writes it.
QString Testo(const QVariant& v);
// An amount with the pattern, its decimal sign a point. Null raises 94.
QString Importo(const QVariant& v, const QString& pattern);

// The creation error box: "Errore " + Str(number) + " --> " + description,
// LF CR, and the closing words; titled after the procedure.
void BoxCreazione(const QString& procedura, long numero, const QString& descrizione);
void BoxCreazione(const QString& procedura, const VbError& e);
// A critical box titled "Creazione file di trasmissione - <procedura>".
void BoxAnomalia(const QString& procedura, const QString& testo);

// Runs a writer's body; a runtime error shows the writer's creation error box
// and answers false.
template <typename Corpo>
bool Protetto(const char* procedura, Corpo corpo) {
  try {
    return corpo();
  } catch (const VbError& e) {
    BoxCreazione(QString::fromLatin1(procedura), e);
    return false;
  }
}

}  // namespace trasm
