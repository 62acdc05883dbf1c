/*
 * Describes the grid of companies in one table of columns and derives its query from that table.
 * The order of the entries is a contract: it sets the order of the SELECT and so the position at
 * which a value is found in a row. Adding or moving an entry shifts the positions after it.
 */
#include "app/course/GrigliaAziende.h"

#include <QStringList>

const std::vector<ColonnaGrigliaAziende>& ColonneGrigliaAziende() {
  constexpr Qt::Alignment sx = Qt::AlignLeft, c = Qt::AlignHCenter;
  // Built at the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<ColonnaGrigliaAziende> colonne{
      {"NumDoma", "NumDoma", false, sx, 915},
      {"GrupOpe", "GrupOpe", false, sx, 810},
      {"Operatore", "Operatore", false, sx, 915},
      {"SedeInteressata", "SedeInteressata", false, sx, 1440},
      {"Corso", "Corso", false, sx, 690},
      {"Oper.", "GrupOpeAzienda", true, c, 510},
      {"Codice ", "OperatoreAzienda", true, c, 765},
      {"Denom. Comp.", "Componenti.Denominazione", true, sx, 1515},
      {"Comp. (1)", "Componente", true, c, 900},
      {"CodComune", "CodComune", false, sx, 1110},
      {"Comune", "QryComuniProv.Denominazione", true, sx, 1800},
      {"SIGPROV", "SIGPROV", false, sx, 795},
      {"Cod_Quartiere", "Cod_Quartiere", false, sx, 1275},
      {"Indirizzo", "Indirizzo", true, sx, 2220},
      {"Dim. Aziend.", "DimAzienda", true, sx, 1185},
      {"Quartiere o Zona (2)", "Descrizione", false, sx, 1740},
      {"Allievi Partecipanti", "NumAll", true, c, 1605},
      {"Cat. Svantagg. ", "DestSvantaggiati", true, c, 1260},
  };
  return colonne;
}

QString SelectGrigliaAziende() {
  QStringList campi;
  // Column names with a dot must be quoted; the names are ours, never the user's.
  for (const ColonnaGrigliaAziende& col : ColonneGrigliaAziende())
    campi << QLatin1Char('"') + QString::fromLatin1(col.campo) + QLatin1Char('"');
  // The list begins "NumDoma","GrupOpe". Without its quotes, Componenti.Denominazione would be
  // read as a column of a table named Componenti.
  return QStringLiteral("SELECT ") + campi.join(QLatin1Char(',')) +
         QStringLiteral(
             " FROM QryCorsiAziende WHERE NumDoma=? AND SedeInteressata=? AND Corso=? "
             "ORDER BY GrupOpeAzienda, OperatoreAzienda");
}

std::vector<db::Row> RigheGrigliaAziende(db::Connection& c, const ChiaveEdizione& chiave) {
  // Bound in the order of the three placeholders in the WHERE clause.
  return c.query(SelectGrigliaAziende(), {qlonglong(chiave.NumDoma), qlonglong(chiave.SedeInteressata), chiave.Corso});
}

QString TestoSiNo(const QVariant& valore) {
  // Null is told apart before the conversion, which would turn it into 0 and show "NO". Other
  // numbers than 0 give "SI", so 1 and -1 read alike.
  if (valore.isNull() || !valore.isValid()) return QString();
  return valore.toLongLong() != 0 ? QStringLiteral("SI") : QStringLiteral("NO");
}
