// The schema as the windows and loaders use it: every table and saved query
// with the columns they address, the keys they rely on, the widths that refuse
// long texts, and the views' joins on a small Domanda.
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "app/foundation/CaricaTabelle.h"
#include "tests/foundation_schema/SchemaFixture.h"
#include "tests/support/NomeCaso.h"

namespace {

struct Oggetto {
  const char* nome;
  const char* colonne;  // blank-separated, in order for tables loaded by position
  const char* chiave;   // the unique key, blank-separated; empty for none
};

// Tables besides the decoding tables (those are checked against the loader's
// own list): the leading columns in the order the loaders fill them by position.
const Oggetto kTabelle[] = {
    {"ParamPFA", "SIGPROV MinSpesaCorsi MaxSpesaCorsi", "SIGPROV"},
    {"DB_T_ATECO_2007", "ID_ATECO COD_GRUPPO DESCR_GRUPPO COD_SEZIONE", "ID_ATECO"},
    {"DB_T_ATECO_LIVELLO4", "COD_ATECO DESC_ATECO", "COD_ATECO"},
    {"DB_FORMA_GIURIDICA", "codice descrizione", "codice"},
    {"Finalita", "CodFin Descrizione", "CodFin"},
    {"T_AreaProfessionale", "CodAreaProf DescAreaProf", "CodAreaProf"},
    {"T_SottoAreaProfessionale", "CodAreaProf CodSottAreaProf DescSottoAreaProf", "CodAreaProf CodSottAreaProf"},
    {"T_AreaSottoarea", "ID_AMBITO ID_AREA_PROFESSIONALE ID_SOTTOAREA Id_Sottoarea_Profess DENOMINAZIONE_1",
     "ID_AMBITO"},
    {"Aree", "CodArea", "CodArea"},
    {"AreeTerritoriali", "CodAreaTerr", "CodAreaTerr"},
    {"MassimaliPar", "Prov CodAzi", "Prov CodAzi"},
    {"MacrocorsiProp", "IdAttivita", "IdAttivita"},
    {"MacrocorsiPropSpese", "IdAttivita Cod_Gruppo Cod_Spesa", "IdAttivita Cod_Gruppo Cod_Spesa"},
    {"CorsiOper",
     "GrupOpe Operatore Denominazione TipoOper CodFisc LegNome LegComNasc LegProvNasc LegGGNasc LegMMNasc "
     "LegAAAANasc ProvCCIAA CodCCIAA AnnoCCIAA AttEcono Corrispondenza ContIBAN ContDesBanca ContAge "
     "ContIndirAge ContNumCC ContIntCC",
     "GrupOpe Operatore"},
    {"PromotoriSostenitori_Oper", "GrupOpe Operatore Denominazione TipoOper CodFisc Corrispondenza",
     "GrupOpe Operatore"},
    {"CorsiCompo",
     "GrupOpe Operatore Componente TipoCompo Denominazione CodComune Cap Indirizzo Tel Fax Cod_Quartiere "
     "StatoEstero CittaEstero Email Riferimento ID_ATECO_2007 Sez22_Acc_A Sez22_Acc_B",
     "GrupOpe Operatore Componente"},
    {"PromotoriSostenitori_Compo",
     "GrupOpe Operatore Componente TipoCompo Denominazione CodComune Cap Indirizzo Pref Tel PrefFax Fax "
     "StatoEstero CittaEstero Email Riferimento ID_ATECO_2007",
     "GrupOpe Operatore Componente"},
    {"CorsiSediOcc", "SedeOcc Denominazione Indirizzo CodComune Cap Pref Tel PrefFax Fax Cod_Quartiere TipoCompo",
     "SedeOcc"},
    {"CorsiSediOccUtil", "GrupOpe Operatore Componente SedeOcc Email Riferimento",
     "GrupOpe Operatore Componente SedeOcc"},
    {"PromotoriSostenitori_SediOcc", "SedeOcc", "SedeOcc"},
    {"PromotoriSostenitori_SediOccUtil", "GrupOpe Operatore Componente SedeOcc",
     "GrupOpe Operatore Componente SedeOcc"},
    {"Piani_Macrocorsi",
     "IdAttivita TipoAttivita IdCorsoPadre IdCorsoPrincipale GrupOpe Operatore ProgrAttivita AnnoInizio "
     "ProgrAccorp CodDiret AnnGest Componente DenCorso CodAsse CodMisura CodAzione CodSetto CodComp CodCert "
     "DurataAnnOre Fase N_PROTOCOLLO DATA_PROTOCOLLO NumDetermina DataDetermina COD_AREA PROV CreditoForm "
     "PresenzaMinimaOre LineaIntervento CodAreaTerr DurataAnnOreFad Id_Ambito finalita IdPercorso",
     "IdAttivita"},
    {"Macrocorsi_Spese",
     "IdAttivita Cod_Gruppo Cod_Spesa StatoAvanzamentoSpesa IdCorsoPrincipale Parametro_Spesa Ore_Spesa "
     "Allievi_Valore Totale_Spesa",
     "IdAttivita Cod_Gruppo Cod_Spesa StatoAvanzamentoSpesa"},
    {"Piani_Comuni", "IdAttivita CodComune", "IdAttivita CodComune"},
    {"Domande", "NumDoma", "NumDoma"},
    {"CorsiProp", "NumDoma SedeInteressata Corso", "NumDoma SedeInteressata Corso"},
    {"CorsiPropAziende",
     "NumDoma SedeInteressata Corso GrupOpeAzienda OperatoreAzienda Componente GrupOpe Operatore CodComune "
     "Cod_Quartiere DestSvantaggiati NumAll",
     "NumDoma SedeInteressata Corso GrupOpeAzienda OperatoreAzienda Componente"},
    {"CorsiPropAziende_App",
     "NumDoma SedeInteressata Corso GrupOpeAzienda OperatoreAzienda Componente GrupOpe Operatore CodComune "
     "Cod_Quartiere DestSvantaggiati NumAll",
     ""},
    {"CorsiPartner",
     "NumDoma GrupOpe Operatore SedeInteressata Corso CodFiscale Denominazione AttivitaSvolta "
     "ProgrProgetto",
     "NumDoma GrupOpe Operatore SedeInteressata Corso CodFiscale"},
    {"CorsiPartner_App", "NumDoma GrupOpe Operatore SedeInteressata Corso CodFiscale Denominazione AttivitaSvolta", ""},
    {"CorsiSottoVociSpesa", "NumDoma GrupOpe Operatore SedeInteressata Corso VoceSpesa SottoVoceSpesa Selezionato",
     "NumDoma GrupOpe Operatore SedeInteressata Corso VoceSpesa SottoVoceSpesa"},
    {"CorsiSottoVociSpesa_App", "NumDoma GrupOpe Operatore SedeInteressata Corso VoceSpesa SottoVoceSpesa Selezionato",
     ""},
    {"CorsiStrum", "NumDoma SedeInteressata Corso Progre GrupOpe Operatore Tipo Descrizione Quant",
     "NumDoma SedeInteressata Corso GrupOpe Operatore Tipo Descrizione"},
    {"CorsiStrum_App", "NumDoma", ""},
    {"CorsiArgSost", "NumDoma SedeInteressata Corso Progre GrupOpe Operatore Argomento Ore_Teo Ore_Pra Ore_FAD Totale",
     "NumDoma SedeInteressata Corso Tipo Argomento"},
    {"CorsiIter", "NumDoma SedeInteressata Corso Progre GrupOpe Operatore Argomento Ore_Teo Ore_Pra Ore_FAD Totale",
     "NumDoma SedeInteressata Corso Progre TipoIter"},
    {"CorsiIter_App", "NumDoma", ""},
    {"TempPercFormazione", "TextBox percentuale2", ""},
    {"SchedePFA", "NumDoma PFA", "NumDoma PFA"},
    {"SchedePFA_Comuni", "NumDoma PFA CodComune", "NumDoma PFA CodComune"},
    {"SchedePFA_ATECO", "NumDoma PFA ID_ATECO COD_SEZIONE", "NumDoma PFA ID_ATECO"},
    {"SchedePFA_SediAccreditate", "NumDoma PFA GrupOpe Operatore Componente",
     "NumDoma PFA GrupOpe Operatore Componente"},
    {"CorsiOperAtt", "NumDoma GrupOpe Operatore Componente", "NumDoma GrupOpe Operatore Componente"},
    {"SchedePromotoriSostenitori", "NumDoma GrupOpe Operatore", "NumDoma GrupOpe Operatore"},
    {"CorsiOperAziende", "NumDoma GrupOpeAzienda OperatoreAzienda", "NumDoma GrupOpeAzienda OperatoreAzienda"},
    {"U_SchedeSedi", "NumDoma", "NumDoma GrupOpe Operatore Componente"},
};

// Columns that a table holds besides its leading ones (any position).
const Oggetto kColonneSparse[] = {
    {"Domande",
     "GrupOpe Operatore Domanda PROV IdPiano Fase Sottofase CodAreaTerr DomandaStampata DomandaTrasmessa "
     "DenominazioneOp TipoOper CodFisc Corrispondenza LegNome LegComNasc LegProvNasc LegGGNasc LegMMNasc "
     "LegAAAANasc ProvCCIAA CodCCIAA AnnoCCIAA AttEcono ContIBAN ContDesBanca ContAge ContIndirAge ContNumCC "
     "ContIntCC Componente TipoCompo DenominazioneSL CodComune Cap Indirizzo Tel Fax Cod_Quartiere StatoEstero "
     "CittaEstero EMail Riferimento ATS TipoAssociazione A_DomPrece A_GGPrece A_MMPrece A_AAAAPrece A_DomPROV "
     "A_Direttiva A_AnnoDirettiva P_DomPrece P_GGPrece P_MMPrece P_AAAAPrece P_DomPROV P_Direttiva "
     "P_AnnoDirettiva Allega_1 Allega_7 Allega_13",
     ""},
    {"CorsiProp",
     "GrupOpe Operatore IdMacroCorso CodAsse CodMisura CodAzione CompoResp CodQualif PFA DenCorso "
     "PresenzaMinimaOre IF_1 CodCert NumAll DurataAnnOre DurataAnnOreFAD CodPerc CodAzi area sottoarea finalita "
     "Partner Delega DelegaDescrizione DelegaMotivazioni a11_ParamA1 a11_Ore a11_ParamC1 RetribuzioneAllievi "
     "CostoTotale ContPrivato Param70 Param74 Param70P Param74P Param70Pformaz Param74Pformaz ContPrivatoFormaz "
     "IdPercorso IdPiano Spesa1_10euro",
     ""},
    {"SchedePFA", "DenPFA COD_AREA Professionale_Descr AmbitoTerr CodAsse CodMisura CodAzione chkPOC chkPOC2", ""},
    {"CorsiOperAtt", "Capofila TipoErogazione denominazione", ""},
    {"SchedePromotoriSostenitori", "Promotore Corrispondenza Email Riferimento", ""},
    {"CorsiOperAziende",
     "GrupOpe Operatore DimAzienda NumAddetti COD_ATECO TipoSoggetto FineEsercizio FormaGiuridica "
     "DenominazioneSL IndirizzoSL CapSL CodComuneSL TelSL FaxSL EmailSL",
     ""},
    {"CorsiArgSost", "Tipo Argomento", ""},
    {"CorsiIter", "TipoIter Accorp", ""},
    {"TempPercFormazione", "approssimazione", ""},
    {"ProvinceLoghiIndir", "LOGO", ""},
    {"U_SchedeSedi", "CodBacino", ""},
};

// Saved queries with the columns the windows, prints and checks read.
const Oggetto kViste[] = {
    {"QryDomande",
     "NumDoma GrupOpe Operatore Domanda Fase Sottofase DomandaStampata DomandaTrasmessa Allega_1 Allega_13 "
     "N_PROTOCOLLO DATA_PROTOCOLLO NumDetermina DataDetermina ProgrAttivita COD_AREA idPiano COD_GRUPPO "
     "DESCR_GRUPPO QryDomande.TipoOper.Descrizione CorsiCompo.Denominazione QryCompo.Indirizzo "
     "QryCompo.TipoCompo CAP DESPROV SIGPROV PECSL EMail Riferimento Tel Fax Componente",
     ""},
    {"QryCorsi",
     "NumDoma SedeInteressata Corso GrupOpe Operatore CompoResp CodQualif DenCorso DurataAnnOre "
     "CorsiProp.DenCorso CorsiProp.DurataAnnOre TipoCompo CorsiCompo.Denominazione Indirizzo CodComune "
     "QryComuniProv.Denominazione SIGPROV ProgrAttivita ProgrAccorp QryPiani_Macrocorsi.DenCorso "
     "QryPiani_Macrocorsi.DurataAnnOre Fase Sottofase DesAsse DesMisura DesAzione CodSetto DesSetto CodComp "
     "DesComp DesCert CodDest DesDest CodScol DesScol CodOra DesOra CodAlt DesPerc DesAzi SottoTitolo "
     "DurataAnnOreFAD a12_ParamA2 a12_Ore a12_ParamC2 b1_ParamB1 b1NumGiorni b1NumAll b2_ParamB2 b2NumAll "
     "b2_ParamB2P Motivaz_Variazione InnovazioneAmbientale SicurezzaLavoro DescrizioneLocali chkPOC_0 chkPOC_4 "
     "Motivaz_Corso Cont_Azio Profilo_In",
     ""},
    {"QryCorsiAziende",
     "NumDoma GrupOpe Operatore SedeInteressata Corso GrupOpeAzienda OperatoreAzienda Componenti.Denominazione "
     "Componente CodComune QryComuniProv.Denominazione SIGPROV Cod_Quartiere Indirizzo DimAzienda Descrizione "
     "NumAll DestSvantaggiati",
     ""},
    {"QryCorsiSottoVociSpesa",
     "NumDoma GrupOpe Operatore SedeInteressata ProgrProgetto Corso VoceSpesa SottoVoceSpesa Descrizione Delega "
     "Selezionato",
     ""},
    {"QryCompo",
     "GrupOpe Operatore Componente TipoCompo CorsiCompo.Denominazione QryCompo.TipoCompo.Descrizione CodComune "
     "QryComuniProv.Denominazione SIGPROV Cap Indirizzo Tel Fax EMail Riferimento StatoEstero CittaEstero "
     "Sez22_Acc_A Sez22_Acc_B",
     ""},
    {"QrySediOccUtil",
     "CorsiSediOccUtil.SedeOcc CorsiSediOccUtil.Operatore CorsiSediOcc.Denominazione CorsiCompo.Denominazione "
     "TipoCompo Indirizzo CodComune QryComuniProv.Denominazione Cap Tel Fax Email Riferimento StatoEstero "
     "CittaEstero GrupOpe Operatore Componente SIGProv",
     ""},
    {"QryUnioneSediInt",
     "NumDoma GrupOpe Operatore Componente TipoCompo CorsiCompo.Denominazione CodComune "
     "QryComuniProv.Denominazione Cap Indirizzo Tel Fax Email Riferimento Sez22_Acc_A Sez22_Acc_B",
     ""},
    {"QryCorsiStampa", "NumDoma SedeInteressata", ""},
    {"QryCompoCorsi", "NumDoma SedeInteressata CORSO GrupOpeAzienda OperatoreAzienda Componente", ""},
    {"QryComuniProv", "CodComune Denominazione Cap SigProv", ""},
    {"QrySchedePromotoriSostenitori",
     "NumDoma QryDomande.GrupOpe QryDomande.Operatore PROV DESPROV SIGPROV Domanda DenominazioneOp "
     "SchedePromotoriSostenitori.GrupOpe SchedePromotoriSostenitori.Operatore "
     "PromotoriSostenitori_Oper.Denominazione TipoOper CodFisc Corrispondenza PromotoriSostenitori_Compo.TipoCompo "
     "PromotoriSostenitori_Compo.Denominazione Indirizzo Email Riferimento Promotore",
     ""},
    {"QryATSAtt", "NumDoma GrupOpe Operatore Denominazione Capofila Componente TipoErogazione", ""},
    {"QryCompoATS",
     "GrupOpe Operatore Componente TipoCompo CorsiCompo.Denominazione Indirizzo Comuni.Denominazione codAreaTerr", ""},
    {"QrySchedePFA", "NumDoma DenPFA Professionale_Descr AmbitoTerr chkPOC chkPOC2 COD_AREA", ""},
    {"QryComuniPFA", "NumDoma PFA CodComune Denominazione SigProv", ""},
    {"QryAttEcoPFA", "NumDoma PFA ID_ATECO COD_SEZIONE COD_GRUPPO DESCR_GRUPPO", ""},
    {"QrySchedePFA_SediAccreditate",
     "NumDoma PFA GrupOpe Operatore Componente "
     "QrySchedePFA_SediAccreditate.QryCompo.CorsiCompo.Denominazione Indirizzo "
     "QrySchedePFA_SediAccreditate.QryCompo.QryComuniProv.Denominazione",
     ""},
    {"QryOperAziende",
     "NumDoma GrupOpeAzienda OperatoreAzienda Denominazione TipoOper CodFisc PIva ProgrSedeLeg ID_ATECO COD_ATECO "
     "DimAzienda NumAddetti DenominazioneSL IndirizzoSL CapSL CodComuneSL TipoSoggetto FineEsercizio "
     "FormaGiuridica GrupOpe Operatore TelSL FaxSL EmailSL",
     ""},
    {"QryElencoOperAziende", "NumDoma PROV GrupOpe Operatore DenominazioneOp", ""},
    {"QryMetadati", "Tipo Etichetta Numero ID Prov", ""},
    {"ValoriChk", "NumDoma PFA SedeInteressata Corso Prov ID Valore", ""},
    {"QryOper", "", ""},
    {"QrySediOccUtilCorsi", "", ""},
    {"QryCompoRespCorsi", "", ""},
};

QStringList parole(const char* s) { return QString::fromLatin1(s).split(u' ', Qt::SkipEmptyParts); }

std::string nomeCaso(const char* n) { return std::string(n); }

class Tabella : public SchemaDb, public ::testing::WithParamInterface<Oggetto> {};
class ColonneSparse : public SchemaDb, public ::testing::WithParamInterface<Oggetto> {};
class Vista : public SchemaDb, public ::testing::WithParamInterface<Oggetto> {};

// Leading columns in file order, and the unique index over exactly the key.
TEST_P(Tabella, HaLeColonneInOrdineELaChiaveUnica) {
  const Oggetto& o = GetParam();
  const QString nome = QString::fromLatin1(o.nome);
  ASSERT_EQ(kind(nome), QStringLiteral("table"));
  const QStringList attese = parole(o.colonne);
  const QStringList presenti = columns(nome);
  ASSERT_GE(presenti.size(), attese.size());
  EXPECT_EQ(presenti.mid(0, attese.size()), attese);

  QStringList chiave;
  for (const db::Row& r : base->query(QStringLiteral("PRAGMA index_info(pk_%1)").arg(nome)))
    chiave << r.value(QStringLiteral("name")).toString();
  EXPECT_EQ(chiave, parole(o.chiave));
}

TEST_P(ColonneSparse, LeColonneCiSono) {
  const QStringList presenti = columns(QString::fromLatin1(GetParam().nome));
  for (const QString& col : parole(GetParam().colonne)) EXPECT_TRUE(presenti.contains(col)) << col.toStdString();
}

TEST_P(Vista, DaLeColonneCheIProgrammiLeggono) {
  const QString nome = QString::fromLatin1(GetParam().nome);
  ASSERT_EQ(kind(nome), QStringLiteral("view"));
  const QStringList presenti = columns(nome);
  for (const QString& col : parole(GetParam().colonne))
    EXPECT_TRUE(presenti.contains(col, Qt::CaseInsensitive)) << col.toStdString();
}

std::string nome(const ::testing::TestParamInfo<Oggetto>& i) { return nomeCaso(i.param.nome); }

using nome_caso::PrintTo;

INSTANTIATE_TEST_SUITE_P(Schema, Tabella, ::testing::ValuesIn(kTabelle), nome);
INSTANTIATE_TEST_SUITE_P(Schema, ColonneSparse, ::testing::ValuesIn(kColonneSparse), nome);
INSTANTIATE_TEST_SUITE_P(Schema, Vista, ::testing::ValuesIn(kViste), nome);

// A key expression of the loader ("CodAsse='" or "CodDest="): the column, and
// whether the loader quotes its value as a text.
std::pair<QString, bool> colonnaChiave(const QString& espressione) {
  const bool testo = espressione.endsWith(QLatin1Char('\''));
  QString colonna = espressione;
  colonna.chop(testo ? 2 : 1);
  return {colonna, testo};
}

class TabellaDecodificaSchema : public SchemaDb, public ::testing::WithParamInterface<TabellaDecodifica> {};

// Every table of the loader's list takes its file's fields in its leading
// columns; the key columns it builds its lookups on are among them, of the
// kind it quotes them as, and carry exactly the table's unique index.
TEST_P(TabellaDecodificaSchema, PrendeIlFileEHaLaChiaveDelCaricatore) {
  const TabellaDecodifica& t = GetParam();
  ASSERT_EQ(kind(t.tabella), QStringLiteral("table"));
  const QStringList presenti = columns(t.tabella);
  ASSERT_GE(presenti.size(), t.colonne);
  QHash<QString, QString> tipi;
  for (const db::Row& r : base->query(QStringLiteral("PRAGMA table_info(%1)").arg(t.tabella)))
    tipi.insert(r.value(QStringLiteral("name")).toString().toLower(), r.value(QStringLiteral("type")).toString());
  QStringList chiave;
  for (const QString& espressione : t.chiavi) {
    const auto [colonna, testo] = colonnaChiave(espressione);
    SCOPED_TRACE(colonna.toStdString());
    chiave << colonna;
    EXPECT_TRUE(presenti.mid(0, t.colonne).contains(colonna, Qt::CaseInsensitive));
    EXPECT_EQ(tipi.value(colonna.toLower()).startsWith(QLatin1String("TEXT")), testo)
        << tipi.value(colonna.toLower()).toStdString();
  }
  QStringList indice;
  for (const db::Row& r : base->query(QStringLiteral("PRAGMA index_info(pk_%1)").arg(t.tabella)))
    indice << r.value(QStringLiteral("name")).toString();
  EXPECT_EQ(indice.join(u' ').toLower(), chiave.join(u' ').toLower());
}

}  // namespace

