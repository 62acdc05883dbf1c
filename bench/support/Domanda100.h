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

// What the printing fixture leaves out and the program always has, so that the
// editions window opens every edition as the program's own screens left it:
// - each course of the plan names its plan and has a line of intervention, a
//   training credit, a scope and a purpose, as the funded-plan download
//   writes every course (never Null);
// - the decoding rows of the axes, measures, actions and certifications the
//   editions name, for the province: a working database has them from the
//   tables' installation, the delivered one none;
// - each edition's area, sub-area and purpose are items of the window's
//   lists, and its switches, long texts and training share of the trainees'
//   income hold what the window stores ("S" or "N" as its child rows say, an
//   empty text where nothing was written, 0).
inline void Completa(db::Connection& c) {
  c.execute(QStringLiteral(
      "UPDATE Piani_Macrocorsi SET IdCorsoPrincipale=900, LineaIntervento='1', CreditoForm='N', finalita=10, "
      "Id_Ambito=CASE IdAttivita WHEN 901 THEN 8 WHEN 902 THEN 10 ELSE 30 END WHERE TipoAttivita='M'"));
  for (const char* riga : {
           "INSERT OR IGNORE INTO Asse (CodAsse, DesAsse) VALUES ('A', 'ADATTABILITA'''), ('B', 'OCCUPABILITA''')",
           "INSERT OR IGNORE INTO Misura (CodAsse, CodMisura, DesMisura) VALUES ('A', '1', 'FORMAZIONE CONTINUA DEI "
           "LAVORATORI OCCUPATI'), ('B', '2', 'COMPETENZE DI BASE E TRASVERSALI')",
           "INSERT OR IGNORE INTO Azione (CodAsse, CodMisura, CodAzione, DesAzione) VALUES ('A', '1', '02', 'PIANI "
           "FORMATIVI SETTORIALI'), ('A', '1', '03', 'PIANI FORMATIVI TERRITORIALI'), ('B', '2', '01', 'PERCORSI "
           "INDIVIDUALI')",
           "INSERT OR IGNORE INTO Prov_Asse (Prov, CodAsse) VALUES ('001', 'A'), ('001', 'B')",
           "INSERT OR IGNORE INTO Prov_Misura (Prov, CodAsse, CodMisura) VALUES ('001', 'A', '1'), ('001', 'B', '2')",
           "INSERT OR IGNORE INTO Prov_Azione (Prov, CodAsse, CodMisura, CodAzione) VALUES ('001', 'A', '1', '02'), "
           "('001', 'A', '1', '03'), ('001', 'B', '2', '01')",
           "INSERT OR IGNORE INTO Certif (CodCert, DesCert) VALUES (4, 'SPECIALIZZAZIONE')",
       })
    c.execute(QString::fromUtf8(riga));
  // Area and sub-area of the course's scope, as a new edition takes them;
  // the first purpose of the list.
  c.execute(QStringLiteral(
                "UPDATE CorsiProp SET area=(SELECT p.CodAreaProf || '  ' || p.DescAreaProf FROM Piani_Macrocorsi m, "
                "T_AreaSottoarea s, T_AreaProfessionale p WHERE m.IdAttivita=CorsiProp.IdMacroCorso AND "
                "s.ID_AMBITO=m.Id_Ambito AND p.CodAreaProf=CAST(s.ID_AREA_PROFESSIONALE AS TEXT)), "
                "sottoarea=(SELECT s.Id_Sottoarea_Profess || '  ' || s.DENOMINAZIONE_1 FROM Piani_Macrocorsi m, "
                "T_AreaSottoarea s WHERE m.IdAttivita=CorsiProp.IdMacroCorso AND s.ID_AMBITO=m.Id_Ambito), "
                "finalita=(SELECT Descrizione FROM Finalita WHERE CodFin=10), Partner=COALESCE(Partner, 'N'), "
                "Delega=COALESCE(Delega, 'N'), RetribuzioneAllievi=COALESCE(RetribuzioneAllievi, 'N'), "
                "DelegaDescrizione=COALESCE(DelegaDescrizione, ''), DelegaMotivazioni=COALESCE(DelegaMotivazioni, ''), "
                "ContPrivatoFormaz=COALESCE(ContPrivatoFormaz, 0) WHERE NumDoma=?"),
            {qlonglong(kNumDoma)});
  // A switch says "S" when the edition has partners or chosen delegated
  // sub-items: set to "N", the window deletes them.
  c.execute(QStringLiteral("UPDATE CorsiProp SET Partner='S' WHERE NumDoma=? AND EXISTS (SELECT 1 FROM CorsiPartner p "
                           "WHERE p.NumDoma=CorsiProp.NumDoma AND p.SedeInteressata=CorsiProp.SedeInteressata AND "
                           "p.Corso=CorsiProp.Corso)"),
            {qlonglong(kNumDoma)});
  c.execute(QStringLiteral("UPDATE CorsiProp SET Delega='S' WHERE NumDoma=? AND EXISTS (SELECT 1 FROM "
                           "CorsiSottoVociSpesa v WHERE v.NumDoma=CorsiProp.NumDoma AND "
                           "v.SedeInteressata=CorsiProp.SedeInteressata AND v.Corso=CorsiProp.Corso AND "
                           "v.Selezionato<>0)"),
            {qlonglong(kNumDoma)});
}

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
  Completa(c);
  t.commit();
}

}  // namespace domanda100
