-- Saved queries of the local database. The program reads them; where a window
-- writes "through" one of them, the data environment sends the write to the
-- base table instead (see DE.cpp). A column that the windows address with its
-- table in front ("CorsiCompo.Denominazione") carries that whole text as its
-- name; where windows use both the short and the long name, both are given.
-- Order matters: a view must follow the views it reads.

-- municipalities with their province
CREATE VIEW QryComuniProv AS
SELECT c.CodComune, c.Denominazione, c.Prov, c.Cap, c.codAreaTerr, p.DesProv, p.SigProv
FROM Comuni c
LEFT JOIN Province p ON p.Prov = c.Prov;

-- the courses of the funded plans
CREATE VIEW QryPiani_Macrocorsi AS
SELECT * FROM Piani_Macrocorsi WHERE TipoAttivita = 'M';

-- sites of the training bodies with their kind and municipality
CREATE VIEW QryCompo AS
SELECT cc.GrupOpe, cc.Operatore, cc.Componente, cc.TipoCompo,
       cc.Denominazione AS "CorsiCompo.Denominazione",
       tc.Descrizione AS "QryCompo.TipoCompo.Descrizione",
       tc.Descrizione AS "TipoCompo.Descrizione",
       cc.CodComune, qc.Denominazione AS "QryComuniProv.Denominazione", qc.SigProv AS SIGPROV,
       cc.Cap, cc.Indirizzo, cc.Tel, cc.Fax, cc.Cod_Quartiere, cc.Email AS EMail, cc.Riferimento,
       cc.StatoEstero, cc.CittaEstero, cc.ID_ATECO_2007, cc.Sez22_Acc_A, cc.Sez22_Acc_B
FROM CorsiCompo cc
LEFT JOIN TipoCompo tc ON tc.TipoCompo = cc.TipoCompo
LEFT JOIN QryComuniProv qc ON qc.CodComune = cc.CodComune;

-- the Domanda with its plan, province, legal seat and activity group
CREATE VIEW QryDomande AS
SELECT d.*,
       pm.N_PROTOCOLLO, pm.DATA_PROTOCOLLO, pm.NumDetermina, pm.DataDetermina, pm.ProgrAttivita,
       pm.COD_AREA,
       at.COD_GRUPPO, at.DESCR_GRUPPO,
       tp.Descrizione AS "QryDomande.TipoOper.Descrizione",
       tp.Descrizione AS "TipoOper.Descrizione",
       sl."CorsiCompo.Denominazione" AS "CorsiCompo.Denominazione",
       sl.Indirizzo AS "QryCompo.Indirizzo",
       sl.TipoCompo AS "QryCompo.TipoCompo",
       pr.DesProv AS DESPROV, pr.SigProv AS SIGPROV
FROM Domande d
LEFT JOIN Piani_Macrocorsi pm ON pm.IdAttivita = d.IdPiano
LEFT JOIN DB_T_ATECO_2007 at ON at.ID_ATECO = d.AttEcono
LEFT JOIN TipoOper tp ON tp.GrupOpe = d.GrupOpe AND tp.TipoOper = d.TipoOper
LEFT JOIN QryCompo sl ON sl.GrupOpe = d.GrupOpe AND sl.Operatore = d.Operatore
                     AND sl.Componente = d.Componente
LEFT JOIN Province pr ON pr.Prov = d.PROV;

