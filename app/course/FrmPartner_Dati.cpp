/*
 * Reads, writes and deletes partner rows, each found by a six-part key. Four parts come from the
 * edition passed in, two from the global context, which must therefore be set to the right
 * operator before a call. Values are bound by position, so the key clause, the list built by
 * chiaveRiga and the first six columns of the INSERT share one order and have to be changed
 * together.
 */
#include "app/course/FrmPartner_Dati.h"

#include "app/course/Corsi_Dati.h"
#include "app/foundation/Contesto.h"

namespace {
const QString kChiave =
    QStringLiteral(" WHERE NumDoma=? AND GrupOpe=? AND Operatore=? AND SedeInteressata=? AND Corso=? AND CodFiscale=?");

db::Params chiaveRiga(const ChiaveEdizione& k, const QString& codFiscale) {
  return {qlonglong(k.NumDoma),
          Contesto().GrupOpe,
          qlonglong(Contesto().Operatore),
          qlonglong(k.SedeInteressata),
          k.Corso,
          codFiscale};
}
}  // namespace

std::optional<RigaPartner> LeggiPartner(db::Connection& c, const ChiaveEdizione& chiave, const QString& codFiscale) {
  const auto r =
      c.queryOne(QStringLiteral("SELECT CodFiscale, Denominazione, AttivitaSvolta FROM CorsiPartner") + kChiave,
                 chiaveRiga(chiave, codFiscale));
  if (!r) return std::nullopt;
  return RigaPartner{r->value(0).toString(), r->value(1).toString(), r->value(2).toString()};
}

void ScriviPartner(db::Connection& c, const ChiaveEdizione& chiave, const QString& codFiscalePrima,
                   const RigaPartner& riga) {
  if (codFiscalePrima.isEmpty()) {
    db::Params p = chiaveRiga(chiave, riga.CodFiscale);
    p.push_back(riga.Denominazione);
    p.push_back(riga.AttivitaSvolta);
    // The new row and the edition's answer belong to one transaction, committed once both
    // statements have gone through.
    db::Transaction t(c);
    c.execute(QStringLiteral("INSERT INTO CorsiPartner (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, "
                             "CodFiscale, Denominazione, AttivitaSvolta) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              p);
    MemorizzaRispostaSi(c, chiave, QStringLiteral("Partner"));
    t.commit();
    return;
  }
  db::Params p{riga.CodFiscale, riga.Denominazione, riga.AttivitaSvolta};
  // Placeholders of SET come before those of WHERE, so the new values are bound first and the key
  // follows with the former code. Renaming "AAA" to "BBB" binds "BBB" first and "AAA" last.
  for (const QVariant& v : chiaveRiga(chiave, codFiscalePrima)) p.push_back(v);
  c.executeRow(QStringLiteral("UPDATE CorsiPartner SET CodFiscale=?, Denominazione=?, AttivitaSvolta=?") + kChiave, p);
}

void EliminaPartner(db::Connection& c, const ChiaveEdizione& chiave, const QString& codFiscale) {
  c.executeRow(QStringLiteral("DELETE FROM CorsiPartner") + kChiave, chiaveRiga(chiave, codFiscale));
}
