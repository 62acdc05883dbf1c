/*
 * Seeds a test database with one application, its plan and macro-course and the reference rows
 * behind them, then lets a test add editions, companies, partners and cost sub-items. SetUp writes
 * the rows first and then the shared context with matching keys. The insert helpers repeat 500, B
 * and 123 as constants, so a key changed in one place must change in the others too. VistaValida
 * describes a comparable edition as display texts instead of stored columns.
 */
#include "tests/course/EdizioniProva.h"

#include "app/course/ContestoCorsi.h"
#include "tests/course/ContestoEdizioniProva.h"

void EdizioniProva::SetUp() {
  BaseTest::SetUp();
  apriBaseDati();
  db::Transaction t(c());
  // The rows hang together by key: application 500 points to plan 800, and macro-course 900 has
  // 800 as its IdCorsoPrincipale. T_AreaSottoarea ties area 7 and sub-area 2 to 72, the code that
  // opens the sub-area text in edizione and VistaValida.
  for (const char* riga : {
           "INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, PROV, IdPiano, Fase, Sottofase) "
           "VALUES (500, 'B', 123, 1, '001', 800, 1, 1)",
           "INSERT INTO Piani_Macrocorsi (IdAttivita, TipoAttivita, IdCorsoPrincipale, Fase, N_PROTOCOLLO) "
           "VALUES (800, 'P', 800, 1, 'PROT-1')",
           "INSERT INTO Piani_Macrocorsi (IdAttivita, TipoAttivita, IdCorsoPrincipale, ProgrAttivita, ProgrAccorp, "
           "DenCorso, CodAsse, CodMisura, CodAzione, DurataAnnOre, LineaIntervento, CreditoForm, Id_Ambito, finalita, "
           "IdPercorso) VALUES (900, 'M', 800, 'PA-9', 2, 'CORSO MACRO', 'E', '1', '2', 40, '8', 'N', 7, 3, 55)",
           "INSERT INTO Asse (CodAsse, DesAsse) VALUES ('E', 'ASSE E')",
           "INSERT INTO Misura (CodAsse, CodMisura, DesMisura) VALUES ('E', '1', 'MISURA UNO')",
           "INSERT INTO Azione (CodAsse, CodMisura, CodAzione, DesAzione) VALUES ('E', '1', '2', 'AZIONE DUE')",
           "INSERT INTO Certif (CodCert, DesCert) VALUES (2, 'FREQUENZA E PROFITTO')",
           "INSERT INTO T_AreaProfessionale (CodAreaProf, DescAreaProf) VALUES ('7', 'AREA SETTE')",
           "INSERT INTO T_SottoAreaProfessionale (CodAreaProf, CodSottAreaProf, DescSottoAreaProf) "
           "VALUES ('7', '2', 'SOTTOAREA DUE')",
           "INSERT INTO T_AreaSottoarea (ID_AMBITO, ID_AREA_PROFESSIONALE, ID_SOTTOAREA, Id_Sottoarea_Profess) "
           "VALUES (7, 7, 2, 72)",
           "INSERT INTO Finalita (CodFin, Descrizione) VALUES (3, 'FINALITA TRE')",
       })
    c().execute(QString::fromUtf8(riga));
  t.commit();

  ContestoEdizioniProva();
}

void EdizioniProva::TearDown() {
  // ContestoCorso returns a reference to shared state, so the selection made by one test would
  // otherwise still be there for the next.
  ContestoCorso() = ContestoCorsi{};
  BaseTest::TearDown();
}

// Opens a separate connection to the same file, so a test can hold locks or read committed rows
// independently of c(). The file name must stay the one that the base fixture uses.
std::shared_ptr<db::Connection> EdizioniProva::altraStazione() {
  return db::Connection::open(cartella.file("QB63ZAL.mdb"), kPasswordBaseDati, db::OpenMode::Shared);
}

// The default figures agree with each other: 13.3 x 40 x 10 = 5320, of which 10% is 532 and 60% is
// 3192. Replacing one of them through colonne does not recompute the rest.
void EdizioniProva::edizione(const QString& corso, const QHash<QString, QVariant>& colonne, long sede, long macro) {
  QHash<QString, QVariant> v = {
      {"NumDoma", 500},
      {"SedeInteressata", qlonglong(sede)},
      {"Corso", corso},
      {"GrupOpe", "B"},
      {"Operatore", 123},
      {"IdMacroCorso", qlonglong(macro)},
      {"CodAsse", "E"},
      {"CodMisura", "1"},
      {"CodAzione", "2"},
      {"CodQualif", "N"},
      {"PFA", "0000"},
      {"DenCorso", "EDIZIONE " + corso},
      {"PresenzaMinimaOre", "0"},
      {"IF_1", 0},
      {"CodCert", 2},
      {"NumAll", 10},
      {"DurataAnnOre", 40},
      {"CodPerc", 2},
      {"CodAzi", 3},
      {"area", "7  AREA SETTE"},
      {"sottoarea", "72  SOTTOAREA DUE"},
      {"finalita", "FINALITA TRE"},
      {"Partner", "N"},
      {"Delega", "N"},
      {"DelegaDescrizione", ""},
      {"DelegaMotivazioni", ""},
      {"a11_ParamA1", 13.3},
      {"a11_Ore", 40},
      {"a11_ParamC1", 10},
      {"RetribuzioneAllievi", "N"},
      {"CostoTotale", 5320.0},
      {"ContPrivato", 0.0},
      {"Param70P", 10.0},
      {"Param71P", 60.0},
      {"Param72P", 10.0},
      {"Param73P", 10.0},
      {"Param74P", 10.0},
      {"Param70", 532.0},
      {"Param71", 3192.0},
      {"Param72", 532.0},
      {"Param73", 532.0},
      {"Param74", 532.0},
      {"Param70Pformaz", 10.0},
      {"Param71Pformaz", 60.0},
      {"Param72Pformaz", 10.0},
      {"Param73Pformaz", 10.0},
      {"Param74Pformaz", 10.0},
      {"ContPrivatoFormaz", 0.0},
      {"IdPercorso", 55},
      {"IdPiano", 800},
  };
  // A key already in v is replaced and a new one adds a column. Keys are case-sensitive, so
  // "numall" would stand beside "NumAll" and name the column twice in the INSERT.
  for (auto it = colonne.cbegin(); it != colonne.cend(); ++it) v[it.key()] = it.value();
  QStringList nomi, segni;
  db::Params params;
  // QHash has no fixed order, so names, markers and values are gathered in one pass; the position
  // of a value then matches its column whatever the order.
  for (auto it = v.cbegin(); it != v.cend(); ++it) {
    nomi << it.key();
    segni << QStringLiteral("?");
    params.push_back(it.value());
  }
  sql(QStringLiteral("INSERT INTO CorsiProp (%1) VALUES (%2)").arg(nomi.join(','), segni.join(',')), params);
}

