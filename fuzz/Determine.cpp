// The answer of the SERVERCORSI service: the package of one funding decision
// (Piani.txt, Macrocorsi.txt, Macrocorsi_Spese.txt, Piani_Comuni.txt), split
// in the program folder and loaded into the plan tables as the program does.
//
// Invariants: the split creates nothing outside the program folder and
// replaces none of the program's own files; a load that answers false leaves
// the database file as it was.

#include "app/reference/ScaricoDetermine.h"
#include "fuzz/support/Ambiente.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  const QString dir = fuzz::PreparaCartella();
  const QString database = fuzz::BaseDati();
  fuzz::DividiRisposta(QStringLiteral("tmpFiles.tx1"), dati, n);

  const QByteArray prima = fuzz::Impronta(database);
  bool caricato = false;
  try {
    caricato = ScaricoDetermine();
  } catch (const VbError&) {
  } catch (const ui::ProgramEnded&) {
    caricato = false;
  }
  fuzz::Chiudi();
  if (!caricato)
    FUZZ_ASSERT(fuzz::Impronta(database) == prima, QStringLiteral("a refused plan load changed the database"));
  return 0;
}
