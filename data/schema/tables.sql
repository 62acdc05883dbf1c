-- Tables of the local database. Columns stand in the order in which the table
-- loaders fill them by position, so the order matters.
--
-- Widths: CONSTRAINT w_<Column> refuses a text longer than the column, as the
-- old engine refused it (the data layer reports it as the field-too-long error).
-- Yes/No columns hold -1 (True) or 0 (False), never Null. Text comparisons
-- ignore case. Every key has a unique index pk_<Table>.

-- axes of the funding programme
CREATE TABLE Asse (
  CodAsse TEXT COLLATE NOCASE NOT NULL,
  DesAsse TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_Asse ON Asse (CodAsse);

-- axes valid in a province
CREATE TABLE Prov_Asse (
  Prov TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_Prov CHECK (length(Prov) <= 3),
  CodAsse TEXT COLLATE NOCASE NOT NULL
);
CREATE UNIQUE INDEX pk_Prov_Asse ON Prov_Asse (Prov, CodAsse);

-- measures of an axis
CREATE TABLE Misura (
  CodAsse TEXT COLLATE NOCASE NOT NULL,
  CodMisura TEXT COLLATE NOCASE NOT NULL,
  DesMisura TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_Misura ON Misura (CodAsse, CodMisura);

-- measures valid in a province
CREATE TABLE Prov_Misura (
  Prov TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_Prov CHECK (length(Prov) <= 3),
  CodAsse TEXT COLLATE NOCASE NOT NULL,
  CodMisura TEXT COLLATE NOCASE NOT NULL
);
CREATE UNIQUE INDEX pk_Prov_Misura ON Prov_Misura (Prov, CodAsse, CodMisura);

-- actions of a measure
CREATE TABLE Azione (
  CodAsse TEXT COLLATE NOCASE NOT NULL,
  CodMisura TEXT COLLATE NOCASE NOT NULL,
  CodAzione TEXT COLLATE NOCASE NOT NULL,
  DesAzione TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_Azione ON Azione (CodAsse, CodMisura, CodAzione);

-- actions valid in a province
CREATE TABLE Prov_Azione (
  Prov TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_Prov CHECK (length(Prov) <= 3),
  CodAsse TEXT COLLATE NOCASE NOT NULL,
  CodMisura TEXT COLLATE NOCASE NOT NULL,
  CodAzione TEXT COLLATE NOCASE NOT NULL
);
CREATE UNIQUE INDEX pk_Prov_Azione ON Prov_Azione (Prov, CodAsse, CodMisura, CodAzione);

-- recipients allowed for an action
CREATE TABLE AzioneDestin (
  CodAsse TEXT COLLATE NOCASE NOT NULL,
  CodMisura TEXT COLLATE NOCASE NOT NULL,
  CodAzione TEXT COLLATE NOCASE NOT NULL,
  CodDest INTEGER NOT NULL
);
CREATE UNIQUE INDEX pk_AzioneDestin ON AzioneDestin (CodAsse, CodMisura, CodAzione, CodDest);

-- recipients
CREATE TABLE Destin (
  CodDest INTEGER NOT NULL,
  DesDest TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_Destin ON Destin (CodDest);

-- schooling levels allowed for an action
CREATE TABLE AzioneScolari (
  CodAsse TEXT COLLATE NOCASE NOT NULL,
  CodMisura TEXT COLLATE NOCASE NOT NULL,
  CodAzione TEXT COLLATE NOCASE NOT NULL,
  CodScol INTEGER NOT NULL
);
CREATE UNIQUE INDEX pk_AzioneScolari ON AzioneScolari (CodAsse, CodMisura, CodAzione, CodScol);

-- schooling levels
CREATE TABLE Scolari (
  CodScol INTEGER NOT NULL,
  DesScol TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_Scolari ON Scolari (CodScol);

-- course types allowed for an action
CREATE TABLE AzionePercorsi (
  CodAsse TEXT COLLATE NOCASE NOT NULL,
  CodMisura TEXT COLLATE NOCASE NOT NULL,
  CodAzione TEXT COLLATE NOCASE NOT NULL,
  CodPerc INTEGER NOT NULL
);
CREATE UNIQUE INDEX pk_AzionePercorsi ON AzionePercorsi (CodAsse, CodMisura, CodAzione, CodPerc);

-- course types
CREATE TABLE Percorsi (
  CodPerc INTEGER NOT NULL,
  DesPerc TEXT COLLATE NOCASE,
  CodAlt TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_Percorsi ON Percorsi (CodPerc);

-- sectors
CREATE TABLE Settore (
  CodSetto INTEGER NOT NULL,
  DesSetto TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_Settore ON Settore (CodSetto);

-- sub-sectors of a sector
CREATE TABLE Comparto (
  CodSetto INTEGER NOT NULL,
  CodComp INTEGER NOT NULL,
  DesComp TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_Comparto ON Comparto (CodSetto, CodComp);

-- certifications
CREATE TABLE Certif (
  CodCert INTEGER NOT NULL,
  DesCert TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_Certif ON Certif (CodCert);

-- timetables
CREATE TABLE Orari (
  CodOra INTEGER NOT NULL,
  DesOra TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_Orari ON Orari (CodOra);

-- kinds of training (class of the commissioning companies)
CREATE TABLE TipoFormazione (
  CodAzi INTEGER NOT NULL,
  DesAzi TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_TipoFormazione ON TipoFormazione (CodAzi);

-- cost parameters per province and kind of training
CREATE TABLE TipoFormazioneParamAC (
  Prov TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_Prov CHECK (length(Prov) <= 3),
  CodAzi INTEGER NOT NULL,
  ParamA1 REAL,
  ParamC1 INTEGER,
  ParamA2 REAL,
  ParamC2 INTEGER
);
CREATE UNIQUE INDEX pk_TipoFormazioneParamAC ON TipoFormazioneParamAC (Prov, CodAzi);

-- hour bands per province
CREATE TABLE OreParamVoucher (
  PROV TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_PROV CHECK (length(PROV) <= 3),
  MinOre INTEGER NOT NULL,
  MaxOre INTEGER NOT NULL,
  ParamOre REAL
);
CREATE UNIQUE INDEX pk_OreParamVoucher ON OreParamVoucher (PROV, MinOre, MaxOre);

-- cost centres
CREATE TABLE CentroCosto (
  CodCentro INTEGER NOT NULL,
  DesCentro TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_CentroCosto ON CentroCosto (CodCentro);

-- cost items of a cost centre
CREATE TABLE CentroCostoSpesa (
  CodCentro INTEGER NOT NULL,
  CodSpesa INTEGER NOT NULL,
  DesSpesa TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_CentroCostoSpesa ON CentroCostoSpesa (CodCentro, CodSpesa);

-- cost items and sub-items, with whether they may be delegated
CREATE TABLE SottoVociSpesa (
  VoceSpesa TEXT COLLATE NOCASE NOT NULL,
  SottoVoceSpesa TEXT COLLATE NOCASE NOT NULL,
  Descrizione TEXT COLLATE NOCASE,
  Delega TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_SottoVociSpesa ON SottoVociSpesa (VoceSpesa, SottoVoceSpesa);

-- submission periods; PROV 888 holds the call's own periods
CREATE TABLE Periodi (
  PROV TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_PROV CHECK (length(PROV) <= 3),
  Fase INTEGER NOT NULL,
  Sottofase INTEGER NOT NULL,
  Periodo TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_Periodi ON Periodi (PROV, Fase, Sottofase);

-- spending bounds of an area plan per province
CREATE TABLE ParamPFA (
  SIGPROV TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_SIGPROV CHECK (length(SIGPROV) <= 2),
  MinSpesaCorsi REAL,
  MaxSpesaCorsi REAL
);
CREATE UNIQUE INDEX pk_ParamPFA ON ParamPFA (SIGPROV);

-- municipalities
CREATE TABLE Comuni (
  CodComune TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_CodComune CHECK (length(CodComune) <= 6),
  Denominazione TEXT COLLATE NOCASE,
  Prov TEXT COLLATE NOCASE CONSTRAINT w_Prov CHECK (length(Prov) <= 3),
  Cap TEXT COLLATE NOCASE CONSTRAINT w_Cap CHECK (length(Cap) <= 5),
  CodCatastale TEXT COLLATE NOCASE,
  codAreaTerr TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_Comuni ON Comuni (CodComune);

-- city districts
CREATE TABLE Comuni_Quartieri (
  ComIstat TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_ComIstat CHECK (length(ComIstat) <= 6),
  Cod_Quartiere INTEGER NOT NULL,
  Descrizione TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_Comuni_Quartieri ON Comuni_Quartieri (ComIstat, Cod_Quartiere);

-- provinces
CREATE TABLE Province (
  Prov TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_Prov CHECK (length(Prov) <= 3),
  DesProv TEXT COLLATE NOCASE,
  SigProv TEXT COLLATE NOCASE CONSTRAINT w_SigProv CHECK (length(SigProv) <= 2),
  REGIONE TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_Province ON Province (Prov);

-- per-province data of the printed documents; LOGO is never loaded
CREATE TABLE ProvinceLoghiIndir (
  Prov TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_Prov CHECK (length(Prov) <= 3),
  Intestazione TEXT COLLATE NOCASE,
  Settore TEXT COLLATE NOCASE,
  Indirizzo TEXT COLLATE NOCASE,
  Cap TEXT COLLATE NOCASE,
  Citta TEXT COLLATE NOCASE,
  LOGO BLOB
);
CREATE UNIQUE INDEX pk_ProvinceLoghiIndir ON ProvinceLoghiIndir (Prov);

-- regions
CREATE TABLE Regioni (
  Regione TEXT COLLATE NOCASE NOT NULL,
  DesRegione TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_Regioni ON Regioni (Regione);

-- foreign states
CREATE TABLE StatiEsteri (
  CodStato TEXT COLLATE NOCASE NOT NULL,
  DenomStato TEXT COLLATE NOCASE,
  Continente TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_StatiEsteri ON StatiEsteri (CodStato);

-- kinds of site (SL the legal seat)
CREATE TABLE TipoCompo (
  TipoCompo TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_TipoCompo CHECK (length(TipoCompo) <= 2),
  Descrizione TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_TipoCompo ON TipoCompo (TipoCompo);

-- kinds of body per group
CREATE TABLE TipoOper (
  GrupOpe TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  TipoOper TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_TipoOper CHECK (length(TipoOper) <= 2),
  Descrizione TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_TipoOper ON TipoOper (GrupOpe, TipoOper);

-- economic activities
CREATE TABLE AttEcono (
  AttEcono INTEGER NOT NULL,
  DesAttEcono TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_AttEcono ON AttEcono (AttEcono);

-- qualifications
CREATE TABLE Qualifica (
  CodQualif TEXT COLLATE NOCASE NOT NULL,
  DesQualif TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_Qualifica ON Qualifica (CodQualif);

-- labels of the printed check boxes
CREATE TABLE Metadati (
  ID INTEGER NOT NULL,
  Tipo TEXT COLLATE NOCASE,
  Etichetta TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_Metadati ON Metadati (ID);

-- per-province links of the check-box labels
CREATE TABLE Legami (
  PROV TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_PROV CHECK (length(PROV) <= 3),
  ID INTEGER NOT NULL,
  Numero INTEGER,
  Ordine INTEGER,
  Nota TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_Legami ON Legami (PROV, ID);

-- companies and bodies of the regional registry (first 14 columns loaded by position)
CREATE TABLE Operatori (
  GrupOpe TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER NOT NULL,
  Denominazione TEXT COLLATE NOCASE CONSTRAINT w_Denominazione CHECK (length(Denominazione) <= 100),
  TipoOper TEXT COLLATE NOCASE CONSTRAINT w_TipoOper CHECK (length(TipoOper) <= 2),
  CodFisc TEXT COLLATE NOCASE CONSTRAINT w_CodFisc CHECK (length(CodFisc) <= 16),
  PIva TEXT COLLATE NOCASE CONSTRAINT w_PIva CHECK (length(PIva) <= 11),
  ProgrSedeLeg INTEGER,
  DenominazioneSL TEXT COLLATE NOCASE CONSTRAINT w_DenominazioneSL CHECK (length(DenominazioneSL) <= 100),
  IndirizzoSL TEXT COLLATE NOCASE CONSTRAINT w_IndirizzoSL CHECK (length(IndirizzoSL) <= 50),
  CapSL TEXT COLLATE NOCASE CONSTRAINT w_CapSL CHECK (length(CapSL) <= 5),
  CodComuneSL TEXT COLLATE NOCASE CONSTRAINT w_CodComuneSL CHECK (length(CodComuneSL) <= 6),
  TelSL TEXT COLLATE NOCASE CONSTRAINT w_TelSL CHECK (length(TelSL) <= 20),
  FaxSL TEXT COLLATE NOCASE CONSTRAINT w_FaxSL CHECK (length(FaxSL) <= 20),
  EmailSL TEXT COLLATE NOCASE CONSTRAINT w_EmailSL CHECK (length(EmailSL) <= 80)
);
CREATE UNIQUE INDEX pk_Operatori ON Operatori (GrupOpe, Operatore);

-- sites of the registry companies (first 7 columns loaded by position)
CREATE TABLE Componenti (
  GrupOpe TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER NOT NULL,
  Componente INTEGER NOT NULL,
  Denominazione TEXT COLLATE NOCASE CONSTRAINT w_Denominazione CHECK (length(Denominazione) <= 100),
  CodComune TEXT COLLATE NOCASE CONSTRAINT w_CodComune CHECK (length(CodComune) <= 6),
  Cod_Quartiere INTEGER,
  Indirizzo TEXT COLLATE NOCASE CONSTRAINT w_Indirizzo CHECK (length(Indirizzo) <= 50)
);
CREATE UNIQUE INDEX pk_Componenti ON Componenti (GrupOpe, Operatore, Componente);

-- economic-activity groups (2007 classification)
CREATE TABLE DB_T_ATECO_2007 (
  ID_ATECO INTEGER NOT NULL,
  COD_GRUPPO TEXT COLLATE NOCASE,
  DESCR_GRUPPO TEXT COLLATE NOCASE,
  COD_SEZIONE TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_DB_T_ATECO_2007 ON DB_T_ATECO_2007 (ID_ATECO);

-- economic-activity codes at level 4
CREATE TABLE DB_T_ATECO_LIVELLO4 (
  COD_ATECO TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_COD_ATECO CHECK (length(COD_ATECO) <= 5),
  DESC_ATECO TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_DB_T_ATECO_LIVELLO4 ON DB_T_ATECO_LIVELLO4 (COD_ATECO);

-- legal forms
CREATE TABLE DB_FORMA_GIURIDICA (
  codice TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_codice CHECK (length(codice) <= 2),
  descrizione TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_DB_FORMA_GIURIDICA ON DB_FORMA_GIURIDICA (codice);

-- purposes of a course
CREATE TABLE Finalita (
  CodFin INTEGER NOT NULL,
  Descrizione TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_Finalita ON Finalita (CodFin);

-- professional areas
CREATE TABLE T_AreaProfessionale (
  CodAreaProf TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_CodAreaProf CHECK (length(CodAreaProf) <= 2),
  DescAreaProf TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_T_AreaProfessionale ON T_AreaProfessionale (CodAreaProf);

-- professional sub-areas
CREATE TABLE T_SottoAreaProfessionale (
  CodAreaProf TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_CodAreaProf CHECK (length(CodAreaProf) <= 2),
  CodSottAreaProf TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_CodSottAreaProf CHECK (length(CodSottAreaProf) <= 2),
  DescSottoAreaProf TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_T_SottoAreaProfessionale ON T_SottoAreaProfessionale (CodAreaProf, CodSottAreaProf);

-- pairings of a scope with a professional area and sub-area
CREATE TABLE T_AreaSottoarea (
  ID_AMBITO INTEGER NOT NULL,
  ID_AREA_PROFESSIONALE INTEGER,
  ID_SOTTOAREA INTEGER,
  Id_Sottoarea_Profess INTEGER,
  DENOMINAZIONE_1 TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_T_AreaSottoarea ON T_AreaSottoarea (ID_AMBITO);

-- areas (declared, not used)
CREATE TABLE Aree (
  CodArea TEXT COLLATE NOCASE NOT NULL,
  DesArea TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_Aree ON Aree (CodArea);

-- territorial areas (declared, not used)
CREATE TABLE AreeTerritoriali (
  CodAreaTerr TEXT COLLATE NOCASE NOT NULL,
  DesAreaTerr TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_AreeTerritoriali ON AreeTerritoriali (CodAreaTerr);

-- cost ceilings (declared, not used)
CREATE TABLE MassimaliPar (
  Prov TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_Prov CHECK (length(Prov) <= 3),
  CodAzi INTEGER NOT NULL,
  Massimale REAL
);
CREATE UNIQUE INDEX pk_MassimaliPar ON MassimaliPar (Prov, CodAzi);

-- proposed macro-courses (declared, not used)
CREATE TABLE MacrocorsiProp (
  IdAttivita INTEGER NOT NULL,
  IdCorsoPrincipale INTEGER,
  DenCorso TEXT COLLATE NOCASE CONSTRAINT w_DenCorso CHECK (length(DenCorso) <= 200),
  DurataAnnOre INTEGER
);
CREATE UNIQUE INDEX pk_MacrocorsiProp ON MacrocorsiProp (IdAttivita);

-- cost rows of proposed macro-courses (declared, not used)
CREATE TABLE MacrocorsiPropSpese (
  IdAttivita INTEGER NOT NULL,
  Cod_Gruppo INTEGER NOT NULL,
  Cod_Spesa INTEGER NOT NULL,
  Parametro_Spesa REAL,
  Ore_Spesa INTEGER,
  Allievi_Valore INTEGER,
  Totale_Spesa REAL
);
CREATE UNIQUE INDEX pk_MacrocorsiPropSpese ON MacrocorsiPropSpese (IdAttivita, Cod_Gruppo, Cod_Spesa);

-- training bodies of the installation
CREATE TABLE CorsiOper (
  GrupOpe TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER NOT NULL,
  Denominazione TEXT COLLATE NOCASE CONSTRAINT w_Denominazione CHECK (length(Denominazione) <= 100),
  TipoOper TEXT COLLATE NOCASE CONSTRAINT w_TipoOper CHECK (length(TipoOper) <= 2),
  CodFisc TEXT COLLATE NOCASE CONSTRAINT w_CodFisc CHECK (length(CodFisc) <= 16),
  LegNome TEXT COLLATE NOCASE CONSTRAINT w_LegNome CHECK (length(LegNome) <= 35),
  LegComNasc TEXT COLLATE NOCASE CONSTRAINT w_LegComNasc CHECK (length(LegComNasc) <= 30),
  LegProvNasc TEXT COLLATE NOCASE CONSTRAINT w_LegProvNasc CHECK (length(LegProvNasc) <= 2),
  LegGGNasc TEXT COLLATE NOCASE CONSTRAINT w_LegGGNasc CHECK (length(LegGGNasc) <= 2),
  LegMMNasc TEXT COLLATE NOCASE CONSTRAINT w_LegMMNasc CHECK (length(LegMMNasc) <= 2),
  LegAAAANasc TEXT COLLATE NOCASE CONSTRAINT w_LegAAAANasc CHECK (length(LegAAAANasc) <= 4),
  ProvCCIAA TEXT COLLATE NOCASE CONSTRAINT w_ProvCCIAA CHECK (length(ProvCCIAA) <= 2),
  CodCCIAA TEXT COLLATE NOCASE CONSTRAINT w_CodCCIAA CHECK (length(CodCCIAA) <= 7),
  AnnoCCIAA TEXT COLLATE NOCASE CONSTRAINT w_AnnoCCIAA CHECK (length(AnnoCCIAA) <= 4),
  AttEcono INTEGER,
  Corrispondenza INTEGER,
  ContIBAN TEXT COLLATE NOCASE,
  ContDesBanca TEXT COLLATE NOCASE,
  ContAge TEXT COLLATE NOCASE,
  ContIndirAge TEXT COLLATE NOCASE,
  ContNumCC TEXT COLLATE NOCASE,
  ContIntCC TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_CorsiOper ON CorsiOper (GrupOpe, Operatore);

-- bodies that may promote or support a Domanda
CREATE TABLE PromotoriSostenitori_Oper (
  GrupOpe TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER NOT NULL,
  Denominazione TEXT COLLATE NOCASE CONSTRAINT w_Denominazione CHECK (length(Denominazione) <= 100),
  TipoOper TEXT COLLATE NOCASE CONSTRAINT w_TipoOper CHECK (length(TipoOper) <= 2),
  CodFisc TEXT COLLATE NOCASE CONSTRAINT w_CodFisc CHECK (length(CodFisc) <= 16),
  Corrispondenza INTEGER
);
CREATE UNIQUE INDEX pk_PromotoriSostenitori_Oper ON PromotoriSostenitori_Oper (GrupOpe, Operatore);

-- sites of the training bodies (TipoCompo SL the legal seat)
CREATE TABLE CorsiCompo (
  GrupOpe TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER NOT NULL,
  Componente INTEGER NOT NULL,
  TipoCompo TEXT COLLATE NOCASE CONSTRAINT w_TipoCompo CHECK (length(TipoCompo) <= 2),
  Denominazione TEXT COLLATE NOCASE CONSTRAINT w_Denominazione CHECK (length(Denominazione) <= 100),
  CodComune TEXT COLLATE NOCASE CONSTRAINT w_CodComune CHECK (length(CodComune) <= 6),
  Cap TEXT COLLATE NOCASE CONSTRAINT w_Cap CHECK (length(Cap) <= 5),
  Indirizzo TEXT COLLATE NOCASE CONSTRAINT w_Indirizzo CHECK (length(Indirizzo) <= 50),
  Tel TEXT COLLATE NOCASE CONSTRAINT w_Tel CHECK (length(Tel) <= 20),
  Fax TEXT COLLATE NOCASE CONSTRAINT w_Fax CHECK (length(Fax) <= 20),
  Cod_Quartiere INTEGER,
  StatoEstero TEXT COLLATE NOCASE CONSTRAINT w_StatoEstero CHECK (length(StatoEstero) <= 30),
  CittaEstero TEXT COLLATE NOCASE CONSTRAINT w_CittaEstero CHECK (length(CittaEstero) <= 30),
  Email TEXT COLLATE NOCASE,
  Riferimento TEXT COLLATE NOCASE,
  ID_ATECO_2007 INTEGER,
  Sez22_Acc_A INTEGER NOT NULL DEFAULT 0,
  Sez22_Acc_B INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX pk_CorsiCompo ON CorsiCompo (GrupOpe, Operatore, Componente);

-- sites of the promoting bodies
CREATE TABLE PromotoriSostenitori_Compo (
  GrupOpe TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER NOT NULL,
  Componente INTEGER NOT NULL,
  TipoCompo TEXT COLLATE NOCASE CONSTRAINT w_TipoCompo CHECK (length(TipoCompo) <= 2),
  Denominazione TEXT COLLATE NOCASE CONSTRAINT w_Denominazione CHECK (length(Denominazione) <= 100),
  CodComune TEXT COLLATE NOCASE CONSTRAINT w_CodComune CHECK (length(CodComune) <= 6),
  Cap TEXT COLLATE NOCASE CONSTRAINT w_Cap CHECK (length(Cap) <= 5),
  Indirizzo TEXT COLLATE NOCASE CONSTRAINT w_Indirizzo CHECK (length(Indirizzo) <= 50),
  Pref TEXT COLLATE NOCASE CONSTRAINT w_Pref CHECK (length(Pref) <= 4),
  Tel TEXT COLLATE NOCASE CONSTRAINT w_Tel CHECK (length(Tel) <= 10),
  PrefFax TEXT COLLATE NOCASE CONSTRAINT w_PrefFax CHECK (length(PrefFax) <= 10),
  Fax TEXT COLLATE NOCASE CONSTRAINT w_Fax CHECK (length(Fax) <= 10),
  StatoEstero TEXT COLLATE NOCASE CONSTRAINT w_StatoEstero CHECK (length(StatoEstero) <= 30),
  CittaEstero TEXT COLLATE NOCASE CONSTRAINT w_CittaEstero CHECK (length(CittaEstero) <= 30),
  Email TEXT COLLATE NOCASE CONSTRAINT w_Email CHECK (length(Email) <= 80),
  Riferimento TEXT COLLATE NOCASE,
  ID_ATECO_2007 INTEGER
);
CREATE UNIQUE INDEX pk_PromotoriSostenitori_Compo ON PromotoriSostenitori_Compo (GrupOpe, Operatore, Componente);

-- occasional sites
CREATE TABLE CorsiSediOcc (
  SedeOcc INTEGER NOT NULL,
  Denominazione TEXT COLLATE NOCASE CONSTRAINT w_Denominazione CHECK (length(Denominazione) <= 100),
  Indirizzo TEXT COLLATE NOCASE CONSTRAINT w_Indirizzo CHECK (length(Indirizzo) <= 50),
  CodComune TEXT COLLATE NOCASE CONSTRAINT w_CodComune CHECK (length(CodComune) <= 6),
  Cap TEXT COLLATE NOCASE CONSTRAINT w_Cap CHECK (length(Cap) <= 5),
  Pref TEXT COLLATE NOCASE CONSTRAINT w_Pref CHECK (length(Pref) <= 4),
  Tel TEXT COLLATE NOCASE CONSTRAINT w_Tel CHECK (length(Tel) <= 10),
  PrefFax TEXT COLLATE NOCASE CONSTRAINT w_PrefFax CHECK (length(PrefFax) <= 4),
  Fax TEXT COLLATE NOCASE CONSTRAINT w_Fax CHECK (length(Fax) <= 10),
  Cod_Quartiere INTEGER DEFAULT 0,
  TipoCompo TEXT COLLATE NOCASE DEFAULT 'UO' CONSTRAINT w_TipoCompo CHECK (length(TipoCompo) <= 2)
);
CREATE UNIQUE INDEX pk_CorsiSediOcc ON CorsiSediOcc (SedeOcc);

-- which site of a body uses which occasional site
CREATE TABLE CorsiSediOccUtil (
  GrupOpe TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER NOT NULL,
  Componente INTEGER NOT NULL,
  SedeOcc INTEGER NOT NULL,
  Email TEXT COLLATE NOCASE DEFAULT '',
  Riferimento TEXT COLLATE NOCASE DEFAULT ''
);
CREATE UNIQUE INDEX pk_CorsiSediOccUtil ON CorsiSediOccUtil (GrupOpe, Operatore, Componente, SedeOcc);

-- occasional sites of the promoting bodies
CREATE TABLE PromotoriSostenitori_SediOcc (
  SedeOcc INTEGER NOT NULL,
  Denominazione TEXT COLLATE NOCASE CONSTRAINT w_Denominazione CHECK (length(Denominazione) <= 100),
  Indirizzo TEXT COLLATE NOCASE CONSTRAINT w_Indirizzo CHECK (length(Indirizzo) <= 50),
  CodComune TEXT COLLATE NOCASE CONSTRAINT w_CodComune CHECK (length(CodComune) <= 6),
  Cap TEXT COLLATE NOCASE CONSTRAINT w_Cap CHECK (length(Cap) <= 5),
  Pref TEXT COLLATE NOCASE CONSTRAINT w_Pref CHECK (length(Pref) <= 4),
  Tel TEXT COLLATE NOCASE CONSTRAINT w_Tel CHECK (length(Tel) <= 10),
  PrefFax TEXT COLLATE NOCASE CONSTRAINT w_PrefFax CHECK (length(PrefFax) <= 4),
  Fax TEXT COLLATE NOCASE CONSTRAINT w_Fax CHECK (length(Fax) <= 10),
  Cod_Quartiere INTEGER DEFAULT 0,
  TipoCompo TEXT COLLATE NOCASE DEFAULT 'UO' CONSTRAINT w_TipoCompo CHECK (length(TipoCompo) <= 2)
);
CREATE UNIQUE INDEX pk_PromotoriSostenitori_SediOcc ON PromotoriSostenitori_SediOcc (SedeOcc);

-- use of occasional sites by the promoting bodies
CREATE TABLE PromotoriSostenitori_SediOccUtil (
  GrupOpe TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER NOT NULL,
  Componente INTEGER NOT NULL,
  SedeOcc INTEGER NOT NULL,
  Email TEXT COLLATE NOCASE DEFAULT '',
  Riferimento TEXT COLLATE NOCASE DEFAULT ''
);
CREATE UNIQUE INDEX pk_PromotoriSostenitori_SediOccUtil ON PromotoriSostenitori_SediOccUtil (GrupOpe, Operatore, Componente, SedeOcc);

-- funded plans (TipoAttivita P) and their courses (M)
CREATE TABLE Piani_Macrocorsi (
  IdAttivita INTEGER NOT NULL,
  TipoAttivita TEXT COLLATE NOCASE CONSTRAINT w_TipoAttivita CHECK (length(TipoAttivita) <= 1),
  IdCorsoPadre INTEGER,
  IdCorsoPrincipale INTEGER,
  GrupOpe TEXT COLLATE NOCASE CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER,
  ProgrAttivita TEXT COLLATE NOCASE CONSTRAINT w_ProgrAttivita CHECK (length(ProgrAttivita) <= 11),
  AnnoInizio TEXT COLLATE NOCASE CONSTRAINT w_AnnoInizio CHECK (length(AnnoInizio) <= 4),
  ProgrAccorp INTEGER,
  CodDiret INTEGER,
  AnnGest TEXT COLLATE NOCASE CONSTRAINT w_AnnGest CHECK (length(AnnGest) <= 4),
  Componente INTEGER,
  DenCorso TEXT COLLATE NOCASE CONSTRAINT w_DenCorso CHECK (length(DenCorso) <= 200),
  CodAsse TEXT COLLATE NOCASE,
  CodMisura TEXT COLLATE NOCASE,
  CodAzione TEXT COLLATE NOCASE,
  CodSetto INTEGER,
  CodComp INTEGER,
  CodCert INTEGER,
  DurataAnnOre INTEGER,
  Fase INTEGER,
  N_PROTOCOLLO TEXT COLLATE NOCASE CONSTRAINT w_N_PROTOCOLLO CHECK (length(N_PROTOCOLLO) <= 20),
  DATA_PROTOCOLLO TEXT COLLATE NOCASE CONSTRAINT w_DATA_PROTOCOLLO CHECK (length(DATA_PROTOCOLLO) <= 10),
  NumDetermina INTEGER,
  DataDetermina TEXT COLLATE NOCASE CONSTRAINT w_DataDetermina CHECK (length(DataDetermina) <= 10),
  COD_AREA INTEGER,
  PROV TEXT COLLATE NOCASE CONSTRAINT w_PROV CHECK (length(PROV) <= 3),
  CreditoForm TEXT COLLATE NOCASE,
  PresenzaMinimaOre TEXT COLLATE NOCASE DEFAULT '0',
  LineaIntervento TEXT COLLATE NOCASE,
  CodAreaTerr TEXT COLLATE NOCASE,
  DurataAnnOreFad INTEGER DEFAULT 0,
  Id_Ambito INTEGER DEFAULT 0,
  finalita INTEGER DEFAULT 0,
  IdPercorso INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX pk_Piani_Macrocorsi ON Piani_Macrocorsi (IdAttivita);
-- the courses of a plan, for the propagation of its territorial area
CREATE INDEX ix_Piani_Macrocorsi_Piano ON Piani_Macrocorsi (IdCorsoPrincipale, TipoAttivita);

-- funded spending rows of a course
CREATE TABLE Macrocorsi_Spese (
  IdAttivita INTEGER NOT NULL,
  Cod_Gruppo INTEGER NOT NULL,
  Cod_Spesa INTEGER NOT NULL,
  StatoAvanzamentoSpesa INTEGER NOT NULL,
  IdCorsoPrincipale INTEGER,
  Parametro_Spesa REAL,
  Ore_Spesa INTEGER,
  Allievi_Valore INTEGER,
  Totale_Spesa REAL
);
CREATE UNIQUE INDEX pk_Macrocorsi_Spese ON Macrocorsi_Spese (IdAttivita, Cod_Gruppo, Cod_Spesa, StatoAvanzamentoSpesa);

-- municipalities of a territorial plan
CREATE TABLE Piani_Comuni (
  IdAttivita INTEGER NOT NULL,
  CodComune TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_CodComune CHECK (length(CodComune) <= 6)
);
CREATE UNIQUE INDEX pk_Piani_Comuni ON Piani_Comuni (IdAttivita, CodComune);

-- one row per Domanda
CREATE TABLE Domande (
  NumDoma INTEGER NOT NULL,
  GrupOpe TEXT COLLATE NOCASE CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER,
  Domanda INTEGER,
  PROV TEXT COLLATE NOCASE CONSTRAINT w_PROV CHECK (length(PROV) <= 3),
  IdPiano INTEGER,
  Fase INTEGER,
  Sottofase INTEGER,
  CodAreaTerr TEXT COLLATE NOCASE,
  DomandaStampata INTEGER NOT NULL DEFAULT 0,
  DomandaTrasmessa INTEGER NOT NULL DEFAULT 0,
  DenominazioneOp TEXT COLLATE NOCASE CONSTRAINT w_DenominazioneOp CHECK (length(DenominazioneOp) <= 100),
  TipoOper TEXT COLLATE NOCASE CONSTRAINT w_TipoOper CHECK (length(TipoOper) <= 2),
  CodFisc TEXT COLLATE NOCASE CONSTRAINT w_CodFisc CHECK (length(CodFisc) <= 16),
  Corrispondenza INTEGER,
  LegNome TEXT COLLATE NOCASE CONSTRAINT w_LegNome CHECK (length(LegNome) <= 35),
  LegComNasc TEXT COLLATE NOCASE CONSTRAINT w_LegComNasc CHECK (length(LegComNasc) <= 30),
  LegProvNasc TEXT COLLATE NOCASE CONSTRAINT w_LegProvNasc CHECK (length(LegProvNasc) <= 2),
  LegGGNasc TEXT COLLATE NOCASE CONSTRAINT w_LegGGNasc CHECK (length(LegGGNasc) <= 2),
  LegMMNasc TEXT COLLATE NOCASE CONSTRAINT w_LegMMNasc CHECK (length(LegMMNasc) <= 2),
  LegAAAANasc TEXT COLLATE NOCASE CONSTRAINT w_LegAAAANasc CHECK (length(LegAAAANasc) <= 4),
  ProvCCIAA TEXT COLLATE NOCASE CONSTRAINT w_ProvCCIAA CHECK (length(ProvCCIAA) <= 2),
  CodCCIAA TEXT COLLATE NOCASE CONSTRAINT w_CodCCIAA CHECK (length(CodCCIAA) <= 7),
  AnnoCCIAA TEXT COLLATE NOCASE CONSTRAINT w_AnnoCCIAA CHECK (length(AnnoCCIAA) <= 4),
  AttEcono INTEGER,
  ContIBAN TEXT COLLATE NOCASE,
  ContDesBanca TEXT COLLATE NOCASE,
  ContAge TEXT COLLATE NOCASE,
  ContIndirAge TEXT COLLATE NOCASE,
  ContNumCC TEXT COLLATE NOCASE,
  ContIntCC TEXT COLLATE NOCASE,
  Componente INTEGER,
  TipoCompo TEXT COLLATE NOCASE CONSTRAINT w_TipoCompo CHECK (length(TipoCompo) <= 2),
  DenominazioneSL TEXT COLLATE NOCASE CONSTRAINT w_DenominazioneSL CHECK (length(DenominazioneSL) <= 100),
  CodComune TEXT COLLATE NOCASE CONSTRAINT w_CodComune CHECK (length(CodComune) <= 6),
  Cap TEXT COLLATE NOCASE CONSTRAINT w_Cap CHECK (length(Cap) <= 5),
  Indirizzo TEXT COLLATE NOCASE CONSTRAINT w_Indirizzo CHECK (length(Indirizzo) <= 50),
  Tel TEXT COLLATE NOCASE CONSTRAINT w_Tel CHECK (length(Tel) <= 20),
  Fax TEXT COLLATE NOCASE CONSTRAINT w_Fax CHECK (length(Fax) <= 20),
  Cod_Quartiere INTEGER,
  StatoEstero TEXT COLLATE NOCASE CONSTRAINT w_StatoEstero CHECK (length(StatoEstero) <= 30),
  CittaEstero TEXT COLLATE NOCASE CONSTRAINT w_CittaEstero CHECK (length(CittaEstero) <= 30),
  EMail TEXT COLLATE NOCASE,
  Riferimento TEXT COLLATE NOCASE,
  PECSL TEXT COLLATE NOCASE,
  ATS INTEGER NOT NULL DEFAULT 0,
  TipoAssociazione TEXT COLLATE NOCASE,
  A_DomPrece TEXT COLLATE NOCASE,
  A_GGPrece TEXT COLLATE NOCASE,
  A_MMPrece TEXT COLLATE NOCASE,
  A_AAAAPrece TEXT COLLATE NOCASE,
  A_DomPROV TEXT COLLATE NOCASE,
  A_Direttiva TEXT COLLATE NOCASE,
  A_AnnoDirettiva TEXT COLLATE NOCASE,
  P_DomPrece TEXT COLLATE NOCASE,
  P_GGPrece TEXT COLLATE NOCASE,
  P_MMPrece TEXT COLLATE NOCASE,
  P_AAAAPrece TEXT COLLATE NOCASE,
  P_DomPROV TEXT COLLATE NOCASE,
  P_Direttiva TEXT COLLATE NOCASE,
  P_AnnoDirettiva TEXT COLLATE NOCASE,
  Allega_1 INTEGER NOT NULL DEFAULT 0,
  Allega_2 INTEGER NOT NULL DEFAULT 0,
  Allega_3 INTEGER NOT NULL DEFAULT 0,
  Allega_4 INTEGER NOT NULL DEFAULT 0,
  Allega_5 INTEGER NOT NULL DEFAULT 0,
  Allega_6 INTEGER NOT NULL DEFAULT 0,
  Allega_7 INTEGER NOT NULL DEFAULT 0,
  Allega_8 INTEGER NOT NULL DEFAULT 0,
  Allega_9 INTEGER NOT NULL DEFAULT 0,
  Allega_10 INTEGER NOT NULL DEFAULT 0,
  Allega_11 INTEGER NOT NULL DEFAULT 0,
  Allega_12 INTEGER NOT NULL DEFAULT 0,
  Allega_13 INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX pk_Domande ON Domande (NumDoma);
-- the Domande of a body and of its legal seat, for the registry update
CREATE INDEX ix_Domande_Sede ON Domande (GrupOpe, Operatore, Componente);

-- one row per course edition
CREATE TABLE CorsiProp (
  NumDoma INTEGER NOT NULL,
  SedeInteressata INTEGER NOT NULL,
  Corso TEXT COLLATE NOCASE NOT NULL,
  GrupOpe TEXT COLLATE NOCASE CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER,
  IdMacroCorso INTEGER,
  CodAsse TEXT COLLATE NOCASE,
  CodMisura TEXT COLLATE NOCASE,
  CodAzione TEXT COLLATE NOCASE,
  CompoResp INTEGER,
  CodQualif TEXT COLLATE NOCASE,
  PFA TEXT COLLATE NOCASE CONSTRAINT w_PFA CHECK (length(PFA) <= 4),
  DenCorso TEXT COLLATE NOCASE,
  PresenzaMinimaOre TEXT COLLATE NOCASE,
  IF_1 INTEGER NOT NULL DEFAULT 0,
  CodCert INTEGER,
  NumAll INTEGER,
  DurataAnnOre INTEGER,
  DurataAnnOreFAD INTEGER DEFAULT 0,
  CodPerc INTEGER,
  CodAzi INTEGER,
  CodDest INTEGER,
  CodScol INTEGER,
  CodOra INTEGER,
  area TEXT COLLATE NOCASE,
  sottoarea TEXT COLLATE NOCASE,
  finalita TEXT COLLATE NOCASE,
  Partner TEXT COLLATE NOCASE,
  Delega TEXT COLLATE NOCASE,
  DelegaDescrizione TEXT,
  DelegaMotivazioni TEXT,
  a11_ParamA1 REAL,
  a11_Ore INTEGER,
  a11_ParamC1 INTEGER,
  a12_ParamA2 REAL,
  a12_Ore INTEGER,
  a12_ParamC2 INTEGER,
  b1_ParamB1 REAL,
  b1NumGiorni INTEGER,
  b1NumAll INTEGER,
  b2_ParamB2 REAL,
  b2NumAll INTEGER,
  b2_ParamB2P REAL,
  RetribuzioneAllievi TEXT COLLATE NOCASE,
  CostoTotale REAL,
  ContPrivato REAL,
  Param70 REAL,
  Param71 REAL,
  Param72 REAL,
  Param73 REAL,
  Param74 REAL,
  Param70P REAL,
  Param71P REAL,
  Param72P REAL,
  Param73P REAL,
  Param74P REAL,
  Param70Pformaz REAL,
  Param71Pformaz REAL,
  Param72Pformaz REAL,
  Param73Pformaz REAL,
  Param74Pformaz REAL,
  ContPrivatoFormaz REAL,
  IdPercorso INTEGER,
  IdPiano INTEGER,
  Spesa1_10euro REAL DEFAULT 0,
  SottoTitolo TEXT COLLATE NOCASE,
  Motivaz_Variazione TEXT,
  InnovazioneAmbientale INTEGER NOT NULL DEFAULT 0,
  SicurezzaLavoro INTEGER NOT NULL DEFAULT 0,
  DescrizioneLocali TEXT,
  chkPOC_0 INTEGER NOT NULL DEFAULT 0,
  chkPOC_1 INTEGER NOT NULL DEFAULT 0,
  chkPOC_2 INTEGER NOT NULL DEFAULT 0,
  chkPOC_3 INTEGER NOT NULL DEFAULT 0,
  chkPOC_4 INTEGER NOT NULL DEFAULT 0,
  Motivaz_Corso TEXT,
  Cont_Azio TEXT,
  Profilo_In TEXT
);
CREATE UNIQUE INDEX pk_CorsiProp ON CorsiProp (NumDoma, SedeInteressata, Corso);

-- companies that commission an edition
CREATE TABLE CorsiPropAziende (
  NumDoma INTEGER NOT NULL,
  SedeInteressata INTEGER NOT NULL,
  Corso TEXT COLLATE NOCASE NOT NULL,
  GrupOpeAzienda TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_GrupOpeAzienda CHECK (length(GrupOpeAzienda) <= 1),
  OperatoreAzienda INTEGER NOT NULL,
  Componente INTEGER NOT NULL,
  GrupOpe TEXT COLLATE NOCASE CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER,
  CodComune TEXT COLLATE NOCASE CONSTRAINT w_CodComune CHECK (length(CodComune) <= 6),
  Cod_Quartiere INTEGER,
  DestSvantaggiati INTEGER NOT NULL DEFAULT 0,
  NumAll INTEGER
);
CREATE UNIQUE INDEX pk_CorsiPropAziende ON CorsiPropAziende (NumDoma, SedeInteressata, Corso, GrupOpeAzienda, OperatoreAzienda, Componente);

-- work table of the duplication of an edition
CREATE TABLE CorsiPropAziende_App (
  NumDoma INTEGER,
  SedeInteressata INTEGER,
  Corso TEXT COLLATE NOCASE,
  GrupOpeAzienda TEXT COLLATE NOCASE CONSTRAINT w_GrupOpeAzienda CHECK (length(GrupOpeAzienda) <= 1),
  OperatoreAzienda INTEGER,
  Componente INTEGER,
  GrupOpe TEXT COLLATE NOCASE CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER,
  CodComune TEXT COLLATE NOCASE CONSTRAINT w_CodComune CHECK (length(CodComune) <= 6),
  Cod_Quartiere INTEGER,
  DestSvantaggiati INTEGER NOT NULL DEFAULT 0,
  NumAll INTEGER
);

-- partner bodies of an edition
CREATE TABLE CorsiPartner (
  NumDoma INTEGER NOT NULL,
  GrupOpe TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER NOT NULL,
  SedeInteressata INTEGER NOT NULL,
  Corso TEXT COLLATE NOCASE NOT NULL,
  CodFiscale TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_CodFiscale CHECK (length(CodFiscale) <= 16),
  Denominazione TEXT COLLATE NOCASE,
  AttivitaSvolta TEXT,
  ProgrProgetto INTEGER
);
CREATE UNIQUE INDEX pk_CorsiPartner ON CorsiPartner (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, CodFiscale);

-- work table of the duplication of an edition
CREATE TABLE CorsiPartner_App (
  NumDoma INTEGER,
  GrupOpe TEXT COLLATE NOCASE CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER,
  SedeInteressata INTEGER,
  Corso TEXT COLLATE NOCASE,
  CodFiscale TEXT COLLATE NOCASE CONSTRAINT w_CodFiscale CHECK (length(CodFiscale) <= 16),
  Denominazione TEXT COLLATE NOCASE,
  AttivitaSvolta TEXT
);

-- delegable cost sub-items of an edition
CREATE TABLE CorsiSottoVociSpesa (
  NumDoma INTEGER NOT NULL,
  GrupOpe TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER NOT NULL,
  SedeInteressata INTEGER NOT NULL,
  Corso TEXT COLLATE NOCASE NOT NULL,
  VoceSpesa TEXT COLLATE NOCASE NOT NULL,
  SottoVoceSpesa TEXT COLLATE NOCASE NOT NULL,
  Selezionato INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX pk_CorsiSottoVociSpesa ON CorsiSottoVociSpesa (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, VoceSpesa, SottoVoceSpesa);

-- work table of the duplication of an edition
CREATE TABLE CorsiSottoVociSpesa_App (
  NumDoma INTEGER,
  GrupOpe TEXT COLLATE NOCASE CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER,
  SedeInteressata INTEGER,
  Corso TEXT COLLATE NOCASE,
  VoceSpesa TEXT COLLATE NOCASE,
  SottoVoceSpesa TEXT COLLATE NOCASE,
  Selezionato INTEGER NOT NULL DEFAULT 0
);

-- instruments of an edition's programme change
CREATE TABLE CorsiStrum (
  NumDoma INTEGER NOT NULL,
  SedeInteressata INTEGER NOT NULL,
  Corso TEXT COLLATE NOCASE NOT NULL,
  Progre INTEGER,
  GrupOpe TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER NOT NULL,
  Tipo INTEGER NOT NULL,
  Descrizione TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_Descrizione CHECK (length(Descrizione) <= 85),
  Quant REAL
);
CREATE UNIQUE INDEX pk_CorsiStrum ON CorsiStrum (NumDoma, SedeInteressata, Corso, GrupOpe, Operatore, Tipo, Descrizione);

-- declared, not used
CREATE TABLE CorsiStrum_App (
  NumDoma INTEGER,
  SedeInteressata INTEGER,
  Corso TEXT COLLATE NOCASE,
  Progre INTEGER,
  GrupOpe TEXT COLLATE NOCASE CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER,
  Tipo INTEGER,
  Descrizione TEXT COLLATE NOCASE CONSTRAINT w_Descrizione CHECK (length(Descrizione) <= 85),
  Quant REAL
);

-- topics replaced and replacing in an edition's course path; the topic lists
-- of the programme change show them with the columns of a course-path module
CREATE TABLE CorsiArgSost (
  NumDoma INTEGER NOT NULL,
  SedeInteressata INTEGER NOT NULL,
  Corso TEXT COLLATE NOCASE NOT NULL,
  Progre INTEGER,
  GrupOpe TEXT COLLATE NOCASE CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER,
  Argomento TEXT COLLATE NOCASE NOT NULL,
  Ore_Teo REAL,
  Ore_Pra REAL,
  Ore_FAD REAL,
  Totale REAL,
  Tipo INTEGER NOT NULL
);
CREATE UNIQUE INDEX pk_CorsiArgSost ON CorsiArgSost (NumDoma, SedeInteressata, Corso, Tipo, Argomento);

-- modules of a course path (read for printing only)
CREATE TABLE CorsiIter (
  NumDoma INTEGER NOT NULL,
  SedeInteressata INTEGER NOT NULL,
  Corso TEXT COLLATE NOCASE NOT NULL,
  Progre INTEGER NOT NULL,
  GrupOpe TEXT COLLATE NOCASE CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER,
  Argomento TEXT COLLATE NOCASE,
  Ore_Teo REAL,
  Ore_Pra REAL,
  Ore_FAD REAL,
  Totale REAL,
  TipoIter INTEGER NOT NULL,
  Accorp TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_CorsiIter ON CorsiIter (NumDoma, SedeInteressata, Corso, Progre, TipoIter);

-- declared, not used
CREATE TABLE CorsiIter_App (
  NumDoma INTEGER,
  SedeInteressata INTEGER,
  Corso TEXT COLLATE NOCASE,
  Progre INTEGER,
  GrupOpe TEXT COLLATE NOCASE CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER,
  Argomento TEXT COLLATE NOCASE,
  Ore_Teo REAL,
  Ore_Pra REAL,
  Ore_FAD REAL,
  Totale REAL,
  TipoIter INTEGER,
  Accorp TEXT COLLATE NOCASE
);

-- scratch table of the cost split, filled by position
CREATE TABLE TempPercFormazione (
  TextBox TEXT COLLATE NOCASE,
  percentuale2 REAL,
  percentuale REAL,
  approssimazione REAL
);

-- area training plans of a Domanda
CREATE TABLE SchedePFA (
  NumDoma INTEGER NOT NULL,
  PFA TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_PFA CHECK (length(PFA) <= 4),
  DenPFA TEXT COLLATE NOCASE CONSTRAINT w_DenPFA CHECK (length(DenPFA) <= 255),
  COD_AREA INTEGER DEFAULT 0,
  Professionale_Descr TEXT COLLATE NOCASE CONSTRAINT w_Professionale_Descr CHECK (length(Professionale_Descr) <= 255),
  AmbitoTerr TEXT COLLATE NOCASE,
  CodAsse TEXT COLLATE NOCASE,
  CodMisura TEXT COLLATE NOCASE,
  CodAzione TEXT COLLATE NOCASE,
  chkPOC INTEGER NOT NULL DEFAULT 0,
  chkPOC2 INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX pk_SchedePFA ON SchedePFA (NumDoma, PFA);

-- municipalities of a territorial plan card
CREATE TABLE SchedePFA_Comuni (
  NumDoma INTEGER NOT NULL,
  PFA TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_PFA CHECK (length(PFA) <= 4),
  CodComune TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_CodComune CHECK (length(CodComune) <= 6)
);
CREATE UNIQUE INDEX pk_SchedePFA_Comuni ON SchedePFA_Comuni (NumDoma, PFA, CodComune);

-- sectors of a sectoral plan card
CREATE TABLE SchedePFA_ATECO (
  NumDoma INTEGER NOT NULL,
  PFA TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_PFA CHECK (length(PFA) <= 4),
  ID_ATECO INTEGER NOT NULL,
  COD_SEZIONE TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_SchedePFA_ATECO ON SchedePFA_ATECO (NumDoma, PFA, ID_ATECO);

-- accredited sites a plan card may use
CREATE TABLE SchedePFA_SediAccreditate (
  NumDoma INTEGER NOT NULL,
  PFA TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_PFA CHECK (length(PFA) <= 4),
  GrupOpe TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER NOT NULL,
  Componente INTEGER NOT NULL
);
CREATE UNIQUE INDEX pk_SchedePFA_SediAccreditate ON SchedePFA_SediAccreditate (NumDoma, PFA, GrupOpe, Operatore, Componente);

-- members of the temporary association (Componente 0 the body itself)
CREATE TABLE CorsiOperAtt (
  NumDoma INTEGER NOT NULL,
  GrupOpe TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER NOT NULL,
  Componente INTEGER NOT NULL,
  Capofila INTEGER NOT NULL DEFAULT 0,
  TipoErogazione TEXT COLLATE NOCASE CONSTRAINT w_TipoErogazione CHECK (length(TipoErogazione) <= 1),
  denominazione TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_CorsiOperAtt ON CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente);

-- promoting or supporting bodies of a Domanda
CREATE TABLE SchedePromotoriSostenitori (
  NumDoma INTEGER NOT NULL,
  GrupOpe TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER NOT NULL,
  Promotore INTEGER NOT NULL DEFAULT 0,
  Corrispondenza INTEGER,
  Email TEXT COLLATE NOCASE CONSTRAINT w_Email CHECK (length(Email) <= 80),
  Riferimento TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_SchedePromotoriSostenitori ON SchedePromotoriSostenitori (NumDoma, GrupOpe, Operatore);

-- companies concerned by a Domanda (Sezione 1 BIS)
CREATE TABLE CorsiOperAziende (
  NumDoma INTEGER NOT NULL,
  GrupOpeAzienda TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_GrupOpeAzienda CHECK (length(GrupOpeAzienda) <= 1),
  OperatoreAzienda INTEGER NOT NULL,
  GrupOpe TEXT COLLATE NOCASE CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER,
  DimAzienda TEXT COLLATE NOCASE CONSTRAINT w_DimAzienda CHECK (length(DimAzienda) <= 1),
  NumAddetti INTEGER,
  ID_ATECO INTEGER,
  COD_ATECO TEXT COLLATE NOCASE CONSTRAINT w_COD_ATECO CHECK (length(COD_ATECO) <= 5),
  TipoSoggetto TEXT COLLATE NOCASE,
  FineEsercizio TEXT COLLATE NOCASE CONSTRAINT w_FineEsercizio CHECK (length(FineEsercizio) <= 5),
  FormaGiuridica TEXT COLLATE NOCASE CONSTRAINT w_FormaGiuridica CHECK (length(FormaGiuridica) <= 2),
  DenominazioneSL TEXT COLLATE NOCASE CONSTRAINT w_DenominazioneSL CHECK (length(DenominazioneSL) <= 100),
  IndirizzoSL TEXT COLLATE NOCASE CONSTRAINT w_IndirizzoSL CHECK (length(IndirizzoSL) <= 50),
  CapSL TEXT COLLATE NOCASE CONSTRAINT w_CapSL CHECK (length(CapSL) <= 5),
  CodComuneSL TEXT COLLATE NOCASE CONSTRAINT w_CodComuneSL CHECK (length(CodComuneSL) <= 6),
  TelSL TEXT COLLATE NOCASE CONSTRAINT w_TelSL CHECK (length(TelSL) <= 20),
  FaxSL TEXT COLLATE NOCASE CONSTRAINT w_FaxSL CHECK (length(FaxSL) <= 20),
  EmailSL TEXT COLLATE NOCASE CONSTRAINT w_EmailSL CHECK (length(EmailSL) <= 80)
);
CREATE UNIQUE INDEX pk_CorsiOperAziende ON CorsiOperAziende (NumDoma, GrupOpeAzienda, OperatoreAzienda);

-- catchment area of a Domanda's sites (read only)
CREATE TABLE U_SchedeSedi (
  NumDoma INTEGER NOT NULL,
  GrupOpe TEXT COLLATE NOCASE NOT NULL CONSTRAINT w_GrupOpe CHECK (length(GrupOpe) <= 1),
  Operatore INTEGER NOT NULL,
  Componente INTEGER NOT NULL,
  CodBacino TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX pk_U_SchedeSedi ON U_SchedeSedi (NumDoma, GrupOpe, Operatore, Componente);
