// The two steps that close the training-body update: every body gets its
// legal seat as correspondence site where it has none, and the reloaded data
// are carried into the Domande not printed final. A Domanda printed final is
// left alone and named in the update log instead.
#include <QFile>

#include "app/foundation/Installa.h"
#include "app/foundation/InstallaComune.h"
#include "app/foundation/InstallaRegistro.h"
#include "app/reference/AggiornaBaseDati.h"
#include "app/reference/AggiornaComune.h"
#include "platform/text/Cp1252.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

using aggiorna::Colonne;
using aggiorna::Regola;

namespace {

// Closes the error text of both steps, after the error's own number and description.
const QString kOperatori = QStringLiteral("durante il caricamento dei dati anagrafici dell' OPERATORE/I");

// One line appended to the log (created when missing).
void annota(const QString& log, const QString& riga) {
  // Opened and closed again for each line. The log is outside the database transaction, so lines
  // already written stay when the update is rolled back.
  QFile f(log);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) throw VbError(75);
  if (f.write(cp1252::encode(riga + QStringLiteral("\r\n"))) < 0) throw VbError(75);
}

struct DomandaTrovata {
  qlonglong riga;
  qlonglong numDoma;
  bool stampata;
};

// Gathers all the matches before the caller writes any of them, so the Domande are not updated
// while the same table is still being read. The query must give rowid, NumDoma and DomandaStampata
// in this order; any value other than 0 in the last one counts as printed.
std::vector<DomandaTrovata> domande(db::Statement& cerca, const db::Params& chiave) {
  std::vector<DomandaTrovata> out;
  cerca.bindAll(chiave);
  while (cerca.next())
    out.push_back({cerca.value(0).toLongLong(), cerca.value(1).toLongLong(), cerca.value(2).toLongLong() != 0});
  return out;
}

}  // namespace

// Goes through the bodies of the file, reads each one's row in CorsiOper and fills Corrispondenza
// only where it is Null or 0; another value is kept. It needs the rows of those bodies to be there
// already, so it must follow the step that loads CorsiOper.
bool AggCorsiOperCorrisp(db::Connection& db, const QString& file, const QString& tabella, const QString& log) {
  Q_UNUSED(tabella);
  Q_UNUSED(log);
  // Declared outside the try because the check for an empty file comes after it.
  long righe = 0;
  try {
    auto leggi =
        db.prepare(QStringLiteral("SELECT rowid, Corrispondenza FROM CorsiOper WHERE GrupOpe=? AND Operatore=?"));
    auto scrivi = db.prepare(QStringLiteral("UPDATE CorsiOper SET Corrispondenza=? WHERE rowid=?"));
    righe = registro::carica(db, file, QStringLiteral("CorsiOper"), nullptr, [&](const ArrayCampi& c) {
      const QString gruppo = campo::testo(c[0], 1);
      const qlonglong codice = aggiorna::lungo(c[1]);
      leggi.bindText(1, gruppo).bindInt(2, codice);
      // A body of the file without its row: there is no current row to read.
      if (!leggi.next()) throw VbError(db::code::NoCurrentRow);
      const qlonglong riga = leggi.value(0).toLongLong();
      const QVariant corrispondenza = leggi.value(1);
      // Both values have been copied out by now; the reset ends the read before the same row is
      // updated.
      leggi.reset();
      if (corrispondenza.isNull() || corrispondenza.toLongLong() == 0) {
        const QString sede = SedeLegaleOperatore(db, gruppo, qint32(codice), QStringLiteral("aggiornamento"));
        // toLongLong gives 0 for a text that is no number, and 0 counts as no seat in the test
        // above, so a later run would look for the seat again.
        scrivi.bindInt(1, sede.toLongLong()).bindInt(2, riga);
        scrivi.execute();
      }
    });
  } catch (const VbError& e) {
    aggiorna::ErroreAggiornamento(e, kOperatori, QStringLiteral("Aggiornamento Base Dati - AggCorsiOperCorrisp"));
    return false;
  }
  // A file without lines throws nothing, so it is caught by the count. It fails the step like an
  // error does, and the box rolls back what the earlier steps wrote.
  if (righe == 0) {
    aggiorna::MessaggioAggiornamento(
        QStringLiteral("ATTENZIONE: il file Oper.TX1 contenente le anagrafiche degli Operatori da aggiornare risulta "
                       "vuoto. Impossibile continuare l'operazione di aggiornamento."),
        ui::vbCritical, aggiorna::kTitolo);
    return false;
  }
  return true;
}