// The loader's tables print as their names (their struct is the program's own).
void PrintTo(const TabellaDecodifica& t, std::ostream* os) { *os << t.tabella.toStdString(); }

namespace {

INSTANTIATE_TEST_SUITE_P(Caricatore, TabellaDecodificaSchema, ::testing::ValuesIn(ElencoTabelleDecodifica()),
                         [](const auto& info) { return info.param.tabella.toStdString(); });

// The editions summary binds 83 grid columns to QryCorsi by name and exports
// every column in the query's order: those 83 come first, in the grid's order,
// and no column of the edition row is missing after them.
TEST_F(SchemaDb, QryCorsiApreConLeColonneDelRiepilogoEdizioni) {
  const QStringList griglia = parole(
      "NumDoma GrupOpe Operatore SedeInteressata Corso IdMacroCorso CompoResp TipoCompo CorsiCompo.Denominazione "
      "Indirizzo CodComune QryComuniProv.Denominazione SIGPROV SottoTitolo CodDest DesDest CodScol DesScol CodOra "
      "DesOra NumAll CodPerc CodAlt DesPerc CodAzi DesAzi CorsiProp.DurataAnnOre DurataAnnOreFAD a11_ParamA1 a11_Ore "
      "a11_ParamC1 b1_ParamB1 b1NumGiorni b1NumAll b2_ParamB2 b2NumAll Motivaz_Variazione ProgrAttivita ProgrAccorp "
      "QryPiani_Macrocorsi.DenCorso CodAsse DesAsse CodMisura DesMisura CodAzione DesAzione CodSetto DesSetto CodComp "
      "DesComp CodCert DesCert QryPiani_Macrocorsi.DurataAnnOre Fase Sottofase a12_ParamA2 a12_Ore a12_ParamC2 "
      "CostoTotale Param70 Param70P Param71 Param71P Param72 Param72P Param73 Param73P Param74 Param74P "
      "PresenzaMinimaOre CodQualif Expr1071 InnovazioneAmbientale SicurezzaLavoro Partner Delega DelegaDescrizione "
      "DelegaMotivazioni DescrizioneLocali b2_ParamB2P CorsiProp.DenCorso RetribuzioneAllievi IdPercorso");
  ASSERT_EQ(griglia.size(), 83);
  const QStringList vista = columns(QStringLiteral("QryCorsi"));
  EXPECT_EQ(vista.mid(0, 83), griglia);
  for (const QString& col : columns(QStringLiteral("CorsiProp"))) EXPECT_TRUE(vista.contains(col)) << col.toStdString();
  QStringList unici = vista;
  EXPECT_EQ(unici.removeDuplicates(), 0);
}

// A row that satisfies the table's NOT NULL columns, with `testo` in its text
// key columns and 1 in its numeric ones; `extra` adds one column and value.
void inserisciMinima(db::Connection& c, const QString& tabella, const QString& testo, const QString& colonna = {},
                     const QVariant& valore = {}) {
  QStringList nomi, segnaposti;
  db::Params valori;
  for (const db::Row& r : c.query(QStringLiteral("PRAGMA table_info(%1)").arg(tabella))) {
    const QString n = r.value(QStringLiteral("name")).toString();
    if (n.compare(colonna, Qt::CaseInsensitive) == 0) continue;
    if (r.value(QStringLiteral("notnull")).toInt() == 0 || !r.isNull(QStringLiteral("dflt_value"))) continue;
    nomi << n;
    segnaposti << QStringLiteral("?");
    valori.push_back(r.value(QStringLiteral("type")).toString().startsWith(QLatin1String("TEXT"))
                         ? QVariant(testo)
                         : QVariant(qlonglong(1)));
  }
  if (!colonna.isEmpty()) {
    nomi << colonna;
    segnaposti << QStringLiteral("?");
    valori.push_back(valore);
  }
  c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabella, nomi.join(u','), segnaposti.join(u',')),
            valori);
}

