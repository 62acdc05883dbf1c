// A backup or a restore run on its own, for the tests that kill it part-way
// or let it write only a few megabytes:
//   salvataggio_da_interrompere salva <archive> <database> <program folder>
//   salvataggio_da_interrompere ripristina <archive> <database> <program folder> [largest database]
// Exit status 0 when done, 1 when refused or failed, 2 on an error.
#include <QCoreApplication>

#include "app/exchange/frmBackup_Dati.h"
#include "app/foundation/Inizializza.h"
#include "platform/text/VbError.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 5) return 3;
  Installazione().AppPath = a[4];
  try {
    if (a[1] == QLatin1String("salva")) return EseguiBackup(a[2], a[3]) == Esito::Eseguito ? 0 : 1;
    const qint64 limite = a.size() == 6 ? a[5].toLongLong() : kDimensioneMassimaBaseDati;
    return EseguiRipristino(a[2], a[3], a[4], false, limite) == Esito::Eseguito ? 0 : 1;
  } catch (const VbError&) {
    return 2;
  }
}
