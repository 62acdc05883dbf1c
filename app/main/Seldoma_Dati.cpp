/*
 * Turns the bodies of CorsiOper into text lines and a line back into a key and filter, and finds
 * and removes the rows tied to one Domanda. RigheOperatori and RigaOperatore must lay out a line
 * alike, or the line of the current body would match none in the list; CorpoDaRiga reads the same
 * layout back. The deletion asks the database catalogue which tables carry a NumDoma column, so a
 * new table with that column is covered without a change here.
 */
#include "app/main/Seldoma_Dati.h"

#include "app/foundation/General.h"
#include "platform/db/Db.h"
#include "platform/text/VbRuntime.h"

namespace {
const QString kSeparatore = QStringLiteral("  ");
}

// Takes only the first character as the group, so the layout holds for one-character group codes.
// "A  123  NAME" gives Gruppo "A", Operatore 123 and the filter GrupOpe='A' AND Operatore=123.
CorpoScelto CorpoDaRiga(const QString& riga) {
  CorpoScelto s;
  s.Gruppo = riga.left(1);
  s.Operatore = vb::CLng(vb::CDbl(CampoDiLista(riga, kSeparatore, 1)));
  s.Nome = CampoDiLista(riga, kSeparatore, 2);
  s.Filtro = QStringLiteral("GrupOpe='") + s.Gruppo + QStringLiteral("' AND Operatore=") + QString::number(s.Operatore);
  return s;
}

QStringList RigheOperatori(db::Connection& c) {
  QStringList righe;
  for (const db::Row& r :
       c.query(QStringLiteral("SELECT GrupOpe, Operatore, Denominazione FROM CorsiOper ORDER BY GrupOpe, Operatore")))
    righe << NonNull_Str(r.value(0)) + kSeparatore + NonNull_Str(r.value(1)) + kSeparatore + NonNull_Str(r.value(2));
  return righe;
}

QString RigaOperatore(const QString& gruppo, long operatore, const QString& nome) {
  return vb::Trim(gruppo) + kSeparatore + QString::number(operatore) + kSeparatore + nome;
}

QString RecuperaDenominazione(db::Connection& c, const QString& gruppo, long operatore) {
  return NonNull_Str(c.scalar(QStringLiteral("SELECT Denominazione FROM CorsiOper WHERE GrupOpe = ? AND Operatore = ?"),
                              {gruppo, qlonglong(operatore)}));
}

QString SqlDomandeDelCorpo() {
  return QString::fromLatin1(kSqlDomande) +
         QStringLiteral(" WHERE GrupOpe = ? AND Operatore = ? ORDER BY DESPROV, Domanda, NumDoma");
}

QStringList TabelleDellaDomanda(db::Connection& c) {
  QStringList tabelle;
  for (const db::Row& t : c.query(QStringLiteral(
           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"))) {
    const QString nome = t.value(0).toString();
    if (nome.compare(QLatin1String("Domande"), Qt::CaseInsensitive) == 0) continue;
    // The name comes from the database's own catalogue, never from the user.
    for (const db::Row& col : c.query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(nome))) {
      if (col.value(QStringLiteral("name")).toString().compare(QLatin1String("NumDoma"), Qt::CaseInsensitive) == 0) {
        tabelle << nome;
        break;
      }
    }
  }
  // Skipped in the scan whatever its case, then added with this exact spelling, which
  // EliminaDomanda compares to pick out the count that decides its answer.
  tabelle << QStringLiteral("Domande");
  return tabelle;
}

bool EliminaDomanda(db::Connection& c, long numDoma) {
  db::Transaction t(c);
  int righeDomanda = 0;
  for (const QString& tabella : TabelleDellaDomanda(c)) {
    const int n = c.execute(QStringLiteral("DELETE FROM \"%1\" WHERE NumDoma = ?").arg(tabella), {qlonglong(numDoma)});
    if (tabella == QLatin1String("Domande")) righeDomanda = n;
  }
  // Reached even when Domande lost no row: three rows deleted elsewhere and none here are still
  // committed, and the answer is false.
  t.commit();
  return righeDomanda > 0;
}

bool DomandaStampataSuBase(db::Connection& c, long numDoma) {
  return c.scalar(QStringLiteral("SELECT DomandaStampata FROM Domande WHERE NumDoma = ?"), {qlonglong(numDoma)})
             .toLongLong() != 0;
}