// Every declared key refuses a second row, also when a text key differs only in case.
TEST_F(SchemaDb, OgniChiaveRifiutaIDoppioni) {
  QStringList conChiave;
  for (const Oggetto& o : kTabelle)
    if (*o.chiave) conChiave << QString::fromLatin1(o.nome);
  for (const TabellaDecodifica& t : ElencoTabelleDecodifica()) conChiave << t.tabella;
  for (const QString& tabella : conChiave) {
    SCOPED_TRACE(tabella.toStdString());
    inserisciMinima(*base, tabella, QStringLiteral("A"));
    try {
      inserisciMinima(*base, tabella, QStringLiteral("a"));
      ADD_FAILURE() << "second row accepted";
    } catch (const db::Error& e) {
      EXPECT_EQ(e.kind, db::ErrorKind::DuplicateKey) << db::debugText(e).toStdString();
    }
  }
}

struct Larghezza {
  const char* tabella;
  const char* colonna;
  int larghezza;
};

const Larghezza kLarghezze[] = {
    {"CorsiOper", "Denominazione", 100},
    {"CorsiOper", "CodFisc", 16},
    {"CorsiOper", "LegNome", 35},
    {"CorsiOper", "CodCCIAA", 7},
    {"CorsiCompo", "Indirizzo", 50},
    {"CorsiCompo", "Tel", 20},
    {"CorsiCompo", "StatoEstero", 30},
    {"PromotoriSostenitori_Compo", "Tel", 10},
    {"PromotoriSostenitori_Compo", "Email", 80},
    {"CorsiSediOcc", "PrefFax", 4},
    {"CorsiSediOcc", "Denominazione", 100},
    {"Comuni", "CodComune", 6},
    {"Operatori", "PIva", 11},
    {"Operatori", "Denominazione", 100},
    {"Piani_Macrocorsi", "DenCorso", 200},
    {"Piani_Macrocorsi", "N_PROTOCOLLO", 20},
    {"Piani_Macrocorsi", "ProgrAttivita", 11},
    {"CorsiOperAziende", "FineEsercizio", 5},
    {"CorsiOperAziende", "COD_ATECO", 5},
    {"CorsiOperAziende", "FormaGiuridica", 2},
    {"CorsiStrum", "Descrizione", 85},
    {"Domande", "DenominazioneOp", 100},
    {"SchedePFA", "DenPFA", 255},
    {"CorsiOperAtt", "TipoErogazione", 1},
    {"Piani_Macrocorsi", "AnnGest", 4},
    {"Piani_Macrocorsi", "DataDetermina", 10},
    {"Piani_Comuni", "CodComune", 6},
    {"CorsiPartner", "CodFiscale", 16},
};

