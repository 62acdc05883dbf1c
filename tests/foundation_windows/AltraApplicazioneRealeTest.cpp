// The program beside another application, on a real display with a window
// manager: the program never takes the keyboard from the application the user
// works in, and when one of its windows closes after the user came back to
// it, the window gone back to gets the keyboard, not the other application.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "app/foundation/Finestra.h"
#include "platform/ui/Ui.h"
#include "tests/support/AltraApplicazione.h"
#include "tests/support/BaseTest.h"
#include "tests/support/NomeCaso.h"
#include "tests/support/SchermoReale.h"

namespace {
// The longest wait for a key to arrive.
constexpr int kAttesa = 30'000;
// The keysym of the letter typed.
constexpr unsigned kLetteraX = 0x78;

class Prova : public Finestra {
 public:
  Prova(const QString& nome, QWidget* genitore, Qt::WindowFlags tipo = Qt::Dialog) : Finestra(genitore) {
    setWindowFlags(tipo);
    setObjectName(nome);
    setWindowTitle(nome);
    txtNome = crea<QLineEdit>(QStringLiteral("txtNome"));
    auto* righe = new QVBoxLayout(this);
    righe->setContentsMargins(20, 20, 20, 20);
    righe->addWidget(txtNome);
    resize(320, 100);
  }
  QLineEdit* txtNome;
};

class AccantoAUnAltraApplicazione : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    ASSERT_TRUE(SchermoReale::attivo());
    ASSERT_TRUE(altra.pronta());
    madre.show();
    ASSERT_TRUE(SchermoReale::attendiAttiva(madre));
    madre.txtNome->setFocus();
  }

  // Types a letter on the display's keyboard once the manager has handled
  // all that came before, and waits until it has reached the other
  // application or `casella`; true when the other application has it.
  bool unTastoVaAllAltra(QLineEdit& casella) {
    EXPECT_TRUE(gestore::allaPari());
    EXPECT_TRUE(SchermoReale::premi(kLetteraX));
    EXPECT_TRUE(QTest::qWaitFor([&] { return altra.tasti() > 0 || !casella.text().isEmpty(); }, kAttesa));
    return altra.tasti() > 0 && casella.text().isEmpty();
  }

  AltraApplicazione altra;
  Prova madre{QStringLiteral("Madre"), nullptr};
};

// A window that the program closes while the user works in the other
// application (a progress window at the end of a download) takes nothing
// from it, modal or not.
class ChiusaMentreSiLavoraAltrove : public AccantoAUnAltraApplicazione, public ::testing::WithParamInterface<bool> {};

TEST_P(ChiusaMentreSiLavoraAltrove, LAltraApplicazioneTieneLaTastiera) {
  Prova figlia(QStringLiteral("Figlia"), &madre);
  if (GetParam()) figlia.setWindowModality(Qt::ApplicationModal);
  figlia.show();
  ASSERT_TRUE(SchermoReale::attendiAttiva(figlia));
  ASSERT_TRUE(altra.clicca());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !figlia.isActiveWindow(); }, kAttesa)) << "the program saw the keyboard go";

  figlia.hide();
  EXPECT_TRUE(unTastoVaAllAltra(*madre.txtNome)) << "the window gone back to took the keyboard";
  EXPECT_EQ(gestore::attiva(), altra.finestra());
}

INSTANTIATE_TEST_SUITE_P(Casi, ChiusaMentreSiLavoraAltrove, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return std::string(i.param ? "Modale" : "NonModale");
                         });

// A modal window whose activation step works without running the events, as
// the print does between its pages: the user goes to the other application
// meanwhile, and the next event pass leaves the keyboard there.
class Lavoro : public Prova {
 public:
  Lavoro(QWidget* genitore, AltraApplicazione& altra) : Prova(QStringLiteral("Stampa"), genitore), altra_(altra) {}
  bool fatto = false;
  bool cliccata = false;

