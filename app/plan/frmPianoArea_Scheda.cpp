// The card's life, its axis lists and its totals.
#include <QDebug>

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/General.h"
#include "app/foundation/PassoDati.h"
#include "app/plan/frmPianoArea_Dati.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {

// Both helpers ask again at each call, so no function here works with a connection or a Domanda
// number kept from an earlier selection.
db::Connection& cn() { return DE().ConnessioneAperta(); }
qlonglong numDoma() { return Contesto().NumDoma; }

const QString kTitoloElimina = QStringLiteral("Elimina Scheda P.F.A.");

// The four deletes of a card, children first; the caller holds the transaction.
void eliminaScheda(db::Connection& c, const QString& PFA) {
  // A bound parameter cannot stand for a table name, so %1 is filled from this fixed list while
  // the two keys stay bound. A further child table would have to be named before SchedePFA.
  for (const char* tabella : {"SchedePFA_Comuni", "SchedePFA_SediAccreditate", "SchedePFA_ATECO", "SchedePFA"})
    c.execute(QStringLiteral("DELETE FROM %1 WHERE NumDoma=? AND PFA=?").arg(QLatin1String(tabella)), {numDoma(), PFA});
}

// Turns a full SchedePFA row into a card. A null COD_AREA reads as kAreaNessuna, the value
// ApriSchedaPFA tests to decide whether the card was ever completed.
SchedaPFA daRiga(const db::Row& r) {
  SchedaPFA s;
  s.DenPFA = NonNull_Str(r.value(QStringLiteral("DenPFA")));
  s.COD_AREA = r.isNull(QStringLiteral("COD_AREA")) ? kAreaNessuna : r.value(QStringLiteral("COD_AREA")).toInt();
  s.Professionale_Descr = NonNull_Str(r.value(QStringLiteral("Professionale_Descr")));
  s.AmbitoTerr = NonNull_Str(r.value(QStringLiteral("AmbitoTerr")));
  s.CodAsse = NonNull_Str(r.value(QStringLiteral("CodAsse")));
  s.CodMisura = NonNull_Str(r.value(QStringLiteral("CodMisura")));
  s.CodAzione = NonNull_Str(r.value(QStringLiteral("CodAzione")));
  // Any number other than zero counts as ticked, so 1 and -1 both read as true.
  s.chkPOC = r.value(QStringLiteral("chkPOC")).toLongLong() != 0;
  s.chkPOC2 = r.value(QStringLiteral("chkPOC2")).toLongLong() != 0;
  return s;
}

// The first row's "code  description", or empty when the query gives none.
QString primaVoce(const QString& sql, const db::Params& p) {
  const auto r = cn().queryOne(sql, p);
  if (!r) return {};
  return NonNull_Str(r->value(0)) + QStringLiteral("  ") + NonNull_Str(r->value(1));
}

// Undoes primaVoce: the code is what stands before the two spaces, so "3  Formazione" gives "3".
// The separator must stay the same in both, or IniMisura and IniAzione would filter on a wrong
// code.
QString codiceLista(const QString& voce) { return CampoDiLista(voce, QStringLiteral("  "), 0); }

}  // namespace

// Only a database error has the debug text, which goes to the log; the box shows number and
// description for any VbError.
void MostraErrorePiano(const VbError& e) {
  if (const auto* d = dynamic_cast<const db::Error*>(&e)) qDebug().noquote() << db::debugText(*d);
  ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number) + QStringLiteral("\r\n") + e.description,
             ui::vbOKOnly + ui::vbCritical);
}

QString AmbitoTerritoriale() { return QStringLiteral("TERRITORIO DELLA CITTA' METROPOLITANA DI VELLARO"); }

// A card counts as complete once it has an area. In SQL a null COD_AREA does not satisfy <>0
// either, so such a row is left out like one holding 0.
short ContaPianiCompleti() {
  return vb::CInt(
      cn().scalar(QStringLiteral("SELECT COUNT(*) FROM SchedePFA WHERE NumDoma=? AND COD_AREA<>0"), {numDoma()}));
}

// An empty result means that the row does not exist, which differs from a card without an area.
// ApriSchedaPFA treats the two alike, while EliminaSchedaPFA stops only on the missing row.
// Database errors pass through to the caller.
std::optional<SchedaPFA> LeggiSchedaPFA(const QString& PFA) {
  const auto r = cn().queryOne(QStringLiteral("SELECT * FROM SchedePFA WHERE NumDoma=? AND PFA=?"), {numDoma(), PFA});
  if (!r) return std::nullopt;
  return daRiga(*r);
}

