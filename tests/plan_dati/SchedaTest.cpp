// A card's life: created empty, restarted while never completed, saved,
// deleted and stored again empty; the axis lists and the totals.
#include <gtest/gtest.h>

#include "app/foundation/Contesto.h"
#include "app/plan/StatoPiano.h"
#include "app/plan/frmPianoArea_Dati.h"
#include "tests/support/ArchivioPiano.h"

namespace {

// The tests change cards through the plan functions and read the result back from the tables, so
// they check what was stored and not only what a call returned. The helpers build a complete save,
// print one stored card as text and plant list rows on both cards.
class Scheda : public ArchivioPiano {
 protected:
  // The order matters: the measure is looked up for the axis just chosen, and the action for both.
  // The professional description is left unset, so a test that needs one adds it.
  SalvataggioScheda conArea(int area, const QString& nome = QStringLiteral("PIANO UNO")) {
    SalvataggioScheda s;
    s.DenPFA = nome;
    s.Area = area;
    s.AmbitoTerr = AmbitoTerritoriale();
    s.Asse = IniAsse();
    s.Misura = IniMisura(s.Asse);
    s.Azione = IniAzione(s.Asse, s.Misura);
    return s;
  }
  // Prints the stored row with its columns separated by bars. An emptied card reads "|0||||||0|0",
  // while a missing row gives an empty string, so the two cannot be confused.
  QString scheda(const QString& PFA) {
    return righe(QStringLiteral("SELECT DenPFA, COD_AREA, Professionale_Descr, AmbitoTerr, CodAsse, CodMisura, "
                                "CodAzione, chkPOC, chkPOC2 FROM SchedePFA WHERE NumDoma=7 AND PFA=?"),
                 {PFA})
        .join(QLatin1Char(';'));
  }
  // Leftovers of an area never saved, on both cards.
  void listeSuEntrambe() {
    for (const char* pfa : {"0001", "0002"}) {
      sql(QStringLiteral("INSERT INTO SchedePFA_Comuni VALUES (7, ?, '001010')"), {pfa});
      sql(QStringLiteral("INSERT INTO SchedePFA_ATECO VALUES (7, ?, 7, 'A')"), {pfa});
      sql(QStringLiteral("INSERT INTO SchedePFA_SediAccreditate VALUES (7, ?, 'A', 12, 2)"), {pfa});
    }
  }
};

// Until a card has been saved, each opening throws away what it finds and stores an empty row
// again. After a save the opening returns the stored values instead, and the other card is not
// affected either way.
TEST_F(Scheda, UnaSchedaMaiCompletataRipartedaZeroLasciandoLAltra) {
  EXPECT_EQ(ContaPianiCompleti(), 0);
  AperturaScheda a = ApriSchedaPFA(QStringLiteral("0001"));
  EXPECT_EQ(a.esito, AperturaScheda::Ricreata);
  EXPECT_EQ(scheda("0001"), QStringLiteral("|0||||||0|0"));

  listeSuEntrambe();
  EXPECT_EQ(ApriSchedaPFA(QStringLiteral("0001")).esito, AperturaScheda::Ricreata);
  // UNION ALL keeps repeated values, so three times "0002" means that each of the three tables
  // lost its row for "0001" and kept the one for "0002". A plain UNION would fold them into one.
  EXPECT_EQ(righe(QStringLiteral("SELECT PFA FROM SchedePFA_Comuni UNION ALL SELECT PFA FROM SchedePFA_ATECO "
                                 "UNION ALL SELECT PFA FROM SchedePFA_SediAccreditate")),
            QStringList({"0002", "0002", "0002"}));
  EXPECT_EQ(ContaPianiCompleti(), 0);  // "0002" is refused until a card is complete

  ASSERT_TRUE(SalvaSchedaPFA(QStringLiteral("0001"), conArea(kAreaTerritoriale)));
  EXPECT_EQ(ContaPianiCompleti(), 1);
  a = ApriSchedaPFA(QStringLiteral("0001"));
  // The stored values are read only from a completed card, so the test stops if the opening gave
  // another outcome.
  ASSERT_EQ(a.esito, AperturaScheda::Completa);
  EXPECT_EQ(a.scheda.DenPFA, QStringLiteral("PIANO UNO"));
  EXPECT_EQ(a.scheda.COD_AREA, kAreaTerritoriale);
  EXPECT_EQ(ApriSchedaPFA(QStringLiteral("0002")).esito, AperturaScheda::Ricreata);
}

TEST_F(Scheda, IlSalvataggioScriveCiòCheLaFinestraMostra) {
  ApriSchedaPFA(QStringLiteral("0001"));
  SalvataggioScheda s = conArea(kAreaProfessionale);
  // The outer spaces are there to be trimmed: the stored text is SALDATORE alone.
  s.Professionale = QStringLiteral("  SALDATORE  ");
  s.chkPOC2 = true;
  ASSERT_TRUE(SalvaSchedaPFA(QStringLiteral("0001"), s));
  // Only the codes of the three list entries are stored, so "10  ASSE DIECI" becomes 10. The flag
  // that is on is stored as -1 and the other as 0.
  const QString atteso =
      QStringLiteral("PIANO UNO|3|SALDATORE|TERRITORIO DELLA CITTA' METROPOLITANA DI VELLARO|10|M10|Z10|0|-1");
  EXPECT_EQ(scheda("0001"), atteso);

  // No option on: the area and the description stay as stored.
  s.Area = kAreaNessuna;
  // A different description shows that it is not written when no area is chosen. It stays in s for
  // the next save, where area 2 is stored and SALDATORE still remains.
  s.Professionale = QStringLiteral("ALTRO");
  ASSERT_TRUE(SalvaSchedaPFA(QStringLiteral("0001"), s));
  EXPECT_EQ(scheda("0001"), atteso);
  // Another area: the stored description stays (the area change empties it).
  s.Area = kAreaSettoriale;
  ASSERT_TRUE(SalvaSchedaPFA(QStringLiteral("0001"), s));
  EXPECT_TRUE(scheda("0001").startsWith(QStringLiteral("PIANO UNO|2|SALDATORE|")));

  // Deleted by another station meanwhile: the save puts the row back.
  sql(QStringLiteral("DELETE FROM SchedePFA"));
  ASSERT_TRUE(SalvaSchedaPFA(QStringLiteral("0001"), conArea(kAreaTerritoriale)));
  EXPECT_TRUE(scheda("0001").startsWith(QStringLiteral("PIANO UNO|1||")));
}

// Restarting and deleting both clear rows and then store the card again empty. When that last step
// is refused, the rows already cleared must come back, so the tables are compared whole before and
// after.
TEST_F(Scheda, UnaRipartenzaOUnEliminazioneRifiutataLasciaTuttoComEra) {
  ApriSchedaPFA(QStringLiteral("0001"));
  listeSuEntrambe();
  // Without this the deletion would stop at the refusal for linked courses and never reach the
  // step that is made to fail.
  sql(QStringLiteral("DELETE FROM CorsiProp"));
  carica(QStringLiteral("schedepfa-insert-refused.sql"));
  // Taken after all the preparation, so any difference later comes from the two calls under test.
  const QStringList prima = tabelleSchede();

  ui->expectBox(titolo(), ui::vbOK, QStringLiteral("Errore "));
  EXPECT_EQ(ApriSchedaPFA(QStringLiteral("0001")).esito, AperturaScheda::Fallita);
  EXPECT_EQ(tabelleSchede(), prima);

  // The boxes are queued in the order they appear: first the question, answered Yes, then the
  // error. Only a confirmed deletion gets as far as writing.
  ui->expectBox(QStringLiteral("Elimina Scheda P.F.A."), ui::vbYes);
  ui->expectBox(titolo(), ui::vbOK, QStringLiteral("Errore "));
  EXPECT_EQ(EliminaSchedaPFA(QStringLiteral("0001")), EsitoEliminazione::Fallita);
  EXPECT_EQ(tabelleSchede(), prima);
}

// The checks come in a fixed order: a card without a row ends at once without a box, linked
// courses refuse it, then the question is asked, and only a Yes empties the card.
TEST_F(Scheda, LEliminazioneRifiutaConUnaEdizioneEChiedePrimaDiSvuotare) {
  ApriSchedaPFA(QStringLiteral("0001"));
  ASSERT_TRUE(SalvaSchedaPFA(QStringLiteral("0001"), conArea(kAreaTerritoriale)));
  ApriSchedaPFA(QStringLiteral("0002"));
  ASSERT_TRUE(SalvaSchedaPFA(QStringLiteral("0002"), conArea(kAreaSettoriale, QStringLiteral("PIANO DUE"))));
  listeSuEntrambe();
  sql(QStringLiteral("DELETE FROM CorsiProp WHERE Corso='C2'"));  // one edition left under "0001"

  ui->expectBox(QStringLiteral("Elimina Scheda P.F.A."), ui::vbOK,
                QStringLiteral("ATTENZIONE: 1 corsi sono collegati alla presente scheda P.F.A.\r\nE' pertanto "
                               "impossibile cancellarla. Per procedere all'eliminazione, è necessario cancellare i "
                               "corsi ad essa associata. Questa operazione può essere effettuata dalla finestra di "
                               "gestione dei Corsi."));
  EXPECT_EQ(EliminaSchedaPFA(QStringLiteral("0001")), EsitoEliminazione::Rifiutata);
  EXPECT_EQ(ui->boxes.back().style, ui::vbOKOnly + ui::vbCritical);

  // Editions under "0000" do not block; No changes nothing.
  sql(QStringLiteral("DELETE FROM CorsiProp WHERE PFA='0001'"));
  // Taken after the editions are removed, so the comparison shows the effect of answering No and
  // nothing else.
  const QStringList prima = tabelleSchede();
  ui->expectBox(QStringLiteral("Elimina Scheda P.F.A."), ui::vbNo,
                QStringLiteral("Sei sicuro di voler eliminare la scheda 0001?"));
  EXPECT_EQ(EliminaSchedaPFA(QStringLiteral("0001")), EsitoEliminazione::Annullata);
  EXPECT_EQ(tabelleSchede(), prima);

  for (int volta = 0; volta < 2; ++volta) {  // the emptied card is asked about again
    ui->expectBox(QStringLiteral("Elimina Scheda P.F.A."), ui::vbYes);
    EXPECT_EQ(EliminaSchedaPFA(QStringLiteral("0001")), EsitoEliminazione::Eliminata);
  }
  // Deleting leaves an empty row in place, which is why the second round above succeeds as well.
  // "0003" never had a row and gives a different outcome.
  EXPECT_EQ(scheda("0001"), QStringLiteral("|0||||||0|0"));
  EXPECT_TRUE(scheda("0002").startsWith(QStringLiteral("PIANO DUE|2|")));
  EXPECT_EQ(righe(QStringLiteral("SELECT PFA FROM SchedePFA_Comuni UNION ALL SELECT PFA FROM SchedePFA_ATECO "
                                 "UNION ALL SELECT PFA FROM SchedePFA_SediAccreditate")),
            QStringList({"0002", "0002", "0002"}));
  EXPECT_EQ(EliminaSchedaPFA(QStringLiteral("0003")), EsitoEliminazione::SenzaScheda);  // no box
}

// The order is that of text and not of numbers: M10 comes before M2 because "1" sorts before "2".
TEST_F(Scheda, AsseMisuraEAzioneSonoIPrimiInOrdineDiTesto) {
  const QString asse = IniAsse();
  EXPECT_EQ(asse, QStringLiteral("10  ASSE DIECI"));
  EXPECT_EQ(IniMisura(asse), QStringLiteral("M10  MISURA DIECI"));
  EXPECT_EQ(IniAzione(asse, IniMisura(asse)), QStringLiteral("Z10  AZIONE DIECI"));
  // The code is the part of the entry before the spaces, and an empty entry gives an empty code.
  EXPECT_EQ(CodiceDaVoce(asse), QStringLiteral("10"));
  // A blank axis list: the measure of any axis allowed.
  EXPECT_EQ(IniMisura(QStringLiteral("  ")), QStringLiteral("M10  MISURA DIECI"));
  // With a blank axis the measure alone still narrows the action: M2 leads to Z2 and not to Z10,
  // the first in the list.
  EXPECT_EQ(IniAzione(QString(), QStringLiteral("M2  MISURA DUE")), QStringLiteral("Z2  AZIONE DUE"));
  // A province without rows: the lists stay empty, without a box.
  rendiCorrente(7, QStringLiteral("002"));
  EXPECT_EQ(IniAsse(), QString());
  EXPECT_EQ(IniMisura(QString()), QString());
  EXPECT_EQ(IniAzione(QString(), QString()), QString());
  EXPECT_EQ(CodiceDaVoce(QString()), QString());
}

TEST_F(Scheda, ITotaliDellaSchedaEILimitiDiSpesa) {
  auto t = CalcolaTotaliPFA(QStringLiteral("0001"));
  ASSERT_TRUE(t);
  // C1 has 12 students, so a total of 22 leaves 10 for the other course. The amounts are formatted
  // text, with a dot for thousands and a comma for decimals.
  EXPECT_EQ(QStringList({t->TotC, t->TotA, t->Monte, t->Frontale, t->Totale}),
            QStringList({"2", "22", "680", "1.200,00", "1.234,50"}));
  t = CalcolaTotaliPFA(QStringLiteral("0002"));
  ASSERT_TRUE(t);
  EXPECT_EQ(QStringList({t->TotC, t->TotA, t->Monte, t->Frontale, t->Totale}),
            QStringList({"0", "0", "0", "0,00", "0,00"}));

  // The value 32760 fits the limit by itself; it is the sum that passes it, 32760 + 10 = 32770
  // against 32767. In both cases the caller gets one error box and no totals at all, not a partial
  // sum.
  struct {
    const char* nome;
    const char* modifica;
  } guasti[] = {{"allievi Null", "UPDATE CorsiProp SET NumAll=NULL WHERE Corso='C1'"},
                {"oltre 32.767 allievi", "UPDATE CorsiProp SET NumAll=32760 WHERE Corso='C1'"}};
  for (const auto& g : guasti) {
    SCOPED_TRACE(g.nome);
    sql(QString::fromUtf8(g.modifica));
    ui->expectBox(titolo(), ui::vbOK, QStringLiteral("Errore "));
    EXPECT_FALSE(CalcolaTotaliPFA(QStringLiteral("0001")));
    // Puts the 12 back so that the next case starts with its own fault only.
    sql(QStringLiteral("UPDATE CorsiProp SET NumAll=12 WHERE Corso='C1'"));
  }

  EXPECT_FALSE(LimitiSpesaPresenti());  // "VL": MaxSpesaCorsi 0
  rendiCorrente(7, QStringLiteral("002"));
  EXPECT_TRUE(LimitiSpesaPresenti());
  rendiCorrente(7, QStringLiteral("999"));  // no such province: no row
  EXPECT_FALSE(LimitiSpesaPresenti());
}

}  // namespace
