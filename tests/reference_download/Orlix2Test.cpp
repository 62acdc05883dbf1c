// The identity login: the page's answer, a page that cannot be shown (advice,
// then the alternative window), and the failures.
#include <QLineEdit>

#include "app/reference/Orlix2.h"
#include "app/reference/frmMailAggOrlix2.h"
#include "platform/net/PageReader.h"
#include "platform/ui/Ui.h"
#include "tests/reference_download/AmbienteScarico.h"

namespace {

class Orlix2Test : public AmbienteScarico {
 protected:
  // The second argument opens the alternative window when the login asks for it; the handler
  // queued by alternativa() then fills it in.
  QString accedi() {
    net::PageReader browser;
    return Orlix2(browser, [] {
      frmMailAggOrlix2 f;
      ui::Exec(f);
    });
  }
  // The identity page answers `testo` as it stands.
  void pagina(const QString& testo) {
    // The text travels inside a control query, so its separators must be encoded. The encoded form
    // is plain ASCII and Latin-1 loses nothing.
    ASSERT_TRUE(server_->controllo(QStringLiteral("servizio=ORLIX&modo=testo&testo=") +
                                   QString::fromLatin1(QUrl::toPercentEncoding(testo))));
  }
  // The identity page cannot be shown; the alternative window gets `incolla`.
  void alternativa(const QString& incolla) {
    // Nothing listens on this port, so the page cannot load. The port is kept because the window
    // must show it again in its own address.
    const int porta = StandIn::portaChiusa();
    punta(QStringLiteral("ORLIX"), QStringLiteral("http://127.0.0.1:%1/ORLIX").arg(porta));
    // Queued in the order the login shows them: the notice, the advice answered with Try Again,
    // then the window.
    ui->expectBox(QStringLiteral("TM52KOVR"), ui::vbOK, QStringLiteral("Connessione non effettuata \r\nControllare"))
        .expectBox(QStringLiteral("Modalità di autenticazione alternativa."), ui::vbTryAgain,
                   QStringLiteral(" - Aprire Google Chrome (o Mozilla Firefox se su questo  è correttametne installato "
                                  "il certificato digitale),\r\n  - Connettersi all' URL che verrà indicato\r\n  - "
                                  "Copiare il codice temporaneo di abilitazione e proseguire."))
        .onDialog(QStringLiteral("frmMailAggOrlix2"), [porta, incolla](QDialog& d) {
          auto& f = static_cast<frmMailAggOrlix2&>(d);
          EXPECT_EQ(f.txtEMail->text(),
                    QStringLiteral("https://127.0.0.1:%1/zivo_autorlix/autenticazione/login.aht?a=a").arg(porta));
          f.TxtRisposta->setText(incolla);
          // Esc does not close it: only the confirmation does.
          f.reject();
          f.imgConferma->click();
        });
  }
};

// The id is the text between the first two semicolons, trimmed: " AbC12 " gives AbC12. An id read
// from the page is returned but does not fill IdOrlix.
TEST_F(Orlix2Test, PageAnswerGivesItsIdWithoutStoringIt) {
  EXPECT_EQ(accedi(), kIdStandIn);
  EXPECT_TRUE(IdOrlix.isEmpty());
  EXPECT_TRUE(ui->boxes.empty());
  pagina(QStringLiteral("risposta: ok; AbC12 ;1603318490217;Q560"));
  EXPECT_EQ(accedi(), QStringLiteral("AbC12")) << "marker in small letters, id in its own letters";
}

// Without the marker the login returns an empty id, with neither a box nor the alternative window.
TEST_F(Orlix2Test, PageWithoutAnswerFailsAtOnce) {
  pagina(QStringLiteral("Benvenuto nel servizio di identità"));
  EXPECT_TRUE(accedi().isEmpty());
  EXPECT_TRUE(ui->boxes.empty());
  EXPECT_TRUE(ui->dialogsShown.isEmpty());
}

TEST_F(Orlix2Test, AnswerWithoutIdIsAnError) {
  // The marker is there but no semicolon follows, so there is no id to cut out; this ends in an
  // error box, unlike a page without the marker.
  pagina(QStringLiteral("RISPOSTA: OK"));
  ui->expectBox(QStringLiteral("ERRORE"), ui::vbOK, QStringLiteral("Errore in Form.ListaDetermine::Orlix2 :9 - "));
  EXPECT_TRUE(accedi().isEmpty());
}

TEST_F(Orlix2Test, PageNotShownOpensTheAlternativeWindow) {
  // The id holds characters with a meaning in a form body: & becomes %26, = %3D, + %2B and % %25.
  // The returned id is encoded, the stored one is not.
  alternativa(QStringLiteral("Risposta: OK;5160&93=7+2%;1603318490217;Q560"));
  EXPECT_EQ(accedi(), QStringLiteral("5160%2693%3D7%2B2%25")) << "as it goes into a body";
  EXPECT_EQ(IdOrlix, QStringLiteral("5160&93=7+2%")) << "kept as pasted for the rest of the run";
  // Box 1 is the second one shown, the advice.
  EXPECT_EQ(ui->boxes.at(1).buttons(), ui::vbCancelTryAgainContinue);
  EXPECT_EQ(ui->boxes.at(1).icon(), 0);
}

TEST_F(Orlix2Test, EmptyPasteEmptiesTheIdAndTheLoginFails) {
  // An older id must not survive an empty paste, or later calls would go on using it.
  IdOrlix = QStringLiteral("vecchio");
  alternativa(QString());
  EXPECT_TRUE(accedi().isEmpty());
  EXPECT_TRUE(IdOrlix.isEmpty());
}

}  // namespace
