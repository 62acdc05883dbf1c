// Restores an archive over a database and exits: the test that kills a
// restore at random points runs this. Arguments: archive, database, program
// folder. Exit status 0 when restored, 1 when refused, 2 on an error.
#include <QCoreApplication>

#include "app/exchange/frmBackup_Dati.h"
#include "platform/text/VbError.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() != 4) return 3;
  try {
    return EseguiRipristino(a[1], a[2], a[3], false) == Esito::Eseguito ? 0 : 1;
  } catch (const VbError&) {
    return 2;
  }
}
