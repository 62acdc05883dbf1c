// The area of a card: its municipality and sector lists and the area change.
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/General.h"
#include "app/plan/frmPianoArea_Dati.h"
#include "platform/text/VbRuntime.h"

namespace {

// Keeps the three kinds of area data of a card in the database, under the current NumDoma and the
// card code PFA: municipality rows, sector rows and a text column of SchedePFA. The loaders turn
// view rows into list entries, and the add and delete functions work on one row at a time. For an
// area change, LeggiDatiArea records which kinds are stored; Richiesta, TestoCambioArea and
// EliminaDatiArea all work from that record.
db::Connection& cn() { return DE().ConnessioneAperta(); }
qlonglong numDoma() { return Contesto().NumDoma; }

// Expects a COUNT query: a count above zero means the row is there.
bool esiste(const QString& sql, const db::Params& p) { return cn().scalar(sql, p).toLongLong() > 0; }

}  // namespace

std::vector<VoceLista> CaricaComuniPFA(const QString& PFA) {
  std::vector<VoceLista> voci;
  for (const db::Row& r : cn().query(QStringLiteral("SELECT CodComune, Denominazione, SigProv FROM QryComuniPFA "
                                                    "WHERE NumDoma=? AND PFA=? ORDER BY Denominazione"),
                                     {numDoma(), PFA})) {
    const QString codice = NonNull_Str(r.value(0));
    // The code is also stored apart from the text, so a deletion can use it without parsing the
    // line.
    voci.push_back(
        {codice + QStringLiteral(" - ") + NonNull_Str(r.value(1)) + QStringLiteral(" - ") + NonNull_Str(r.value(2)),
         codice});
  }
  return voci;
}

// Pads ids below 10 with two spaces: 7 starts the line as "  7 - ", 12 as "12 - ".
QString RigaSettore(long idAteco, const QString& gruppo, const QString& descrizione) {
  const QString numero = (idAteco < 10 ? QStringLiteral("  ") : QString()) + QString::number(idAteco);
  return numero + QStringLiteral(" - ") + gruppo + QStringLiteral("   ") + descrizione;
}

// Rows follow the group code, so the ids that open each line need not be ascending.
std::vector<VoceLista> CaricaSettoriPFA(const QString& PFA) {
  std::vector<VoceLista> voci;
  for (const db::Row& r : cn().query(QStringLiteral("SELECT ID_ATECO, COD_GRUPPO, DESCR_GRUPPO FROM QryAttEcoPFA "
                                                    "WHERE NumDoma=? AND PFA=? ORDER BY COD_GRUPPO"),
                                     {numDoma(), PFA})) {
    const long id = vb::CLng(r.value(0));
    voci.push_back({RigaSettore(id, NonNull_Str(r.value(1)), NonNull_Str(r.value(2))), QString::number(id)});
  }
  return voci;
}

// Returns false and writes nothing when the card already has this municipality.
bool AggiungiComunePFA(const QString& PFA, const QString& CodComune) {
  if (esiste(QStringLiteral("SELECT COUNT(*) FROM SchedePFA_Comuni WHERE NumDoma=? AND PFA=? AND CodComune=?"),
             {numDoma(), PFA, CodComune}))
    return false;
  cn().execute(QStringLiteral("INSERT INTO SchedePFA_Comuni (NumDoma, PFA, CodComune) VALUES (?, ?, ?)"),
               {numDoma(), PFA, CodComune});
  return true;
}

bool AggiungiSettorePFA(const QString& PFA, const QString& IdAteco, const QString& CodSezione) {
  const qlonglong id = vb::CLng(QVariant(IdAteco));
  // The section is not part of the duplicate check: a sector already on the card is refused even
  // with another CodSezione, and the stored one stays.
  if (esiste(QStringLiteral("SELECT COUNT(*) FROM SchedePFA_ATECO WHERE NumDoma=? AND PFA=? AND ID_ATECO=?"),
             {numDoma(), PFA, id}))
    return false;
  cn().execute(QStringLiteral("INSERT INTO SchedePFA_ATECO (NumDoma, PFA, ID_ATECO, COD_SEZIONE) VALUES (?, ?, ?, ?)"),
               {numDoma(), PFA, id, CodSezione});
  return true;
}

void EliminaComunePFA(const QString& PFA, const QString& CodComune) {
  cn().execute(QStringLiteral("DELETE FROM SchedePFA_Comuni WHERE NumDoma=? AND PFA=? AND CodComune=?"),
               {numDoma(), PFA, CodComune});
}

void EliminaSettorePFA(const QString& PFA, const QString& IdAteco) {
  cn().execute(QStringLiteral("DELETE FROM SchedePFA_ATECO WHERE NumDoma=? AND PFA=? AND ID_ATECO=?"),
               {numDoma(), PFA, vb::CLng(QVariant(IdAteco))});
}

// With more than one kind stored, the description wins over sectors, and sectors over
// municipalities; with none the name is empty.
QString DatiArea::Nome() const {
  if (Descrizione) return QStringLiteral("Professionale");
  if (Settori) return QStringLiteral("Settoriale");
  if (Comuni) return QStringLiteral("Territoriale");
  return {};
}

// True when the area named by the letter already holds data; a letter other than capital T, S or P
// gives false.
bool DatiArea::Richiesta(const QString& lettera) const {
  return (lettera == QLatin1String("T") && Comuni) || (lettera == QLatin1String("S") && Settori) ||
         (lettera == QLatin1String("P") && Descrizione);
}

DatiArea LeggiDatiArea(const QString& PFA) {
  DatiArea d;
  const db::Params p{numDoma(), PFA};
  d.Comuni = esiste(QStringLiteral("SELECT COUNT(*) FROM SchedePFA_Comuni WHERE NumDoma=? AND PFA=?"), p);
  d.Settori = esiste(QStringLiteral("SELECT COUNT(*) FROM SchedePFA_ATECO WHERE NumDoma=? AND PFA=?"), p);
  // A description made only of spaces counts as no data.
  d.Descrizione =
      !vb::Trim(NonNull_Str(cn().scalar(
                    QStringLiteral("SELECT Professionale_Descr FROM SchedePFA WHERE NumDoma=? AND PFA=?"), p)))
           .isEmpty();
  return d;
}

QString TestoCambioArea(const DatiArea& d) {
  return QStringLiteral("Il cambio di area comporterà la perdita dei dati precedentemente inseriti sull'area ") +
         d.Nome() + QStringLiteral(".\r\nSi desidera continuare?");
}

// Deletes by the flags in d without reading again, so d must be fresh. The transaction groups the
// statements, and commit is reached only after the last has run.
void EliminaDatiArea(const QString& PFA, const DatiArea& d) {
  db::Connection& c = cn();
  const db::Params p{numDoma(), PFA};
  db::Transaction t(c);
  if (d.Comuni) c.execute(QStringLiteral("DELETE FROM SchedePFA_Comuni WHERE NumDoma=? AND PFA=?"), p);
  if (d.Settori) c.execute(QStringLiteral("DELETE FROM SchedePFA_ATECO WHERE NumDoma=? AND PFA=?"), p);
  // The description sits in the card's own row, so it is blanked and the card stays.
  if (d.Descrizione)
    c.execute(QStringLiteral("UPDATE SchedePFA SET Professionale_Descr='' WHERE NumDoma=? AND PFA=?"), p);
  t.commit();
}
