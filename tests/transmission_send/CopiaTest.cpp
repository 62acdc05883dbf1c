// The sending window's data side: the lock after the final print and the
// saved copy of the transmission file.
#include <QDir>

#include "app/foundation/Contesto.h"
#include "app/foundation/ImpostazioniUtente.h"
#include "app/foundation/ModEmail.h"
#include "app/transmission/ControlloVersione.h"
#include "app/transmission/Trasmis_Dati.h"
#include "app/transmission/mdCreaFileTrasm.h"
#include "tests/support/ServerProva.h"

namespace {

const QString kNome = QStringLiteral("QB63ZAL_987.A17");

class Copia : public ServerProva {
 protected:
  void SetUp() override {
    ServerProva::SetUp();
    ScriviImpostazioneUtente("E-Mail", "copia@alfa.example");
    AgganciTrasmis().ChiediEmail = [this] {
      ++richiesteEmail;
      ModEmail().EmailValida = emailAccettata;
    };
  }
  void TearDown() override {
    AgganciTrasmis() = AgganciTrasmissione{};
    ServerProva::TearDown();
  }
  QString copia() const { return "TrasmissioniQB63ZAL/" + kNome; }
  bool salva() {
    Collegamento inet;
    return SalvaCopia(inet);
  }
  int richiesteEmail = 0;
  bool emailAccettata = true;
};

TEST_F(Copia, SenzaControlloLaCopiaFinisceNellaCartellaCreataConLIndirizzoSalvato) {
  const QString prima = server_->ultima("VERSIONE");
  ui->expectBox("Controllo Versione", ui::vbNo, "E' possibile controllare se questa versione");
  ui->expectBox("Copia dei dati effettuata.", ui::vbOK,
                "\r\nIl file " + kNome + "\r\nè stato salvato nella cartella\r\n" +
                    QDir::toNativeSeparators(cartella.file("TrasmissioniQB63ZAL")));
  EXPECT_TRUE(salva());
  EXPECT_EQ(server_->ultima("VERSIONE"), prima);
  EXPECT_EQ(cartella.read(copia()), cartella.read(kNome));
  EXPECT_EQ(record(kNome, "A").value(6), "copia@alfa.example");
  EXPECT_FALSE(ui->waitCursor);
}

TEST_F(Copia, UnControlloRiuscitoLoDiceEProsegue) {
  ui->expectBox("Controllo Versione", ui::vbYes);
  ui->expectBox("Controllo Versione", ui::vbOK, "La presente versione dell'applicativo è abilitata alla trasmissione.");
  ui->expectBox("Copia dei dati effettuata.");
  EXPECT_TRUE(salva());
  EXPECT_TRUE(cartella.exists(copia()));
}

TEST_F(Copia, UnControlloFallitoChiedeSeProseguire) {
  for (const int risposta : {ui::vbNo, ui::vbYes}) {
    SCOPED_TRACE(risposta);
    risponde("VERSIONE", "1.0.0#1.0.5#S#x#");
    ui->expectBox("Controllo Versione", ui::vbYes);
    ui->expectBox("Controllo Versione", ui::vbOK, "non è più gestita");
    ui->expectBox("Controllo Versione", risposta, "Continuare l'operazione di copia su dischetto?");
    if (risposta == ui::vbYes) ui->expectBox("Copia dei dati effettuata.");
    EXPECT_TRUE(salva());
    EXPECT_EQ(cartella.exists(copia()), risposta == ui::vbYes);
    EXPECT_EQ(richiesteEmail, risposta == ui::vbYes ? 1 : 0);
  }
}

TEST_F(Copia, SenzaIndirizzoValidoNonSiScriveNulla) {
  emailAccettata = false;
  ui->expectBox("Controllo Versione", ui::vbNo);
  ui->expectBox("Salvataggio dati", ui::vbOK,
                "E' necessario specificare un indirizzo di posta\r\nelettronica per poter procedere al salvataggio dei "
                "dati.");
  EXPECT_TRUE(salva());
  EXPECT_FALSE(cartella.exists(kNome));
  EXPECT_FALSE(cartella.exists("TrasmissioniQB63ZAL"));
}

TEST_F(Copia, UnaCopiaGiaPresenteVieneSostituitaSoloConSi) {
  cartella.write(copia(), "vecchia");
  for (const int risposta : {ui::vbNo, ui::vbYes}) {
    ui->expectBox("Controllo Versione", ui::vbNo);
    ui->expectBox("File di trasmissione già esistente", risposta,
                  "Nella cartella \r\n" + QDir::toNativeSeparators(cartella.file("TrasmissioniQB63ZAL")) +
                      "\r\nE' già presente un file \r\n" + kNome + "\r\nSovrascriverlo?");
    if (risposta == ui::vbYes) ui->expectBox("Copia dei dati effettuata.");
    EXPECT_TRUE(salva());
    // The file just written stays in the program folder either way.
    EXPECT_TRUE(cartella.exists(kNome));
    EXPECT_EQ(cartella.read(copia()) == "vecchia", risposta == ui::vbNo);
  }
}

TEST_F(Copia, UnFileCheNonSiPuoCreareFermaLaCopia) {
  sql("DELETE FROM CorsiProp");
  ui->expectBox("Controllo Versione", ui::vbNo);
  ui->expectBox("Creazione file di trasmissione - ScriviRec_E");
  ui->expectBox("Creazione file di trasmissione - Nomina_e_Crea");
  ui->expectBox("Crea File di Trasmissione", ui::vbOK, "Creazione file di trasmissione fallita.");
  EXPECT_TRUE(salva());
  EXPECT_FALSE(cartella.exists("TrasmissioniQB63ZAL"));
}

TEST_F(Copia, UnErroreDiFileVieneDettoEChiudeLaFinestra) {
  // A file stands where the folder should be.
  cartella.write("TrasmissioniQB63ZAL", "x");
  ui->expectBox("Controllo Versione", ui::vbNo);
  ui->expectBox("Errore", ui::vbOK, "Errore 75\r\n");
  EXPECT_FALSE(salva());
  EXPECT_FALSE(ui->waitCursor);
}

TEST_F(Copia, IlBloccoSegueLaChiusuraDellaStampaNonIlSuoEsito) {
  struct Caso {
    bool stampata, eseguita, bloccaOra, bloccata;
  };
  for (const Caso& k :
       {Caso{false, false, false, false}, Caso{false, true, true, true}, Caso{true, true, false, true}}) {
    sql("UPDATE Domande SET DomandaStampata=?", {k.stampata ? -1 : 0});
    ContestoDiProva().DomandaStampata = k.stampata;
    bool preimpostato = !k.stampata;
    AgganciTrasmis().StampaDefinitiva = [&](bool giaStampata, QWidget*) {
      preimpostato = giaStampata;
      return k.eseguita;
    };
    EXPECT_EQ(StampaDefinitivaEBlocca(), k.bloccaOra);
    EXPECT_EQ(preimpostato, k.stampata);
    EXPECT_EQ(TrasDoma(), k.bloccata);
    EXPECT_EQ(Contesto().DomandaStampata, k.bloccata);
  }
}

}  // namespace
