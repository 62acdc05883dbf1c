/*
 * Writes and reads single rows of CorsiPropAziende, each addressed by the edition's key plus the
 * company's group, operator and component. One helper builds the six key values and one constant
 * holds the matching WHERE, so change, delete and read find a row in the same way, while the
 * insert uses the same values for its first six columns. Placeholders are filled by position, so a
 * change to the key must be made in the helper, the constant and the insert's column list
 * together.
 */
#include "app/course/AziendeCorso_Dati.h"

#include "app/foundation/Contesto.h"

namespace {
const QString kChiave = QStringLiteral(
    " WHERE NumDoma=? AND SedeInteressata=? AND Corso=? AND GrupOpeAzienda=? AND OperatoreAzienda=? AND Componente=?");

db::Params chiaveRiga(const ChiaveEdizione& k, const QString& gruppo, long operatore, short componente) {
  return {qlonglong(k.NumDoma), qlonglong(k.SedeInteressata), k.Corso, gruppo, qlonglong(operatore), int(componente)};
}

// LeggiAzienda undoes this mapping, turning the Null back into 0.
QVariant quartiere(const DatiCommittente& d) {
  return d.Cod_Quartiere == 0 ? QVariant() : QVariant(int(d.Cod_Quartiere));
}

// Yes/No columns hold -1 for True.
int siNo(bool v) { return v ? -1 : 0; }
}  // namespace

void AggiungiAzienda(db::Connection& c, const ChiaveEdizione& chiave, const DatiCommittente& d) {
  db::Params p = chiaveRiga(chiave, d.GrupOpeAzienda, d.OperatoreAzienda, d.Componente);
  // GrupOpe and Operatore come from Contesto(), not from the record: they are separate columns
  // from the company's own GrupOpeAzienda and OperatoreAzienda.
  for (const QVariant& v : {QVariant(Contesto().GrupOpe), QVariant(qlonglong(Contesto().Operatore)),
                            QVariant(d.CodComune), quartiere(d), QVariant(siNo(d.CatSvant)), QVariant(int(d.NumAll))})
    p.push_back(v);
  c.execute(QStringLiteral("INSERT INTO CorsiPropAziende (NumDoma, SedeInteressata, Corso, GrupOpeAzienda, "
                           "OperatoreAzienda, Componente, GrupOpe, Operatore, CodComune, Cod_Quartiere, "
                           "DestSvantaggiati, NumAll) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            p);
}

void ModificaAzienda(db::Connection& c, const ChiaveEdizione& chiave, const DatiCommittente& d) {
  db::Params p{d.CodComune, quartiere(d), siNo(d.CatSvant), int(d.NumAll)};
  // The SET placeholders precede those of the WHERE, so the key values must be appended last.
  for (const QVariant& v : chiaveRiga(chiave, d.GrupOpeAzienda, d.OperatoreAzienda, d.Componente)) p.push_back(v);
  c.executeRow(
      QStringLiteral("UPDATE CorsiPropAziende SET CodComune=?, Cod_Quartiere=?, DestSvantaggiati=?, NumAll=?") +
          kChiave,
      p);
}

bool EliminaAzienda(db::Connection& c, const ChiaveEdizione& chiave, const QString& gruppo, long operatore,
                    short componente) {
  // The count of deleted rows is the answer, so a row already gone is a normal result here.
  return c.execute(QStringLiteral("DELETE FROM CorsiPropAziende") + kChiave,
                   chiaveRiga(chiave, gruppo, operatore, componente)) > 0;
}

std::optional<DatiCommittente> LeggiAzienda(db::Connection& c, const ChiaveEdizione& chiave, const QString& gruppo,
                                            long operatore, short componente) {
  const auto r =
      c.queryOne(QStringLiteral("SELECT GrupOpeAzienda, OperatoreAzienda, Componente, CodComune, Cod_Quartiere, "
                                "DestSvantaggiati, NumAll FROM CorsiPropAziende") +
                     kChiave,
                 chiaveRiga(chiave, gruppo, operatore, componente));
  if (!r) return std::nullopt;
  // Only the seven selected columns are filled; the names, the province, the district's text and
  // the address keep their empty defaults.
  DatiCommittente d;
  d.GrupOpeAzienda = r->value(0).toString();
  d.OperatoreAzienda = long(r->value(1).toLongLong());
  d.Componente = short(r->value(2).toInt());
  d.CodComune = r->value(3).toString();
  d.Cod_Quartiere = r->isNull(4) ? 0 : quint8(r->value(4).toInt());
  d.CatSvant = r->value(5).toInt() != 0;
  d.NumAll = short(r->value(6).toInt());
  return d;
}
