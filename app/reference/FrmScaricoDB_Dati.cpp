/*
 * Joins each database row into one display text and later cuts that text up again for the request,
 * so both functions depend on the "-" separator and on the order of the pieces.
 */
#include "app/reference/FrmScaricoDB_Dati.h"

#include "app/foundation/General.h"

QStringList VociOperatori(db::Connection& db) {
  QStringList voci;
  for (const db::Row& r :
       db.query(QStringLiteral("SELECT GrupOpe, Operatore, Denominazione FROM CorsiOper ORDER BY GrupOpe, Operatore")))
    voci << r.value(0).toString() + QStringLiteral(" - ") + r.value(1).toString() + QStringLiteral(" - ") +
                r.value(2).toString();
  return voci;
}

QString CorpoPerOperatore(const QString& voce, const QString& resto) {
  return QStringLiteral("gruppo=") + CampoDiLista(voce, QStringLiteral("-"), 0) + QStringLiteral("&codice=") +
         CampoDiLista(voce, QStringLiteral("-"), 1) + resto;
}