class Larghezze : public SchemaDb, public ::testing::WithParamInterface<Larghezza> {};

// A text of the column's width is stored whole; one character more is refused
// with the field-too-long error, never cut silently.
TEST_P(Larghezze, UnTestoTroppoLungoVieneRifiutato) {
  const Larghezza& l = GetParam();
  const QString tab = QString::fromLatin1(l.tabella), col = QString::fromLatin1(l.colonna);
  inserisciMinima(*base, tab, QStringLiteral("A"), col, QString(l.larghezza, u'x'));
  base->execute(QStringLiteral("DELETE FROM %1").arg(tab));
  try {
    inserisciMinima(*base, tab, QStringLiteral("A"), col, QString(l.larghezza + 1, u'x'));
    ADD_FAILURE() << "long text accepted";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind, db::ErrorKind::FieldTooLong) << db::debugText(e).toStdString();
  }
  // Zero-length texts are accepted everywhere: loaders write them for empty fields.
  inserisciMinima(*base, tab, QStringLiteral("A"), col, QStringLiteral(""));
}

void PrintTo(const Larghezza& l, std::ostream* os) { *os << l.tabella << '.' << l.colonna; }

INSTANTIATE_TEST_SUITE_P(Schema, Larghezze, ::testing::ValuesIn(kLarghezze),
                         [](const ::testing::TestParamInfo<Larghezza>& i) {
                           return std::string(i.param.tabella) + "_" + i.param.colonna;
                         });