-- course editions with their site, the plan's course and the decoding tables.
-- The site of an occasional edition (1000 and over) is its responsible component.
-- The first 83 columns stand in the order of the editions summary grid, which
-- binds them by name and whose exports write every column in this order; the
-- edition's other columns follow. Expr1071 is the name the grid binds to a
-- computed column that nothing reads: it stays, empty, so the grid finds it.
-- DenCorso and DurataAnnOre are given both under the edition's own name and
-- with the table in front, as the edition window and the summary read them.
CREATE VIEW QryCorsi AS
SELECT cp.NumDoma, cp.GrupOpe, cp.Operatore, cp.SedeInteressata, cp.Corso, cp.IdMacroCorso, cp.CompoResp,
       cc.TipoCompo, cc.Denominazione AS "CorsiCompo.Denominazione", cc.Indirizzo,
       COALESCE(so.CodComune, cc.CodComune) AS CodComune,
       qc.Denominazione AS "QryComuniProv.Denominazione", qc.SigProv AS SIGPROV,
       cp.SottoTitolo, cp.CodDest, de.DesDest, cp.CodScol, sc.DesScol, cp.CodOra, ora.DesOra,
       cp.NumAll, cp.CodPerc, pe.CodAlt, pe.DesPerc, cp.CodAzi, tf.DesAzi,
       cp.DurataAnnOre AS "CorsiProp.DurataAnnOre", cp.DurataAnnOreFAD,
       cp.a11_ParamA1, cp.a11_Ore, cp.a11_ParamC1, cp.b1_ParamB1, cp.b1NumGiorni, cp.b1NumAll,
       cp.b2_ParamB2, cp.b2NumAll, cp.Motivaz_Variazione,
       pm.ProgrAttivita, pm.ProgrAccorp, pm.DenCorso AS "QryPiani_Macrocorsi.DenCorso",
       cp.CodAsse, ax.DesAsse, cp.CodMisura, mi.DesMisura, cp.CodAzione, az.DesAzione,
       pm.CodSetto, se.DesSetto, pm.CodComp, co.DesComp, cp.CodCert, ce.DesCert,
       pm.DurataAnnOre AS "QryPiani_Macrocorsi.DurataAnnOre", d.Fase, d.Sottofase,
       cp.a12_ParamA2, cp.a12_Ore, cp.a12_ParamC2, cp.CostoTotale,
       cp.Param70, cp.Param70P, cp.Param71, cp.Param71P, cp.Param72, cp.Param72P,
       cp.Param73, cp.Param73P, cp.Param74, cp.Param74P,
       cp.PresenzaMinimaOre, cp.CodQualif, NULL AS Expr1071, cp.InnovazioneAmbientale, cp.SicurezzaLavoro,
       cp.Partner, cp.Delega, cp.DelegaDescrizione, cp.DelegaMotivazioni, cp.DescrizioneLocali,
       cp.b2_ParamB2P, cp.DenCorso AS "CorsiProp.DenCorso", cp.RetribuzioneAllievi, cp.IdPercorso,
       cp.PFA, cp.DenCorso, cp.IF_1, cp.DurataAnnOre, cp.area, cp.sottoarea, cp.finalita, cp.ContPrivato,
       cp.Param70Pformaz, cp.Param71Pformaz, cp.Param72Pformaz, cp.Param73Pformaz, cp.Param74Pformaz,
       cp.ContPrivatoFormaz, cp.IdPiano, cp.Spesa1_10euro,
       cp.chkPOC_0, cp.chkPOC_1, cp.chkPOC_2, cp.chkPOC_3, cp.chkPOC_4,
       cp.Motivaz_Corso, cp.Cont_Azio, cp.Profilo_In
FROM CorsiProp cp
LEFT JOIN Domande d ON d.NumDoma = cp.NumDoma
LEFT JOIN CorsiSediOcc so ON cp.SedeInteressata >= 1000 AND so.SedeOcc = cp.SedeInteressata
LEFT JOIN CorsiCompo cc ON cc.GrupOpe = cp.GrupOpe AND cc.Operatore = cp.Operatore
      AND cc.Componente = CASE WHEN cp.SedeInteressata >= 1000 THEN cp.CompoResp
                               ELSE cp.SedeInteressata END
LEFT JOIN QryComuniProv qc ON qc.CodComune = COALESCE(so.CodComune, cc.CodComune)
LEFT JOIN Piani_Macrocorsi pm ON pm.IdAttivita = cp.IdMacroCorso
LEFT JOIN Asse ax ON ax.CodAsse = cp.CodAsse
LEFT JOIN Misura mi ON mi.CodAsse = cp.CodAsse AND mi.CodMisura = cp.CodMisura
LEFT JOIN Azione az ON az.CodAsse = cp.CodAsse AND az.CodMisura = cp.CodMisura
      AND az.CodAzione = cp.CodAzione
LEFT JOIN Settore se ON se.CodSetto = pm.CodSetto
LEFT JOIN Comparto co ON co.CodSetto = pm.CodSetto AND co.CodComp = pm.CodComp
LEFT JOIN Certif ce ON ce.CodCert = cp.CodCert
LEFT JOIN Destin de ON de.CodDest = cp.CodDest
LEFT JOIN Scolari sc ON sc.CodScol = cp.CodScol
LEFT JOIN Orari ora ON ora.CodOra = cp.CodOra
LEFT JOIN Percorsi pe ON pe.CodPerc = cp.CodPerc
LEFT JOIN TipoFormazione tf ON tf.CodAzi = cp.CodAzi;

