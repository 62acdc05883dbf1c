// The short answers of the services, each read the way its caller reads it:
// the registration number (NREG), the identity answer of the plan download,
// the version check (VERSIONE), an error text or page, the list of funding
// decisions (LISTADETERMINE, written to Determine.tx1 and read back), and
// every line of the answer through the line codec.
//
// Invariant: no crash; what an answer cannot give is refused with the
// runtime's own errors only; a registration number is taken only when it is a
// positive number; reading the list changes no file.
#include <QFile>

#include "app/foundation/Righe.h"
#include "app/main/FrmnReg_Dati.h"
#include "app/reference/AttesaScarico.h"
#include "app/reference/ListaDetermine_Dati.h"
#include "app/reference/Orlix2.h"
#include "app/transmission/ControlloVersione.h"
#include "fuzz/support/Ambiente.h"
#include "platform/text/VbError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  fuzz::AvviaProcesso();
  const QString risposta = fuzz::Testo(dati, n);

  if (const std::optional<long> numero = NumeroRegistrazione(risposta))
    FUZZ_ASSERT(*numero > 0 && !risposta.toUpper().contains(QLatin1String("ERRORE")), risposta.left(80));

  if (ERispostaOrlix(risposta)) {
    try {
      IdOrlixPerCorpo(IdDaRispostaOrlix(risposta));
    } catch (const VbError&) {
    }
  }
  for (int i = 1; i <= 4; ++i) CampoN(risposta, u'#', i);
  RispostaHtml(risposta);
  DalMarcatore(risposta, QStringLiteral("ERRORE"));
  DalMarcatore(risposta, QStringLiteral("ERRORE:"));
  try {
    ContaOccorrenze(risposta, QStringLiteral("EOF"), false);
  } catch (const VbError&) {
  }
  ArrayCampi campi;
  for (const QString& riga : risposta.split(QStringLiteral("\r\n"))) {
    try {
      SeparaCampi(riga, campi);
    } catch (const VbError&) {
    }
  }

  const QString dir = fuzz::PreparaCartella(false, false);
  fuzz::ScriviRisposta(QStringLiteral("Determine.tx1"), risposta);
  const QByteArray prima = fuzz::ImprontaCartella(dir);
  LeggiDetermine(dir + QStringLiteral("Determine.tx1"));
  FUZZ_ASSERT(fuzz::ImprontaCartella(dir) == prima, QStringLiteral("reading the list changed a file"));
  fuzz::Chiudi();
  return 0;
}