// The group and operator passed in identify the company, while the training body stays B 123. The
// bound values follow the order of the markers, with the site first although it is the last
// argument.
void EdizioniProva::azienda(const QString& corso, const QString& gruppo, long operatore, long componente, long allievi,
                            long sede) {
  sql(QStringLiteral(
          "INSERT INTO CorsiPropAziende (NumDoma, SedeInteressata, Corso, GrupOpeAzienda, "
          "OperatoreAzienda, Componente, GrupOpe, Operatore, NumAll) VALUES (500, ?, ?, ?, ?, ?, 'B', 123, ?)"),
      {qlonglong(sede), corso, gruppo, qlonglong(operatore), qlonglong(componente), qlonglong(allievi)});
}

void EdizioniProva::partner(const QString& corso, const QString& codFiscale, long sede) {
  sql(QStringLiteral("INSERT INTO CorsiPartner (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, CodFiscale, "
                     "Denominazione) VALUES (500, 'B', 123, ?, ?, ?, 'PARTNER')"),
      {qlonglong(sede), corso, codFiscale});
}

// The parent item is fixed to V1, so several rows of one edition differ by their sub-item.
void EdizioniProva::voce(const QString& corso, const QString& sotto, bool selezionata, long sede) {
  sql(QStringLiteral("INSERT INTO CorsiSottoVociSpesa (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, "
                     "VoceSpesa, SottoVoceSpesa, Selezionato) VALUES (500, 'B', 123, ?, ?, 'V1', ?, ?)"),
      {qlonglong(sede), corso, sotto, selezionata});
}

// The table name is joined into the text because SQL cannot bind an identifier. The site is not
// part of the filter: course 0001 on sites 12 and 1000 counts as 2.
long EdizioniProva::righe(const QString& tabella, const QString& corso) {
  return c()
      .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabella + QStringLiteral(" WHERE NumDoma=500 AND Corso=?"),
              {corso})
      .toLongLong();
}

// Amounts use the decimal comma and the group point, and most combo texts start with a code and
// two spaces. The view is returned by value, so a test can spoil one box without affecting another
// test.
VistaTabella VistaValida() {
  VistaTabella v;
  v.testi = {
      {"lblCorso", "0001"},
      {"txtDenCorso", "CORSO PROVA"},
      {"cmbAsse", "E  ASSE E"},
      {"cmbMisura", "1  MISURA UNO"},
      {"cmbAzione", "2  AZIONE DUE"},
      {"cmbCert", "2  FREQUENZA E PROFITTO"},
      {"txtNumAll", "10"},
      {"txtDurataOre", "40"},
      {"txtDurataAnnOreFAD", "0"},
      {"txtPresenzaMinimaOre", "0"},
      {"cmbArea", "7  AREA SETTE"},
      {"cmbSottoArea", "72  SOTTOAREA DUE"},
      {"cmbFinalita", "FINALITA TRE"},
      {"txtDelegaDescrizione", ""},
      {"txtDelegaMotivazioni", ""},
      {"txt11A1", "13,30"},
      {"txt11Ore", "40"},
      {"txt11C1", "10"},
      {"lbl11Tot", "5.320,00"},
      {"txt12A2", "0,00"},
      {"txt12C2", "0"},
      {"lblTot", "5.320,00"},
      {"txt4B2", "0,00"},
      {"txt70P", "10"},
      {"txt71P", "60"},
      {"txt72P", "10"},
      {"txt73P", "10"},
      {"txt74P", "10"},
      {"txt70", "532,00"},
      {"txt71", "3.192,00"},
      {"txt72", "532,00"},
      {"txt73", "532,00"},
      {"txt74", "532,00"},
      {"txtB2P", "0"},
      {"lblTotDettaglioP", "100"},
      {"txt70Pformaz", "10,00"},
      {"txt71Pformaz", "60,00"},
      {"txt72Pformaz", "10,00"},
      {"txt73Pformaz", "10,00"},
      {"txt74Pformaz", "10,00"},
      {"txtB2Pformaz", "0"},
  };
  v.valori = {{"OptPartner(1)", 1}, {"OptDelega(1)", 1}};
  return v;
}
