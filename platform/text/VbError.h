#pragma once
// A runtime error: a number and its standard Italian
// description. Procedures that "let the error reach the caller's handler"
// throw it; handlers show "Errore " + number + " --> " + description.
#include <QString>
#include <exception>

struct VbError : std::exception {
  VbError(long number, QString description = {}, QString source = {});
  long number = 0;
  QString description;
  QString source;
  const char* what() const noexcept override { return what_.constData(); }

 private:
  QByteArray what_;
};

namespace vb {
// The standard description of a runtime or database error number; an unknown
// number gives the runtime's "Errore definito dall'applicazione o dall'oggetto".
QString errorDescription(long number);
[[noreturn]] void raise(long number);
}  // namespace vb