-- commissioning companies of an edition with their site, municipality and district
CREATE VIEW QryCorsiAziende AS
SELECT pa.NumDoma, pa.GrupOpe, pa.Operatore, pa.SedeInteressata, pa.Corso,
       pa.GrupOpeAzienda, pa.OperatoreAzienda,
       cm.Denominazione AS "Componenti.Denominazione", pa.Componente, pa.CodComune,
       qc.Denominazione AS "QryComuniProv.Denominazione", qc.SigProv AS SIGPROV,
       pa.Cod_Quartiere, cm.Indirizzo, oa.DimAzienda, cq.Descrizione, pa.NumAll, pa.DestSvantaggiati
FROM CorsiPropAziende pa
LEFT JOIN Componenti cm ON cm.GrupOpe = pa.GrupOpeAzienda AND cm.Operatore = pa.OperatoreAzienda
      AND cm.Componente = pa.Componente
LEFT JOIN QryComuniProv qc ON qc.CodComune = pa.CodComune
LEFT JOIN Comuni_Quartieri cq ON cq.ComIstat = pa.CodComune AND cq.Cod_Quartiere = pa.Cod_Quartiere
LEFT JOIN CorsiOperAziende oa ON oa.NumDoma = pa.NumDoma AND oa.GrupOpeAzienda = pa.GrupOpeAzienda
      AND oa.OperatoreAzienda = pa.OperatoreAzienda
ORDER BY pa.GrupOpeAzienda, pa.OperatoreAzienda;

-- delegable cost sub-items of an edition with the item's description and mark
CREATE VIEW QryCorsiSottoVociSpesa AS
SELECT sv.NumDoma, sv.GrupOpe, sv.Operatore, sv.SedeInteressata, NULL AS ProgrProgetto, sv.Corso,
       sv.VoceSpesa, sv.SottoVoceSpesa, rv.Descrizione, rv.Delega, sv.Selezionato
FROM CorsiSottoVociSpesa sv
LEFT JOIN SottoVociSpesa rv ON rv.VoceSpesa = sv.VoceSpesa AND rv.SottoVoceSpesa = sv.SottoVoceSpesa;

-- occasional sites used by the sites of the training bodies
CREATE VIEW QrySediOccUtil AS
SELECT u.GrupOpe, u.Operatore, u.Componente, u.SedeOcc,
       u.Operatore AS "CorsiSediOccUtil.Operatore", u.SedeOcc AS "CorsiSediOccUtil.SedeOcc",
       so.Denominazione AS "CorsiSediOcc.Denominazione",
       cc.Denominazione AS "CorsiCompo.Denominazione",
       so.TipoCompo, so.Indirizzo, so.CodComune, qc.Denominazione AS "QryComuniProv.Denominazione",
       qc.SigProv AS SIGProv, so.Cap, so.Pref, so.Tel, so.PrefFax, so.Fax, u.Email, u.Riferimento,
       cc.StatoEstero, cc.CittaEstero
FROM CorsiSediOccUtil u
JOIN CorsiSediOcc so ON so.SedeOcc = u.SedeOcc
LEFT JOIN CorsiCompo cc ON cc.GrupOpe = u.GrupOpe AND cc.Operatore = u.Operatore
      AND cc.Componente = u.Componente
LEFT JOIN QryComuniProv qc ON qc.CodComune = so.CodComune;

CREATE VIEW QrySediOccUtilCorsi AS
SELECT * FROM QrySediOccUtil;

-- the interested sites of every Domanda: the sites of its training body and the
-- occasional sites that body uses (each once, with the contact of its first use)
CREATE VIEW QryUnioneSediInt AS
SELECT d.NumDoma, cc.GrupOpe, cc.Operatore, cc.Componente, cc.TipoCompo,
       cc.Denominazione AS "CorsiCompo.Denominazione", cc.CodComune,
       qc.Denominazione AS "QryComuniProv.Denominazione", cc.Cap, cc.Indirizzo, cc.Tel, cc.Fax,
       cc.Email, cc.Riferimento, cc.Sez22_Acc_A, cc.Sez22_Acc_B
FROM Domande d
JOIN CorsiCompo cc ON cc.GrupOpe = d.GrupOpe AND cc.Operatore = d.Operatore
LEFT JOIN QryComuniProv qc ON qc.CodComune = cc.CodComune
UNION ALL
SELECT d.NumDoma, d.GrupOpe, d.Operatore, so.SedeOcc, so.TipoCompo,
       so.Denominazione, so.CodComune, qc.Denominazione, so.Cap, so.Indirizzo, so.Tel, so.Fax,
       u.Email, u.Riferimento, 0, 0
