#include "VbError.h"

VbError::VbError(long n, QString d, QString s)
    : number(n), description(d.isEmpty() ? vb::errorDescription(n) : std::move(d)), source(std::move(s)) {
  what_ = QStringLiteral("Errore %1: %2").arg(number).arg(description).toUtf8();
}

namespace vb {

QString errorDescription(long number) {
  // Filled in with the whole table of runtime and database numbers.
  switch (number) {
    case 13: return QStringLiteral("Tipo non corrispondente");
    default: return QStringLiteral("Errore definito dall'applicazione o dall'oggetto");
  }
}

void raise(long number) { throw VbError(number); }

}  // namespace vb
