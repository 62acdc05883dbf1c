/*
 * Reads and writes the thirteen Allega columns of a Domande row and turns the current totals into
 * text. Campi and the loops share one numbering, array position i for column Allega_(i+1), and
 * must change together. The first flag is forced to true on both the read and the write.
 */
#include "app/main/frmRiepDomanda_Dati.h"

#include "app/foundation/General.h"
#include "platform/db/Db.h"
#include "platform/text/VbError.h"
#include "platform/text/VbRuntime.h"

namespace {
QString Campi() {
  QStringList nomi;
  for (int i = 1; i <= 13; ++i) nomi << QStringLiteral("Allega_%1").arg(i);
  return nomi.join(QStringLiteral(", "));
}
}  // namespace

Allegati LeggiAllegati(db::Connection& c, long numDoma) {
  std::optional<db::Row> r = c.queryOne(
      QStringLiteral("SELECT ") + Campi() + QStringLiteral(" FROM Domande WHERE NumDoma = ?"), {qlonglong(numDoma)});
  // 3021 is the ADO "no current record" error; raising it keeps a deleted Domanda from showing as
  // an empty checklist.
  if (!r) vb::raise(3021);
  Allegati a{};
  for (int i = 0; i < 13; ++i) a[size_t(i)] = !r->isNull(i) && r->value(i).toLongLong() != 0;
  a[0] = true;
  return a;
}

void SalvaAllegati(db::Connection& c, long numDoma, const Allegati& a) {
  QStringList assegna;
  db::Params valori;
  for (int i = 0; i < 13; ++i) {
    assegna << QStringLiteral("Allega_%1 = ?").arg(i + 1);
    valori.push_back(i == 0 || a[size_t(i)]);  // a bool is stored as -1 / 0
  }
  // The key goes last, as the fourteenth value, because its placeholder follows the thirteen
  // assignments.
  valori.push_back(qlonglong(numDoma));
  c.executeRow(
      QStringLiteral("UPDATE Domande SET ") + assegna.join(QStringLiteral(", ")) + QStringLiteral(" WHERE NumDoma = ?"),
      valori);
}

// Since the load always ticks the first item, this refuses only after the user has cleared it.
QString ControlloAllegati(const Allegati& a) {
  return a[0] ? QString() : QStringLiteral("E' obbligatorio spuntare la voce 'originale del formulario...'");
}

TotaliDomanda CalcolaTotali() {
  TotaliDomanda t;
  t.Spesa = vb::Format(CostoTotaleDomanda(), QStringLiteral("##,##0.00"));
  t.Corsi = QString::number(TotaleCorsi());
  t.Ore = QString::number(TotaleOre());
  t.Allievi = QString::number(TotaleAllievi());
  t.MonteOre = QString::number(TotaleMonteOre());
  return t;
}
