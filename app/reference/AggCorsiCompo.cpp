// compo.tx1 merged into the bodies' sites (CorsiCompo), their twins among the
// promoting bodies' sites, and the registry's sites (Componenti). A blank
// postcode, telephone, fax, district or foreign address never erases what a
// known site holds; its e-mail and contact person are the user's.
#include "app/foundation/Installa.h"
#include "app/foundation/InstallaComune.h"
#include "app/foundation/InstallaRegistro.h"
#include "app/reference/AggiornaBaseDati.h"
#include "app/reference/AggiornaComune.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

using aggiorna::Colonne;
using aggiorna::Regola;

namespace {

// The prefix goes before the cut: "051/12345678" with n = 10 gives "12345678", whereas cutting
// first would leave "051/123456" and lose two digits.
QString telefono(const QString& f, int n) { return vb::Trim(DopoUltimaBarra(f).left(n)); }

}  // namespace

// Each line of the file is written to three tables under the same three-part key. A load error or
// a file without lines shows a box and returns false; nothing is undone here, because the caller
// runs this step inside its own transaction and rolls that back.
bool AggCorsiCompo(db::Connection& db, const QString& file, const QString& tabella, const QString& log) {
  Q_UNUSED(tabella);
  Q_UNUSED(log);
  // Declared outside the try because the empty-file test after the catch still reads it.
  long righe = 0;
  try {
    // One key serves all three tables, so a line lands on the matching row in each of them.
    const std::vector<const char*> chiave = {"GrupOpe", "Operatore", "Componente"};
    aggiorna::ScritturaPerChiave sedi(db, QStringLiteral("CorsiCompo"), chiave);
    aggiorna::ScritturaPerChiave promotori(db, QStringLiteral("PromotoriSostenitori_Compo"), chiave);
    aggiorna::ScritturaPerChiave componenti(db, QStringLiteral("Componenti"), chiave);
    // The lambda runs for the lines of the file and captures the three writers by reference; the
    // count that comes back is used only to recognise an empty file.
    righe = registro::carica(db, file, QStringLiteral("CorsiCompo"), nullptr, [&](const ArrayCampi& c) {
      const QString gruppo = campo::testo(c[0], 1);
      const qlonglong operatore = campo::numero(c[1]);
      const qlonglong componente = campo::numero(c[2]);
      const QString tipo = campo::testo(c[3], 2);
      const QString denominazione = campo::testo(c[4], 100);
      const QString comune = campo::testo(c[5], 6);
      const QString cap = campo::testo(c[6], 5);
      const QString indirizzo = campo::testo(c[7], 50);
      const qlonglong quartiere = campo::numeroIniziale(c[12]);
      const QString stato = campo::testo(c[13], 30);
      const QString citta = campo::testo(c[14], 30);
      const qlonglong ateco = campo::intero(c[15]);
      // The values stand in the same order as the column names in chiave; a change to one needs
      // the same change to the other.
      const db::Params k = {gruppo, operatore, componente};

      // The search comes before the column list is built, since a known site and a new one get
      // different columns.
      const auto riga = sedi.trova(k);
      Colonne col = {{"GrupOpe", gruppo}, {"Operatore", operatore},         {"Componente", componente},
                     {"TipoCompo", tipo}, {"Denominazione", denominazione}, {"CodComune", comune}};
      // A new site gets every column, blank values included, and starts with an empty e-mail and
      // contact person. Those two are missing from the other branch, which is what leaves the
      // user's entries alone.
      if (!riga) {
        col.insert(col.end(), {{"Cap", cap},
                               {"Indirizzo", indirizzo},
                               {"Tel", telefono(c[9], 10)},
                               {"Fax", telefono(c[11], 10)},
                               {"Cod_Quartiere", quartiere},
                               {"StatoEstero", stato},
                               {"CittaEstero", citta},
                               {"Email", QStringLiteral("")},
                               {"Riferimento", QStringLiteral("")}});
      } else {
        // A column left out of the list is not written, so the stored postcode stays when the file
        // has none.
        if (!cap.isEmpty()) col.push_back({"Cap", cap});
        // The street address follows the file even when blank, unlike the postcode above it.
        col.push_back({"Indirizzo", indirizzo});
        // A known site's numbers are not cut: what the file says after the
        // last "/" replaces them, unless the field is blank.
        if (!vb::Trim(c[9].left(10)).isEmpty()) col.push_back({"Tel", DopoUltimaBarra(c[9])});
        if (!vb::Trim(c[11].left(10)).isEmpty()) col.push_back({"Fax", DopoUltimaBarra(c[11])});
        // The test is on the field's text, because the number already read from it has no value
        // that means "blank".
        if (!vb::Trim(c[12]).isEmpty()) col.push_back({"Cod_Quartiere", quartiere});
        if (!stato.isEmpty()) col.push_back({"StatoEstero", stato});
        if (!citta.isEmpty()) col.push_back({"CittaEstero", citta});
      }
      // The activity code is written for new and known sites alike, whatever the field holds.
      col.push_back({"ID_ATECO_2007", ateco});
      sedi.scrivi(riga, col);

      // The mirror as at installation; its e-mail is never taken from the
      // file, which carries none.
      promotori.scriviPerChiave(k, {{"GrupOpe", gruppo},
                                    {"Operatore", operatore},
                                    {"Componente", componente},
                                    {"TipoCompo", tipo},
                                    {"Denominazione", denominazione},
                                    {"CodComune", comune},
                                    {"Cap", cap},
                                    {"Indirizzo", indirizzo},
                                    {"Pref", campo::testo(c[8], 4)},
                                    {"Tel", telefono(c[9], 10)},
                                    {"PrefFax", campo::testo(c[10], 10)},
                                    {"Fax", telefono(c[11], 10)},
                                    {"StatoEstero", stato},
                                    {"CittaEstero", citta},
                                    {"Email", QStringLiteral(""), Regola::SoloNuova},
                                    {"Riferimento", QStringLiteral("")},
                                    {"ID_ATECO_2007", ateco}});

      // The registry takes only name, municipality, district and address besides the key;
      // postcode, telephone numbers and foreign address do not go there.
      componenti.scriviPerChiave(k, {{"GrupOpe", gruppo},
                                     {"Operatore", operatore},
                                     {"Componente", componente},
                                     {"Denominazione", denominazione},
                                     {"CodComune", comune},
                                     {"Cod_Quartiere", quartiere},
                                     {"Indirizzo", indirizzo}});
    });
  } catch (const VbError& e) {
    // Errors thrown while a line is being handled also end here, so one bad line stops the whole
    // step.
    aggiorna::ErroreAggiornamento(e, QStringLiteral("durante il caricamento dei dati anagrafici del COMPONENTE/I"),
                                  QStringLiteral("Aggiornamento Base Dati - AggCorsiCompo"));
    return false;
  }
  // Unlike the occasional sites, which may be absent, the bodies' sites are required: a load that
  // ran without error but met no line still counts as a failure.
  if (righe == 0) {
    aggiorna::MessaggioAggiornamento(
        QStringLiteral("ATTENZIONE: il file Compo.TX1 contenente le anagrafiche dei Componenti da aggiornare risulta "
                       "vuoto. Impossibile continuare l'operazione di aggiornamento."),
        ui::vbCritical, aggiorna::kTitolo);
    return false;
  }
  return true;
}
