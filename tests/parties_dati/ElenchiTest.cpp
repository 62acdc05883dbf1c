// The small lists of the companies' section: the copy of another Domanda's
// list, the jump window's lines, the company picker's group filter and
// stepping search, and the ATECO picker's search from the top.
#include <gtest/gtest.h>

#include "app/foundation/Contesto.h"
#include "app/parties/TabAEcoL4_Dati.h"
#include "app/parties/frmElenchiCompilati_Dati.h"
#include "app/parties/frmElencoAziende_Dati.h"
#include "tests/support/ArchivioParti.h"

namespace {

class Elenchi : public ArchivioParti {};

TEST_F(Elenchi, LaVoceDiUnaDomandaPortaIlNumeroInteroAccanto) {
  c().execute(
      QStringLiteral("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, DenominazioneOp) VALUES "
                     "(123456, 'A', 12, '001', 'ENTE FORMAZIONE DODICI')"));
  c().execute(
      QStringLiteral("INSERT INTO CorsiOperAziende (NumDoma, GrupOpeAzienda, OperatoreAzienda) VALUES "
                     "(123456, 'F', 302)"));
  const std::vector<VoceElenco> voci = VociElenchiCompilati();
  ASSERT_EQ(voci.size(), 2u);
  // The number is padded to five places, so 7 gets four blanks in front, while 123456 takes six
  // and shifts the rest of the line. NumDoma beside the text spares the caller from reading the
  // number back out of it.
  EXPECT_EQ(voci[0].Testo, QStringLiteral("    7 - VL - A 12 - ENTE FORMAZIONE DODICI"));
  EXPECT_EQ(voci[0].NumDoma, 7);
  EXPECT_EQ(voci[1].Testo, QStringLiteral("123456 - VL - A 12 - ENTE FORMAZIONE DODICI"));
  EXPECT_EQ(voci[1].NumDoma, 123456);  // six digits, whole
}

TEST_F(Elenchi, LaCopiaPortaIlCorpoDellaDomandaCorrenteEIlRestoDellOrigine) {
  // The current Domanda, 12, receives the copy; the argument of CopiaElencoAziende names the
  // source.
  rendiCorrente(12);
  ContestoDiProva().GrupOpe = QStringLiteral("A");
  ContestoDiProva().Operatore = 12;
  EXPECT_TRUE(CopiaElencoAziende(7));
  // NumDoma, GrupOpe and Operatore are left out of this comparison because the copy must change
  // them: they take the current Domanda's values, and the body is checked separately below.
  const QString colonne = QStringLiteral(
      "GrupOpeAzienda, OperatoreAzienda, DimAzienda, NumAddetti, COD_ATECO, TipoSoggetto, FineEsercizio, "
      "FormaGiuridica, DenominazioneSL, IndirizzoSL, CapSL, CodComuneSL, TelSL, FaxSL, EmailSL");
  const QString ordine = QStringLiteral(" ORDER BY GrupOpeAzienda, OperatoreAzienda");
  EXPECT_EQ(
      righe(QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM CorsiOperAziende WHERE NumDoma=12") + ordine),
      righe(QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM CorsiOperAziende WHERE NumDoma=7") + ordine));
  EXPECT_EQ(righe(QStringLiteral("SELECT DISTINCT GrupOpe, Operatore FROM CorsiOperAziende WHERE NumDoma=12")),
            QStringList{"A|12"});
  // A Domanda without companies copies nothing and still succeeds.
  rendiCorrente(99);
  EXPECT_TRUE(CopiaElencoAziende(12345));
}

TEST_F(Elenchi, UnaRigaRifiutataAnnullataLasciaQuelleGiaScritte) {
  rendiCorrente(12);
  // Domanda 12 holds B 202 already: the second row of the copy is refused.
  c().execute(
      QStringLiteral("INSERT INTO CorsiOperAziende (NumDoma, GrupOpeAzienda, OperatoreAzienda) VALUES "
                     "(12, 'B', 202)"));
  // The rows are copied in order: A 101 goes in, B 202 hits the existing key. Retry tries the same
  // row again and meets the same refusal, hence the second box; Cancel then ends the copy. A 101
  // stays written and Z 999 is not reached.
  ui->expectBox(QStringLiteral("Accesso concorrente"), ui::vbRetry, QStringLiteral("Errore -2147467259"));
  ui->expectBox(QStringLiteral("Accesso concorrente"), ui::vbCancel, QStringLiteral("Errore -2147467259"));
  EXPECT_FALSE(CopiaElencoAziende(7));
  EXPECT_EQ(righe(QStringLiteral("SELECT GrupOpeAzienda || OperatoreAzienda FROM CorsiOperAziende WHERE NumDoma=12 "
                                 "ORDER BY 1")),
            (QStringList{"A101", "B202"}));
}

TEST_F(Elenchi, LeVociDelSaltoELaLoroLettura) {
  // Only two lines for three companies: Z 999 is missing from the registry and gets none.
  EXPECT_EQ(VociAziende(7), (std::vector<QString>{"A 101 - ACCIAIERIE DEL NORD SPA", "B 202 - VETRERIA DEL LAGO"}));
  struct {
    // The samples cover leading zeros, "00123" being read as 123, and a name that itself contains
    // " - ", which must not upset the split.
    const char* voce;
    const char* gruppo;
    const char* codice;
  } casi[] = {
      {"B 00123 - DITTA", "B", "123"}, {"A 101 - ACCIAIERIE DEL NORD SPA", "A", "101"}, {"F 7 - UNO - DUE", "F", "7"}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.voce);
    const auto a = LeggiVoceAzienda(QString::fromUtf8(caso.voce));
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->Gruppo, QString::fromUtf8(caso.gruppo));
    EXPECT_EQ(a->Operatore, QString::fromUtf8(caso.codice));
  }
  EXPECT_FALSE(LeggiVoceAzienda(QString()).has_value());
}

// ---------------------------------------------------------------------------

class Registro : public ArchivioParti {
 protected:
  // The base class has to run first, since Carica needs the open database. The whole registry is
  // then loaded with its first row current.
  void SetUp() override {
    ArchivioParti::SetUp();
    elenco.Carica();
  }
  QString corrente() const { return elenco.Testo(elenco.Corrente(), 0) + elenco.Testo(elenco.Corrente(), 1); }
  ElencoOperatori elenco;
  using C = ElencoOperatori::Criterio;
};

TEST_F(Registro, IGruppiFiltranoELaPrimaRigaDiventaCorrente) {
  EXPECT_EQ(elenco.Righe(), 8);
  EXPECT_EQ(corrente(), QStringLiteral("A101"));
  // Filtering also moves the current row to the first one left, here B 201.
  elenco.FiltraGruppo(QStringLiteral("B"));
  EXPECT_EQ(elenco.Righe(), 3);
  EXPECT_EQ(corrente(), QStringLiteral("B201"));
  elenco.FiltraGruppo(QStringLiteral("C"));
  EXPECT_EQ(elenco.Righe(), 0);
  // With no rows left the current row is -1, and Testo accepts that and gives an empty text.
  EXPECT_EQ(elenco.Corrente(), -1);
  EXPECT_EQ(elenco.Testo(elenco.Corrente(), 0), QString());  // Conferma finds no group
  EXPECT_FALSE(elenco.Cerca(C::NomeContiene, QStringLiteral("ROSSI")));
  // An empty group takes the filter off. Rows count from 0 over A 101, A 102, A 103, B 201, so B
  // 202 is row 4.
  elenco.FiltraGruppo(QString());
  EXPECT_EQ(elenco.Testo(4, 4), QString());  // B 202 has no fiscal code
  EXPECT_EQ(elenco.Testo(4, 9), QStringLiteral("001001"));
}

TEST_F(Registro, LaRicercaScendeDiMatchInMatchSenzaRicominciare) {
  // The search begins below the current row and ignores case. From A 101 it stops at A 103, then
  // at B 201; the third call finds nothing further down, does not wrap round, and leaves the
  // current row where it was.
  EXPECT_TRUE(elenco.Cerca(C::NomeContiene, QStringLiteral("ROSSI")));
  EXPECT_EQ(corrente(), QStringLiteral("A103"));
  EXPECT_TRUE(elenco.Cerca(C::NomeContiene, QStringLiteral("rossi")));
  EXPECT_EQ(corrente(), QStringLiteral("B201"));
  EXPECT_FALSE(elenco.Cerca(C::NomeContiene, QStringLiteral("ROSSI")));
  EXPECT_EQ(corrente(), QStringLiteral("B201"));
  // The current row itself is never a match.
  elenco.FiltraGruppo(QStringLiteral("A"));
  EXPECT_FALSE(elenco.Cerca(C::NomeContiene, QStringLiteral("ACCIAIERIE")));
  EXPECT_EQ(corrente(), QStringLiteral("A101"));
  // An apostrophe is taken literally; "*" and "%" are no wildcards.
  EXPECT_TRUE(elenco.Cerca(C::NomeContiene, QStringLiteral("L'ARTE")));
  EXPECT_EQ(corrente(), QStringLiteral("A102"));
  // Makes A 101 current again, so the two searches below have the rest of the registry beneath
  // them.
  elenco.FiltraGruppo(QString());
  EXPECT_FALSE(elenco.Cerca(C::NomeContiene, QStringLiteral("*")));
  EXPECT_FALSE(elenco.Cerca(C::NomeContiene, QStringLiteral("%")));
}

TEST_F(Registro, LaRicercaPerCodiceFiscale) {
  EXPECT_TRUE(elenco.Cerca(C::CodFiscContiene, QStringLiteral("L219")));
  EXPECT_EQ(corrente(), QStringLiteral("A103"));
  // This criterion wants the whole code, unlike the one above, and goes on downwards from A 103.
  EXPECT_TRUE(elenco.Cerca(C::CodFiscUguale, QStringLiteral("06789010016")));
  EXPECT_EQ(corrente(), QStringLiteral("F302"));
  // Enter in an empty box looks for an empty fiscal code: B 202 below A 101
  // has none at all (Null), which is not an empty one.
  elenco.FiltraGruppo(QString());
  EXPECT_FALSE(elenco.Cerca(C::CodFiscUguale, QString()));
  EXPECT_EQ(corrente(), QStringLiteral("A101"));
  // From the last row nothing is found.
  elenco.SetCorrente(elenco.Righe() - 1);
  EXPECT_FALSE(elenco.Cerca(C::CodFiscContiene, QStringLiteral("0")));
  EXPECT_EQ(corrente(), QStringLiteral("F302"));
}

TEST_F(Registro, UnAziendaGiaNellaDomandaERiconosciuta) {
  EXPECT_TRUE(AziendaGiaSelezionata(7, QStringLiteral("A"), QStringLiteral("101")));
  // The group is compared without regard to case.
  EXPECT_TRUE(AziendaGiaSelezionata(7, QStringLiteral("b"), QStringLiteral("202")));
  EXPECT_FALSE(AziendaGiaSelezionata(7, QStringLiteral("A"), QStringLiteral("102")));
  // The same company under another Domanda does not count.
  EXPECT_FALSE(AziendaGiaSelezionata(12, QStringLiteral("A"), QStringLiteral("101")));
}

TEST_F(Elenchi, LaRicercaDelleAttivitaParteSempreDallAlto) {
  const std::vector<db::Row> righeAteco = LeggiAtecoL4();
  ASSERT_GT(righeAteco.size(), 10u);
  EXPECT_EQ(righeAteco.front().value(0).toString(), QStringLiteral("01.11"));
  // An empty search text matches the very first row.
  EXPECT_EQ(CercaVoce(righeAteco, QString()), 0);
  const int uva = CercaVoce(righeAteco, QStringLiteral("UVA"));
  ASSERT_GE(uva, 0);
  EXPECT_EQ(righeAteco[static_cast<size_t>(uva)].value(0).toString(), QStringLiteral("01.21"));
  // No position is remembered between calls, unlike the registry's Cerca: the same text gives the
  // same row again.
  EXPECT_EQ(CercaVoce(righeAteco, QStringLiteral("uva")), uva);  // again: the same row
  EXPECT_EQ(CercaVoce(righeAteco, QStringLiteral("ZZZ")), -1);
  // The apostrophe is matched as an ordinary character.
  EXPECT_GE(CercaVoce(righeAteco, QStringLiteral("ALL'ISTRUZIONE")), 0);
}

}  // namespace