// Yes/No columns start False (0) on a new row and are never Null.
TEST_F(SchemaDb, SiNoValgonoFalsoSenzaValore) {
  const std::pair<const char*, const char*> casi[] = {
      {"Domande", "DomandaStampata"},
      {"Domande", "DomandaTrasmessa"},
      {"Domande", "ATS"},
      {"Domande", "Allega_13"},
      {"CorsiProp", "IF_1"},
      {"CorsiProp", "chkPOC_4"},
      {"CorsiPropAziende", "DestSvantaggiati"},
      {"CorsiSottoVociSpesa", "Selezionato"},
      {"SchedePFA", "chkPOC2"},
      {"CorsiOperAtt", "Capofila"},
      {"SchedePromotoriSostenitori", "Promotore"},
      {"CorsiCompo", "Sez22_Acc_A"},
      {"CorsiCompo", "Sez22_Acc_B"},
      {"CorsiProp", "InnovazioneAmbientale"},
  };
  for (const auto& [tabella, colonna] : casi) {
    SCOPED_TRACE(colonna);
    const QString tab = QString::fromLatin1(tabella);
    base->execute(QStringLiteral("DELETE FROM %1").arg(tab));
    inserisciMinima(*base, tab, QStringLiteral("A"));
    QVariant v = base->scalar(QStringLiteral("SELECT %1 FROM %2").arg(QString::fromLatin1(colonna), tab));
    EXPECT_EQ(v.toLongLong(), 0);
    EXPECT_FALSE(v.isNull());
    try {
      base->execute(QStringLiteral("UPDATE %1 SET %2 = NULL").arg(tab, QString::fromLatin1(colonna)));
      ADD_FAILURE() << "Null accepted";
    } catch (const db::Error&) {
    }
    base->execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(tab, QString::fromLatin1(colonna)), {true});
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT %1 FROM %2").arg(QString::fromLatin1(colonna), tab)).toLongLong(),
              -1);
  }
}