 protected:
  void Form_Activate() override {
    // The manager activates the window while the program runs no event.
    cliccata = gestore::attendiAttiva(unsigned(winId())) && altra_.clicca();
    QApplication::processEvents();
    fatto = true;
  }

 private:
  AltraApplicazione& altra_;
};

TEST_F(AccantoAUnAltraApplicazione, UnaFinestraModaleCheLavoraSenzaEventiNonRiprendeLaTastiera) {
  Lavoro stampa(&madre, altra);
  stampa.setWindowModality(Qt::ApplicationModal);
  // Not activated by the manager as it maps the window (a loaded manager may
  // be that late): the activation comes once Qt asks for it, for a modal
  // window just mapped, and the focus leaving the window behind reaches the
  // program only after the work has begun.
  stampa.setAttribute(Qt::WA_ShowWithoutActivating);
  stampa.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return stampa.fatto; }, kAttesa));
  ASSERT_TRUE(stampa.cliccata);
  EXPECT_TRUE(unTastoVaAllAltra(*stampa.txtNome)) << "the modal window took the keyboard back";
  EXPECT_EQ(gestore::attiva(), altra.finestra());
  stampa.hide();
}

// The user works in the other application, comes back to a window of the
// program by a click and closes it: the window gone back to gets the
// keyboard.
enum class Figlia {
  NonModale,      // opened from the main window and left open ("Richiesta Assistenza")
  SenzaGenitore,  // a window of its own (the help viewer)
  Modale,         // a dialog ("Stampa Bozza")
};
struct Ritorno {
  const char* nome;
  Figlia figlia;
};
using nome_caso::PrintTo;

class ChiusaDopoEssereTornati : public AccantoAUnAltraApplicazione, public ::testing::WithParamInterface<Ritorno> {};

TEST_P(ChiusaDopoEssereTornati, LaFinestraACuiSiTornaPrendeLaTastiera) {
  const Figlia tipo = GetParam().figlia;
  Prova figlia(QStringLiteral("Figlia"), tipo == Figlia::SenzaGenitore ? nullptr : &madre,
               tipo == Figlia::Modale ? Qt::Dialog : Qt::Window);
  const auto lavoraAltroveEPoiTorna = [&] {
    ASSERT_TRUE(SchermoReale::attendiAttiva(figlia));
    ASSERT_TRUE(altra.clicca());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !figlia.isActiveWindow(); }, kAttesa));
    ASSERT_TRUE(gestore::clicca(figlia));
    ASSERT_TRUE(SchermoReale::attendiAttiva(figlia));
    figlia.close();
  };
  if (tipo == Figlia::Modale) {
    ui->onDialog(QStringLiteral("Figlia"), [&](QDialog&) { lavoraAltroveEPoiTorna(); });
    ui::Exec(figlia);
  } else {
    figlia.show();
    lavoraAltroveEPoiTorna();
  }
  ASSERT_FALSE(figlia.isVisible());

  EXPECT_TRUE(SchermoReale::attendiAttiva(madre)) << "the window gone back to is active for both";
  SchermoReale::fotografa(QStringLiteral("ritorno-") + QLatin1String(GetParam().nome));
  ASSERT_TRUE(SchermoReale::premi(kLetteraX));
  EXPECT_TRUE(QTest::qWaitFor([&] { return madre.txtNome->text() == "x"; }, kAttesa))
      << "the key typed reached the window gone back to: \"" << madre.txtNome->text().toStdString() << "\"";
  EXPECT_EQ(altra.tasti(), 0);
}

const Ritorno kRitorni[] = {
    {"NonModale", Figlia::NonModale},
    {"SenzaGenitore", Figlia::SenzaGenitore},
    {"Modale", Figlia::Modale},
};
INSTANTIATE_TEST_SUITE_P(Casi, ChiusaDopoEssereTornati, ::testing::ValuesIn(kRitorni), NomeCaso());

}  // namespace
