// The shared window base: the guard around handlers, F1, the activation step,
// Esc and the close box, the read-only switch.
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <stdexcept>

#include "app/foundation/Aiuto.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/Finestra.h"
#include "app/foundation/Inizializza.h"
#include "tests/support/BaseTest.h"
#include "tests/support/CasellaDiChiusura.h"
#include "tests/support/NomeCaso.h"

namespace {

// A window with one button whose handler runs what the test puts in `azione`.
class Prova : public Finestra {
 public:
  explicit Prova(QWidget* parent = nullptr) : Finestra(parent) {
    setObjectName(QStringLiteral("Prova"));
    txtNome = crea<QLineEdit>(QStringLiteral("txtNome"), QStringLiteral("testo"));
    chkScelta = crea<QCheckBox>(QStringLiteral("chkScelta"), QStringLiteral("Scelta"));
    cmdEsegui = crea<QPushButton>(QStringLiteral("cmdEsegui"), QStringLiteral("ESEGUI"));
    collega(cmdEsegui, &QPushButton::clicked, [this] {
      ++clic;
      azione();
      ++completati;
    });
  }
  QLineEdit* txtNome;
  QCheckBox* chkScelta;
  QPushButton* cmdEsegui;
  std::function<void()> azione = [] {};
  std::function<bool()> chiusura = [] { return true; };
  int clic = 0;
  int completati = 0;
  int attivazioni = 0;
  int richieste = 0;

 protected:
  void Form_Activate() override { ++attivazioni; }
  bool RichiestaChiusura() override {
    ++richieste;
    return chiusura();
  }
};

class FinestraTest : public BaseTest {
 protected:
  // Shows the window and waits for its first activation.
  void mostra(Prova& f) {
    f.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.attivazioni == 1; }));
  }
};

struct ErroreNelGestore {
  const char* nome;
  std::function<void()> lancia;
  QString testo;  // what the box says first
};

class ErroriNeiGestori : public FinestraTest, public ::testing::WithParamInterface<ErroreNelGestore> {};

TEST_P(ErroriNeiGestori, CancelEndsTheProgramAndNothingCrossesQt) {
  Prova f;
  f.azione = GetParam().lancia;
  ui->expectBox(QStringLiteral("Corsalia"), ui::vbCancel, GetParam().testo);
  // Through the event dispatch, as a user's click arrives.
  QTest::mouseClick(f.cmdEsegui, Qt::LeftButton);
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].buttons(), ui::vbRetryCancel);
  EXPECT_EQ(ui->boxes[0].icon(), ui::vbExclamation);
  EXPECT_TRUE(ui->boxes[0].text.contains(QStringLiteral("Si è verificato un errore imprevisto,")));
  EXPECT_EQ(ui->endedWith, 1);
  EXPECT_EQ(f.completati, 0);
}

TEST_P(ErroriNeiGestori, RetryRunsTheHandlerAgain) {
  Prova f;
  f.azione = [&f] {
    if (f.clic == 1) GetParam().lancia();
  };
  ui->expectBox(QStringLiteral("Corsalia"), ui::vbRetry, GetParam().testo);
  f.cmdEsegui->click();
  EXPECT_EQ(f.clic, 2);
  EXPECT_EQ(f.completati, 1);
  EXPECT_FALSE(ui->endedWith.has_value());
}

using nome_caso::PrintTo;

