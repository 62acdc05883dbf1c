/*
 * Reads the two pickers' rows from the database, searches them in memory, and counts matching
 * lines of the current Domanda's card to tell whether an entry is already there.
 */
#include "app/parties/frmTerritoriale_Dati.h"

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"

std::vector<db::Row> LeggiComuniProvincia(const QString& Prov) {
  return DE()
      .Connessione(QStringLiteral("QryComuniProv"))
      .query(QStringLiteral("SELECT CodComune, Denominazione, SigProv, Cap FROM QryComuniProv WHERE Prov=? "
                            "ORDER BY Denominazione, CodComune"),
             {Prov});
}

std::vector<db::Row> LeggiAteco2007() {
  return DE()
      .Connessione(QStringLiteral("DB_T_ATECO_2007"))
      .query(QStringLiteral("SELECT ID_ATECO, COD_GRUPPO, DESCR_GRUPPO, COD_SEZIONE FROM DB_T_ATECO_2007 "
                            "ORDER BY COD_GRUPPO, ID_ATECO"));
}

int CercaInizio(const std::vector<db::Row>& righe, const QString& colonna, const QString& testo) {
  for (size_t i = 0; i < righe.size(); ++i) {
    const QVariant v = righe[i].value(colonna);
    // A Null is skipped before the comparison, since its empty string would match an empty text.
    // With Milano, Roma and Rovigo, "ro" gives 1.
    if (!v.isNull() && v.toString().startsWith(testo, Qt::CaseInsensitive)) return static_cast<int>(i);
  }
  return -1;
}

bool ComuneInElencoPFA(const QString& PFA, const QString& CodComune) {
  return DE().ConnessioneAperta()
             .scalar(QStringLiteral("SELECT COUNT(*) FROM QryComuniPFA WHERE NumDoma=? AND CodComune=? AND PFA=?"),
                     {qlonglong(Contesto().NumDoma), CodComune, PFA})
             .toLongLong() > 0;
}

bool AtecoInElencoPFA(const QString& PFA, const QString& IdAteco) {
  bool ok = false;
  // The id is compared as a number: " 12 " is looked up as 12, while "12A" or an empty text leaves
  // ok false and answers false without a query.
  const qlonglong id = IdAteco.trimmed().toLongLong(&ok);
  return ok &&
         DE().ConnessioneAperta()
                 .scalar(QStringLiteral("SELECT COUNT(*) FROM QryAttEcoPFA WHERE NumDoma=? AND ID_ATECO=? AND PFA=?"),
                         {qlonglong(Contesto().NumDoma), id, PFA})
                 .toLongLong() > 0;
}
