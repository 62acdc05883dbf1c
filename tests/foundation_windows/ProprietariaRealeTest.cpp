// Windows of the program opened from other windows, on a real display with a
// window manager: each stands above the window it was opened from, and comes
// to the front with a click; a window opened from a window without a frame
// stands centred over it, where the display holds it.
#include <QLineEdit>
#include <QLineF>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include "app/foundation/Aiuto.h"
#include "app/foundation/Finestra.h"
#include "platform/ui/Ui.h"
#include "tests/support/AltraApplicazione.h"
#include "tests/support/BaseTest.h"
#include "tests/support/SchermoReale.h"

namespace {
// The longest wait for the window manager.
constexpr int kAttesa = 30'000;

class Principale : public FinestraPrincipale {
 public:
  Principale() {
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Main"));
    resize(900, 600);
  }
};

// A dialog with a box, of the size given, with or without the frame the
// window manager draws.
class Prova : public Finestra {
 public:
  Prova(const QString& nome, QWidget* genitore, QSize misura, bool cornice = true) : Finestra(genitore) {
    if (!cornice) setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(nome);
    setWindowTitle(nome);
    auto* righe = new QVBoxLayout(this);
    righe->setContentsMargins(20, 20, 20, 20);
    righe->addWidget(crea<QLineEdit>(QStringLiteral("txtNome")));
    resize(misura);
  }
};

class ProprietariaReale : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    ASSERT_TRUE(SchermoReale::attivo());
    // The user works in the program, whatever a case before left.
    principale.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principale, kAttesa));
    ASSERT_TRUE(gestore::clicca(principale));
    ASSERT_TRUE(SchermoReale::attendiAttiva(principale));
  }
  void TearDown() override {
    ChiudiAiuto();
    BaseTest::TearDown();
  }

  Principale principale;
};

// "Stampa Bozza" is opened by the print's choice window, which goes out of
// sight as it opens it: the print window names as its owner the main window,
// which is still shown. The help viewer opened from it (its "?" button)
// names it as its owner and stands above it for the window manager, and
// after the user went back to the print window a click on the viewer brings
// it to the front again.
TEST_F(ProprietariaReale, LAiutoApertoDaUnaFinestraModaleLeStaSopra) {
  cartella.write(QStringLiteral("Aiuto/aiuto.htm"), "<html><body>Indice</body></html>");
  Prova scelta(QStringLiteral("SelBozza"), &principale, QSize(320, 100));
  Prova stampa(QStringLiteral("StBozza"), &scelta, QSize(320, 100));
  // At the screen's left, so that the viewer opens beside it and a click on
  // the print window lands on it.
  stampa.move(20, 120);
  ui->onDialog(QStringLiteral("SelBozza"), [&](QDialog& d) {
    d.hide();
    ui::Exec(stampa);
    d.accept();
  });
  ui->onDialog(QStringLiteral("StBozza"), [&](QDialog& d) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return SchermoReale::transitoriaPer(d, principale); }, kAttesa))
        << "the print window does not name the main window as its owner";
    ApriAiuto(cartella.file(QStringLiteral("Aiuto/aiuto.htm")), 8000);
    VisualizzatoreAiuto* aiuto = AiutoAperto();
    ASSERT_TRUE(aiuto);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(aiuto, kAttesa));
    EXPECT_TRUE(QTest::qWaitFor([&] { return SchermoReale::transitoriaPer(*aiuto, d); }, kAttesa))
        << "the viewer does not name the print window as its owner";
    EXPECT_TRUE(QTest::qWaitFor([&] { return SchermoReale::sopraPerIlGestore(*aiuto, d); }, kAttesa))
        << "the viewer opened under the print window";
    SchermoReale::fotografa(QStringLiteral("aiuto-da-modale-aperto"));

    // The user goes back to the print window (a window manager may put a
    // modal window over the windows opened from it then), and then to the
    // viewer.
    ASSERT_TRUE(gestore::clicca(d));
    ASSERT_TRUE(SchermoReale::cliccaPerIlGestore(*aiuto)) << "a click on the viewer did not activate it";
    EXPECT_TRUE(QTest::qWaitFor([&] { return SchermoReale::sopraPerIlGestore(*aiuto, d); }, kAttesa))
        << "a click on the viewer did not bring it over the print window";
    SchermoReale::fotografa(QStringLiteral("aiuto-da-modale-cliccato"));
    d.reject();
  });
  ui::Exec(scelta);
}

// "Inserire l'indirizzo e-mail" opens from "Installazione Applicativo",
// which has no frame. The program's record of where that window stands may
// say the corner of the screen, as the window manager's report made while it
// placed the window leaves it; the box stands centred over the window where
// the display holds it all the same.
TEST_F(ProprietariaReale, UnaFinestraApertaDaUnaSenzaCorniceLeStaAlCentro) {
  Prova registrazione(QStringLiteral("FrmnReg"), &principale, QSize(480, 220), false);
  Prova email(QStringLiteral("frmMailAggInst"), &registrazione, QSize(380, 130), false);
  ui->onDialog(QStringLiteral("FrmnReg"), [&](QDialog& r) {
    const QRect dove = SchermoReale::sulloSchermo(r);
    ASSERT_FALSE(dove.isEmpty());
    ASSERT_NE(dove.topLeft(), QPoint(0, 0));
    ASSERT_TRUE(SchermoReale::annunciaPosizione(r, QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.windowHandle()->position() == QPoint(0, 0); }, kAttesa));
    ui->onDialog(QStringLiteral("frmMailAggInst"), [&](QDialog& m) {
      const QRect suo = SchermoReale::sulloSchermo(m);
      SchermoReale::fotografa(QStringLiteral("email-da-finestra-senza-cornice"));
      // Centred as the toolkit centres a dialog: its top moved up by the
      // height of a title bar.
      EXPECT_LT(QLineF(suo.center(), dove.center()).length(), 60.0)
          << "the box stands at (" << suo.x() << "," << suo.y() << "), the window it belongs to at (" << dove.x() << ","
          << dove.y() << ")";
      m.reject();
    });
    ui::Exec(email);
    r.reject();
  });
  ui::Exec(registrazione);
}

}  // namespace
