/*
 * Copies an edition inside one transaction: it takes the next code, writes the edition row from
 * the given values, then copies the child rows of each table in kCopie. Child rows move in two
 * steps, from the child table to its staging table with the code swapped, then from there back
 * into the child table. Each staging table is emptied whole before use, so it holds the rows of
 * one copy at a time.
 */
#include "app/course/Duplicazione_Dati.h"

#include <QStringList>

#include "app/course/Corsi_Dati.h"
#include "app/foundation/Contesto.h"

namespace {
// One list of columns serves both sides of each INSERT, so names and values stay paired. It must
// contain Corso, whose position copia looks up without testing for a miss.
struct Copia {
  const char* tabella;
  const char* appoggio;
  QStringList colonne;
  bool filtroPartner;  // partners and sub-items are also the operator's
};

const Copia kCopie[] = {
    {"CorsiPartner",
     "CorsiPartner_App",
     {"NumDoma", "GrupOpe", "Operatore", "SedeInteressata", "Corso", "CodFiscale", "Denominazione", "AttivitaSvolta"},
     true},
    {"CorsiSottoVociSpesa",
     "CorsiSottoVociSpesa_App",
     {"NumDoma", "GrupOpe", "Operatore", "SedeInteressata", "Corso", "VoceSpesa", "SottoVoceSpesa", "Selezionato"},
     true},
    {"CorsiPropAziende",
     "CorsiPropAziende_App",
     {"NumDoma", "SedeInteressata", "Corso", "GrupOpeAzienda", "OperatoreAzienda", "Componente", "GrupOpe", "Operatore",
      "CodComune", "Cod_Quartiere", "DestSvantaggiati", "NumAll"},
     false},
};

// The rows of one edition: its key, and for partners and sub-items the
// operator of the Domanda too.
QString filtro(const Copia& k) {
  return k.filtroPartner
             ? QStringLiteral(" WHERE NumDoma=? AND SedeInteressata=? AND Corso=? AND GrupOpe=? AND Operatore=?")
             : QStringLiteral(" WHERE NumDoma=? AND SedeInteressata=? AND Corso=?");
}

// Gives three or five values, in the order of the question marks that filtro writes for the same
// entry.
db::Params parametri(const Copia& k, const ChiaveEdizione& e) {
  db::Params p{qlonglong(e.NumDoma), qlonglong(e.SedeInteressata), e.Corso};
  if (k.filtroPartner) {
    p.push_back(Contesto().GrupOpe);
    p.push_back(qlonglong(Contesto().Operatore));
  }
  return p;
}

void copia(db::Connection& c, const Copia& k, const ChiaveEdizione& origine, const ChiaveEdizione& nuova) {
  const QString tabella = QString::fromLatin1(k.tabella);
  const QString appoggio = QString::fromLatin1(k.appoggio);
  const QString colonne = k.colonne.join(QLatin1Char(','));
  // The source rows, with the new code, into the emptied staging table...
  QStringList scelte = k.colonne;
  scelte[k.colonne.indexOf(QStringLiteral("Corso"))] = QStringLiteral("?");
  c.execute(QStringLiteral("DELETE FROM ") + appoggio);
  // The new code is bound first because its question mark sits in the SELECT list, ahead of WHERE.
  // Copying edition "3" to "7" binds "7" and then the source key with "3": six values for
  // partners, four for companies.
  db::Params p{nuova.Corso};
  for (const QVariant& v : parametri(k, origine)) p.push_back(v);
  c.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4").arg(appoggio, colonne, scelte.join(','), tabella) +
                filtro(k),
            p);
  // ...and the staging rows of the new code into the child table.
  c.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(tabella, colonne, appoggio) + filtro(k),
            parametri(k, nuova));
}
}  // namespace

QString DuplicaEdizione(db::Connection& c, std::vector<std::pair<QString, QVariant>> valori,
                        const ChiaveEdizione& origine) {
  db::Transaction t(c);
  ChiaveEdizione nuova = origine;
  nuova.Corso = ProgrCorso(c);
  bool codice = false;
  // The list is this function's own copy, so the caller's keeps its old code. If no Corso is
  // found, one is appended below, so that the edition row and its child rows carry the same code.
  for (auto& [colonna, valore] : valori)
    if (colonna.compare(QLatin1String("Corso"), Qt::CaseInsensitive) == 0) {
      valore = nuova.Corso;
      codice = true;
    }
  if (!codice) valori.emplace_back(QStringLiteral("Corso"), nuova.Corso);
  ScriviEdizione(c, valori, true, nuova);
  for (const Copia& k : kCopie) copia(c, k, origine, nuova);
  c.execute(QStringLiteral("DELETE FROM CorsiPropAziende_App WHERE NumDoma=? AND SedeInteressata=? AND Corso=?"),
            {qlonglong(nuova.NumDoma), qlonglong(nuova.SedeInteressata), nuova.Corso});
  t.commit();
  return nuova.Corso;
}
