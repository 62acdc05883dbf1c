// The answer of the AGGIORNADB service: a package of the training bodies'
// registry files (oper, compo, sediocc, sediutil .tx1) and, for an update of
// the decoding tables, the flag aggiorna.tab with the tables' files. The
// answer is split in the program folder and the database update runs on it as
// the program runs it: the decoding tables first, then the registry files
// under the safety copy.
//
// Invariants: the split creates nothing outside the program folder and
// replaces none of the program's own files; a registry update that answers
// false leaves the database file as it was. A table file that is refused ends
// the program with the rows before its failing line saved, as the loader's
// rule says: only that it ends cleanly is checked there.

#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/reference/AggiornaBaseDati.h"
#include "fuzz/support/Ambiente.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  const QString dir = fuzz::PreparaCartella();
  const QString database = fuzz::BaseDati();
  fuzz::DividiRisposta(QStringLiteral("tmpFiles.tx1"), dati, n);

  FUZZ_ASSERT(RiapriBaseDatiEsclusiva(false), database);
  FileLogAggiornamento = dir + QStringLiteral("AggiornaDB.LOG");
  bool tabelleRifiutate = false;
  try {
    InstallaAggiornaTabelle(DE().ConnessioneAperta(), dir);
  } catch (const VbError&) {
    tabelleRifiutate = true;
  } catch (const ui::ProgramEnded&) {
    tabelleRifiutate = true;
  }
  if (tabelleRifiutate) {
    fuzz::Chiudi();
    return 0;
  }
  const QByteArray prima = fuzz::Impronta(database);
  bool aggiornato = false;
  try {
    aggiornato = AggiornaDatiOperatori();
  } catch (const VbError&) {
  } catch (const ui::ProgramEnded&) {
    aggiornato = false;
  }
  fuzz::Chiudi();
  if (!aggiornato)
    FUZZ_ASSERT(fuzz::Impronta(database) == prima, QStringLiteral("a refused registry update changed the database"));
  return 0;
}
