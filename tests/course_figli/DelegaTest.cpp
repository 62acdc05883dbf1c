// The rows behind the delegation and partner switches: existence, the copy
// of the reference sub-items, the removal.
#include <gtest/gtest.h>

#include "app/course/Delega_Dati.h"
#include "tests/course/EdizioniProva.h"

namespace {
// Checks the helpers that look for, copy and remove the child rows of one edition. Two editions
// are stored so that each removal can be shown to spare the other one's rows. Three reference
// sub-items feed CopiaVociSpesa, whose result is read back both whole and after a forced failure.
class Delega : public EdizioniProva {
 protected:
  void SetUp() override {
    EdizioniProva::SetUp();
    edizione("0001");
    edizione("0002");
    sql("INSERT INTO SottoVociSpesa (VoceSpesa, SottoVoceSpesa, Descrizione, Delega) VALUES "
        "('B', '2', 'DOCENZA', 'S'), ('A', '1', 'PROGETTAZIONE', 'S'), ('C', '1', 'AULE', 'N')");
  }
  const ChiaveEdizione prima{500, 12, "0001"};
};

TEST_F(Delega, LaCopiaDaUnaVoceNonSelezionataPerRigaDiRiferimento) {
  voce("0002", "S9", true);  // another edition's rows stay apart
  EXPECT_FALSE(EsistonoRecord(c(), "CorsiSottoVociSpesa", prima));
  CopiaVociSpesa(c(), prima);
  EXPECT_TRUE(EsistonoRecord(c(), "CorsiSottoVociSpesa", prima));
  QStringList copiate;
  for (const auto& r : c().query("SELECT GrupOpe, Operatore, VoceSpesa, SottoVoceSpesa, Selezionato "
                                 "FROM CorsiSottoVociSpesa WHERE Corso='0001' ORDER BY rowid"))
    copiate << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                        r.value(4).toString());
  // One row per reference row, in the order they were inserted. C 1 is copied although its Delega
  // is N, so that column does not filter. Each row takes the edition's operator, B 123, and starts
  // with Selezionato at 0.
  EXPECT_EQ(copiate, (QStringList{"B 123 B 2 0", "B 123 A 1 0", "B 123 C 1 0"}));

  EliminaRigheFiglie(c(), "CorsiSottoVociSpesa", prima);
  EXPECT_FALSE(EsistonoRecord(c(), "CorsiSottoVociSpesa", prima));
  EXPECT_EQ(righe("CorsiSottoVociSpesa", "0002"), 1);
}

TEST_F(Delega, UnaCopiaInterrottaNonLasciaRighe) {
  // The trigger stops only the C row, which is copied last, so B and A are already inserted when
  // the copy fails.
  sql("CREATE TEMP TRIGGER guasto BEFORE INSERT ON CorsiSottoVociSpesa WHEN NEW.VoceSpesa='C' "
      "BEGIN SELECT RAISE(ABORT, 'guasto'); END");
  ui->expectBox("Corsalia", ui::vbOK, "Errore in Corsi.CopiaVociSpesa - ");
  // The copy reports the failure in a box and returns normally, so a caller gets no exception; the
  // rows and the transaction show that it was undone.
  CopiaVociSpesa(c(), prima);
  EXPECT_EQ(righe("CorsiSottoVociSpesa", "0001"), 0);
  EXPECT_FALSE(c().inTransaction());
}

TEST_F(Delega, PartnerDellaSolaEdizioneEDellOperatore) {
  partner("0001", "RSSMRA80A01H501U");
  partner("0002", "01234567890");
  EXPECT_TRUE(EsistonoRecord(c(), "CorsiPartner", prima));
  EliminaRigheFiglie(c(), "CorsiPartner", prima);
  EXPECT_FALSE(EsistonoRecord(c(), "CorsiPartner", prima));
  EXPECT_EQ(righe("CorsiPartner", "0002"), 1);
}

TEST_F(Delega, UnaTabellaNonFigliaEUnErroreMostratoEFalso) {
  // The two helpers refuse an unknown table differently: EsistonoRecord shows a box and answers
  // false, EliminaRigheFiglie throws VbError to its caller.
  ui->expectBox("Errore", ui::vbOK, "EsistonoRecord - ");
  EXPECT_FALSE(EsistonoRecord(c(), "CorsiProp; DROP TABLE CorsiProp", prima));
  EXPECT_THROW(EliminaRigheFiglie(c(), "CorsiProp", prima), VbError);
  // CorsiProp holds the editions themselves and is not a child table; its row survives both calls.
  EXPECT_EQ(righe("CorsiProp", "0001"), 1);
}
}  // namespace
