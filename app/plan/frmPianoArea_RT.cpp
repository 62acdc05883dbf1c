// The members of the temporary association of the Domanda and the lists of
// its two dialogs. The area a member's site must lie in is the territorial
// area 6, whatever the Domanda's own area.
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/General.h"
#include "app/plan/frmPianoArea_Dati.h"
#include "platform/text/VbRuntime.h"
#include "platform/ui/Ui.h"

namespace {

db::Connection& cn() { return DE().ConnessioneAperta(); }
qlonglong numDoma() { return Contesto().NumDoma; }

// Turns a code read from the window into a number to bind: " 12 " becomes 12. Text that is not a
// whole number becomes Null, and since Null equals nothing in SQL, a WHERE on it matches no row.
QVariant numero(const QString& testo) {
  bool ok = false;
  const qlonglong n = vb::Trim(testo).toLongLong(&ok);
  return ok ? QVariant(n) : QVariant();
}

// The sites a member may use: in area 6, or the Domanda's own legal seat.
const QString kSediInAmbito = QStringLiteral(
    "FROM QryCompoATS WHERE GrupOpe=? AND Operatore=? AND ((codAreaTerr='6') OR "
    "(GrupOpe=? AND Operatore=? AND TipoCompo='SL'))");

}  // namespace

// The grid's captions, widths and cell reads in the window go by position, so a column added or
// moved here must be followed there. The flag only picks one of two fixed orders.
QString SqlGrigliaRT(bool dopoModifica) {
  return QStringLiteral(
             "SELECT NumDoma, GrupOpe, Operatore, Denominazione, Capofila, Componente, TipoErogazione "
             "FROM QryATSAtt WHERE NumDoma=? ORDER BY ") +
         (dopoModifica ? QStringLiteral("Capofila DESC, GrupOpe, Operatore") : QStringLiteral("GrupOpe, Operatore"));
}

void AggiungiEnteRT(const QString& GrupOpe, const QString& Operatore) {
  db::Connection& c = cn();
  const QVariant nome = c.scalar(QStringLiteral("SELECT Denominazione FROM CorsiOper WHERE GrupOpe=? AND Operatore=?"),
                                 {GrupOpe, numero(Operatore)});
  db::Transaction t(c);
  // The update is tried first, so adding the same body twice refreshes the name and does not leave
  // two rows without a site.
  const int cambiate = c.execute(QStringLiteral("UPDATE CorsiOperAtt SET denominazione=? "
                                                "WHERE NumDoma=? AND GrupOpe=? AND Operatore=? AND Componente=0"),
                                 {nome, numDoma(), GrupOpe, numero(Operatore)});
  // Only a row with Componente 0 counts as present. A body that has just site 12 gets a second row
  // with 0, and SediMisteRT then reports it as mixed until that row has a site or is deleted.
  if (cambiate == 0)
    c.execute(QStringLiteral("INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, denominazione) "
                             "VALUES (?, ?, ?, 0, ?)"),
              {numDoma(), GrupOpe, numero(Operatore), nome});
  t.commit();
}

QStringList VociSelOpeATS() {
  QStringList voci;
  QString ultima;
  for (const db::Row& r : cn().query(
           QStringLiteral("SELECT GrupOpe, Operatore, Denominazione FROM CorsiOper ORDER BY GrupOpe, Operatore"))) {
    // The separator keeps pairs such as 1 and 23 apart from 12 and 3, and also makes the text
    // differ from the empty starting value of `ultima`.
    const QString coppia = NonNull_Str(r.value(0)) + QLatin1Char('|') + NonNull_Str(r.value(1));
    // Comparing with the previous pair alone is enough because the query sorts by group and
    // operator; without that order repeated pairs would get through. The first name met is the one
    // shown.
    if (coppia == ultima) continue;
    ultima = coppia;
    voci << NonNull_Str(r.value(0)) + QStringLiteral("  ") + NonNull_Str(r.value(1)) + QStringLiteral("  ") +
                NonNull_Str(r.value(2));
  }
  return voci;
}

bool OperatoreInAmbito(const QString& GrupOpe, long Operatore) {
  const ContestoDomanda& d = Contesto();
  // The values follow the order of the placeholders in kSediInAmbito: first the body asked about,
  // then the Domanda's own, for which a legal seat outside the area is accepted as well.
  return cn().scalar(QStringLiteral("SELECT COUNT(*) ") + kSediInAmbito,
                     {GrupOpe, qlonglong(Operatore), d.GrupOpe, qlonglong(d.Operatore)})
             .toLongLong() > 0;
}

QStringList VociSelCompoATS(const QString& GrupOpe, const QString& Operatore) {
  const ContestoDomanda& d = Contesto();
  QStringList voci;
  // The quoted names are single columns of the view with a dot in their name; without quotes SQL
  // would read them as table and column.
  for (const db::Row& r : cn().query(
           QStringLiteral("SELECT Componente, \"CorsiCompo.Denominazione\", Indirizzo, \"Comuni.Denominazione\" ") +
               kSediInAmbito + QStringLiteral(" ORDER BY GrupOpe, Operatore, Componente"),
           {GrupOpe, numero(Operatore), d.GrupOpe, qlonglong(d.Operatore)})) {
    const QString nome = NonNull_Str(r.value(1));
    // The site code has to stay first and be followed by " - ": PreselezioneSede and SedeDaVoce
    // read it back from this text.
    voci << AllineaTesto(vb::Trim(NonNull_Str(r.value(0))), 5, QStringLiteral("sx")) + QStringLiteral(" - ") +
                AllineaTesto(nome.left(20) + PuntoSeTroncato(nome, 20), 21, QStringLiteral("sx")) +
                QStringLiteral(" - ") + NonNull_Str(r.value(2)) + QStringLiteral(" - ") + NonNull_Str(r.value(3));
  }
  return voci;
}

