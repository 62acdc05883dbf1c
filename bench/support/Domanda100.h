#pragma once
// Domanda 4567 of the training body A 123 grown to the size the timing goals
// speak of: the printing fixture with 5 sites, 30 commissioning companies and
// 100 course editions (437 pages of print), whose every check before
// printing passes; or, for the larger goals, as many editions as asked (400
// give 1,637 pages). Loaded onto a database that holds the schema and the
// delivered pre-filled tables.
#include <QFile>
#include <QString>
#include <stdexcept>

#include "platform/db/Db.h"

namespace domanda100 {

constexpr long kNumDoma = 4567;

// `fixture`: the path of tests/fixtures/print-domanda.sql; `edizioni`: 100 or more.
inline void Carica(db::Connection& c, const QString& fixture, int edizioni = 100) {
  QFile f(fixture);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("fixture not readable: " + fixture.toStdString());
  db::Transaction t(c);
  c.executeScript(QString::fromUtf8(f.readAll()));
  for (int s = 2; s <= 4; ++s)
    c.execute(QStringLiteral("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, "
                             "CodComune, Cap, Indirizzo, Tel, Email, Riferimento) VALUES ('A', 123, ?, 'UO', "
                             "'SEDE OPERATIVA', '001001', '10100', 'VIA DEI MILLE 12', '011 555 1234', "
                             "'sede@alfa.example', 'MARIO ROSSI')"),
              {s});
  for (int e = 6; e <= edizioni; ++e) {
    const int sedi[] = {1, 2, 3, 4, 1000};
    const int sede = sedi[e % 5];
    c.execute(QStringLiteral("CREATE TEMP TABLE Copia AS SELECT * FROM CorsiProp WHERE Corso='0002'"));
    // Twelve learners each: the Domanda's learners stay within what its totals hold.
    c.execute(QStringLiteral("UPDATE Copia SET Corso=?, SedeInteressata=?, CompoResp=?, NumAll=12"),
              {QStringLiteral("%1").arg(e, 4, 10, QLatin1Char('0')), sede, sede >= 1000 ? QVariant(1) : QVariant()});
    c.execute(QStringLiteral("INSERT INTO CorsiProp SELECT * FROM Copia"));
    c.execute(QStringLiteral("DROP TABLE Copia"));
  }
  for (int a = 0; a < 27; ++a) {
    const int op = 600 + a;
    c.execute(
        QStringLiteral("INSERT INTO Operatori (GrupOpe, Operatore, Denominazione, TipoOper, CodFisc, PIva, "
                       "ProgrSedeLeg, DenominazioneSL, IndirizzoSL, CapSL, CodComuneSL) SELECT GrupOpe, ?, "
                       "Denominazione, TipoOper, CodFisc, PIva, ProgrSedeLeg, DenominazioneSL, IndirizzoSL, CapSL, "
                       "CodComuneSL FROM Operatori WHERE Operatore=501"),
        {op});
    c.execute(
        QStringLiteral("INSERT INTO CorsiOperAziende (NumDoma, GrupOpeAzienda, OperatoreAzienda, GrupOpe, "
                       "Operatore, DimAzienda, NumAddetti, COD_ATECO, TipoSoggetto, FineEsercizio, FormaGiuridica, "
                       "DenominazioneSL, IndirizzoSL, CapSL, CodComuneSL) SELECT NumDoma, GrupOpeAzienda, ?, "
                       "GrupOpe, Operatore, DimAzienda, NumAddetti, COD_ATECO, TipoSoggetto, FineEsercizio, "
                       "FormaGiuridica, DenominazioneSL, IndirizzoSL, CapSL, CodComuneSL FROM CorsiOperAziende "
                       "WHERE OperatoreAzienda=501"),
        {op});
    c.execute(QStringLiteral("INSERT INTO CorsiPropAziende (NumDoma, SedeInteressata, Corso, GrupOpeAzienda, "
                             "OperatoreAzienda, Componente, GrupOpe, Operatore, CodComune, DestSvantaggiati, NumAll) "
                             "SELECT NumDoma, SedeInteressata, Corso, 'B', ?, 1, GrupOpe, Operatore, '001001', 0, 3 "
                             "FROM CorsiProp WHERE Corso=?"),
              {op, QStringLiteral("%1").arg(10 + a, 4, 10, QLatin1Char('0'))});
  }
  // The costs a user fills in before printing.
  c.execute(QStringLiteral("UPDATE CorsiProp SET a11_Ore=COALESCE(a11_Ore, 10), "
                           "Param74Pformaz=COALESCE(Param74Pformaz, 0) WHERE NumDoma=?"),
            {qlonglong(kNumDoma)});
  // Every other edition is commissioned by the first company.
  c.execute(QStringLiteral("INSERT INTO CorsiPropAziende (NumDoma, SedeInteressata, Corso, GrupOpeAzienda, "
                           "OperatoreAzienda, Componente, GrupOpe, Operatore, CodComune, DestSvantaggiati, NumAll) "
                           "SELECT NumDoma, SedeInteressata, Corso, 'B', 501, 1, GrupOpe, Operatore, '001001', 0, 3 "
                           "FROM CorsiProp p WHERE NumDoma=? AND NOT EXISTS (SELECT 1 FROM CorsiPropAziende a "
                           "WHERE a.NumDoma=p.NumDoma AND a.SedeInteressata=p.SedeInteressata AND a.Corso=p.Corso)"),
            {qlonglong(kNumDoma)});
  t.commit();
}

}  // namespace domanda100
