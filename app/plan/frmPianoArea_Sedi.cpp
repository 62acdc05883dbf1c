// The accredited sites of a card and the site picker's list.
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/General.h"
#include "app/plan/frmPianoArea_Dati.h"
#include "platform/text/VbRuntime.h"

namespace {

db::Connection& cn() { return DE().ConnessioneAperta(); }
qlonglong numDoma() { return Contesto().NumDoma; }

// Keys come from the grids' texts: a text that is no number matches no row.
QVariant numero(const QString& testo) {
  bool ok = false;
  const qlonglong n = vb::Trim(testo).toLongLong(&ok);
  // The invalid QVariant is bound as a null, and in SQL an equality test against null is never
  // true. Trimming comes first, so " 12 " still gives 12.
  return ok ? QVariant(n) : QVariant();
}

}  // namespace

// Each quoted name is one column whose name contains dots; without the quotes SQL would read the
// dots as qualifiers. Whoever runs the query must bind NumDoma first and PFA second.
QString SqlSediAccreditate() {
  return QStringLiteral(
      "SELECT NumDoma, PFA, GrupOpe, Operatore, Componente, "
      "\"QrySchedePFA_SediAccreditate.QryCompo.CorsiCompo.Denominazione\", Indirizzo, "
      "\"QrySchedePFA_SediAccreditate.QryCompo.QryComuniProv.Denominazione\" "
      "FROM QrySchedePFA_SediAccreditate WHERE NumDoma=? AND PFA=? ORDER BY Componente");
}

// A site is identified within the card by all three keys together. GrupOpe is compared as text,
// the other two as numbers.
bool SedeAccreditataPresente(const QString& PFA, const QString& GrupOpe, const QString& Operatore,
                             const QString& Componente) {
  return cn().scalar(QStringLiteral("SELECT COUNT(*) FROM SchedePFA_SediAccreditate WHERE NumDoma=? AND PFA=? "
                                    "AND GrupOpe=? AND Operatore=? AND Componente=?"),
                     {numDoma(), PFA, GrupOpe, numero(Operatore), numero(Componente)})
             .toLongLong() > 0;
}

// False means that the site was already listed, not that something failed: a database error leaves
// as an exception.
bool AggiungiSedeAccreditata(const QString& PFA, const QString& GrupOpe, const QString& Operatore,
                             const QString& Componente) {
  if (SedeAccreditataPresente(PFA, GrupOpe, Operatore, Componente)) return false;
  cn().execute(QStringLiteral("INSERT INTO SchedePFA_SediAccreditate (NumDoma, PFA, GrupOpe, Operatore, Componente) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {numDoma(), PFA, GrupOpe, numero(Operatore), numero(Componente)});
  return true;
}

// Removing a site that is not listed changes no row and is not reported.
void EliminaSedeAccreditata(const QString& PFA, const QString& GrupOpe, const QString& Operatore,
                            const QString& Componente) {
  cn().execute(QStringLiteral("DELETE FROM SchedePFA_SediAccreditate WHERE NumDoma=? AND PFA=? AND GrupOpe=? "
                              "AND Operatore=? AND Componente=?"),
               {numDoma(), PFA, GrupOpe, numero(Operatore), numero(Componente)});
}

// The column order matters: frmTabCompo reads the first three by position as the site's key, shows
// the first four and hides the rest. Its search finds Denominazione by name.
QString SqlElencoSedi() {
  return QStringLiteral(
      "SELECT GrupOpe, Operatore, Componente, Denominazione, TipoCompo, CodComune, Cap, Indirizzo, Tel, Fax, "
      "Email, Riferimento FROM CorsiCompo ORDER BY GrupOpe, Operatore, Componente, Denominazione");
}
