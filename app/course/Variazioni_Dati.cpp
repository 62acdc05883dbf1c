/*
 * Turns typed answers into the values to store, and counts, adds, changes and deletes the rows of
 * the two change lists by SQL. Count, update and delete share one key condition, kEdizione, whose
 * parameters come from edizione(). Inserting and updating exist here for instruments only;
 * counting and deleting serve both lists through tabella().
 */
#include "app/course/Variazioni_Dati.h"

#include "app/foundation/Contesto.h"
#include "platform/text/VbRuntime.h"

namespace {
constexpr int kLunghezzaDescrizione = 85;

// The four placeholders are filled by edizione() in this same order; change both together. The
// leading blank separates the clause from the table name or SET list before it.
const QString kEdizione = QStringLiteral(" WHERE NumDoma=? AND SedeInteressata=? AND Corso=? AND Tipo=?");

db::Params edizione(const ChiaveEdizione& k, int tipo) {
  return {qlonglong(k.NumDoma), qlonglong(k.SedeInteressata), k.Corso, tipo};
}

QString tabella(ListaVariazioni l) {
  return l == ListaVariazioni::Strumenti ? QStringLiteral("CorsiStrum") : QStringLiteral("CorsiArgSost");
}
}  // namespace

// Trimming comes before the cut, so leading blanks do not use up the 85 characters.
QString DescrizioneStrumento(const QString& risposta) {
  return vb::UCase(vb::Trim(risposta).left(kLunghezzaDescrizione));
}

bool DescrizioneTroppoLunga(const QString& risposta) { return vb::Trim(risposta).size() > kLunghezzaDescrizione; }

// "12.55" is cut to "12.5" and gives 12.5; "1 2,5" is cut to "1 2,", skips the blank, stops at the
// comma and gives 12.
double QuantitaStrumento(const QString& risposta) {
  const QString t = vb::Trim(risposta).left(4);
  QString numero;
  bool cifre = false, punto = false;
  for (const QChar ch : t) {
    if (ch == QLatin1Char(' ')) continue;
    // A sign counts only before any digit or point: "1-2" stops at the minus and gives 1.
    if ((ch == QLatin1Char('-') || ch == QLatin1Char('+')) && numero.isEmpty()) {
      numero += ch;
    } else if (ch.isDigit() && ch.unicode() < 128) {
      numero += ch;
      cifre = true;
    } else if (ch == QLatin1Char('.') && !punto) {
      numero += ch;
      punto = true;
    } else {
      break;
    }
  }
  // A lone sign or point has no digit and gives 0.
  return cifre ? numero.toDouble() : 0.0;
}

long ContaRigheVariazioni(db::Connection& c, ListaVariazioni lista, const ChiaveEdizione& chiave, int tipo) {
  return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabella(lista) + kEdizione, edizione(chiave, tipo))
      .toLongLong();
}

void AggiungiStrumento(db::Connection& c, const ChiaveEdizione& chiave, int tipo, const QString& descrizione,
                       double quantita) {
  c.execute(QStringLiteral("INSERT INTO CorsiStrum (NumDoma, SedeInteressata, Corso, GrupOpe, Operatore, "
                           "Descrizione, Quant, Tipo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {qlonglong(chiave.NumDoma), qlonglong(chiave.SedeInteressata), chiave.Corso, Contesto().GrupOpe,
             qlonglong(Contesto().Operatore), descrizione, quantita, tipo});
}

void ModificaStrumento(db::Connection& c, const ChiaveEdizione& chiave, int tipo, const QString& descrizionePrima,
                       const QString& descrizione, double quantita) {
  // Parameters follow the placeholders: the new values, the key, then the owner and the old
  // description.
  db::Params p{descrizione, quantita};
  for (const QVariant& v : edizione(chiave, tipo)) p.push_back(v);
  p.push_back(Contesto().GrupOpe);
  p.push_back(qlonglong(Contesto().Operatore));
  p.push_back(descrizionePrima);
  c.executeRow(QStringLiteral("UPDATE CorsiStrum SET Descrizione=?, Quant=?") + kEdizione +
                   QStringLiteral(" AND GrupOpe=? AND Operatore=? AND Descrizione=?"),
               p);
}

int EliminaVariazione(db::Connection& c, ListaVariazioni lista, const ChiaveEdizione& chiave, int tipo,
                      const QString& testo) {
  db::Params p = edizione(chiave, tipo);
  // The text is trimmed here, whereas ModificaStrumento compares the old description exactly as
  // given.
  p.push_back(vb::Trim(testo));
  const QString colonna =
      lista == ListaVariazioni::Strumenti ? QStringLiteral(" AND Descrizione=?") : QStringLiteral(" AND Argomento=?");
  return c.execute(QStringLiteral("DELETE FROM ") + tabella(lista) + kEdizione + colonna, p);
}