FROM Domande d
JOIN CorsiSediOccUtil u ON u.GrupOpe = d.GrupOpe AND u.Operatore = d.Operatore
      AND u.Componente = (SELECT MIN(u2.Componente) FROM CorsiSediOccUtil u2
                          WHERE u2.GrupOpe = u.GrupOpe AND u2.Operatore = u.Operatore
                            AND u2.SedeOcc = u.SedeOcc)
JOIN CorsiSediOcc so ON so.SedeOcc = u.SedeOcc
LEFT JOIN QryComuniProv qc ON qc.CodComune = so.CodComune
ORDER BY 1, 4;

-- interested sites of a Domanda that have editions
CREATE VIEW QryCorsiStampa AS
SELECT DISTINCT NumDoma, SedeInteressata FROM CorsiProp ORDER BY NumDoma, SedeInteressata;

-- commissioning companies' sites of the editions
CREATE VIEW QryCompoCorsi AS
SELECT NumDoma, SedeInteressata, Corso AS CORSO, GrupOpeAzienda, OperatoreAzienda, Componente
FROM CorsiPropAziende;

-- the promoting or supporting bodies of a Domanda with their names and seats
CREATE VIEW QrySchedePromotoriSostenitori AS
SELECT s.NumDoma, s.GrupOpe, s.Operatore,
       d.GrupOpe AS "QryDomande.GrupOpe", d.Operatore AS "QryDomande.Operatore",
       d.PROV, pr.DesProv AS DESPROV, pr.SigProv AS SIGPROV, d.Domanda, d.DenominazioneOp,
       s.GrupOpe AS "SchedePromotoriSostenitori.GrupOpe",
       s.Operatore AS "SchedePromotoriSostenitori.Operatore",
       po.Denominazione AS "PromotoriSostenitori_Oper.Denominazione",
       po.TipoOper, po.CodFisc, s.Corrispondenza,
       pc.TipoCompo AS "PromotoriSostenitori_Compo.TipoCompo",
       pc.Denominazione AS "PromotoriSostenitori_Compo.Denominazione",
       pc.Indirizzo, s.Email, s.Riferimento, s.Promotore
FROM SchedePromotoriSostenitori s
LEFT JOIN Domande d ON d.NumDoma = s.NumDoma
LEFT JOIN Province pr ON pr.Prov = d.PROV
LEFT JOIN PromotoriSostenitori_Oper po ON po.GrupOpe = s.GrupOpe AND po.Operatore = s.Operatore
LEFT JOIN PromotoriSostenitori_Compo pc ON pc.GrupOpe = s.GrupOpe AND pc.Operatore = s.Operatore
      AND pc.Componente = s.Corrispondenza;

-- members of the temporary association with their names; a member without a
-- site shows an empty site
CREATE VIEW QryATSAtt AS
SELECT a.NumDoma, a.GrupOpe, a.Operatore,
       COALESCE(NULLIF(a.denominazione, ''), po.Denominazione, o.Denominazione) AS Denominazione,
       a.Capofila, NULLIF(a.Componente, 0) AS Componente, a.TipoErogazione
FROM CorsiOperAtt a
LEFT JOIN PromotoriSostenitori_Oper po ON po.GrupOpe = a.GrupOpe AND po.Operatore = a.Operatore
LEFT JOIN Operatori o ON o.GrupOpe = a.GrupOpe AND o.Operatore = a.Operatore;

-- sites offered to the association
CREATE VIEW QryCompoATS AS
SELECT cc.GrupOpe, cc.Operatore, cc.Componente, cc.TipoCompo, cc.Denominazione AS "CorsiCompo.Denominazione",
       cc.Indirizzo, c.Denominazione AS "Comuni.Denominazione", c.codAreaTerr
FROM CorsiCompo cc
LEFT JOIN Comuni c ON c.CodComune = cc.CodComune
ORDER BY cc.GrupOpe, cc.Operatore, cc.Componente;

-- the area plans of a Domanda
CREATE VIEW QrySchedePFA AS
SELECT * FROM SchedePFA;

-- a plan's municipalities with their names
CREATE VIEW QryComuniPFA AS
SELECT sc.NumDoma, sc.PFA, sc.CodComune, qc.Denominazione, qc.SigProv
FROM SchedePFA_Comuni sc
LEFT JOIN QryComuniProv qc ON qc.CodComune = sc.CodComune;

