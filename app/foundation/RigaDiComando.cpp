/*
 * One static record holds the line; each reading recomputes both switches, case-sensitively, so
 * "debug" sets neither.
 */
#include "app/foundation/RigaDiComando.h"

StatoRigaDiComando& RigaDiComando() {
  static StatoRigaDiComando s;
  return s;
}

void LeggiRigaComando(const QString& rigaComando) {
  StatoRigaDiComando& r = RigaDiComando();
  r.RigaComando = rigaComando;
  r.Debug = rigaComando == QLatin1String("DEBUG");
  r.StampaSuFile = rigaComando == QLatin1String("STAMPA_SU_FILE");
}
