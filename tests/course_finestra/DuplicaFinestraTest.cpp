// The duplication through the toolbar button: the window's values (unsaved
// changes included) stored into the source and carried into the copy, the
// next code of the Domanda across its sites, the copied lists, the staging
// tables after it, and the confirmation only once the copy's save passed.
#include <QPushButton>

#include "tests/course_finestra/FinestraCorsiProva.h"
#include "tests/support/ScriptedUi.h"

namespace {
class DuplicaFinestra : public FinestraCorsiProva {
 protected:
  // An edition with partners and a delegation, as its child rows say.
  void conFigli(const QString& corso) {
    edizione(corso,
             {{"Partner", "S"}, {"Delega", "S"}, {"DelegaDescrizione", "ATTIVITA"}, {"DelegaMotivazioni", "MOTIVI"}});
    figli(corso);
  }
  void figli(const QString& corso) {
    azienda(corso, "C", 9, 1, 10);
    partner(corso, "PRTNRA80A01H501U");
    voce(corso, "S1", true);
    sql("INSERT INTO CorsiStrum (NumDoma, SedeInteressata, Corso, GrupOpe, Operatore, Tipo, Descrizione, Quant) "
        "VALUES (500, 12, ?, 'B', 123, 1, 'TORNIO', 1)",
        {corso});
  }
};

TEST_F(DuplicaFinestra, LaCopiaPrendeIlProssimoCodiceIFigliEConfermaDopoIlSalvataggio) {
  conFigli("0001");
  edizione("0007", {}, 13);  // another site: the code still counts
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  mostra(f);
  f.impostaTesto("txtDenCorso", "EDIZIONE 0001 BIS");  // not saved yet
  ui->expectBox("Duplica Corso", "Verifiche OK.\r\nEdizione duplicata", ui::vbInformation + ui::vbOKOnly, ui::vbOK);
  f.cmdDuplica->click();
  ASSERT_EQ(ui->boxes.size(), 1u);

  EXPECT_EQ(f.testo("lblCorso"), "0008");
  EXPECT_EQ(ContestoCorso().Corso, "0008");
  EXPECT_FALSE(f.editor().var.InInserimento);
  EXPECT_FALSE(f.editor().var.Modificato);
  EXPECT_EQ(f.testo("txtDenCorso"), "EDIZIONE 0001 BIS");
  for (const char* corso : {"0001", "0008"}) {
    SCOPED_TRACE(corso);
    auto riga = c().queryOne("SELECT SedeInteressata, DenCorso, a11_Ore FROM CorsiProp WHERE Corso=?",
                             {QString::fromLatin1(corso)});
    ASSERT_TRUE(riga);
    EXPECT_EQ(riga->value("SedeInteressata").toInt(), 12);
    EXPECT_EQ(riga->value("DenCorso").toString(), "EDIZIONE 0001 BIS") << "the change went into the source first";
    EXPECT_EQ(riga->value("a11_Ore").toInt(), 40);
  }
  for (const char* tabella : {"CorsiPropAziende", "CorsiPartner", "CorsiSottoVociSpesa"}) {
    SCOPED_TRACE(tabella);
    EXPECT_EQ(righe(QString::fromLatin1(tabella), "0008"), 1);
  }
  EXPECT_EQ(righe("CorsiStrum", "0008"), 0) << "instruments stay with the source";
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM CorsiPartner_App WHERE Corso='0008'").toInt(), 1);
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM CorsiSottoVociSpesa_App WHERE Corso='0008'").toInt(), 1);
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM CorsiPropAziende_App").toInt(), 0);
  EXPECT_TRUE(f.cmdDuplica->isEnabled());
}

// The copy is stored, but its save fails: no confirmation.
TEST_F(DuplicaFinestra, SenzaSalvataggioDellaCopiaNessunaConferma) {
  conFigli("0001");
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  mostra(f);
  sql("CREATE TEMP TRIGGER guasto BEFORE UPDATE ON CorsiProp WHEN NEW.Corso = '0002' BEGIN "
      "SELECT RAISE(ABORT, 'guasto'); END");
  ui->expectBox("AggQuery - Accesso concorrente", ui::vbCancel);
  f.cmdDuplica->click();
  EXPECT_EQ(ui->boxes.size(), 1u) << "no Verifiche OK.";
  EXPECT_EQ(righe("CorsiPartner", "0002"), 1) << "the copy itself stands";
  EXPECT_FALSE(f.isVisible());
}

TEST_F(DuplicaFinestra, UnGuastoDuranteLaCopiaNonLasciaNullaEChiudeLaFinestra) {
  conFigli("0001");
  Corsi f;
  ASSERT_TRUE(f.Form_Load());
  mostra(f);
  sql("CREATE TEMP TRIGGER guasto BEFORE INSERT ON CorsiPropAziende BEGIN SELECT RAISE(ABORT, 'guasto'); END");
  ui->expectBox("cmdDuplica_Click - Duplicazione Corso", ui::vbOK, "durante la duplicazione del corso");
  f.cmdDuplica->click();
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM CorsiProp").toInt(), 1);
  EXPECT_EQ(righe("CorsiPartner", "0002"), 0);
  EXPECT_FALSE(f.isVisible());
}
}  // namespace
