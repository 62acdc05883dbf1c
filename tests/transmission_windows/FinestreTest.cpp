// The sending window and the upload window as the user meets them: captions,
// the lock that turns copy and send on, the way from one window to the other,
// and a whole send that closes the upload window.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/foundation/Contesto.h"
#include "app/foundation/ImpostazioniUtente.h"
#include "app/transmission/Trasmis.h"
#include "app/transmission/Trasmis_Dati.h"
#include "app/transmission/frmInet.h"
#include "tests/support/ContestoProva.h"
#include "tests/support/ServerProva.h"

namespace {

class Finestre : public ServerProva {
 protected:
  void TearDown() override {
    AgganciTrasmis() = AgganciTrasmissione{};
    ServerProva::TearDown();
  }
  // Saves a picture of the window when QB63ZAL_SCREENSHOTS names a folder.
  static void fotografa(QWidget& w, const QString& nome) {
    const QString cartella = qEnvironmentVariable("QB63ZAL_SCREENSHOTS");
    if (!cartella.isEmpty()) w.grab().save(cartella + "/" + nome + ".png");
  }
  static QString testo(QWidget& w, const char* nome) { return w.findChild<QLabel*>(nome)->text(); }
  static QPushButton* pulsante(QWidget& w, const char* nome) { return w.findChild<QPushButton*>(nome); }
};

TEST_F(Finestre, TrasmisSiAccendeSoloDopoUnaStampaDefinitivaCheBlocca) {
  bool stampaEseguita = false;
  int stampe = 0;
  AgganciTrasmis().StampaDefinitiva = [&](bool, QWidget* finestra) {
    EXPECT_EQ(finestra->objectName(), "Trasmis");
    ++stampe;
    return stampaEseguita;
  };
  Trasmis w;
  w.Form_Load();
  w.show();
  EXPECT_EQ(w.windowTitle(), "Stampa Definitivo / Invio Domanda");
  EXPECT_EQ(w.findChild<QGroupBox*>("frmOperPres")->title(), "Domanda selezionata");
  EXPECT_EQ(testo(w, "lblProposta"), "987");
  EXPECT_EQ(testo(w, "lblGrOpePres"), "A");
  EXPECT_EQ(testo(w, "lblOpePres"), "17");
  EXPECT_EQ(testo(w, "lblDenOpePres"), "ALFA FORMAZIONE");
  EXPECT_EQ(testo(w, "lblProv"), "VL");
  EXPECT_FALSE(pulsante(w, "cmdSalva")->isEnabled());
  EXPECT_FALSE(pulsante(w, "cmdSend")->isEnabled());
  EXPECT_EQ(testo(w, "lblEsci"), "Annulla Invio Proposta");
  fotografa(w, "Trasmis-prima");

  // A print dialog left before its run: nothing changes.
  QTest::mouseClick(pulsante(w, "cmdStampa"), Qt::LeftButton);
  EXPECT_FALSE(pulsante(w, "cmdSend")->isEnabled());
  EXPECT_FALSE(Contesto().DomandaStampata);

  stampaEseguita = true;
  QTest::mouseClick(pulsante(w, "cmdStampa"), Qt::LeftButton);
  EXPECT_EQ(stampe, 2);
  EXPECT_TRUE(pulsante(w, "cmdSalva")->isEnabled());
  EXPECT_TRUE(pulsante(w, "cmdSend")->isEnabled());
  EXPECT_EQ(testo(w, "lblEsci"), "Esci");
  EXPECT_TRUE(Contesto().DomandaStampata);
  EXPECT_EQ(c().scalar("SELECT DomandaStampata FROM Domande WHERE NumDoma=987").toInt(), -1);
  fotografa(w, "Trasmis-dopo");
}

// A Domanda made by the program has the call's own code "888" for a province,
// which has no sign: the province box shows empty, but as a box that holds a
// sign, not as a sliver squeezed against the frame.
TEST_F(Finestre, TrasmisIlRiquadroDellaProvinciaTieneUnaSigla) {
  ContestoDiProva().Prov = QStringLiteral("888");
  Trasmis w;
  w.Form_Load();
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  auto* prov = w.findChild<QLabel*>("lblProv");
  EXPECT_EQ(prov->text(), "");
  EXPECT_GE(prov->contentsRect().width(), prov->fontMetrics().horizontalAdvance("WW"));
  auto* riquadro = w.findChild<QGroupBox*>("frmOperPres");
  EXPECT_TRUE(riquadro->contentsRect().contains(QRect(prov->mapTo(riquadro, QPoint()), prov->size())));
  fotografa(w, "Trasmis-senza-provincia");
}

TEST_F(Finestre, DaTrasmisAFrmInetUnInvioRiuscitoChiudeLaFinestraDiInvio) {
  sql("UPDATE Domande SET DomandaStampata=-1");
  ScriviImpostazioneUtente("E-Mail", "ente@alfa.example");
  ui->onDialog("Trasmis", [&](QDialog& t) {
    EXPECT_TRUE(pulsante(t, "cmdSend")->isEnabled());
    // Cancel to the connection notice: no upload window.
    ui->expectBox("Trasmissione dati", ui::vbCancel,
                  "Attivazione collegamento con Internet\r\nProcedere solo dopo aver aperto la connessione \r\ncon "
                  "il vostro Provider");
    QTest::mouseClick(pulsante(t, "cmdSend"), Qt::LeftButton);

    ui->expectBox("Trasmissione dati", ui::vbOK);
    ui->onDialog("frmInet", [&](QDialog& f) {
      EXPECT_EQ(f.windowTitle(), "Invio della domanda");
      auto* txFrom = f.findChild<QLineEdit*>("txFrom");
      f.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
      // Each time the box gets the focus the stored address replaces its text.
      txFrom->setText("scritto a mano");
      pulsante(f, "Cmd_Esci")->setFocus(Qt::TabFocusReason);
      txFrom->setFocus(Qt::TabFocusReason);
      EXPECT_EQ(txFrom->text(), "ente@alfa.example");
      EXPECT_EQ(txFrom->selectedText(), "ente@alfa.example");
      fotografa(f, "frmInet");
      ui->expectBox("TRASMISSIONE TERMINATA", ui::vbOK, "Trasmissione completata con successo");
      QTest::mouseClick(pulsante(f, "Cmd_Send"), Qt::LeftButton);
      EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    QTest::mouseClick(pulsante(t, "cmdSend"), Qt::LeftButton);
    QTest::mouseClick(pulsante(t, "cmdEsci"), Qt::LeftButton);
  });
  MostraTrasmis();
  EXPECT_EQ(ui->dialogsShown, QStringList({"Trasmis", "frmInet"}));
  EXPECT_EQ(c().scalar("SELECT DomandaTrasmessa FROM Domande WHERE NumDoma=987").toInt(), -1);
  EXPECT_FALSE(cartella.exists("QB63ZAL_987.A17"));
}

// A refused address stays in the box for the user to correct: a second
// "Invia" checks it again instead of sending the stored one.
TEST_F(Finestre, FrmInetUnIndirizzoNonValidoNonCambiaLImpostazioneENonChiedeNulla) {
  ScriviImpostazioneUtente("E-Mail", "vecchio@alfa.example");
  const QString prima = server_->ultima("VERSIONE");
  frmInet f;
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  auto* txFrom = f.findChild<QLineEdit*>("txFrom");
  ASSERT_TRUE(QTest::qWaitFor([&] { return txFrom->hasFocus(); }));
  txFrom->clear();
  QTest::keyClicks(txFrom, "nuovo.alfa.example");
  for (int invio = 1; invio <= 2; ++invio) {
    SCOPED_TRACE(invio);
    ui->expectBox("Indirizzo e-mail", ui::vbOK, "deve contenere il carattere '@'");
    QTest::mouseClick(pulsante(f, "Cmd_Send"), Qt::LeftButton);
    EXPECT_TRUE(txFrom->hasFocus());
    EXPECT_EQ(txFrom->text(), "nuovo.alfa.example");
  }
  EXPECT_EQ(LeggiImpostazioneUtente("E-Mail"), "vecchio@alfa.example");
  EXPECT_EQ(server_->ultima("VERSIONE"), prima);
  EXPECT_FALSE(server_->ultima("allegati_fp_upload").contains("vecchio@alfa.example"));
  EXPECT_EQ(c().scalar("SELECT DomandaTrasmessa FROM Domande WHERE NumDoma=987").toInt(), 0);
  EXPECT_TRUE(f.isVisible());
}

}  // namespace
