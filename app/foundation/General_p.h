#pragma once
// What the sources of the General module share and nobody else needs: the
// Null test, the runtime errors they raise, and the connection they query.
#include <QString>
#include <QVariant>

#include "platform/db/Db.h"
#include "platform/text/VbError.h"

class QLineEdit;
class QWidget;

namespace general {

// A database Null: an invalid or a null variant (an empty text is not Null).
inline bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

// The runtime's errors, by their numbers.
enum : long {
  kArgomentoNonValido = 5,
  kOverflow = 6,
  kIndiceFuoriIntervallo = 9,
  kUsoNonValidoDiNull = 94,
  kNessunRecordCorrente = 3021,
  kErroreSintassi = -2147217900,     // the query text was left without a value
  kParametriMancanti = -2147217904,  // a name in the query text that no column has
};

[[noreturn]] inline void errore(long numero) { throw VbError(numero); }

// The value of a column that must not be Null.
inline const QVariant& nonNullo(const QVariant& v) {
  if (isNull(v)) errore(kUsoNonValidoDiNull);
  return v;
}

// A value rounded half to even into 0..255 (a Byte: outside it, error 6).
quint8 inByte(const QVariant& v);

// The text of a value that must not be Null, as the runtime wrote a value
// that met a string.
QString testoNonNullo(const QVariant& v);

// The connection CorsiDB of the data environment, for the procedures that
// open a recordset of their own on it (3709 while it is closed).
db::Connection& corsiDB();
// The connection through one of the data environment's commands, for the
// procedures that used its shared recordsets (3709 while the commands are not
// attached to the connection now open).
db::Connection& comandoDE(const QString& nome);

// The first row of a query on CorsiDB; none is the database's error for a
// missing current row (3021).
db::Row primaRiga(const QString& sql, const db::Params& params);

// The key filters' refusals: the beep and the filter's message.
void messaggioCancelletto();
void messaggioNonNumerico();
// The capital of one character when it has one of a single character; the
// character itself otherwise.
QChar maiuscola(QChar c);
// The line edit of a box: itself, or the edit part of an editable combo box.
QLineEdit* lineEditDi(QWidget* w);

}  // namespace general