// Finds the item whose first word is the current site, comparing the whole word, so site 12 does
// not pick the item of 120. With an empty site the first item is proposed; a site that is not in
// the list, such as a "0" without an item of its own, gives -1.
int PreselezioneSede(const QStringList& voci, const QString& SedeAttualeRT) {
  if (SedeAttualeRT.isEmpty()) return voci.isEmpty() ? -1 : 0;
  int scelta = -1;
  for (int i = 0; i < voci.size(); ++i)
    if (voci[i].section(QLatin1Char(' '), 0, 0) == SedeAttualeRT) scelta = i;
  return scelta;
}

// Cutting at the first " - " leaves the code and its padding, which Trim removes. Further dashes
// in the name or the address do no harm.
QString SedeDaVoce(const QString& voce) { return vb::Trim(voce.section(QStringLiteral(" - "), 0, 0)); }

bool SalvaSedeRT(const QString& GrupOpe, const QString& Operatore, const QString& nuova, bool capofila,
                 const QString& attuale, const QString& tipo) {
  try {
    db::Connection& c = cn();
    db::Transaction t(c);
    // The row is looked up by its old site while the new one is written, so `attuale` must be the
    // stored value, with "0" for a member without a site.
    const int cambiate =
        c.execute(QStringLiteral("UPDATE CorsiOperAtt SET Componente=?, TipoErogazione=?, Capofila=? "
                                 "WHERE NumDoma=? AND GrupOpe=? AND Operatore=? AND Componente=?"),
                  {numero(nuova), tipo, capofila, numDoma(), GrupOpe, numero(Operatore), numero(attuale)});
    // Another station deleted the row meanwhile: the assignment puts it back.
    if (cambiate == 0)
      c.execute(QStringLiteral("INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, TipoErogazione, "
                               "Capofila) VALUES (?, ?, ?, ?, ?, ?)"),
                {numDoma(), GrupOpe, numero(Operatore), numero(nuova), tipo, capofila});
    t.commit();
    return true;
  } catch (const VbError&) {
    // Reached before the commit, so the tables keep their former rows. The caller gets false, not
    // an exception, and must not show a second box.
    ui::MsgBox(QStringLiteral("Sede già presente, modifica annullata"), ui::vbOKOnly + ui::vbInformation,
               QStringLiteral("Verifica Sede"));
    return false;
  }
}

int ContaRigheEnteRT(long NumDoma, const QString& GrupOpe, const QString& Operatore) {
  return int(cn().scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiOperAtt WHERE NumDoma=? AND GrupOpe=? "
                                        "AND Operatore=?"),
                         {qlonglong(NumDoma), GrupOpe, numero(Operatore)})
                 .toLongLong());
}

// Takes the site off one line without losing the member. With a single row, say site 12, the row
// stays and its site becomes 0. With rows 12 and 15, removing 12 deletes that row, because setting
// it to 0 beside 15 would be the mix that SediMisteRT refuses.
bool RimuoviSedeRT(const QString& GrupOpe, const QString& Operatore, const QString& sede, const QString& tipo) {
  const ContestoDomanda& d = Contesto();
  // The kept row has its lead flag written again: set if the body is the Domanda's own, cleared
  // for others.
  const bool propria = GrupOpe == d.GrupOpe && vb::Trim(Operatore) == QString::number(d.Operatore);
  const int n = ContaRigheEnteRT(d.NumDoma, GrupOpe, QString::number(vb::CLng(QVariant(Operatore))));
  if (n <= 1) return SalvaSedeRT(GrupOpe, Operatore, QStringLiteral("0"), propria, sede, tipo);
  // Unlike the single-row path, which reports its own failure, an error here goes up to the
  // caller.
  cn().execute(QStringLiteral("DELETE FROM CorsiOperAtt WHERE NumDoma=? AND GrupOpe=? AND Operatore=? "
                              "AND Componente=?"),
               {numDoma(), GrupOpe, numero(Operatore), numero(sede)});
  return true;
}

void EliminaEnteRT(const QString& GrupOpe, const QString& Operatore, const QString& sede) {
  // The site is part of the key, so only one line of the body is deleted. An empty site becomes 0,
  // the value stored for a member without one; left empty it would be bound as Null and delete
  // nothing.
  cn().execute(QStringLiteral("DELETE FROM CorsiOperAtt WHERE NumDoma=? AND GrupOpe=? AND Operatore=? "
                              "AND Componente=?"),
               {numDoma(), GrupOpe, numero(Operatore), numero(sede.isEmpty() ? QStringLiteral("0") : sede)});
}