// Defaults the windows and loaders rely on when they leave a column unwritten.
TEST_F(SchemaDb, ValoriPredefinitiDelleColonneNonScritte) {
  inserisciMinima(*base, QStringLiteral("CorsiProp"), QStringLiteral("0001"));
  auto r = base->queryOne(QStringLiteral("SELECT DurataAnnOreFAD, Spesa1_10euro, CompoResp FROM CorsiProp"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->value(QStringLiteral("DurataAnnOreFAD")).toLongLong(), 0);  // loaded as text: never Null
  EXPECT_EQ(r->value(QStringLiteral("Spesa1_10euro")).toDouble(), 0.0);    // summed by the plan totals
  EXPECT_TRUE(r->isNull(QStringLiteral("CompoResp")));

  base->execute(QStringLiteral("INSERT INTO CorsiSediOcc (SedeOcc, Denominazione) VALUES (1001, 'X')"));
  r = base->queryOne(QStringLiteral("SELECT TipoCompo, Cod_Quartiere FROM CorsiSediOcc"));
  EXPECT_EQ(r->value(QStringLiteral("TipoCompo")).toString(), QStringLiteral("UO"));
  EXPECT_EQ(r->value(QStringLiteral("Cod_Quartiere")).toLongLong(), 0);

  base->execute(QStringLiteral("INSERT INTO CorsiOper (GrupOpe, Operatore) VALUES ('A', 1)"));
  // The update adds bodies without a correspondence: it stays empty until aligned.
  EXPECT_TRUE(base->queryOne(QStringLiteral("SELECT Corrispondenza FROM CorsiOper"))->isNull(0));
}

// Codes made of digits are texts everywhere: a municipality "001001", a
// province "001", an edition "0001" keep their leading zeros.
TEST_F(SchemaDb, CodiciConZeriInTestaRestanoTesto) {
  const QStringList codici = {"CodComune", "CodComuneSL", "ComIstat",  "Cap",      "CapSL",     "Prov",
                              "SigProv",   "Corso",       "PFA",       "CodAsse",  "CodMisura", "CodAzione",
                              "CodFisc",   "CodFiscale",  "PIva",      "Tel",      "Fax",       "Pref",
                              "PrefFax",   "CodAreaTerr", "CodQualif", "COD_ATECO"};
  int viste = 0;
  for (const db::Row& t : base->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
    const QString tabella = t.value(0).toString();
    for (const db::Row& col : base->query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabella))) {
      const QString nome = col.value(QStringLiteral("name")).toString();
      if (!codici.contains(nome, Qt::CaseInsensitive)) continue;
      ++viste;
      EXPECT_TRUE(col.value(QStringLiteral("type")).toString().startsWith(QLatin1String("TEXT")))
          << (tabella + QLatin1Char('.') + nome).toStdString();
    }
  }
  EXPECT_GT(viste, 50);
  base->execute(QStringLiteral("INSERT INTO Comuni (CodComune, Prov, Cap) VALUES (?, ?, ?)"),
                {QStringLiteral("001001"), QStringLiteral("001"), QStringLiteral("00100")});
  auto r = base->queryOne(QStringLiteral("SELECT CodComune, Prov, Cap FROM Comuni WHERE CodComune = ?"),
                          {QStringLiteral("001001")});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->value(0), QVariant(QStringLiteral("001001")));
  EXPECT_EQ(r->value(1), QVariant(QStringLiteral("001")));
  EXPECT_EQ(r->value(2), QVariant(QStringLiteral("00100")));
}

