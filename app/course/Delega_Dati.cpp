/*
 * Runs the SQL on the rows an edition owns in CorsiPartner and CorsiSottoVociSpesa: testing for
 * them, filling them, deleting them and marking them. Existing rows are picked by kFiltro with the
 * values of filtro, which takes group and operator from Contesto() and the rest from the key. The
 * existence test and the copy catch a VbError and show it, while the delete and the marking let it
 * reach the caller.
 */
#include "app/course/Delega_Dati.h"

#include "app/course/Corsi_Dati.h"
#include "app/foundation/Contesto.h"
#include "platform/text/VbError.h"
#include "platform/ui/Ui.h"

namespace {
// The table name reaches the SQL text, so it must be one of ours.
QString tabellaFiglia(const QString& tabella) {
  // Answers the spelling of this list, not the caller's text, so "corsipartner" goes into the SQL
  // as CorsiPartner.
  for (const char* t : {"CorsiPartner", "CorsiSottoVociSpesa"})
    if (tabella.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return QString::fromLatin1(t);
  throw VbError(-2147217865, QStringLiteral("Tabella sconosciuta: ") + tabella);
}

const QString kFiltro =
    QStringLiteral(" WHERE GrupOpe=? AND Operatore=? AND SedeInteressata=? AND Corso=? AND NumDoma=?");

// The values stand in the order of the question marks in kFiltro; a change to one needs the same
// change in the other.
db::Params filtro(const ChiaveEdizione& k) {
  return {Contesto().GrupOpe, qlonglong(Contesto().Operatore), qlonglong(k.SedeInteressata), k.Corso,
          qlonglong(k.NumDoma)};
}

QString testoErrore(const QString& prima, const VbError& e) {
  return prima + QString::number(e.number) + QStringLiteral(" - ") + e.description;
}
}  // namespace

bool EsistonoRecord(db::Connection& c, const QString& tabella, const ChiaveEdizione& chiave) {
  try {
    return c
        .queryOne(QStringLiteral("SELECT 1 FROM ") + tabellaFiglia(tabella) + kFiltro + QStringLiteral(" LIMIT 1"),
                  filtro(chiave))
        .has_value();
  } catch (const VbError& e) {
    ui::MsgBox(testoErrore(QStringLiteral("EsistonoRecord - "), e), ui::vbCritical, QStringLiteral("Errore"));
    return false;
  }
}

void CopiaVociSpesa(db::Connection& c, const ChiaveEdizione& chiave) {
  try {
    db::Transaction t(c);
    // The five question marks are constants repeated on each row taken from SottoVociSpesa.
    // Selezionato is not listed, so new rows get that column's default.
    c.execute(QStringLiteral("INSERT INTO CorsiSottoVociSpesa (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, "
                             "VoceSpesa, SottoVoceSpesa) SELECT ?, ?, ?, ?, ?, VoceSpesa, SottoVoceSpesa "
                             "FROM SottoVociSpesa ORDER BY rowid"),
              {qlonglong(chiave.NumDoma), Contesto().GrupOpe, qlonglong(Contesto().Operatore),
               qlonglong(chiave.SedeInteressata), chiave.Corso});
    MemorizzaRispostaSi(c, chiave, QStringLiteral("Delega"));
    t.commit();
  } catch (const VbError& e) {
    // The transaction is rolled back before the box waits for the user.
    ui::MsgBox(testoErrore(QStringLiteral("Errore in Corsi.CopiaVociSpesa - "), e), ui::vbCritical);
  }
}

void EliminaRigheFiglie(db::Connection& c, const QString& tabella, const ChiaveEdizione& chiave) {
  c.execute(QStringLiteral("DELETE FROM ") + tabellaFiglia(tabella) + kFiltro, filtro(chiave));
}

void SegnaVoceDelegata(db::Connection& c, const ChiaveEdizione& chiave, const QString& voce, const QString& sotto,
                       bool selezionata) {
  // Selezionato comes first because SET precedes WHERE in the text; the five filter values and the
  // two item codes follow, eight in all.
  db::Params p{selezionata};
  for (const QVariant& v : filtro(chiave)) p.push_back(v);
  p.push_back(voce);
  p.push_back(sotto);
  c.execute(QStringLiteral("UPDATE CorsiSottoVociSpesa SET Selezionato=?") + kFiltro +
                QStringLiteral(" AND VoceSpesa=? AND SottoVoceSpesa=?"),
            p);
}