// Works in two passes over Domande: oper.tx1 brings the data of the body, found by group and code,
// then compo.tx1 those of the site, found by group, code and Componente. One Domanda can be
// touched by both. The line counts are ignored, so an empty file is no failure here.
bool AggiornaDomandeOperatore(db::Connection& db, const QString& cartella, const QString& log) {
  try {
    // Only scrivi is called on it, with rowids already read by the searches, so the key NumDoma is
    // never looked up and each write is an UPDATE.
    aggiorna::ScritturaPerChiave scrittura(db, QStringLiteral("Domande"), {"NumDoma"});
    auto perOperatore = db.prepare(QStringLiteral(
        "SELECT rowid, NumDoma, DomandaStampata FROM Domande WHERE GrupOpe=? AND Operatore=? ORDER BY NumDoma"));
    registro::carica(
        db, cartella + QStringLiteral("oper.tx1"), QStringLiteral("Domande"), nullptr, [&](const ArrayCampi& c) {
          const QString gruppo = campo::testo(c[0], 1);
          const qlonglong codice = aggiorna::lungo(c[1]);
          const QString nascita = c[8];
          const QString attEcono = vb::Trim(c[12]);
          // Name, type and tax code of the body replace what the Domanda holds, while the Leg and
          // CCIAA columns only fill gaps, so data already entered there survive. The birth date is
          // cut by position: "15031960" gives "15", "03" and "1960", and a shorter text leaves the
          // missing parts empty.
          const Colonne col = {
              {"GrupOpe", gruppo},
              {"Operatore", codice},
              {"DenominazioneOp", campo::testo(c[2], 100)},
              {"TipoOper", campo::testo(c[3], 2)},
              {"CodFisc", campo::testo(c[4], 16)},
              {"LegNome", campo::testo(c[5], 35), Regola::SeVuota},
              {"LegComNasc", campo::testo(c[6], 30), Regola::SeVuota},
              {"LegProvNasc", campo::testo(c[7], 2), Regola::SeVuota},
              {"LegGGNasc", vb::Trim(nascita.mid(0, 2)), Regola::SeVuota},
              {"LegMMNasc", vb::Trim(nascita.mid(2, 2)), Regola::SeVuota},
              {"LegAAAANasc", vb::Trim(nascita.mid(4, 4)), Regola::SeVuota},
              {"ProvCCIAA", campo::testo(c[9], 2), Regola::SeVuota},
              {"CodCCIAA", campo::testo(c[10], 7), Regola::SeVuota},
              {"AnnoCCIAA", campo::testo(c[11], 4), Regola::SeVuota},
              // An empty activity code has nothing to give a Domanda without one.
              {"AttEcono", attEcono.isEmpty() ? QVariant() : QVariant(campo::numero(attEcono)), Regola::SeNull},
          };
          // The columns are built once for each line of the file and written to every unprinted
          // Domanda of that body.
          for (const DomandaTrovata& d : domande(perOperatore, {gruppo, codice})) {
            if (!d.stampata) {
              scrittura.scrivi(d.riga, col);
            } else {
              // For Domanda 12 of body A-345 the line begins "- Proposta N. 12 dell'Operatore
              // A-345". The code is the field as read, not the converted number. The second pass
              // can add a line of its own for the same Domanda.
              annota(log, QStringLiteral("- Proposta N. ") + QString::number(d.numDoma) +
                              QStringLiteral(" dell'Operatore ") + gruppo + QLatin1Char('-') + c[1] +
                              QStringLiteral(" non aggiornata perchè bloccata (stampata in definitivo)"));
            }
          }
        });

    // The added condition on Componente limits the site data to the Domande made for that very
    // site; those of the body's other sites are not touched.
    auto perSede = db.prepare(QStringLiteral(
        "SELECT rowid, NumDoma, DomandaStampata FROM Domande WHERE GrupOpe=? AND Operatore=? AND Componente=? "
        "ORDER BY NumDoma"));
    registro::carica(db, cartella + QStringLiteral("compo.tx1"), QStringLiteral("Domande"), nullptr,
                     [&](const ArrayCampi& c) {
                       const QString gruppo = campo::testo(c[0], 1);
                       const qlonglong codice = campo::numero(c[1]);
                       const qlonglong componente = campo::numero(c[2]);
                       const QString comune = campo::testo(c[5], 6), indirizzo = campo::testo(c[7], 50);
                       const QString quartiere = vb::Trim(c[12]);
                       const QString stato = campo::testo(c[13], 30), citta = campo::testo(c[14], 30);
                       // Columns without a rule are overwritten, so the five that may come empty
                       // (CodComune, Indirizzo, Cod_Quartiere, StatoEstero, CittaEstero) are added
                       // only when they hold something; otherwise an empty field would wipe the
                       // stored value. Cap, Tel and Fax need no such test, as they are written
                       // only into an empty column. The set of columns thus varies from line to
                       // line, giving at most 32 different UPDATE statements, each prepared once.
                       Colonne col = {{"Componente", componente},
                                      {"TipoCompo", campo::testo(c[3], 2)},
                                      {"DenominazioneSL", campo::testo(c[4], 100)}};
                       if (!comune.isEmpty()) col.push_back({"CodComune", comune});
                       col.push_back({"Cap", campo::testo(c[6], 5), Regola::SeVuota});
                       if (!indirizzo.isEmpty()) col.push_back({"Indirizzo", indirizzo});
                       col.push_back({"Tel", campo::testo(c[9], 10), Regola::SeVuota});
                       col.push_back({"Fax", campo::testo(c[11], 10), Regola::SeVuota});
                       if (!quartiere.isEmpty()) col.push_back({"Cod_Quartiere", campo::numeroIniziale(c[12])});
                       if (!stato.isEmpty()) col.push_back({"StatoEstero", stato});
                       if (!citta.isEmpty()) col.push_back({"CittaEstero", citta});
                       for (const DomandaTrovata& d : domande(perSede, {gruppo, codice, componente})) {
                         if (!d.stampata) {
                           scrittura.scrivi(d.riga, col);
                         } else {
                           annota(log, QStringLiteral("- Dati relativi alla sede legale della Proposta N. ") +
                                           QString::number(d.numDoma) + QStringLiteral(" dell'Operatore ") + gruppo +
                                           QLatin1Char('-') + c[1] +
                                           QStringLiteral(" non aggiornati perchè bloccati (proposta sostituita o "
                                                          "stampata in definitivo)"));
                         }
                       }
                     });
  } catch (const VbError& e) {
    // One try covers both passes, so an error in the second also undoes what the first wrote.
    aggiorna::ErroreAggiornamento(e, kOperatori, QStringLiteral("Aggiornamento Base Dati - AggCorsiOper"));
    return false;
  }
  return true;
}
