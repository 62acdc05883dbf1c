/*
 * Reads the plans of one training body and turns each into a fixed-column line that keeps its
 * numeric key beside the text.
 */
#include "app/main/SelPiano_Dati.h"

#include "app/foundation/General.h"
#include "platform/db/Db.h"
#include "platform/text/VbRuntime.h"

QString Allinea(const QString& testo, int larghezza, const QString& lato) {
  // A text longer than the width gives a negative difference, which qMax turns into no padding.
  // For example "12" at width 4 becomes two blanks and "12" with "dx".
  const QString spazi(qMax(0, larghezza - int(testo.size())), QLatin1Char(' '));
  if (lato == QLatin1String("sx")) return testo + spazi;
  if (lato == QLatin1String("dx")) return spazi + testo;
  return QString();
}

std::vector<RigaPiano> PianiDelCorpo(db::Connection& c, const QString& gruppo, long operatore) {
  std::vector<RigaPiano> piani;
  for (const db::Row& r :
       c.query(QStringLiteral("SELECT IdAttivita, ProgrAttivita, ProgrAccorp, DenCorso FROM Piani_Macrocorsi "
                              "WHERE TipoAttivita = 'P' AND GrupOpe = ? AND Operatore = ? ORDER BY IdAttivita"),
               {gruppo, qlonglong(operatore)})) {
    const QString nome = NonNull_Str(r.value(3));
    RigaPiano p;
    p.IdAttivita = long(r.value(0).toLongLong());
    // The fields take 8, 4 and 2 characters; with the separators the name starts at character 23,
    // provided no value overflows its column.
    p.Testo = Allinea(vb::Trim(NonNull_Str(r.value(0))), 8, QStringLiteral("sx")) + QStringLiteral(" - ") +
              Allinea(vb::Trim(NonNull_Str(r.value(1))), 4, QStringLiteral("dx")) + QStringLiteral("-") +
              Allinea(vb::Trim(NonNull_Str(r.value(2))), 2, QStringLiteral("sx")) + QStringLiteral("  - ") +
              nome.left(50) + PuntiniSeTroncato(nome, 50);
    piani.push_back(p);
  }
  return piani;
}