// Opening is not a pure read: a completed card is returned as stored, but a missing or incomplete
// one is replaced in the database by an empty row. The scheda field is filled only when esito is
// Completa.
AperturaScheda ApriSchedaPFA(const QString& PFA) {
  AperturaScheda a;
  try {
    if (auto s = LeggiSchedaPFA(PFA); s && s->COD_AREA != kAreaNessuna) {
      a.esito = AperturaScheda::Completa;
      a.scheda = *s;
      return a;
    }
    // A card never completed starts again from nothing: what its lists held
    // belonged to an area that was never saved.
    db::Connection& c = cn();
    // Delete and insert share one transaction, so that a failed insert does not leave the card
    // without its row.
    db::Transaction t(c);
    eliminaScheda(c, PFA);
    c.execute(QStringLiteral("INSERT INTO SchedePFA (NumDoma, PFA, DenPFA, Professionale_Descr, COD_AREA) "
                             "VALUES (?, ?, '', '', 0)"),
              {numDoma(), PFA});
    t.commit();
    // Set only after the commit, so Ricreata means that the empty row is really stored.
    a.esito = AperturaScheda::Ricreata;
  } catch (const VbError& e) {
    // The message is shown here, so a caller that receives Fallita has nothing more to report.
    a.esito = AperturaScheda::Fallita;
    MostraErrorePiano(e);
  }
  return a;
}

// Cuts at the first single space, where codiceLista looks for two. "3  Formazione" gives "3"
// either way, but a code with a space inside would be stored only up to that space.
QString CodiceDaVoce(const QString& voce) { return CampoDiLista(voce, QStringLiteral(" "), 0); }

// Writes the card's own row and leaves its child tables alone. A failure comes back inside the
// Risultato, is shown to the user here and becomes false.
bool SalvaSchedaPFA(const QString& PFA, const SalvataggioScheda& s) {
  const dati::Risultato r = dati::Esegui(dati::Operazione::Salvataggio, [&] {
    db::Connection& c = cn();
    db::Transaction t(c);
    // Another station may have deleted the row meanwhile: the save puts it back.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM SchedePFA WHERE NumDoma=? AND PFA=?"), {numDoma(), PFA})
            .toLongLong() == 0)
      c.execute(QStringLiteral("INSERT INTO SchedePFA (NumDoma, PFA) VALUES (?, ?)"), {numDoma(), PFA});
    // These flags protect stored values: without an area the saved COD_AREA stays, and with an
    // area other than kAreaProfessionale the saved Professionale_Descr stays.
    const bool conArea = s.Area != kAreaNessuna;
    const bool professionale = s.Area == kAreaProfessionale;
    // Each flag is bound just before the value it governs, and the list must follow the question
    // marks one by one. With s.Area at kAreaNessuna both flags are 0, so each CASE takes its ELSE
    // branch and assigns the column to itself, while the other columns are overwritten.
    c.execute(
        QStringLiteral("UPDATE SchedePFA SET DenPFA=?, "
                       "COD_AREA=CASE WHEN ? THEN ? ELSE COD_AREA END, "
                       "Professionale_Descr=CASE WHEN ? THEN ? ELSE Professionale_Descr END, "
                       "AmbitoTerr=?, CodAsse=?, CodMisura=?, CodAzione=?, chkPOC=?, chkPOC2=? "
                       "WHERE NumDoma=? AND PFA=?"),
        {s.DenPFA, conArea ? 1 : 0, s.Area, professionale ? 1 : 0, vb::Trim(s.Professionale), s.AmbitoTerr,
         CodiceDaVoce(s.Asse), CodiceDaVoce(s.Misura), CodiceDaVoce(s.Azione), s.chkPOC, s.chkPOC2, numDoma(), PFA});
    t.commit();
  });
  if (!r.fatto()) MostraErrorePiano(*r.errore);
  return r.fatto();
}

// The checks go from the hardest refusal to the mildest: linked courses, then a missing row, then
// the user's answer. The user is therefore asked to confirm only when there is a card that can be
// deleted.
EsitoEliminazione EliminaSchedaPFA(const QString& PFA) {
  try {
    const qlonglong n =
        cn().scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiProp WHERE NumDoma=? AND PFA=?"), {numDoma(), PFA})
            .toLongLong();
    if (n > 0) {
      ui::MsgBox(QStringLiteral("ATTENZIONE: ") + QString::number(n) +
                     QStringLiteral(" corsi sono collegati alla presente scheda P.F.A.\r\n"
                                    "E' pertanto impossibile cancellarla. Per procedere all'eliminazione, è necessario"
                                    " cancellare i corsi ad essa associata. Questa operazione può essere effettuata "
                                    "dalla finestra di gestione dei Corsi."),
                 ui::vbOKOnly + ui::vbCritical, kTitoloElimina);
      return EsitoEliminazione::Rifiutata;
    }
    if (!LeggiSchedaPFA(PFA)) return EsitoEliminazione::SenzaScheda;
  } catch (const VbError& e) {
    MostraErrorePiano(e);
    return EsitoEliminazione::Fallita;
  }
  if (ui::MsgBox(QStringLiteral("Sei sicuro di voler eliminare la scheda ") + PFA + QStringLiteral("?"),
                 ui::vbYesNo + ui::vbInformation, kTitoloElimina) != ui::vbYes)
    return EsitoEliminazione::Annullata;
  const dati::Risultato r = dati::Esegui(dati::Operazione::Eliminazione, [&] {
    db::Connection& c = cn();
    db::Transaction t(c);
    eliminaScheda(c, PFA);
    // Deleting empties the card rather than removing it: a blank row with area 0 takes its place
    // in the same transaction. LeggiSchedaPFA still finds the card afterwards, but
    // ContaPianiCompleti no longer counts it.
    c.execute(QStringLiteral("INSERT INTO SchedePFA (NumDoma, PFA, DenPFA, COD_AREA, Professionale_Descr, AmbitoTerr) "
                             "VALUES (?, ?, '', 0, '', '')"),
              {numDoma(), PFA});
    t.commit();
  });
  if (r.fatto()) return EsitoEliminazione::Eliminata;
  MostraErrorePiano(*r.errore);
  return EsitoEliminazione::Fallita;
}

