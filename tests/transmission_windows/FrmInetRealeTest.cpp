// The upload window opened as the user opens it, on a real display with a
// window manager: from the sending window, past the connection notice. The
// window's activation gives "Mittente:" the focus, and with it the stored
// address.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/foundation/ImpostazioniUtente.h"
#include "app/transmission/Trasmis.h"
#include "tests/support/DomandaTrasmissione.h"
#include "tests/support/SchermoReale.h"
#include "tests/support/ScriptedUi.h"

namespace {
// The longest wait for the window manager.
constexpr int kAttesa = 30'000;

class FrmInetReale : public DomandaTrasmissione {};

TEST_F(FrmInetReale, MittenteMostraSubitoLIndirizzoMemorizzatoSelezionato) {
  sql("UPDATE Domande SET DomandaStampata=-1");
  ScriviImpostazioneUtente("E-Mail", "ente@alfa.example");
  QString testo, selezionato;
  ui->onDialog("Trasmis", [&](QDialog& t) {
    ui->expectBox("Trasmissione dati", ui::vbOK, "Attivazione collegamento con Internet");
    ui->onDialog("frmInet", [&](QDialog& f) {
      auto* txFrom = f.findChild<QLineEdit*>("txFrom");
      ASSERT_TRUE(QTest::qWaitFor([&] { return txFrom->hasFocus(); }, kAttesa));
      testo = txFrom->text();
      selezionato = txFrom->selectedText();
      SchermoReale::fotografa("frmInet-mittente");
      QTest::mouseClick(f.findChild<QPushButton*>("Cmd_Esci"), Qt::LeftButton);
    });
    QTest::mouseClick(t.findChild<QPushButton*>("cmdSend"), Qt::LeftButton);
    QTest::mouseClick(t.findChild<QPushButton*>("cmdEsci"), Qt::LeftButton);
  });
  MostraTrasmis();
  EXPECT_EQ(ui->dialogsShown, QStringList({"Trasmis", "frmInet"}));
  EXPECT_EQ(testo, "ente@alfa.example");
  EXPECT_EQ(selezionato, "ente@alfa.example");
}
}  // namespace
