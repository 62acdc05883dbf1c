// mkdb <file>: builds the delivered database file, encrypted with the
// program's database password, from the schema and the pre-filled tables.
#include <QCoreApplication>
#include <QTextStream>

#include "app/foundation/schema/Schema.h"

namespace {
// The same password as the data environment's; kept here so that the tool
// does not pull in the program's foundation.
constexpr char kPassword[] = "QB63ZAL";
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream err(stderr);
  const QStringList args = app.arguments();
  if (args.size() != 2) {
    err << "usage: mkdb <database file>\n";
    return 2;
  }
  try {
    schema::creaBaseDati(args.at(1), QString::fromLatin1(kPassword));
  } catch (const db::Error& e) {
    err << "mkdb: " << e.description << " " << e.detail << "\n";
    return 1;
  }
  return 0;
}