// ---------------------------------------------------------------------------
QString IniAsse() {
  // The join with Prov_Asse keeps only the axes open to the current province, and the order makes
  // the lowest code the proposed one.
  return primaVoce(QStringLiteral("SELECT A.CodAsse, A.DesAsse FROM Asse A, Prov_Asse B "
                                  "WHERE A.CodAsse=B.CodAsse AND B.Prov=? ORDER BY A.CodAsse"),
                   {Contesto().Prov});
}

// Proposes the first measure of the given axis, or of the whole province when the axis is blank.
// For "2  Lavoro" the parameters become the province and "2".
QString IniMisura(const QString& asse) {
  QString sql = QStringLiteral(
      "SELECT A.CodMisura, A.DesMisura FROM Misura A, Prov_Misura B "
      "WHERE A.CodAsse=B.CodAsse AND A.CodMisura=B.CodMisura AND B.Prov=?");
  db::Params p{Contesto().Prov};
  if (!vb::Trim(asse).isEmpty()) {
    sql += QStringLiteral(" AND A.CodAsse=?");
    // Added after the province because parameters meet the question marks by position.
    p.push_back(codiceLista(asse));
  }
  return primaVoce(sql + QStringLiteral(" ORDER BY A.CodAsse, A.CodMisura"), p);
}

// The two filters are independent. A measure given without an axis matches its code under any
// axis, and the order then prefers the lowest axis.
QString IniAzione(const QString& asse, const QString& misura) {
  QString sql = QStringLiteral(
      "SELECT A.CodAzione, A.DesAzione FROM Azione A, Prov_Azione B WHERE A.CodAsse=B.CodAsse "
      "AND A.CodMisura=B.CodMisura AND A.CodAzione=B.CodAzione AND B.Prov=?");
  db::Params p{Contesto().Prov};
  if (!vb::Trim(asse).isEmpty()) {
    sql += QStringLiteral(" AND A.CodAsse=?");
    p.push_back(codiceLista(asse));
  }
  if (!vb::Trim(misura).isEmpty()) {
    sql += QStringLiteral(" AND A.CodMisura=?");
    p.push_back(codiceLista(misura));
  }
  return primaVoce(sql + QStringLiteral(" ORDER BY A.CodAsse, A.CodMisura, A.CodAzione"), p);
}

// ---------------------------------------------------------------------------
std::optional<TotaliPFA> CalcolaTotaliPFA(const QString& PFA) {
  // All or nothing: if one of the five figures fails, the error is shown and the caller gets no
  // value instead of a half-filled set.
  try {
    TotaliPFA t;
    t.TotC = QString::number(TotaleCorsiPFA(PFA));
    t.TotA = QString::number(TotaleAllieviPFA(PFA));
    t.Monte = QString::number(TotaleMonteOrePFA(PFA));
    // The pattern groups thousands and keeps two decimals; its single 0 before the point makes a
    // zero cost still show a digit there.
    t.Frontale = vb::Format(CostoParametricoPFA(PFA), QStringLiteral("##,##0.00"));
    t.Totale = vb::Format(CostoPFA(PFA), QStringLiteral("##,##0.00"));
    return t;
  } catch (const VbError& e) {
    MostraErrorePiano(e);
    return std::nullopt;
  }
}

// A null or zero maximum counts as not configured. The table is keyed by the code RecuperaSigProv
// returns, not by Prov itself.
bool LimitiSpesaPresenti() {
  const QVariant max = cn().scalar(QStringLiteral("SELECT MaxSpesaCorsi FROM ParamPFA WHERE SIGPROV=?"),
                                   {RecuperaSigProv(Contesto().Prov)});
  return !max.isNull() && max.toDouble() > 0;
}

QString AvvisoLimitiSpesa() {
  return QStringLiteral(
      "ATTENZIONE: non sono presenti i parametri di spesa (minimo e massimo) per la provincia selezionata.");
}