// Statements the windows and checks build run against the schema as written.
TEST_F(SchemaDb, LeIstruzioniDeiProgrammiSiEseguono) {
  const char* istruzioni[] = {
      "Select ParamA1,ParamC1,ParamA2,ParamC2 From TipoFormazioneParamAC Where PROV='001' AND CodAzi=1",
      "Select count(*) as NumRec from qrySediOccUtil  WHERE GrupOpe='A' AND Operatore=1",
      "SELECT Domande.NumDoma, Piani_Macrocorsi.Fase  FROM Piani_Macrocorsi INNER JOIN Domande ON "
      "Piani_Macrocorsi.IdAttivita = Domande.IdPiano  WHERE Domande.NumDoma=1",
      "Select ID_AREA_PROFESSIONALE from T_AreaSottoarea where ID_AMBITO=1",
      "SELECT DISTINCT GrupOpeAzienda, OperatoreAzienda FROM CorsiPropAziende Where numDoma = 1",
      "Select Periodo from Periodi where Fase=1 and Sottofase=1 and PROV='888'",
      "SELECT count(*) as NumRec FROM CorsiOperAtt A  Where A.NumDoma=1 AND (A.tipoErogazione='' or "
      "A.tipoErogazione is null)",
      "SELECT COUNT(*) AS numRec FROM CorsiOperAtt WHERE NumDoma=1 And capofila=-1",
      "Select GrupOpe, Operatore, Denominazione from CorsiOper Order by GrupOpe, Operatore",
      "Select count(*) as NumRec from Piani_Macrocorsi  WHERE GrupOpe='A' AND Operatore=1 and TipoAttivita='P'",
      "Select Descrizione from DB_FORMA_GIURIDICA where codice='SR'",
      "Select Prov from Comuni where CodComune='001001'",
      "SELECT DISTINCT NumDoma, SedeInteressata, Corso, GrupOpeAzienda, OperatoreAzienda FROM CorsiPropAziende",
      "Select count(*) as numRec from SchedePFA  Where NumDoma=1 AND COD_AREA<>0",
      "Select * From QrySchedePFA_SediAccreditate Where NumDoma=1 And GrupOpe='A' And Operatore=1 And "
      "Componente=1 And PFA='0001'",
      "Select ATS from domande where NumDoma=1",
      "SELECT * FROM QryUnioneSediInt WHERE NumDoma=1",
      "Select * From CorsiProp Where NumDoma=1",
      "Delete from TempPercFormazione",
      // the cost split fills the scratch table by position, four values a row
      "Insert into TempPercFormazione  Values ('txt70Pformaz', 20.01,  20.006,  .004)",
      "SELECT * FROM TempPercFormazione ORDER BY approssimazione DESC",
      "Select * From QryCorsiSottoVociSpesa Where NumDoma=1 ORDER BY VoceSpesa DESC",
  };
  for (const char* s : istruzioni) {
    SCOPED_TRACE(s);
    EXPECT_NO_THROW(base->query(QString::fromLatin1(s)));
  }
}

// One Domanda of body A 1 with an edition at its own site 2 and one at the
// occasional site 1001, whose responsible component is site 2.
const char* kDomanda[] = {
    "INSERT INTO Province (Prov, DesProv, SigProv, REGIONE) VALUES ('001', 'BORVALLE', 'BV', '01')",
    "INSERT INTO Comuni (CodComune, Denominazione, Prov, Cap) VALUES ('001001', 'VELLARO', '001', '10100')",
    "INSERT INTO TipoOper VALUES ('A', 'EF', 'ENTE DI FORMAZIONE')",
    "INSERT INTO TipoCompo VALUES ('SL', 'SEDE LEGALE'), ('UO', 'UNITA'' OPERATIVA')",
    "INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES ('A', 1, 'ENTE UNO')",
    "INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, CodComune, Indirizzo) "
    "VALUES ('A', 1, 1, 'SL', 'SEDE LEGALE UNO', '001001', 'VIA ROMA 1'), "
    "('A', 1, 2, 'UO', 'SEDE DUE', '001001', 'VIA PO 2'), ('B', 4, 1, 'SL', 'ALTRO ENTE', '001001', 'VIA X')",
    "INSERT INTO CorsiSediOcc (SedeOcc, Denominazione, CodComune) VALUES (1001, 'AULA ESTERNA', '001001')",
    "INSERT INTO CorsiSediOccUtil (GrupOpe, Operatore, Componente, SedeOcc) VALUES ('A', 1, 2, 1001), "
    "('A', 1, 1, 1001)",
    "INSERT INTO Piani_Macrocorsi (IdAttivita, TipoAttivita, IdCorsoPrincipale, PROV, N_PROTOCOLLO) "
    "VALUES (100, 'P', 100, '001', 'PR1')",
    "INSERT INTO Piani_Macrocorsi (IdAttivita, TipoAttivita, IdCorsoPrincipale, DenCorso, DurataAnnOre, CodSetto, "
    "CodComp) VALUES (200, 'M', 100, 'CORSO BASE', 40, 1, 2)",
    "INSERT INTO Settore VALUES (1, 'INDUSTRIA')",
    "INSERT INTO Comparto VALUES (1, 2, 'MECCANICA')",
    "INSERT INTO Asse VALUES ('1', 'ASSE UNO')",
    "INSERT INTO Misura VALUES ('1', 'A', 'MISURA A')",
    "INSERT INTO Azione VALUES ('1', 'A', '01', 'AZIONE UNO')",
    "INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, IdPiano, Fase, Sottofase, TipoOper, Componente) "
    "VALUES (7, 'A', 1, '001', 100, 1, 2, 'EF', 1)",
    "INSERT INTO CorsiProp (NumDoma, SedeInteressata, Corso, GrupOpe, Operatore, IdMacroCorso, CodAsse, "
    "CodMisura, CodAzione, DenCorso, chkPOC_2) VALUES (7, 2, '0001', 'A', 1, 200, '1', 'a', '01', 'MIO', -1)",
    "INSERT INTO CorsiProp (NumDoma, SedeInteressata, Corso, GrupOpe, Operatore, IdMacroCorso, CompoResp) "
    "VALUES (7, 1001, '0002', 'A', 1, 200, 2)",
    "INSERT INTO Metadati VALUES (5, 'CHK', 'ETICHETTA')",
    "INSERT INTO Legami (PROV, ID, Numero) VALUES ('001', 5, 2)",
    "INSERT INTO Operatori (GrupOpe, Operatore, Denominazione) VALUES ('A', 5, 'AZIENDA CINQUE')",
    "INSERT INTO CorsiOperAziende (NumDoma, GrupOpeAzienda, OperatoreAzienda, DenominazioneSL) "
    "VALUES (7, 'A', 5, 'SEDE AZIENDA'), (7, 'B', 9, 'SENZA ANAGRAFICA')",
};

