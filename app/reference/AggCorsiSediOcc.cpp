// sediocc.tx1 and sediutil.tx1 merged into the occasional sites and their
// use. The two files must both hold lines or both hold none; a known site
// keeps its address parts where the file leaves them empty, and its phone
// numbers once it has them.
#include "app/foundation/Inizializza.h"
#include "app/foundation/Installa.h"
#include "app/foundation/InstallaComune.h"
#include "app/foundation/InstallaRegistro.h"
#include "app/foundation/Righe.h"
#include "app/reference/AggiornaBaseDati.h"
#include "app/reference/AggiornaComune.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

using aggiorna::Colonne;
using aggiorna::Regola;

namespace {

// The part after the last "/" is taken first and only then cut to ten characters, so a prefix does
// not use up room meant for the number.
QString telefono(const QString& f) { return vb::Trim(DopoUltimaBarra(f).left(10)); }

const QString kIncongruenza =
    QStringLiteral("Vi è quindi una incongruenza nei dati.\n\rImpossibile continuare l'operazione di aggiornamento.");

}  // namespace

// Compares the two files before anything is written, although only the sites are loaded here: the
// uses are loaded by AggCorsiSediOccUtil, which the caller runs next. A mismatch is thus found
// before either table changes. False makes the caller roll back the earlier steps too.
bool AggCorsiSediOcc(db::Connection& db, const QString& file, const QString& tabella, const QString& log,
                     const QString& cartella) {
  Q_UNUSED(tabella);
  Q_UNUSED(log);
  // Occasional sites are optional: without their file the step has nothing to do and the update
  // goes on.
  if (TrovaFileSenzaMaiuscole(file).isEmpty()) return true;
  try {
    const QString utilizzi = TrovaFileSenzaMaiuscole(cartella + QStringLiteral("SEDIUTIL.TX1"));
    // Thrown inside the try, so a missing file of uses ends in the same box and the same false as
    // a load error.
    if (utilizzi.isEmpty()) throw VbError(53);
    const bool sediConRighe = FileHaRighe(TrovaFileSenzaMaiuscole(file));
    const bool utilizziConRighe = FileHaRighe(utilizzi);
    // Two files without lines agree with each other, so this is a success with nothing to load.
    if (!sediConRighe && !utilizziConRighe) return true;
    if (sediConRighe && !utilizziConRighe) {
      aggiorna::MessaggioAggiornamento(
          QStringLiteral("ATTENZIONE: il file con i dati di utilizzo delle sedi occasionali da parte degli operatori "
                         "è vuoto, mentre non lo è il file con i dati anagrafici delle sedi stesse. ") +
              kIncongruenza,
          ui::vbCritical, aggiorna::kTitolo);
      return false;
    }
    // The uses must have lines at this point, since the case of both files being empty has already
    // returned.
    if (!sediConRighe) {
      aggiorna::MessaggioAggiornamento(
          QStringLiteral("ATTENZIONE: il file con i dati anagrafici delle sedi occasionali è vuoto, mentre non lo è "
                         "quello con i dati di utilizzo delle sedi stesse. ") +
              kIncongruenza,
          ui::vbCritical, aggiorna::kTitolo);
      return false;
    }

    aggiorna::ScritturaPerChiave sedi(db, QStringLiteral("CorsiSediOcc"), {"SedeOcc"});
    registro::carica(db, file, QStringLiteral("CorsiSediOcc"), nullptr, [&](const ArrayCampi& c) {
      const qlonglong sede = campo::numero(c[0]);
      // Whether the site is known decides below which blank fields are written, so the search
      // comes first.
      const auto riga = sedi.trova({sede});
      const QString indirizzo = campo::testo(c[2], 50), comune = campo::testo(c[3], 6), cap = campo::testo(c[4], 5);
      Colonne col = {{"SedeOcc", sede}, {"Denominazione", campo::testo(c[1], 100)}};
      // For a new site the blank is written; for a known one the column is left out and the stored
      // value stays. With a blank address and postcode "40100", a known site changes only its
      // postcode, name and municipality if given.
      if (!riga || !indirizzo.isEmpty()) col.push_back({"Indirizzo", indirizzo});
      if (!riga || !comune.isEmpty()) col.push_back({"CodComune", comune});
      if (!riga || !cap.isEmpty()) col.push_back({"Cap", cap});
      // These columns are always listed, and the rule beside each one decides when it is written:
      // the telephone parts only where the stored value is empty, the type only when the row is
      // new.
      col.insert(col.end(), {{"Pref", campo::testo(c[5], 4), Regola::SeVuota},
                             {"Tel", telefono(c[6]), Regola::SeVuota},
                             {"PrefFax", campo::testo(c[7], 4), Regola::SeVuota},
                             {"Fax", telefono(c[8]), Regola::SeVuota},
                             {"TipoCompo", QStringLiteral("UO"), Regola::SoloNuova}});
      sedi.scrivi(riga, col);
    });
  } catch (const VbError& e) {
    aggiorna::ErroreAggiornamento(e,
                                  QStringLiteral("durante il caricamento dei dati anagrafici delle SEDI OCCASIONALI"),
                                  QStringLiteral("Aggiornamento Base Dati - AggCorsiSediOcc"));
    return false;
  }
  return true;
}

// Adds the missing links between a body's site and an occasional site. It expects AggCorsiSediOcc
// to have run first, as that step writes the sites and rejects a file of uses that disagrees with
// theirs; this is why an empty file needs no check here.
bool AggCorsiSediOccUtil(db::Connection& db, const QString& file, const QString& tabella, const QString& log) {
  Q_UNUSED(tabella);
  Q_UNUSED(log);
  if (TrovaFileSenzaMaiuscole(file).isEmpty()) return true;
  try {
    aggiorna::ScritturaPerChiave utilizzi(db, QStringLiteral("CorsiSediOccUtil"),
                                          {"GrupOpe", "Operatore", "Componente", "SedeOcc"});
    registro::carica(db, file, QStringLiteral("CorsiSediOccUtil"), nullptr, [&](const ArrayCampi& c) {
      const QString gruppo = campo::testo(c[0], 1);
      const qlonglong operatore = campo::numero(c[1]), componente = campo::numero(c[2]), sede = campo::numero(c[3]);
      // The four key columns are all that the file provides, so a pair already linked has nothing
      // to update.
      const auto riga = utilizzi.trova({gruppo, operatore, componente, sede});
      // A known use is left as it is, its e-mail and contact person included.
      if (!riga)
        utilizzi.scrivi(riga,
                        {{"GrupOpe", gruppo}, {"Operatore", operatore}, {"Componente", componente}, {"SedeOcc", sede}});
    });
  } catch (const VbError& e) {
    aggiorna::ErroreAggiornamento(e,
                                  QStringLiteral("durante il caricamento dei dati di utilizzo delle SEDI OCCASIONALI"),
                                  QStringLiteral("Aggiornamento Base Dati - AggCorsiSediOccUtil"));
    // The caller's rollback then also takes back the sites written by the step before.
    return false;
  }
  return true;
}
