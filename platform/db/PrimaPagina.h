#pragma once
// What the first page of one of the program's encrypted database files says
// of the whole file, read without opening it: the engine's own header, once
// the page is decrypted with the password.
#include <QByteArray>
#include <QString>
#include <optional>

namespace db {

// The program's databases are encrypted in pages of this size.
inline constexpr qint64 kPaginaCifrata = 1024;

// The size in bytes of the database whose first page (`kPaginaCifrata`
// bytes) is `pagina`, as its header states it: the page count times the page
// size. Nothing when the page does not decrypt with `password` to the header
// of a database encrypted as the program's are (a plain database, another
// password, any other content), or when the header states no valid count.
std::optional<qint64> DimensioneDichiarata(const QByteArray& pagina, const QString& password);

}  // namespace db
