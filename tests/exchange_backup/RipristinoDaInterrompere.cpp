// Restores an archive over a database and exits: the test that kills a
// restore at random points runs this, and the one that lets it write only a
// few megabytes. Arguments: archive, database, program folder and, as an
// option, the largest database to take. Exit status 0 when restored, 1 when
// refused, 2 on an error.
#include <QCoreApplication>

#include "app/exchange/frmBackup_Dati.h"
#include "platform/text/VbError.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() != 4 && a.size() != 5) return 3;
  try {
    const qint64 limite = a.size() == 5 ? a[4].toLongLong() : kDimensioneMassimaBaseDati;
    return EseguiRipristino(a[1], a[2], a[3], false, limite) == Esito::Eseguito ? 0 : 1;
  } catch (const VbError&) {
    return 2;
  }
}
