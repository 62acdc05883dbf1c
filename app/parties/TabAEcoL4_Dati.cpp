/*
 * Reads the level-4 ATECO rows and searches their descriptions from the top.
 */
#include "app/parties/TabAEcoL4_Dati.h"

#include "app/foundation/DE.h"

std::vector<db::Row> LeggiAtecoL4() {
  return DE()
      .Connessione(QStringLiteral("DB_T_ATECO_LIVELLO4"))
      .query(QStringLiteral("SELECT COD_ATECO, DESC_ATECO FROM DB_T_ATECO_LIVELLO4 ORDER BY rowid"));
}

int CercaVoce(const std::vector<db::Row>& righe, const QString& testo) {
  for (size_t i = 0; i < righe.size(); ++i) {
    const QVariant d = righe[i].value(1);
    // A null description never matches, so an empty text finds the first row that has one.
    if (!d.isNull() && d.toString().contains(testo, Qt::CaseInsensitive)) return static_cast<int>(i);
  }
  return -1;
}
