// The answer of the AZIENDE service: the companies package (Operatori.txt and
// Componenti.txt), split in the program folder and loaded into the companies
// and their sites as the program does. A line that fails is reported and the
// lines before it stay loaded, so a load may change the database in part.
//
// Invariants: the split creates nothing outside the program folder and
// replaces none of the program's own files; the load leaves the settings file
// as it was.

#include "app/exchange/ScaricoAziende_Dati.h"
#include "fuzz/support/Ambiente.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  const QString dir = fuzz::PreparaCartella();
  fuzz::DividiRisposta(QStringLiteral("$tmpFiles.tx1"), dati, n);

  const QByteArray impostazioni = fuzz::Impronta(dir + QStringLiteral("QB63ZAL.INI"));
  try {
    CaricaAziende(dir);
  } catch (const VbError&) {
  } catch (const ui::ProgramEnded&) {
  }
  fuzz::Chiudi();
  FUZZ_ASSERT(fuzz::Impronta(dir + QStringLiteral("QB63ZAL.INI")) == impostazioni,
              QStringLiteral("the companies load changed the settings file"));
  FUZZ_ASSERT(fuzz::FuoriDallaCartella().isEmpty(), fuzz::FuoriDallaCartella().join(u' '));
  return 0;
}
