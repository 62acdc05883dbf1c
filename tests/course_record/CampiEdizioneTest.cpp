// The pairing of columns and controls: the conditional rules of the load and
// of the store, read back from a stored row, and the exit's change check.
#include <gtest/gtest.h>

#include <functional>

#include "app/course/CampiEdizione.h"
#include "app/course/ContestoCorsi.h"
#include "app/course/Corsi_Dati.h"
#include "tests/course/EdizioniProva.h"
#include "tests/support/ErrorOf.h"

namespace {
// Checks both directions of the pairing between an edition's columns and the window's controls,
// with a VistaTabella in place of the real window. A stored row goes through CaricaCampi into the
// view, and the view's texts and values go through ValoriDaSalvare back to column values. The exit
// check takes two snapshots from ValoriDaConfrontare and has CampiModificati compare them. Some
// rules also depend on the company class, passed in by the test, and on SedeInteressata in the
// shared ContestoCorso, which has to be set before the load or the conversion.
class Campi : public EdizioniProva {
 protected:
  // The edition must already be stored: the query's result is dereferenced without a test. It
  // reads QryCorsi, not the CorsiProp table the tests write.
  db::Row riga(const QString& corso) {
    return *c().queryOne(QStringLiteral("SELECT * FROM QryCorsi WHERE NumDoma=500 AND Corso=?"), {corso});
  }
  // Loads the stored edition into a view; answers the error number (0 when it loaded).
  long carica(VistaTabella& v, const QString& corso, int classe = 3) {
    // The load takes the class as a function it can call, while ValoriDaSalvare takes the plain
    // number.
    return errorOf([&] { CaricaCampi(v, riga(corso), [classe] { return classe; }); });
  }
  // Runs the whole conversion and picks one column out of it, so a box that does not convert fails
  // here whichever column was asked for.
  QVariant salvato(const VistaTabella& v, const QString& colonna, int classe = 3) {
    for (const auto& [col, val] : ValoriDaSalvare(v, classe))
      if (col == colonna) return val;
    // A missing column must fail by itself: the invalid value returned below would otherwise pass
    // for the Null that some cases expect.
    ADD_FAILURE() << "no column " << colonna.toStdString();
    return {};
  }
};

TEST_F(Campi, CaricaRegoleCondizionate) {
  struct Caso {
    const char* nome;
    QHash<QString, QVariant> colonne;
    const char* controllo;
    QVariant atteso;  // a QString for texts, an int for values
  };
  const QVariant nullo;
  // Formats differ by column: 1234.5 in ContPrivato shows as "1.234,50" and 60 in Param71Pformaz
  // as "60,00", but 12.5 in Param70P as plain "12,5". The stored A1 is not shown at all: 99 still
  // gives "13,30". The "S" of CodQualif is case-sensitive, so "s" leaves the box unticked.
  const Caso casi[] = {
      {"CodQualifS", {{"CodQualif", "S"}}, "chkDenCorso", 1},
      {"CodQualifMinuscola", {{"CodQualif", "s"}}, "chkDenCorso", 0},
      {"CodQualifNull", {{"CodQualif", nullo}}, "chkDenCorso", 0},
      {"PartnerS", {{"Partner", "S"}}, "OptPartner(0)", 1},
      {"PartnerN", {{"Partner", "N"}}, "OptPartner(1)", 1},
      {"PartnerNullNessuna0", {{"Partner", nullo}}, "OptPartner(0)", 0},
      {"PartnerNullNessuna1", {{"Partner", nullo}}, "OptPartner(1)", 0},
      {"ContPrivatoFormattato", {{"ContPrivato", 1234.5}}, "txt4B2", QStringLiteral("1.234,50")},
      {"A1SempreFisso", {{"a11_ParamA1", 99.0}}, "txt11A1", QStringLiteral("13,30")},
      {"OreZeroLascianoLaCasella", {{"a11_Ore", 0}}, "txt11Ore", QStringLiteral("VECCHIE")},
      {"OreNullLascianoLaCasella", {{"a11_Ore", nullo}}, "txt11Ore", QStringLiteral("VECCHIE")},
      {"OrePositive", {{"a11_Ore", 32}}, "txt11Ore", QStringLiteral("32")},
      {"AsseCodiceEDescrizione", {}, "cmbAsse", QStringLiteral("E  ASSE E")},
      {"PercentualeComeTesto", {{"Param70P", 12.5}}, "txt70P", QStringLiteral("12,5")},
      {"PercentualeFormazioneFormattata", {{"Param71Pformaz", 60.0}}, "txt71Pformaz", QStringLiteral("60,00")},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    // The same key is reused for each case, so the previous row has to go first.
    sql("DELETE FROM CorsiProp");
    edizione("0001", k.colonne);
    VistaTabella v;
    // An old text tells a box left alone from one that was cleared: hours of 0 or Null keep
    // "VECCHIE", 32 replaces it.
    v.testi["txt11Ore"] = QStringLiteral("VECCHIE");
    ASSERT_EQ(carica(v, "0001"), 0);
    const QString nome = QString::fromLatin1(k.controllo);
    // The type of the expected value chooses what is read: an int the control's value, anything
    // else its text.
    if (k.atteso.typeId() == QMetaType::Int)
      EXPECT_EQ(v.valore(nome), k.atteso.toInt());
    else
      EXPECT_EQ(v.testo(nome), k.atteso.toString());
  }
}

TEST_F(Campi, CaricaComponenteResponsabileSoloPerUnaSedeOccasionale) {
  sql("INSERT INTO CorsiSediOcc (SedeOcc, Denominazione) VALUES (1000, 'SEDE OCC')");
  sql("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, Denominazione, TipoCompo, Indirizzo) VALUES ('B', 123, "
      "7, 'UN NOME DI COMPONENTE PIU LUNGO DI TRENTACINQUE CARATTERI', 'SL', 'VIA ROMA 1')");
  edizione("0001", {{"CompoResp", 7}}, 1000);
  edizione("0002", {{"CompoResp", 1234}}, 1000);
  // Site 999 is the last one below the occasional sites, which start at 1000; the component is the
  // same 7, so only the site differs.
  edizione("0003", {{"CompoResp", 7}}, 999);

  ContestoCorso().SedeInteressata = QStringLiteral("1000");
  VistaTabella v;
  ASSERT_EQ(carica(v, "0001"), 0);
  // The number is padded to three characters and the name cut to 35. The cut falls on the space
  // after "DI", hence the two spaces before the dash.
  EXPECT_EQ(v.testo("cmbCompoResp"), "7   - UN NOME DI COMPONENTE PIU LUNGO DI  - SL - VIA ROMA 1");
  EXPECT_TRUE(v.abilitato("cmbCompoResp"));
  EXPECT_NE(carica(v, "0002"), 0) << "four digits do not fit the item";

  ContestoCorso().SedeInteressata = QStringLiteral("999");
  VistaTabella w;
  // The list is filled beforehand to show that for an ordinary site the load disables it but does
  // not empty it.
  w.testi["cmbCompoResp"] = QStringLiteral("INTATTO");
  ASSERT_EQ(carica(w, "0003"), 0);
  EXPECT_EQ(w.testo("cmbCompoResp"), "INTATTO");
  EXPECT_FALSE(w.abilitato("cmbCompoResp"));
}

TEST_F(Campi, UnaLoadFallitaSiFermaAlPassoEDaRiprendere) {
  // A Null in NumAll makes the load fail halfway, with steps both before and after it.
  edizione("0001", {{"NumAll", QVariant()}});
  VistaTabella v;
  size_t passo = 0;
  EXPECT_EQ(errorOf([&] { CaricaCampi(v, riga("0001"), {}, 0, &passo); }), 94);
  // passo comes back as the index in CampiCaricati of the step that failed. The checks below rely
  // on that table's order: cmbAzione before txtNumAll, cmbCert after it.
  EXPECT_EQ(CampiCaricati()[passo].controllo, "txtNumAll");
  EXPECT_EQ(v.testo("cmbAzione"), "2  AZIONE DUE") << "the steps before stay done";
  EXPECT_TRUE(v.testo("cmbCert").isEmpty()) << "the steps after do not run";

  // A stored area the list does not hold fails too.
  sql("DELETE FROM CorsiProp");
  edizione("0001", {{"area", "9  ALTRA"}});
  VistaTabella w;
  // Giving the view a list of items makes the load check the stored area against it; "9  ALTRA" is
  // not among them.
  w.voci["cmbArea"] = QStringList{"7  AREA SETTE"};
  EXPECT_EQ(carica(w, "0001"), 380);
}

TEST_F(Campi, LaRigaA2SiBloccaPerLeClassiDueETre) {
  edizione("0001");
  // Classes 1 and 2 are the two sides of the limit: row A2 stays open up to 1 and locks from 2.
  for (int classe : {0, 1, 2, 3}) {
    SCOPED_TRACE(classe);
    VistaTabella v;
    ASSERT_EQ(carica(v, "0001", classe), 0);
    EXPECT_EQ(v.abilitato("txt12A2"), classe < 2);
    EXPECT_EQ(v.abilitato("txt12C2"), classe < 2);
  }
}

TEST_F(Campi, SalvaRegoleCondizionate) {
  struct Caso {
    const char* nome;
    std::function<void(VistaTabella&)> cambia;
    const char* colonna;
    QVariant atteso;
  };
  // Each case changes one box of a valid view. A grey check box (2) counts as "S" for chkDenCorso
  // but as "N" for chkRetribuzioneAllievi. A minimum attendance of "0,4" converts to 0 and gives
  // IF_1 0, while "12" gives -1 and "1,5" is kept as typed.
  const Caso casi[] = {
      {"Presenza12", [](VistaTabella& v) { v.testi["txtPresenzaMinimaOre"] = "12"; }, "PresenzaMinimaOre", "12"},
      {"Presenza12If1", [](VistaTabella& v) { v.testi["txtPresenzaMinimaOre"] = "12"; }, "IF_1", -1},
      {"Presenza0", [](VistaTabella& v) { v.testi["txtPresenzaMinimaOre"] = "0"; }, "PresenzaMinimaOre", 0},
      {"Presenza0e4DiventaZero", [](VistaTabella& v) { v.testi["txtPresenzaMinimaOre"] = "0,4"; }, "IF_1", 0},
      {"Presenza1e5TieneIlTesto", [](VistaTabella& v) { v.testi["txtPresenzaMinimaOre"] = "1,5"; }, "PresenzaMinimaOre",
       "1,5"},
      {"ChkDenCorsoGrigio", [](VistaTabella& v) { v.valori["chkDenCorso"] = 2; }, "CodQualif", "S"},
      {"ChkDenCorsoVuoto", [](VistaTabella&) {}, "CodQualif", "N"},
      {"TotaleA1ZeroAzzeraOre", [](VistaTabella& v) { v.testi["lbl11Tot"] = "0,00"; }, "a11_Ore", 0},
      {"TotaleA1ZeroAzzeraA1", [](VistaTabella& v) { v.testi["lbl11Tot"] = "0,00"; }, "a11_ParamA1", 0},
      {"TotaleA1PositivoA1", [](VistaTabella&) {}, "a11_ParamA1", 13.3},
      {"TotaleA1PositivoC1", [](VistaTabella&) {}, "a11_ParamC1", 10},
      {"RetribuzioneNoAzzeraContPrivato", [](VistaTabella& v) { v.testi["txt4B2"] = "500,00"; }, "ContPrivato", 0.0},
      {"RetribuzioneSiContPrivato",
       [](VistaTabella& v) {
         // The amount is stored only with the tick: "500,00" without it gave 0 in the case above.
         v.valori["chkRetribuzioneAllievi"] = 1;
         v.testi["txt4B2"] = "1.500,25";
       },
       "ContPrivato", 1500.25},
      {"RetribuzioneGrigiaENo", [](VistaTabella& v) { v.valori["chkRetribuzioneAllievi"] = 2; }, "RetribuzioneAllievi",
       "N"},
      {"PartnerNessunaOpzioneN", [](VistaTabella& v) { v.valori["OptPartner(1)"] = 0; }, "Partner", "N"},
      {"DelegaSi", [](VistaTabella& v) { v.valori["OptDelega(0)"] = 1; }, "Delega", "S"},
      {"CodiceAsse", [](VistaTabella&) {}, "CodAsse", "E"},
      {"CodiceCertificazione", [](VistaTabella&) {}, "CodCert", 2},
      {"AllieviLettiDaTesto", [](VistaTabella& v) { v.testi["txtNumAll"] = "12"; }, "NumAll", 12},
      {"DurataConMigliaia", [](VistaTabella& v) { v.testi["txtDurataOre"] = "1.500"; }, "DurataAnnOre", 1500},
      {"CostoTotale", [](VistaTabella&) {}, "CostoTotale", 5320.0},
      {"CompoRespNullSottoMille", [](VistaTabella& v) { v.testi["cmbCompoResp"] = "012 - X"; }, "CompoResp",
       QVariant()},
      {"PFA", [](VistaTabella&) {}, "PFA", "0000"},
      {"ContPrivatoFormazSempreZero", [](VistaTabella& v) { v.testi["txtB2Pformaz"] = "7"; }, "ContPrivatoFormaz", 0},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    VistaTabella v = VistaValida();
    k.cambia(v);
    const QVariant val = salvato(v, QString::fromLatin1(k.colonna));
    // An invalid expected value stands for Null and is tested first. Doubles are compared as
    // numbers, the rest as text, so the int 12 matches "12".
    if (!k.atteso.isValid()) {
      EXPECT_TRUE(val.isNull() || !val.isValid());
    } else if (k.atteso.typeId() == QMetaType::Double) {
      EXPECT_DOUBLE_EQ(val.toDouble(), k.atteso.toDouble());
    } else {
      EXPECT_EQ(val.toString(), k.atteso.toString());
    }
  }
  // Moved to an occasional site only after the loop, because the CompoResp case in it expects Null
  // for a site below 1000. Here "012 - COMPONENTE" stores 12.
  ContestoCorso().SedeInteressata = QStringLiteral("1000");
  VistaTabella v = VistaValida();
  v.testi["cmbCompoResp"] = QStringLiteral("012 - COMPONENTE");
  EXPECT_EQ(salvato(v, "CompoResp").toLongLong(), 12);
}

TEST_F(Campi, UnaCasellaCheNonSiConverteFermaIlSalvataggio) {
  for (const char* casella : {"txtPresenzaMinimaOre", "txtNumAll", "txt70P", "lblTot"}) {
    SCOPED_TRACE(casella);
    VistaTabella v = VistaValida();
    // An empty text is not read as zero: the conversion raises error 13 and no list of values
    // comes back to be written.
    v.testi[casella] = QString();
    EXPECT_EQ(errorOf([&] { ValoriDaSalvare(v, 3); }), 13);
  }
}

TEST_F(Campi, UnaEdizioneSalvataSiRicaricaUguale) {
  VistaTabella v = VistaValida();
  v.valori["chkDenCorso"] = 1;
  v.valori["OptPartner(0)"] = 1;
  // The two options are separate values in the view, so choosing one does not clear the other.
  v.valori["OptPartner(1)"] = 0;
  v.testi["txtDelegaDescrizione"] = QStringLiteral("riga uno\r\nriga due");
  ScriviEdizione(c(), ValoriDaSalvare(v, 3), true, ChiaveDi("0001"));
  // A fresh view, so that every text compared below can only come from the load.
  VistaTabella w;
  ASSERT_EQ(carica(w, "0001"), 0);
  // The comparison is on texts, so VistaValida must hold these boxes already in the form the load
  // gives them.
  for (const char* nome :
       {"txtDenCorso", "cmbAsse", "cmbMisura", "cmbAzione", "txtNumAll", "cmbCert", "cmbArea", "cmbSottoArea",
        "cmbFinalita", "txtDelegaDescrizione", "txt11C1", "txt70P", "txt74P", "txt71Pformaz"}) {
    SCOPED_TRACE(nome);
    EXPECT_EQ(w.testo(nome), v.testo(nome));
  }
  EXPECT_EQ(w.valore("chkDenCorso"), 1);
  EXPECT_EQ(w.valore("OptPartner(0)"), 1);
}

// The exit asks when the store would write what the user changed, whatever
// the box: each value as the store converts it, against what the window held
// after its load.
TEST_F(Campi, LUscitaChiedeQuandoLaScritturaCambierebbeLaRiga) {
  VistaTabella mostrata = VistaValida();
  mostrata.testi["txtNumAll"] = QStringLiteral("12");
  // The reference is taken once, after the allievi box is set to "12", and compared with every
  // case below.
  const ValoriDellaFinestra dopoIlCaricamento = ValoriDaConfrontare(mostrata, 3);
  struct Caso {
    const char* nome;
    std::function<void(VistaTabella&)> cambia;
    bool modificato;
  };
  // What counts is the converted value, not the typing: "012" equals "12", "13,3" equals 13,30 and
  // "3192" equals the formatted amount. A text that does not convert, such as "dodici", counts as
  // a change instead of raising the error the store would.
  const Caso casi[] = {
      {"Invariata", [](VistaTabella&) {}, false},
      {"AllieviUgualiComeNumero", [](VistaTabella& v) { v.testi["txtNumAll"] = "012"; }, false},
      {"AllieviDiversi", [](VistaTabella& v) { v.testi["txtNumAll"] = "11"; }, true},
      {"AllieviNonNumerici", [](VistaTabella& v) { v.testi["txtNumAll"] = "dodici"; }, true},
      {"A1UgualeConVirgola", [](VistaTabella& v) { v.testi["txt11A1"] = "13,3"; }, false},
      {"A1UnCentesimo", [](VistaTabella& v) { v.testi["txt11A1"] = "13,31"; }, true},
      {"AsseDiverso", [](VistaTabella& v) { v.testi["cmbAsse"] = "F  ALTRO"; }, true},
      {"Titolo", [](VistaTabella& v) { v.testi["txtDenCorso"] = "ALTRO TITOLO"; }, true},
      {"QuotaDellaRipartizione",
       [](VistaTabella& v) {
         v.testi["txt70P"] = "20";
         v.testi["txt71P"] = "50";
       },
       true},
      {"ImportoDellaRipartizioneRiformattato", [](VistaTabella& v) { v.testi["txt71"] = "3192"; }, false},
      {"TestoDellaDelega", [](VistaTabella& v) { v.testi["txtDelegaMotivazioni"] = "COMPETENZE"; }, true},
      {"RispostaPartner",
       [](VistaTabella& v) {
         v.valori["OptPartner(0)"] = 1;
         v.valori["OptPartner(1)"] = 0;
       },
       true},
      {"RetribuzioneConImporto",
       [](VistaTabella& v) {
         v.valori["chkRetribuzioneAllievi"] = 1;
         v.testi["txt4B2"] = "1.234,50";
       },
       true},
      {"Area", [](VistaTabella& v) { v.testi["cmbArea"] = "8  AREA OTTO"; }, true},
      {"ScrittoComeEraPrima", [](VistaTabella& v) { v.testi["txtDenCorso"] = "CORSO PROVA"; }, false},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    // Each case works on a copy, since mostrata is used again after the loop with another class.
    VistaTabella v = mostrata;
    k.cambia(v);
    EXPECT_EQ(CampiModificati(ValoriDaConfrontare(v, 3), dopoIlCaricamento), k.modificato);
  }
  // A company added meanwhile changes the class the store would write.
  EXPECT_TRUE(CampiModificati(ValoriDaConfrontare(mostrata, 1), dopoIlCaricamento));
}

}  // namespace