INSTANTIATE_TEST_SUITE_P(Finestra, ErroriNeiGestori,
                         ::testing::Values(ErroreNelGestore{"runtime", [] { throw VbError(13); },
                                                            QStringLiteral("Errore 13\r\nTipo non corrispondente")},
                                           ErroreNelGestore{
                                               "database",
                                               [] {
                                                 throw db::Error(db::ErrorKind::Busy, db::code::GenericFailure,
                                                                 QStringLiteral("Tabella bloccata"),
                                                                 QStringLiteral("SQL detail"));
                                               },
                                               QStringLiteral("Errore -2147467259\r\nTabella bloccata\r\n")},
                                           ErroreNelGestore{"other", [] { throw std::runtime_error("x"); },
                                                            QStringLiteral("Errore 51\r\nErrore interno")}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(FinestraTest, AnEndOfTheProgramInAHandlerStopsItThere) {
  Prova f;
  f.azione = [] { ui::End(0); };
  f.cmdEsegui->click();
  EXPECT_EQ(ui->endedWith, 0);
  EXPECT_EQ(f.completati, 0);
}

TEST_F(FinestraTest, F1OpensTheWindowsTopicAndNothingWithoutOne) {
  Installazione().FileHelp = cartella.file(QStringLiteral("Aiuto/QB63ZAL.htm"));
  cartella.write(QStringLiteral("Aiuto/QB63ZAL.htm"), "<html><body>Indice</body></html>");
  cartella.write(QStringLiteral("Aiuto/1300.htm"), "<html><body>Argomento</body></html>");
  Prova f;
  f.show();
  QTest::keyClick(f.txtNome, Qt::Key_F1);
  EXPECT_EQ(AiutoAperto(), nullptr);
  f.setContestoAiuto(1300);
  QTest::keyClick(f.txtNome, Qt::Key_F1);
  ASSERT_NE(AiutoAperto(), nullptr);
  EXPECT_EQ(AiutoAperto()->argomento(), 1300);
  EXPECT_TRUE(AiutoAperto()->pagina().endsWith(QStringLiteral("1300.htm")));
}

TEST_F(FinestraTest, ActivationRunsOnFirstShowAndWhenAWindowOpenedFromItCloses) {
  Prova f;
  mostra(f);
  // Leaving for another window and coming back, or a message box: no new activation.
  QWidget altra;
  altra.show();
  altra.activateWindow();
  f.activateWindow();
  ui->expectBox(QStringLiteral("Messaggio"));
  ui::MsgBox(QStringLiteral("Un messaggio"), ui::vbOKOnly, QStringLiteral("Messaggio"));
  QApplication::processEvents();
  EXPECT_EQ(f.attivazioni, 1);

  Prova figlia(&f);
  ui->onDialog(QStringLiteral("Prova"), [](QDialog& d) { d.accept(); });
  ui::Exec(figlia);
  EXPECT_TRUE(QTest::qWaitFor([&] { return f.attivazioni == 2; }));
  EXPECT_EQ(figlia.attivazioni, 1);
}

struct Chiusura {
  const char* nome;
  std::function<void(Prova&)> chiedi;
};

class ChiusuraDaUtente : public FinestraTest, public ::testing::WithParamInterface<Chiusura> {};

TEST_P(ChiusuraDaUtente, GoesThroughTheOverridableStep) {
  Prova f;
  mostra(f);
  f.chiusura = [] { return false; };
  GetParam().chiedi(f);
  EXPECT_EQ(f.richieste, 1);
  EXPECT_TRUE(f.isVisible());

  f.chiusura = [] { return true; };
  GetParam().chiedi(f);
  EXPECT_EQ(f.richieste, 2);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), QDialog::Rejected);

  // An error in the step keeps the window open.
  f.show();
  f.chiusura = []() -> bool { throw VbError(5); };
  ui->expectBox(QStringLiteral("Corsalia"), ui::vbCancel, QStringLiteral("Errore 5"));
  GetParam().chiedi(f);
  EXPECT_TRUE(f.isVisible());
}

// Watches the focus of a box: its leaving rule writes "0" into it when empty.
class RegolaDiUscita : public QObject {
 public:
  RegolaDiUscita(QLineEdit* casella, QStringList& passi) : QObject(casella), passi_(passi) {
    casella->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* casella = static_cast<QLineEdit*>(o);
    if (e->type() == QEvent::FocusIn) passi_ << QStringLiteral("entrata");
    if (e->type() == QEvent::FocusOut) {
      passi_ << QStringLiteral("uscita");
      if (casella->text().isEmpty()) casella->setText(QStringLiteral("0"));
    }
    return false;
  }

 private:
  QStringList& passi_;
};

// The step comes after the box that holds the focus was left, so that what
// it stores has been through the box's leaving rule; the window kept open,
// the focus goes back to the box.
TEST_P(ChiusuraDaUtente, LasciaPrimaLaCasellaETornaSeLaFinestraResta) {
  Prova f;
  mostra(f);
  QApplication::setActiveWindow(&f);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.isActiveWindow(); }));
  QStringList passi;
  new RegolaDiUscita(f.txtNome, passi);
  f.txtNome->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.txtNome->hasFocus(); }));
  // The box emptied, the user asks to close; the step answers `chiude`.
  auto chiedi = [&](bool chiude) {
    f.txtNome->clear();
    passi.clear();
    f.chiusura = [&f, &passi, chiude] {
      passi << QStringLiteral("richiesta ") + f.txtNome->text();
      return chiude;
    };
    GetParam().chiedi(f);
  };
  chiedi(false);
  EXPECT_EQ(passi, QStringList({"uscita", "richiesta 0", "entrata"}));
  EXPECT_TRUE(f.txtNome->hasFocus());

  // Closing, the box is left all the same.
  chiedi(true);
  EXPECT_EQ(passi, QStringList({"uscita", "richiesta 0"}));
  EXPECT_FALSE(f.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Finestra, ChiusuraDaUtente,
                         ::testing::Values(Chiusura{"Esc",
                                                    [](Prova& f) { QTest::keyClick(f.txtNome, Qt::Key_Escape); }},
                                           Chiusura{"CloseBox", [](Prova& f) { CasellaDiChiusura(f); }}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(FinestraTest, ClosingByCodeAsksNothingAndEnterClicksNoButton) {
  Prova f;
  mostra(f);
  QTest::keyClick(f.txtNome, Qt::Key_Return);
  EXPECT_EQ(f.clic, 0);
  f.close();
  EXPECT_EQ(f.richieste, 0);
  EXPECT_FALSE(f.isVisible());
}

TEST_F(FinestraTest, ReadOnlyDisablesTheInputsAndGivesBackOnlyThose) {
  Prova f;
  auto* giaSpenta = new QLineEdit(&f);
  giaSpenta->setEnabled(false);
  f.SetSolaLettura(true);
  EXPECT_FALSE(f.txtNome->isEnabled());
  EXPECT_FALSE(f.chkScelta->isEnabled());
  EXPECT_TRUE(f.cmdEsegui->isEnabled());
  f.SetSolaLettura(false);
  EXPECT_TRUE(f.txtNome->isEnabled());
  EXPECT_TRUE(f.chkScelta->isEnabled());
  EXPECT_FALSE(giaSpenta->isEnabled());
}

}  // namespace
