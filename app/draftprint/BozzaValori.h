#pragma once
// How the draft's pages read the values of a row: joined into a text (a Null
// adds nothing), printed alone (a Null is the invalid-use-of-Null error 94,
// which skips the item silently), tested as a flag or as an exact text.
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/db/Db.h"

namespace bozza {

// The field of the row; no row is the "no current record" error.
QVariant campo(const std::optional<db::Row>& riga, const char* nome);
inline QVariant campo(const db::Row& riga, const char* nome) { return riga.value(QString::fromLatin1(nome)); }

bool nullo(const QVariant& v);
QString unito(const QVariant& v);
QString solo(const QVariant& v);
// A Yes/No column: any value but 0 is true; Null is false.
bool vero(const QVariant& v);
// Exact, case-sensitive comparison; Null matches nothing.
bool uguale(const QVariant& v, const char* testo);
// A number read for a computation: Null is error 94.
double numero(const QVariant& v);

}  // namespace bozza