-- a plan's sectors with their names
CREATE VIEW QryAttEcoPFA AS
SELECT sa.NumDoma, sa.PFA, sa.ID_ATECO, sa.COD_SEZIONE, at.COD_GRUPPO, at.DESCR_GRUPPO
FROM SchedePFA_ATECO sa
LEFT JOIN DB_T_ATECO_2007 at ON at.ID_ATECO = sa.ID_ATECO;

-- a plan's accredited sites with their names
CREATE VIEW QrySchedePFA_SediAccreditate AS
SELECT s.NumDoma, s.PFA, s.GrupOpe, s.Operatore, s.Componente, q.Indirizzo,
       q."CorsiCompo.Denominazione" AS "QrySchedePFA_SediAccreditate.QryCompo.CorsiCompo.Denominazione",
       q."CorsiCompo.Denominazione" AS "QryCompo.CorsiCompo.Denominazione",
       q."CorsiCompo.Denominazione" AS "CorsiCompo.Denominazione",
       q."QryComuniProv.Denominazione"
           AS "QrySchedePFA_SediAccreditate.QryCompo.QryComuniProv.Denominazione",
       q."QryComuniProv.Denominazione" AS "QryCompo.QryComuniProv.Denominazione",
       q."QryComuniProv.Denominazione" AS "QryComuniProv.Denominazione"
FROM SchedePFA_SediAccreditate s
LEFT JOIN QryCompo q ON q.GrupOpe = s.GrupOpe AND q.Operatore = s.Operatore
      AND q.Componente = s.Componente;

-- the companies of a Domanda with their registry data; a company missing from
-- the registry has no row here
CREATE VIEW QryOperAziende AS
SELECT oa.*, o.Denominazione, o.TipoOper, o.CodFisc, o.PIva, o.ProgrSedeLeg,
       o.DenominazioneSL AS "Operatori.DenominazioneSL", o.IndirizzoSL AS "Operatori.IndirizzoSL",
       o.CapSL AS "Operatori.CapSL", o.CodComuneSL AS "Operatori.CodComuneSL"
FROM CorsiOperAziende oa
JOIN Operatori o ON o.GrupOpe = oa.GrupOpeAzienda AND o.Operatore = oa.OperatoreAzienda
ORDER BY oa.NumDoma, oa.GrupOpeAzienda, oa.OperatoreAzienda;

-- the Domande that have a companies list
CREATE VIEW QryElencoOperAziende AS
SELECT d.NumDoma, d.PROV, d.GrupOpe, d.Operatore, d.DenominazioneOp
FROM Domande d
WHERE EXISTS (SELECT 1 FROM CorsiOperAziende oa WHERE oa.NumDoma = d.NumDoma)
ORDER BY d.NumDoma;

-- the labels of the printed check boxes per province
CREATE VIEW QryMetadati AS
SELECT l.PROV AS Prov, m.ID, m.Tipo, m.Etichetta, l.Numero
FROM Legami l
JOIN Metadati m ON m.ID = l.ID;

-- the ticked value of each printed check box of each edition: Numero n of the
-- province's link names the edition's box chkPOC_n
CREATE VIEW ValoriChk AS
SELECT cp.NumDoma, cp.PFA, cp.SedeInteressata, cp.Corso, l.PROV AS Prov, l.ID,
       CASE l.Numero WHEN 0 THEN cp.chkPOC_0 WHEN 1 THEN cp.chkPOC_1 WHEN 2 THEN cp.chkPOC_2
                     WHEN 3 THEN cp.chkPOC_3 WHEN 4 THEN cp.chkPOC_4 ELSE 0 END AS Valore
FROM CorsiProp cp
JOIN Domande d ON d.NumDoma = cp.NumDoma
JOIN Legami l ON l.PROV = d.PROV;

-- declared, not used
CREATE VIEW QryOper AS
SELECT * FROM CorsiOper;

CREATE VIEW QryCompoRespCorsi AS
SELECT cp.NumDoma, cp.SedeInteressata, cp.Corso, cp.CompoResp,
       cc.Denominazione AS "CorsiCompo.Denominazione", cc.TipoCompo, cc.Indirizzo
FROM CorsiProp cp
JOIN CorsiCompo cc ON cc.GrupOpe = cp.GrupOpe AND cc.Operatore = cp.Operatore
      AND cc.Componente = cp.CompoResp;