class VisteDiUnaDomanda : public SchemaDb {
 protected:
  void SetUp() override {
    SchemaDb::SetUp();
    for (const char* s : kDomanda) base->execute(QString::fromUtf8(s));
  }
  QString testo(const db::Row& r, const char* colonna) { return r.value(QString::fromLatin1(colonna)).toString(); }
};

TEST_F(VisteDiUnaDomanda, QryDomandeUnisceIlPianoLaSedeLegaleELaProvincia) {
  auto rows = base->query(QStringLiteral("SELECT * FROM QryDomande WHERE NumDoma=7"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(testo(rows[0], "N_PROTOCOLLO"), QStringLiteral("PR1"));
  EXPECT_EQ(testo(rows[0], "QryDomande.TipoOper.Descrizione"), QStringLiteral("ENTE DI FORMAZIONE"));
  EXPECT_EQ(testo(rows[0], "CorsiCompo.Denominazione"), QStringLiteral("SEDE LEGALE UNO"));
  EXPECT_EQ(testo(rows[0], "QryCompo.Indirizzo"), QStringLiteral("VIA ROMA 1"));
  EXPECT_EQ(testo(rows[0], "SIGPROV"), QStringLiteral("BV"));
}

TEST_F(VisteDiUnaDomanda, QryCorsiMostraSedeCorsoDelPianoEDecodifiche) {
  auto rows = base->query(QStringLiteral("SELECT * FROM QryCorsi WHERE NumDoma=7 ORDER BY Corso"));
  ASSERT_EQ(rows.size(), 2u);
  const db::Row& propria = rows[0];
  EXPECT_EQ(testo(propria, "CorsiCompo.Denominazione"), QStringLiteral("SEDE DUE"));
  EXPECT_EQ(testo(propria, "DesAzione"), QStringLiteral("AZIONE UNO"));  // codes match whatever their case
  EXPECT_EQ(testo(propria, "DesComp"), QStringLiteral("MECCANICA"));
  EXPECT_EQ(testo(propria, "DenCorso"), QStringLiteral("MIO"));
  EXPECT_EQ(testo(propria, "CorsiProp.DenCorso"), QStringLiteral("MIO"));
  EXPECT_EQ(testo(propria, "QryPiani_Macrocorsi.DenCorso"), QStringLiteral("CORSO BASE"));
  EXPECT_EQ(propria.value(QStringLiteral("Sottofase")).toInt(), 2);
  // an occasional site shows its responsible component and its own municipality
  const db::Row& occasionale = rows[1];
  EXPECT_EQ(testo(occasionale, "CorsiCompo.Denominazione"), QStringLiteral("SEDE DUE"));
  EXPECT_EQ(testo(occasionale, "Indirizzo"), QStringLiteral("VIA PO 2"));
  EXPECT_EQ(testo(occasionale, "QryComuniProv.Denominazione"), QStringLiteral("VELLARO"));
}

TEST_F(VisteDiUnaDomanda, LeSediInteressateComprendonoLeOccasionaliUnaVolta) {
  auto rows = base->query(QStringLiteral("SELECT * FROM QryUnioneSediInt WHERE NumDoma=7"));
  QStringList sedi;
  for (const auto& r : rows) sedi << testo(r, "Componente") + QLatin1Char(' ') + testo(r, "CorsiCompo.Denominazione");
  EXPECT_EQ(sedi, (QStringList{"1 SEDE LEGALE UNO", "2 SEDE DUE", "1001 AULA ESTERNA"}));

  rows = base->query(QStringLiteral("SELECT SedeInteressata FROM QryCorsiStampa WHERE NumDoma=7"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].value(0).toInt(), 1001);
}

TEST_F(VisteDiUnaDomanda, UnaziendaSenzaAnagraficaNonCompareFraLeAziende) {
  auto rows = base->query(QStringLiteral("SELECT * FROM QryOperAziende WHERE NumDoma=7"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(testo(rows[0], "Denominazione"), QStringLiteral("AZIENDA CINQUE"));
  EXPECT_EQ(testo(rows[0], "DenominazioneSL"), QStringLiteral("SEDE AZIENDA"));
  EXPECT_EQ(base->query(QStringLiteral("SELECT * FROM QryElencoOperAziende")).size(), 1u);
}

TEST_F(VisteDiUnaDomanda, ValoriChkLeggeLaCaselladellEdizione) {
  auto rows =
      base->query(QStringLiteral("SELECT Corso, Valore FROM ValoriChk WHERE NumDoma=7 AND Prov='001' AND ID=5 "
                                 "ORDER BY Corso"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].value(1).toInt(), -1);
  EXPECT_EQ(rows[1].value(1).toInt(), 0);
  auto m = base->queryOne(QStringLiteral("SELECT * FROM QryMetadati WHERE Prov='001'"));
  ASSERT_TRUE(m);
  EXPECT_EQ(testo(*m, "Etichetta"), QStringLiteral("ETICHETTA"));
  EXPECT_EQ(m->value(QStringLiteral("Numero")).toInt(), 2);
}

}  // namespace
