// The program beside another application, on a real display with a window
// manager: the program never takes the keyboard from the application the user
// works in, and when one of its windows closes after the user came back to
// it, the window gone back to gets the keyboard, not the other application.
#include <xcb/xcb.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/foundation/Finestra.h"
#include "app/foundation/MDI_Main.h"
#include "platform/ui/QtService.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Whereabouts.h"
#include "platform/ui/X11.h"
#include "tests/support/AltraApplicazione.h"
#include "tests/support/BaseTest.h"
#include "tests/support/NomeCaso.h"
#include "tests/support/ProprietaDelGestore.h"
#include "tests/support/SchermoReale.h"
#include "tests/support/SullaCornice.h"

namespace {
// The longest wait for a key to arrive.
constexpr int kAttesa = 30'000;
// A close while the window manager is stopped waits for it once, two seconds,
// and then decides without it: waiting at each of the close's readings of
// the display, it takes three times as long.
constexpr qint64 kChiusuraColGestoreFermoMs = 5'000;
// The urgency flag of WM_HINTS.
constexpr std::uint32_t kUrgenza = 1U << 8;

// Runs `chiudi`, a close made while the window manager is stopped, and
// checks that it waited for the manager once.
void chiudeAspettandoUnaVolta(const std::function<void()>& chiudi) {
  QElapsedTimer chiusa;
  chiusa.start();
  chiudi();
  EXPECT_LT(chiusa.elapsed(), kChiusuraColGestoreFermoMs) << "the close waited for the stopped manager more than once";
}

// What a wait for the manager's shortcut says when the manager never held
// it.
std::string nonLaTiene(const char* scorciatoia) {
  return SchermoReale::gestore().toStdString() + " did not hold " + scorciatoia + " within the wait";
}

// One Alt+Tab, Alt held until the manager has taken the Tab and holds the
// keyboard for its switcher, as a user's hand holds it. The Tab is typed
// once the manager holds its shortcut: a manager that has let go of its
// keys for a moment would leave it to the window with the keyboard.
void altTab() {
  EXPECT_TRUE(gestore::allaPari());
  EXPECT_TRUE(SchermoReale::tieni(kAltSinistro, true));
  EXPECT_TRUE(SchermoReale::premiScorciatoia(kTab)) << nonLaTiene("Alt+Tab");
  EXPECT_TRUE(gestore::allaPari());
  EXPECT_TRUE(SchermoReale::tieni(kAltSinistro, false));
}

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

enum class Apparsa {
  Messaggio,  // the program's own message box, modal
  Modale,     // a dialog the program runs
  NonModale,  // a window the program shows and leaves open
};

class AccantoAUnAltraApplicazione : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    ASSERT_TRUE(SchermoReale::attivo());
    ASSERT_TRUE(altra.pronta());
    // The user works in the program, whatever a case before left.
    madre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&madre, kAttesa));
    // Shown while the other application had the keyboard, the main window
    // is held back: the program, running its events, gives it the keyboard
    // for the click.
    ASSERT_TRUE(gestore::cliccaSoltanto(unsigned(madre.winId())));
    ASSERT_TRUE(SchermoReale::attendiAttiva(madre));
    madre.txtNome->setFocus();
  }

  // Types a letter on the display's keyboard once the manager has handled
  // all that came before, and waits until it has reached the other
  // application or `casella`; true when the other application has it.
  bool unTastoVaAllAltra(QLineEdit& casella) {
    const int prima = altra.tasti();
    EXPECT_TRUE(gestore::allaPari());
    EXPECT_TRUE(SchermoReale::premi(kLetteraX));
    EXPECT_TRUE(QTest::qWaitFor([&] { return altra.tasti() > prima || !casella.text().isEmpty(); }, kAttesa));
    return altra.tasti() > prima && casella.text().isEmpty();
  }

  // The user goes to work in the other application.
  void lavoraAltrove() {
    ASSERT_TRUE(altra.clicca());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == nullptr; }, kAttesa))
        << "the program saw the keyboard go";
  }

  // The user, working in `finestra`, goes to the other application by a
  // click, and comes back to `finestra` by a click on it.
  void visitaETorna(QWidget& finestra) {
    ASSERT_TRUE(SchermoReale::attendiAttiva(finestra));
    ASSERT_TRUE(altra.clicca());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finestra.isActiveWindow(); }, kAttesa));
    ASSERT_TRUE(gestore::clicca(finestra));
    ASSERT_TRUE(SchermoReale::attendiAttiva(finestra));
  }

  // Types two keys (Return and a space, which would answer a box or press its
  // button), and notes whether `w` stayed open and asks for attention. Both
  // keys are waited for, whatever the other application had received before.
  void scriveAltrove(QWidget& w) {
    const int prima = altra.tasti();
    EXPECT_TRUE(SchermoReale::premi(kInvio));
    EXPECT_TRUE(SchermoReale::premi(kSpazio));
    EXPECT_TRUE(QTest::qWaitFor([&] { return altra.tasti() >= prima + 2 || !w.isVisible(); }, kAttesa));
    apertaDopoITasti = w.isVisible();
    chiedeAttenzione = richieste.attendiAttenzione(unsigned(w.winId())) && urgente(w);
  }
  // True when `w` is urgent in its ICCCM hints, as every manager reads them.
  static bool urgente(const QWidget& w) {
    const std::vector<std::uint32_t> hints = ValoriDellaProprieta(w, "WM_HINTS");
    return !hints.empty() && (hints[0] & kUrgenza) != 0;
  }
  bool apertaDopoITasti = false;
  bool chiedeAttenzione = false;
  gestore::RichiesteDiStato richieste;

  // Shows a modal window of the program (`tipo`: its own message box, or a
  // dialog opened from the main window), runs `mentre` on it while it is
  // shown, then closes it.
  void mostraModale(Apparsa tipo, const std::function<void(QWidget&)>& mentre) {
    if (tipo == Apparsa::Messaggio) {
      QTimer::singleShot(0, [&] {
        QPointer<QWidget> box = QApplication::activeModalWidget();
        if (!box) return ADD_FAILURE() << "no box shown";
        mentre(*box);
        if (auto* dialogo = qobject_cast<QDialog*>(box.data())) dialogo->reject();
      });
      ui::QtService programma;
      programma.messageBox({QStringLiteral("Base Dati acquisita correttamente."), {}, ui::vbOKOnly, {}});
      return;
    }
    Prova fine(QStringLiteral("Fine"), &madre);
    QTimer::singleShot(0, [&] {
      mentre(fine);
      fine.reject();
    });
    fine.exec();
    EXPECT_TRUE(fine.txtNome->text().isEmpty());
  }

  // After a close, the main window gone back to is active for both, and a
  // key typed once the manager is done with the close reaches it, not the
  // other application. `foto` names the screenshot taken then.
  void laMadreRiprendeLaTastiera(const QString& foto) {
    EXPECT_TRUE(SchermoReale::attendiAttiva(madre)) << "the window gone back to is active for both";
    SchermoReale::fotografa(foto);
    EXPECT_TRUE(gestore::allaPari());
    ASSERT_TRUE(SchermoReale::premi(kLetteraX));
    EXPECT_TRUE(QTest::qWaitFor([&] { return madre.txtNome->text() == "x"; }, kAttesa))
        << "the key typed reached the window gone back to: \"" << madre.txtNome->text().toStdString() << "\"";
    EXPECT_EQ(altra.tasti(), 0);
  }

  // A modal dialog shown with the user in the program, which takes the
  // keyboard, then closed: as in most sessions before the window a case is
  // about.
  void unaModaleApertaEChiusa() {
    mostraModale(Apparsa::Modale, [](QWidget& w) { EXPECT_TRUE(SchermoReale::attendiAttiva(w)); });
  }

  AltraApplicazione altra;
  // A window of its own, as the main window is.
  Prova madre{QStringLiteral("Madre"), nullptr, Qt::Window};
};

// A window that the program closes while the user works in the other
// application (a progress window at the end of a download) takes nothing
// from it, modal or not; also when the user clicked the other application
// while the program ran no event (a long piece of work), and the close is
// the program's first step after it. The user is still elsewhere after the
// close, which the keyboard leaving the window just before said: the end
// message the program shows next takes nothing either.
struct Chiusa {
  const char* nome;
  bool modale;
  bool senzaEventi;
};

class ChiusaMentreSiLavoraAltrove : public AccantoAUnAltraApplicazione, public ::testing::WithParamInterface<Chiusa> {};

TEST_P(ChiusaMentreSiLavoraAltrove, LAltraApplicazioneTieneLaTastiera) {
  Prova figlia(QStringLiteral("Figlia"), &madre);
  if (GetParam().modale) figlia.setWindowModality(Qt::ApplicationModal);
  figlia.show();
  ASSERT_TRUE(SchermoReale::attendiAttiva(figlia));
  ASSERT_TRUE(altra.clicca());
  if (!GetParam().senzaEventi) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !figlia.isActiveWindow(); }, kAttesa))
        << "the program saw the keyboard go";
  }

  figlia.hide();
  EXPECT_TRUE(unTastoVaAllAltra(*madre.txtNome)) << "the window gone back to took the keyboard";
  EXPECT_EQ(gestore::attiva(), altra.finestra());

  mostraModale(Apparsa::Messaggio, [&](QWidget& box) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&box, kAttesa));
    EXPECT_TRUE(gestore::allaPari());
    scriveAltrove(box);
  });
  EXPECT_TRUE(apertaDopoITasti) << "the keys answered the message shown after the close";
  EXPECT_EQ(altra.tasti(), 3);
}

const Chiusa kChiusure[] = {
    {"NonModale", false, false},
    {"Modale", true, false},
    {"NonModaleSenzaEventi", false, true},
    {"ModaleSenzaEventi", true, true},
};
INSTANTIATE_TEST_SUITE_P(Casi, ChiusaMentreSiLavoraAltrove, ::testing::ValuesIn(kChiusure), NomeCaso());

// The user's act reaches the window manager first, which moves the keyboard
// when it comes to it: a click on the other application, or a task bar's
// request for it, waits in the manager's queue while the program closes a
// window that holds the keyboard (a busy manager; here a stopped one). The
// keys reach the other application:
// - the act made before the close, the manager going on a moment after the
//   close has begun (the program waits for it, and decides after it has
//   handled the act);
// - the act made while the program waits for a manager that stays stopped
//   through the close (the program gives up waiting, decides from the X
//   server, and gives the keyboard to the window gone back to; the act,
//   later than the decision, wins once the manager goes on).
enum class Atto {
  Clic,       // a click on the other application
  Richiesta,  // a task bar's request to activate it
};
struct InCoda {
  const char* nome;
  Atto atto;
  bool modale = false;
  bool duranteLAttesa = false;
  // How long the manager stays stopped once the close has begun: past the
  // program's wait for it, the program decides without its answer.
  int fermoMs = 100;
};

class ChiusaConLUtenteInCodaAlGestore : public AccantoAUnAltraApplicazione,
                                        public ::testing::WithParamInterface<InCoda> {
 protected:
  bool agisci() {
    const unsigned altrove = altra.finestra();
    return GetParam().atto == Atto::Clic ? gestore::cliccaSoltanto(altrove) : gestore::chiediAttivazione(altrove);
  }
};

TEST_P(ChiusaConLUtenteInCodaAlGestore, LAltraApplicazioneTieneLaTastiera) {
  Prova figlia(QStringLiteral("Figlia"), &madre);
  if (GetParam().modale) figlia.setWindowModality(Qt::ApplicationModal);
  figlia.show();
  ASSERT_TRUE(SchermoReale::attendiAttiva(figlia));
  std::optional<GestoreFermo> fermo;
  fermo.emplace();
  std::thread mano;
  std::atomic<bool> fatto = false;
  if (GetParam().duranteLAttesa) {
    // Half a second into the close: the window is no longer shown for the
    // program, which is waiting for the manager before it takes it away.
    QObject::connect(figlia.windowHandle(), &QWindow::visibleChanged, &figlia, [&](bool visibile) {
      if (visibile || mano.joinable()) return;
      mano = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        fatto = agisci();
      });
    });
  } else {
    ASSERT_TRUE(agisci());
    fatto = true;
    mano = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(GetParam().fermoMs));
      fermo.reset();
    });
  }
  chiudeAspettandoUnaVolta([&] { figlia.hide(); });
  ASSERT_TRUE(mano.joinable());
  mano.join();
  fermo.reset();
  ASSERT_TRUE(fatto);
  EXPECT_TRUE(unTastoVaAllAltra(*madre.txtNome)) << "the window gone back to took the keyboard";
  // A manager stopped through the close handles the focus events of the
  // close only after the user's act, and may then hold for the active window
  // none (openbox) or one it chose as the close went on (kwin_x11), whoever
  // has the keyboard: the key above went to the other application all the
  // same.
  if (!GetParam().duranteLAttesa && GetParam().fermoMs < 2'000) {
    EXPECT_EQ(gestore::attiva(), altra.finestra());
  }
}

const InCoda kInCoda[] = {
    {"Clic", Atto::Clic},
    {"Richiesta", Atto::Richiesta},
    {"ClicSuUnaModale", Atto::Clic, true},
    {"ClicDuranteLAttesa", Atto::Clic, false, true},
    {"RichiestaDuranteLAttesa", Atto::Richiesta, false, true},
    {"ClicColGestoreFermoOltreLAttesa", Atto::Clic, false, false, 3'000},
    {"RichiestaColGestoreFermoOltreLAttesa", Atto::Richiesta, false, false, 3'000},
};
INSTANTIATE_TEST_SUITE_P(Casi, ChiusaConLUtenteInCodaAlGestore, ::testing::ValuesIn(kInCoda), NomeCaso());

// A window that the program shows while the user works in the other
// application (the message at the end of a download, a window the program
// opens by itself) takes nothing from it: the keys typed meanwhile (Return
// and a space, which would answer a box or press its button) reach the other
// application, the window stays open and asks for attention, and once the
// program closes it the next key still reaches the other application.
struct Apparizione {
  const char* nome;
  Apparsa tipo;
  // The user clicked the other application while the program ran no event
  // (a print, a save), and showing the window is the program's first step
  // after it.
  bool senzaEventi = false;
};

class AppareMentreSiLavoraAltrove : public AccantoAUnAltraApplicazione,
                                    public ::testing::WithParamInterface<Apparizione> {
 protected:
  // Types two keys once `w` is on the screen and the manager has handled all
  // that its showing asked, and notes what came of them.
  void scriveAltroveMentreAppare(QWidget& w) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w, kAttesa));
    EXPECT_TRUE(gestore::allaPari());
    scriveAltrove(w);
  }
};

TEST_P(AppareMentreSiLavoraAltrove, NonPrendeLaTastiera) {
  if (GetParam().senzaEventi) {
    ASSERT_TRUE(altra.clicca());
  } else {
    lavoraAltrove();
  }
  if (GetParam().tipo == Apparsa::NonModale) {
    Prova fine(QStringLiteral("Fine"), &madre, Qt::Window);
    fine.show();
    scriveAltroveMentreAppare(fine);
    EXPECT_TRUE(fine.txtNome->text().isEmpty());
    fine.hide();
  } else {
    mostraModale(GetParam().tipo, [&](QWidget& w) { scriveAltroveMentreAppare(w); });
  }
  EXPECT_TRUE(apertaDopoITasti) << "the keys answered the window";
  EXPECT_EQ(altra.tasti(), 2);
  EXPECT_TRUE(chiedeAttenzione) << "the window does not ask for attention";
  EXPECT_TRUE(unTastoVaAllAltra(*madre.txtNome)) << "the window closed gave the keyboard to the one behind";
  EXPECT_EQ(gestore::attiva(), altra.finestra());
}

const Apparizione kApparizioni[] = {
    {"Messaggio", Apparsa::Messaggio},
    {"Modale", Apparsa::Modale},
    {"NonModale", Apparsa::NonModale},
    {"MessaggioSenzaEventi", Apparsa::Messaggio, true},
    {"ModaleSenzaEventi", Apparsa::Modale, true},
    {"NonModaleSenzaEventi", Apparsa::NonModale, true},
};
INSTANTIATE_TEST_SUITE_P(Casi, AppareMentreSiLavoraAltrove, ::testing::ValuesIn(kApparizioni), NomeCaso());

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
enum class Chiusura {
  Subito,  // by the user, at once
  // By the user, the manager answering nothing while the program closes the
  // window (a hung manager; here a stopped one, going on after the close):
  // the program waits for it a while, then decides from the X server.
  ColGestoreFermo,
  DopoUnMessaggio,  // after a message box over it, answered
};
struct Ritorno {
  const char* nome;
  Figlia figlia;
  Chiusura chiusura = Chiusura::Subito;
};

using nome_caso::PrintTo;

class ChiusaDopoEssereTornati : public AccantoAUnAltraApplicazione, public ::testing::WithParamInterface<Ritorno> {};

TEST_P(ChiusaDopoEssereTornati, LaFinestraACuiSiTornaPrendeLaTastiera) {
  const Figlia tipo = GetParam().figlia;
  Prova figlia(QStringLiteral("Figlia"), tipo == Figlia::SenzaGenitore ? nullptr : &madre,
               tipo == Figlia::Modale ? Qt::Dialog : Qt::Window);
  const Chiusura chiusura = GetParam().chiusura;
  std::optional<GestoreFermo> fermo;
  const auto lavoraAltroveEPoiTorna = [&] {
    ASSERT_NO_FATAL_FAILURE(visitaETorna(figlia));
    if (chiusura == Chiusura::ColGestoreFermo) fermo.emplace();
    if (chiusura == Chiusura::DopoUnMessaggio) {
      ui->expectBox(QStringLiteral("Richiesta"), ui::vbOK, QStringLiteral("Richiesta inviata"));
      ui::MsgBox(QStringLiteral("Richiesta inviata"), ui::vbOKOnly, QStringLiteral("Richiesta"));
    }
    if (fermo)
      chiudeAspettandoUnaVolta([&] { figlia.close(); });
    else
      figlia.close();
    fermo.reset();
  };
  if (tipo == Figlia::Modale) {
    ui->onDialog(QStringLiteral("Figlia"), [&](QDialog&) { lavoraAltroveEPoiTorna(); });
    ui::Exec(figlia);
  } else {
    figlia.show();
    lavoraAltroveEPoiTorna();
  }
  ASSERT_FALSE(figlia.isVisible());

  laMadreRiprendeLaTastiera(QStringLiteral("ritorno-") + QLatin1String(GetParam().nome));
}

const Ritorno kRitorni[] = {
    {"NonModale", Figlia::NonModale},
    {"SenzaGenitore", Figlia::SenzaGenitore},
    {"Modale", Figlia::Modale},
    {"NonModaleColGestoreFermo", Figlia::NonModale, Chiusura::ColGestoreFermo},
    {"SenzaGenitoreColGestoreFermo", Figlia::SenzaGenitore, Chiusura::ColGestoreFermo},
    {"NonModaleDopoUnMessaggio", Figlia::NonModale, Chiusura::DopoUnMessaggio},
};
INSTANTIATE_TEST_SUITE_P(Casi, ChiusaDopoEssereTornati, ::testing::ValuesIn(kRitorni), NomeCaso());

// The program closes by itself a window it gave the keyboard (a progress
// window at the end of its work), with the user still in the program and no
// act of the user's since the window came, while the window manager answers
// nothing (a hung manager; here a stopped one, going on after the close):
// once the manager goes on, the window gone back to has the keyboard.
struct ChiusaDaSola {
  const char* nome;
  Figlia figlia;
};

class ChiusaDalProgrammaColGestoreFermo : public AccantoAUnAltraApplicazione,
                                          public ::testing::WithParamInterface<ChiusaDaSola> {};

TEST_P(ChiusaDalProgrammaColGestoreFermo, LaFinestraACuiSiTornaPrendeLaTastiera) {
  const Figlia tipo = GetParam().figlia;
  Prova figlia(QStringLiteral("Figlia"), tipo == Figlia::SenzaGenitore ? nullptr : &madre,
               tipo == Figlia::Modale ? Qt::Dialog : Qt::Window);
  if (tipo == Figlia::Modale) figlia.setWindowModality(Qt::ApplicationModal);
  figlia.show();
  ASSERT_TRUE(SchermoReale::attendiAttiva(figlia));
  ASSERT_TRUE(gestore::allaPari());
  {
    GestoreFermo fermo;
    chiudeAspettandoUnaVolta([&] { figlia.hide(); });
  }
  laMadreRiprendeLaTastiera(QStringLiteral("chiusa-dal-programma-") + QLatin1String(GetParam().nome));
}

// A progress window is modal, opened from the window gone back to; a window
// of its own goes back to the window activated before it.
const ChiusaDaSola kChiuseDaSole[] = {
    {"Modale", Figlia::Modale},
    {"SenzaGenitore", Figlia::SenzaGenitore},
};
INSTANTIATE_TEST_SUITE_P(Casi, ChiusaDalProgrammaColGestoreFermo, ::testing::ValuesIn(kChiuseDaSole), NomeCaso());

// The program's frame, disabled behind the main window as it is from the
// main window's first activation on, is no stop of its own in the window
// manager's switcher: one Alt+Tab from the main window reaches the other
// application, and one more comes back to the main window, its box as the
// user left it.
class CicloDelleFinestre : public BaseTest {
 protected:
  AltraApplicazione altra;
};

TEST_F(CicloDelleFinestre, UnAltTabRaggiungeLAltraApplicazioneEUnAltroTorna) {
  ASSERT_TRUE(SchermoReale::attivo());
  ASSERT_TRUE(altra.pronta());
  Prova principale(QStringLiteral("Main"), nullptr, Qt::Window);
  MDI_Main cornice;
  ASSERT_TRUE(MostraSullaCornice(principale, cornice));
  principale.txtNome->setFocus();
  QTest::keyClicks(principale.txtNome, QStringLiteral("ab"));

  altTab();
  EXPECT_TRUE(gestore::attendiAttiva(altra.finestra())) << "one Alt+Tab did not reach the other application";
  altTab();
  EXPECT_TRUE(SchermoReale::attendiAttiva(principale)) << "one more Alt+Tab did not come back to the main window";
  // Typed once the switcher has let the keyboard go.
  EXPECT_TRUE(gestore::allaPari());
  ASSERT_TRUE(SchermoReale::premi(kLetteraX));
  EXPECT_TRUE(QTest::qWaitFor([&] { return principale.txtNome->text() == "abx"; }, kAttesa))
      << "the box as the user left it: \"" << principale.txtNome->text().toStdString() << "\"";

  // Back from the other application (reached by a task bar: the frame
  // covers it) by a click on the frame, where neither window covers it: the
  // manager gives the frame nothing, and the program passes the click on to
  // the main window.
  ASSERT_TRUE(gestore::chiediAttivazione(altra.finestra()));
  ASSERT_TRUE(gestore::attendiAttiva(altra.finestra()));
  ASSERT_TRUE(gestore::sposta(altra.finestra(), 0, 0, 200, 100));
  const QPoint punto(cornice.width() - 10, cornice.height() - 10);
  ASSERT_FALSE(principale.frameGeometry().contains(cornice.mapToGlobal(punto)));
  ASSERT_TRUE(gestore::cliccaSoltanto(unsigned(cornice.winId()), int16_t(punto.x()), int16_t(punto.y())));
  EXPECT_TRUE(SchermoReale::attendiAttiva(principale)) << "a click on the frame did not come back to the main window";
  ASSERT_TRUE(SchermoReale::premi(kLetteraX));
  EXPECT_TRUE(QTest::qWaitFor([&] { return principale.txtNome->text() == "abxx"; }, kAttesa))
      << "the box: \"" << principale.txtNome->text().toStdString() << "\"";
}

// The user works in the other application, comes back to a window of the
// program by a click, and closes it with the window manager's own key,
// Alt+F4, held as a hand holds it: Alt and F4 down while the manager closes
// the window and the program answers, then released. The manager's grab of
// the keyboard for its key is no leaving: the window gone back to gets the
// keyboard, not the other application. Also for a modal dialog opened from
// the main window, in which the user has worked since it opened, after
// another modal window was shown and closed, as in most sessions.
struct ChiusuraDelGestore {
  const char* nome;
  bool dallaPrincipale;  // opened from the main window, or a window of its own (the help viewer)
  bool modale = false;   // a modal dialog, in which the user has worked since it opened
  // The manager stopped from the moment its close reaches the program until
  // the window is gone (a manager slowed down by a loaded machine), going on
  // after it, Alt and F4 held all the while: the manager then reads, late,
  // only the one Alt+F4 the hand made.
  bool gestoreFermo = false;
};

// Runs `allaChiusura` as a close reaches `finestra`, before the window
// answers it.
class AllaChiusura : public QObject {
 public:
  AllaChiusura(QWidget& finestra, std::function<void()> allaChiusura)
      : QObject(&finestra), allaChiusura_(std::move(allaChiusura)) {
    finestra.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Close && allaChiusura_) std::exchange(allaChiusura_, nullptr)();
    return false;
  }

 private:
  std::function<void()> allaChiusura_;
};

class AltF4DopoUnaVisita : public AccantoAUnAltraApplicazione,
                           public ::testing::WithParamInterface<ChiusuraDelGestore> {};

TEST_P(AltF4DopoUnaVisita, LaFinestraACuiSiTornaPrendeLaTastiera) {
  if (GetParam().modale) unaModaleApertaEChiusa();
  Prova figlia(QStringLiteral("Figlia"), GetParam().dallaPrincipale ? &madre : nullptr,
               GetParam().modale ? Qt::Dialog : Qt::Window);
  if (GetParam().modale) figlia.setWindowModality(Qt::ApplicationModal);
  std::optional<GestoreFermo> fermo;
  if (GetParam().gestoreFermo) new AllaChiusura(figlia, [&] { fermo.emplace(); });
  figlia.show();
  if (GetParam().modale)
    ASSERT_TRUE(SchermoReale::attendiAttiva(figlia));
  else
    ASSERT_NO_FATAL_FAILURE(visitaETorna(figlia));

  ASSERT_TRUE(gestore::allaPari());
  ASSERT_TRUE(SchermoReale::tieni(kAltSinistro, true));
  const bool f4 = SchermoReale::premiScorciatoia(kF4, &figlia, true);
  if (!f4) SchermoReale::tieni(kAltSinistro, false);
  ASSERT_TRUE(f4) << nonLaTiene("Alt+F4");
  const bool chiusa = QTest::qWaitFor([&] { return !figlia.isVisible(); }, kAttesa);
  fermo.reset();
  EXPECT_TRUE(gestore::allaPari());
  EXPECT_TRUE(SchermoReale::tieni(kF4, false));
  EXPECT_TRUE(SchermoReale::tieni(kAltSinistro, false));
  ASSERT_TRUE(chiusa) << "Alt+F4 did not close the window";

  EXPECT_TRUE(SchermoReale::attendiAttiva(madre)) << "the window gone back to is active for both";
  // Typed once the manager has let the keyboard go after its key.
  EXPECT_TRUE(gestore::allaPari());
  ASSERT_TRUE(SchermoReale::premi(kLetteraX));
  EXPECT_TRUE(QTest::qWaitFor([&] { return madre.txtNome->text() == "x"; }, kAttesa))
      << "the key typed reached the window gone back to: \"" << madre.txtNome->text().toStdString() << "\"";
  EXPECT_EQ(altra.tasti(), 0);
}

const ChiusuraDelGestore kChiusureDelGestore[] = {
    {"SenzaGenitore", false},
    {"DallaPrincipale", true},
    {"ModaleDallaPrincipale", true, true},
    {"ModaleDallaPrincipaleColGestoreFermo", true, true, true},
};
INSTANTIATE_TEST_SUITE_P(Casi, AltF4DopoUnaVisita, ::testing::ValuesIn(kChiusureDelGestore), NomeCaso());

// The manager's close key on a window whose close asks the user first (the
// word that a job still runs, a question before leaving): the box the close
// shows comes while the manager holds the keyboard for its key, and takes the
// keyboard once the key is let go with the user still in the program; the
// Return typed answers it, and the other application gets nothing.
class ChiedeAllaChiusura : public QObject {
 public:
  std::function<void()> chiedi;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Close || !e->spontaneous()) return false;
    e->ignore();
    chiedi();
    return true;
  }
};

TEST_F(AccantoAUnAltraApplicazione, UnBoxMostratoAllAltF4PrendeLaTastiera) {
  ChiedeAllaChiusura chiede;
  bool risposto = false;
  bool attivo = false;
  chiede.chiedi = [&] {
    QTimer::singleShot(0, [&] {
      EXPECT_TRUE(SchermoReale::tieni(kF4, false));
      EXPECT_TRUE(SchermoReale::tieni(kAltSinistro, false));
      QPointer<QWidget> box = QApplication::activeModalWidget();
      if (!box) return ADD_FAILURE() << "no box shown";
      attivo = SchermoReale::attendiAttiva(*box);
      if (attivo) {
        EXPECT_TRUE(gestore::allaPari());
        EXPECT_TRUE(SchermoReale::premi(kInvio));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !box || !box->isVisible(); }, kAttesa));
      }
      if (auto* dialogo = qobject_cast<QDialog*>(box.data()); dialogo && dialogo->isVisible()) dialogo->reject();
    });
    ui::QtService programma;
    programma.messageBox({QStringLiteral("Operazione in corso. Attendere..."), {}, ui::vbExclamation, {}});
    risposto = true;
  };
  madre.installEventFilter(&chiede);
  ASSERT_TRUE(gestore::allaPari());
  ASSERT_TRUE(SchermoReale::tieni(kAltSinistro, true));
  const bool f4 = SchermoReale::premiScorciatoia(kF4, &madre, true);
  if (!f4) SchermoReale::tieni(kAltSinistro, false);
  ASSERT_TRUE(f4) << nonLaTiene("Alt+F4");
  ASSERT_TRUE(QTest::qWaitFor([&] { return risposto; }, kAttesa)) << "the close showed no box";
  EXPECT_TRUE(attivo) << "the box did not take the keyboard";
  EXPECT_TRUE(madre.isVisible());
  EXPECT_EQ(altra.tasti(), 0);
}

// The user leaves by the task bar right after a window of the program has
// taken the keyboard (the window the program opened, or the one gone back to
// as another closed): the task bar's request carries no time, and reaches
// the manager after the program's move; the keys reach the other
// application. A manager that stamps the move for such a request with the
// time of the last event it handled stamped it earlier than the program's
// move, and the X server refused it.
class SubitoViaDallaBarra : public AccantoAUnAltraApplicazione, public ::testing::WithParamInterface<bool> {};

TEST_P(SubitoViaDallaBarra, LAltraApplicazionePrendeLaTastiera) {
  const bool chiusura = GetParam();
  Prova figlia(QStringLiteral("Figlia"), &madre, Qt::Window);
  figlia.show();
  ASSERT_TRUE(SchermoReale::attendiAttiva(figlia));
  if (chiusura) {
    figlia.hide();
    ASSERT_TRUE(gestore::attendiAttiva(unsigned(madre.winId())));
  }
  ASSERT_TRUE(gestore::chiediAttivazione(altra.finestra()));
  EXPECT_TRUE(unTastoVaAllAltra(chiusura ? *madre.txtNome : *figlia.txtNome))
      << "the window that took the keyboard kept it";
  // Openbox may hold no window for the active one for a moment as it
  // handles the focus events of the two moves.
  EXPECT_TRUE(gestore::attendiAttiva(altra.finestra()));
}

INSTANTIATE_TEST_SUITE_P(Casi, SubitoViaDallaBarra, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& caso) {
                           return std::string(caso.param ? "DopoUnaChiusura" : "DopoUnaFinestraAperta");
                         });

// The user clicks a button of the program ("Conferma" of "Stampa Bozza",
// which opens the print window, whose activation runs the print) and at once
// the other application: the click made in the program acts all the same,
// and the user's next click wins the keyboard. The manager holds the
// pointer for its own look at each press (openbox's click to focus) and may
// be slow to let it go on (a loaded machine; here also a stopped manager,
// going on once both clicks are in): the X server then reports the release
// where the pointer went next.
class Stampa : public Prova {
 public:
  explicit Stampa(QWidget* genitore) : Prova(QStringLiteral("Stampa"), genitore) {}
  bool avviata = false;

 protected:
  void Form_Activate() override {
    avviata = true;
    reject();
  }
};

class ConConferma : public Prova {
 public:
  explicit ConConferma(QWidget* genitore) : Prova(QStringLiteral("Dialogo"), genitore) {
    conferma = crea<QPushButton>(QStringLiteral("cmdSt"), QStringLiteral("Conferma"));
    layout()->addWidget(conferma);
    resize(320, 160);
    collega(conferma, &QPushButton::clicked, [this] {
      Stampa stampa(this);
      stampa.setWindowModality(Qt::ApplicationModal);
      stampa.exec();
      avviata = stampa.avviata;
    });
  }
  QPushButton* conferma;
  bool avviata = false;
};

struct ClicEVia {
  const char* nome;
  bool gestoreFermo;
};

class ClicPoiSubitoAltrove : public AccantoAUnAltraApplicazione, public ::testing::WithParamInterface<ClicEVia> {};

TEST_P(ClicPoiSubitoAltrove, IlClicNelProgrammaAgisce) {
  // Apart from each other, so that each click lands on the window it is for.
  ASSERT_TRUE(gestore::sposta(unsigned(madre.winId()), 0, 0, 400, 300));
  ASSERT_TRUE(gestore::sposta(altra.finestra(), 660, 0, 300, 200));
  ConConferma dialogo(&madre);
  bool cliccato = false;
  ui->onDialog(QStringLiteral("Dialogo"), [&](QDialog&) {
    ASSERT_TRUE(SchermoReale::attendiAttiva(dialogo));
    ASSERT_TRUE(gestore::allaPari());
    const QPoint centro = dialogo.conferma->mapTo(&dialogo, dialogo.conferma->rect().center());
    {
      std::optional<GestoreFermo> fermo;
      if (GetParam().gestoreFermo) fermo.emplace();
      cliccato = gestore::cliccaSoltanto(unsigned(dialogo.winId()), int16_t(centro.x()), int16_t(centro.y())) &&
                 gestore::cliccaSoltanto(altra.finestra());
    }
    EXPECT_TRUE(gestore::attendiAttiva(altra.finestra())) << "the click on the other application went nowhere";
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialogo.avviata; }, kAttesa)) << "the click on Conferma started nothing";
    dialogo.reject();
  });
  ui::Exec(dialogo);
  ASSERT_TRUE(cliccato);
  EXPECT_TRUE(dialogo.avviata);
  EXPECT_TRUE(unTastoVaAllAltra(*madre.txtNome)) << "the program took the keyboard back";
}

const ClicEVia kClicEVia[] = {
    {"GestorePronto", false},
    {"GestoreFermo", true},
};
INSTANTIATE_TEST_SUITE_P(Casi, ClicPoiSubitoAltrove, ::testing::ValuesIn(kClicEVia), NomeCaso());

// A window the window manager minimises (as a task bar asks it), after the
// user came back to it from the other application, is no close of the
// program's: the program asks for no window, and the manager gives the
// keyboard to the window it chooses (the other application, focused last).
TEST_F(AccantoAUnAltraApplicazione, UnaFinestraRidottaDalGestoreNonAttivaNessunaFinestra) {
  Prova figlia(QStringLiteral("Figlia"), &madre, Qt::Window);
  figlia.show();
  ASSERT_NO_FATAL_FAILURE(visitaETorna(figlia));

  ASSERT_TRUE(gestore::riduci(figlia));
  ASSERT_TRUE(QTest::qWaitFor([&] { return figlia.isMinimized() && !figlia.isActiveWindow(); }, kAttesa));
  EXPECT_TRUE(unTastoVaAllAltra(*madre.txtNome)) << "a window of the program took the keyboard";
  EXPECT_EQ(gestore::attiva(), altra.finestra());

  // The user left the program: a box it shows now takes nothing.
  mostraModale(Apparsa::Messaggio, [&](QWidget& box) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&box, kAttesa));
    EXPECT_TRUE(gestore::allaPari());
    scriveAltrove(box);
  });
  EXPECT_TRUE(apertaDopoITasti) << "the keys answered the box shown after the minimise";
  EXPECT_EQ(altra.tasti(), 3);
}

// The window manager raises the main window over a window the program has
// just shown with the user in it, once that window is on the screen and
// before the program gives it the keyboard: fluxbox raises the window it
// gave the keyboard last a quarter of a second later (its autoRaise), which
// on a busy machine comes after the new window's map. The window takes the
// keyboard, and comes to the front, where the user sees what the keys do.
TEST_F(AccantoAUnAltraApplicazione, UnaFinestraCopertaAlMostrarsiVieneDavanti) {
  Prova figlia(QStringLiteral("Figlia"), &madre, Qt::Window);
  struct AlzaLaPrincipaleAllaComparsa : QObject {
    explicit AlzaLaPrincipaleAllaComparsa(QWidget& m) : madre(m) {}
    QWidget& madre;
    bool alzata = false;
    bool eventFilter(QObject* o, QEvent* e) override {
      auto* w = qobject_cast<QWindow*>(o);
      if (e->type() == QEvent::Expose && !alzata && w && w->isExposed() && w->title() == QStringLiteral("Figlia"))
        alzata =
            gestore::alza(unsigned(madre.winId())) && gestore::sopra(unsigned(madre.winId()), unsigned(w->winId()));
      return false;
    }
  } alzaAllaComparsa(madre);
  // Installed after the program's own rules, it sees the exposure first.
  qApp->installEventFilter(&alzaAllaComparsa);
  figlia.show();
  EXPECT_TRUE(SchermoReale::attendiAttiva(figlia));
  qApp->removeEventFilter(&alzaAllaComparsa);
  ASSERT_TRUE(alzaAllaComparsa.alzata) << "the manager did not raise the main window";
  EXPECT_TRUE(gestore::allaPari());
  EXPECT_TRUE(gestore::sopra(unsigned(figlia.winId()), unsigned(madre.winId())))
      << "the window took the keyboard under the main window";
}

// A modal window shown while the user works in the program has its modal
// state for the manager once it is on the screen and active (it is mapped
// without it, as every window is): only a window held back goes without it.
// fluxbox takes an application's request for the state but writes it into
// the window's states only when it rewrites them for a change of its own:
// the state the program asks back right after the map of its first modal
// window of a session holds for fluxbox, not for a reader of the window's
// states. Once that window closes, the program has read that the manager
// does not show the state asked back, and keeps it from the map on; so under
// fluxbox the case shows it for a window shown after one such window.
class ModaleNelProgramma : public AccantoAUnAltraApplicazione, public ::testing::WithParamInterface<Apparizione> {};

TEST_P(ModaleNelProgramma, RestaModalePerIlGestore) {
  if (SchermoReale::gestore() == QStringLiteral("fluxbox")) unaModaleApertaEChiusa();
  QStringList stati;
  mostraModale(GetParam().tipo, [&](QWidget& w) {
    EXPECT_TRUE(SchermoReale::attendiAttiva(w));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          stati = AtomiDellaProprieta(w, "_NET_WM_STATE");
          return stati.contains(QStringLiteral("_NET_WM_STATE_MODAL"));
        },
        kAttesa))
        << stati.join(' ').toStdString();
  });
}

const Apparizione kModali[] = {
    {"Messaggio", Apparsa::Messaggio},
    {"Modale", Apparsa::Modale},
};
INSTANTIATE_TEST_SUITE_P(Casi, ModaleNelProgramma, ::testing::ValuesIn(kModali), NomeCaso());

// The program shows its end box while the user holds Alt in the window
// manager's switcher, on the way to the other application (Alt+Tab pressed,
// Alt not yet released): the box takes nothing, and once Alt is released
// the keys typed reach the other application and the box asks for
// attention.
TEST_F(AccantoAUnAltraApplicazione, UnaFinestraMostrataNelCicloDelGestoreNonPrendeLaTastiera) {
  ASSERT_TRUE(gestore::allaPari());
  PreseDellaTastiera prese;
  ASSERT_TRUE(SchermoReale::tieni(kAltSinistro, true));
  const bool tab = SchermoReale::premiScorciatoia(kTab);
  if (!tab) SchermoReale::tieni(kAltSinistro, false);
  ASSERT_TRUE(tab) << nonLaTiene("Alt+Tab");
  ASSERT_TRUE(gestore::allaPari());
  // The box is shown once the switcher has taken the Alt+Tab: until then
  // the user is still in the program for every window.
  const bool preso = prese.attendiPresa();
  if (!preso) SchermoReale::tieni(kAltSinistro, false);
  ASSERT_TRUE(preso) << SchermoReale::gestore().toStdString() << "'s switcher did not take the Alt+Tab";
  bool altraAttiva = false;
  mostraModale(Apparsa::Messaggio, [&](QWidget& box) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&box, kAttesa));
    EXPECT_TRUE(gestore::allaPari());
    EXPECT_TRUE(SchermoReale::tieni(kAltSinistro, false));
    altraAttiva = gestore::attendiAttiva(altra.finestra());
    EXPECT_TRUE(gestore::allaPari());
    scriveAltrove(box);
  });
  SchermoReale::tieni(kAltSinistro, false);
  EXPECT_TRUE(altraAttiva) << "the switcher did not end on the other application";
  EXPECT_TRUE(apertaDopoITasti) << "the keys answered the box";
  EXPECT_EQ(altra.tasti(), 2);
  EXPECT_TRUE(chiedeAttenzione) << "the box does not ask for attention";
}

// The user clicks the other application just after the program decided to
// show a window, before the window is mapped (a loaded machine): the window
// manager handles the map after the click. The window takes nothing: the
// keys typed reach the other application, and the window stays open and
// asks for attention.
class CliccaAltroveAlMostrarsi : public QObject {
 public:
  CliccaAltroveAlMostrarsi(QWidget& finestra, AltraApplicazione& altra) : altra_(altra) {
    // On the window itself: seen after the program's own rules have decided,
    // before the window is mapped.
    finestra.installEventFilter(this);
  }
  bool cliccata = false;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show && !cliccata) cliccata = altra_.clicca();
    return false;
  }

 private:
  AltraApplicazione& altra_;
};

class AppareDopoLaDecisione : public AppareMentreSiLavoraAltrove {};

TEST_P(AppareDopoLaDecisione, NonPrendeLaTastiera) {
  const bool modale = GetParam().tipo == Apparsa::Modale;
  Prova fine(QStringLiteral("Fine"), &madre, modale ? Qt::Dialog : Qt::Window);
  CliccaAltroveAlMostrarsi clic(fine, altra);
  if (modale) {
    QTimer::singleShot(0, [&] {
      scriveAltroveMentreAppare(fine);
      fine.reject();
    });
    fine.exec();
  } else {
    fine.show();
    scriveAltroveMentreAppare(fine);
    fine.hide();
  }
  EXPECT_TRUE(clic.cliccata);
  EXPECT_TRUE(fine.txtNome->text().isEmpty());
  EXPECT_TRUE(apertaDopoITasti) << "the keys answered the window";
  EXPECT_EQ(altra.tasti(), 2);
  EXPECT_TRUE(chiedeAttenzione) << "the window does not ask for attention";
}

const Apparizione kTipi[] = {
    {"Modale", Apparsa::Modale},
    {"NonModale", Apparsa::NonModale},
};
INSTANTIATE_TEST_SUITE_P(Casi, AppareDopoLaDecisione, ::testing::ValuesIn(kTipi), NomeCaso());

// The end box of a piece of work started from a dialog ("Stampa Bozza"),
// shown while the user works in the other application, is held back; the
// user comes back to the program by whichever way, to the dialog the box
// blocks or to the main window: the box comes up over the dialog, no longer
// asking for attention, and the next key answers it.
enum class Via {
  ClicSulDialogo,       // a click on the dialog, which the box blocks
  ClicSullaPrincipale,  // a click on the main window, which the box blocks too
  AltTab,               // the manager's switcher
  Barra,                // a task bar's request for the dialog
};
struct Rientro {
  const char* nome;
  Via via;
};

class TornaAUnaFinestraTrattenuta : public AccantoAUnAltraApplicazione, public ::testing::WithParamInterface<Rientro> {
 protected:
  void torna(Prova& dialogo) {
    switch (GetParam().via) {
      case Via::ClicSulDialogo:
        EXPECT_TRUE(gestore::cliccaSoltanto(unsigned(dialogo.winId())));
        break;
      case Via::ClicSullaPrincipale:
        EXPECT_TRUE(gestore::cliccaSoltanto(unsigned(madre.winId())));
        break;
      case Via::AltTab:
        altTab();
        break;
      case Via::Barra:
        EXPECT_TRUE(gestore::chiediAttivazione(unsigned(dialogo.winId())));
        break;
    }
  }
};

TEST_P(TornaAUnaFinestraTrattenuta, LaFinestraTrattenutaVieneAvantiConLaTastiera) {
  // Apart from each other, so that each click lands on the window it is for.
  ASSERT_TRUE(gestore::sposta(unsigned(madre.winId()), 0, 0, 620, 560));
  ASSERT_TRUE(gestore::sposta(altra.finestra(), 660, 0, 300, 200));
  Prova dialogo(QStringLiteral("Dialogo"), &madre);
  dialogo.resize(460, 300);
  bool risposta = false;
  // The Returns the other application received before the one typed back:
  // the Alt of an Alt+Tab back reaches it too, and may be read only later.
  int inviiAltrove = 0;
  ui->onDialog(QStringLiteral("Dialogo"), [&](QDialog&) {
    ASSERT_TRUE(gestore::sposta(unsigned(dialogo.winId()), 120, 220, 460, 300));
    ASSERT_NO_FATAL_FAILURE(lavoraAltrove());
    mostraModale(Apparsa::Messaggio, [&](QWidget& box) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&box, kAttesa));
      EXPECT_TRUE(gestore::allaPari());
      scriveAltrove(box);
      ASSERT_TRUE(apertaDopoITasti) << "the keys typed elsewhere answered the box";
      torna(dialogo);
      EXPECT_TRUE(SchermoReale::attendiAttiva(box)) << "the box is not active for both";
      // Looked at and typed on once the manager is done with the way back:
      // icewm's switcher gives each window it stops on the keyboard and the
      // activation while it still holds the keys, and lets them go only as
      // it takes the Alt's release.
      EXPECT_TRUE(gestore::allaPari());
      inviiAltrove = altra.tasti(kInvio);
      EXPECT_TRUE(SchermoReale::sopraPerIlGestore(box, dialogo)) << "the box stays under the dialog";
      EXPECT_FALSE(urgente(box)) << "the box still asks for attention";
      EXPECT_TRUE(SchermoReale::premi(kInvio));
      risposta = QTest::qWaitFor([&] { return !box.isVisible(); }, kAttesa);
    });
    dialogo.reject();
  });
  ui::Exec(dialogo);
  EXPECT_TRUE(risposta) << "the Return typed once back did not answer the box";
  EXPECT_EQ(altra.tasti(kInvio), inviiAltrove) << "the Return typed once back reached the other application";
}

const Rientro kRientri[] = {
    {"ClicSulDialogo", Via::ClicSulDialogo},
    {"ClicSullaPrincipale", Via::ClicSullaPrincipale},
    {"AltTab", Via::AltTab},
    {"Barra", Via::Barra},
};
INSTANTIATE_TEST_SUITE_P(Casi, TornaAUnaFinestraTrattenuta, ::testing::ValuesIn(kRientri), NomeCaso());

// A window of the program closes behind the one the user types in: the keys
// stay where they are, not with the window the closed one was opened from.
TEST_F(AccantoAUnAltraApplicazione, UnaFinestraChiusaDietroNonSpostaLaTastiera) {
  Prova dietro(QStringLiteral("Dietro"), &madre, Qt::Window);
  dietro.show();
  ASSERT_TRUE(SchermoReale::attendiAttiva(dietro));
  Prova davanti(QStringLiteral("Davanti"), nullptr, Qt::Window);
  davanti.show();
  ASSERT_TRUE(SchermoReale::attendiAttiva(davanti));
  davanti.txtNome->setFocus();
  dietro.hide();
  ASSERT_TRUE(gestore::allaPari());
  ASSERT_TRUE(SchermoReale::premi(kLetteraX));
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return !davanti.txtNome->text().isEmpty() || !madre.txtNome->text().isEmpty(); }, kAttesa));
  EXPECT_EQ(davanti.txtNome->text(), "x") << "the key went to \"" << madre.txtNome->text().toStdString() << "\"";
}

// The user, in a modal box opened over a dialog (the print window over
// "Stampa Bozza"), goes to the other application by one Alt+Tab: the
// manager's switcher passes over the windows the box blocks, which take no
// keyboard, instead of stopping on the dialog and leaving the user in the
// program. One more Alt+Tab comes back to the box: the switcher stops on the
// program again (metacity keeps a modal window opened from another out of it,
// and has only the main window to stop on). Out once more, back by a task
// bar's request for the main window, which the box blocks: the box gets the
// keyboard.
TEST_F(AccantoAUnAltraApplicazione, DaUnaModaleUnAltTabEsceEUnAltroTorna) {
  Prova dialogo(QStringLiteral("Dialogo"), &madre);
  bool tornata = false;
  ui->onDialog(QStringLiteral("Dialogo"), [&](QDialog&) {
    EXPECT_TRUE(SchermoReale::attendiAttiva(dialogo));
    mostraModale(Apparsa::Messaggio, [&](QWidget& box) {
      EXPECT_TRUE(SchermoReale::attendiAttiva(box));
      altTab();
      EXPECT_TRUE(gestore::attendiAttiva(altra.finestra())) << "one Alt+Tab stayed in the program";
      // A user's hand takes longer between two Alt+Tabs than the program to
      // read, once it runs its events, that the user left: the main window
      // takes the keyboard again.
      EXPECT_TRUE(QTest::qWaitFor(
          [&] {
            const std::vector<std::uint32_t> hints = ValoriDellaProprieta(madre, "WM_HINTS");
            return hints.size() > 1 && hints[1] != 0;
          },
          kAttesa))
          << "the main window did not take the keyboard again once the user had left";
      altTab();
      EXPECT_TRUE(SchermoReale::attendiAttiva(box)) << "one more Alt+Tab did not come back to the box";
      altTab();
      EXPECT_TRUE(gestore::attendiAttiva(altra.finestra())) << "the second way out stayed in the program";
      EXPECT_TRUE(gestore::chiediAttivazione(unsigned(madre.winId())));
      tornata = SchermoReale::attendiAttiva(box);
    });
    dialogo.reject();
  });
  ui::Exec(dialogo);
  EXPECT_TRUE(tornata) << "the task bar's request for the main window did not come back to the box";
}

// The user works in the main window, over which the program showed a modal
// window and closed it (the progress window of a long piece of work), goes to
// the other application, and comes back by Alt+Tab. The main window, blocked
// until the modal window closed, got the keyboard back then: a manager that
// sees the keyboard come to a window that says it takes none leaves that
// window out of its switcher for good (kwin_x11), and the switcher would
// have no window of the program to stop on.
TEST_F(AccantoAUnAltraApplicazione, DopoUnaModaleChiusaUnAltTabTorna) {
  unaModaleApertaEChiusa();
  ASSERT_TRUE(SchermoReale::attendiAttiva(madre));
  ASSERT_TRUE(gestore::chiediAttivazione(altra.finestra()));
  ASSERT_TRUE(gestore::attendiAttiva(altra.finestra()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == nullptr; }, kAttesa))
      << "the program saw the keyboard go";
  altTab();
  EXPECT_TRUE(SchermoReale::attendiAttiva(madre)) << "an Alt+Tab from the other application stayed there";
}

// True when the windowing library's connection selects the structure of the
// root window's children.
bool ilToolkitSenteLaRadice() {
  xcb_connection_t* c = ui::x11::Connection();
  xcb_get_window_attributes_reply_t* attributi =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, ui::x11::Root(c)), nullptr);
  EXPECT_NE(attributi, nullptr);
  const bool sente = attributi && (attributi->your_event_mask & XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY) != 0;
  std::free(attributi);
  return sente;
}

// A task bar's request for a window of the program is read on the layer's
// own connection, which hears it only by selecting the structure of the root
// window's children, and then wakes at every move of any window on the
// desktop. It hears it while a modal window blocks the main window, the one
// request the program passes on itself (DaUnaModaleUnAltTabEsceEUnAltroTorna),
// and no longer once the modal window is closed: an idle program sleeps
// through the other application's moves. The windowing library's connection
// never selects them, even while the layer's does: it would read each move
// as a change of the screens, and read them all again.
TEST_F(AccantoAUnAltraApplicazione, LeRichiesteDelleBarreSiSentonoSoloMentreUnaModaleBlocca) {
  ASSERT_TRUE(SchermoReale::attendiAttiva(madre));
  EXPECT_TRUE(QTest::qWaitFor([] { return !ui::whereabouts().hearsRequests(); }, kAttesa))
      << "the layer hears the root window before any modal window";
  bool mentre = false;
  bool ilToolkitMentre = true;
  mostraModale(Apparsa::Modale, [&](QWidget& w) {
    EXPECT_TRUE(SchermoReale::attendiAttiva(w));
    mentre = ui::whereabouts().hearsRequests();
    ilToolkitMentre = ilToolkitSenteLaRadice();
  });
  EXPECT_TRUE(mentre) << "a task bar's request for the blocked main window would not be heard";
  EXPECT_FALSE(ilToolkitMentre) << "the windowing library's connection wakes at every move on the desktop";
  EXPECT_TRUE(SchermoReale::attendiAttiva(madre));
  EXPECT_TRUE(QTest::qWaitFor([] { return !ui::whereabouts().hearsRequests(); }, kAttesa))
      << "the layer still wakes at every move on the desktop once the modal window is closed";
}

// The user leaves by Alt+Tab just as a modal dialog closes: the manager
// reads the key with the dialog still its active window, after the windowing
// library has unblocked the main window and before the program has given it
// the keyboard. The main window, which has not taken the keyboard again yet,
// is passed over by the switcher: the Alt+Tab leaves the program.
TEST_F(AccantoAUnAltraApplicazione, UnAltTabMentreLaModaleSiChiudeEsce) {
  Prova dialogo(QStringLiteral("Dialogo"), &madre);
  struct AltTabAlloSblocco : QObject {
    bool fatto = false;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::WindowUnblocked && !fatto) {
        fatto = true;
        altTab();
        EXPECT_TRUE(gestore::allaPari());
      }
      return false;
    }
  } altTabAlloSblocco;
  madre.windowHandle()->installEventFilter(&altTabAlloSblocco);
  ui->onDialog(QStringLiteral("Dialogo"), [&](QDialog&) {
    EXPECT_TRUE(SchermoReale::attendiAttiva(dialogo));
    dialogo.reject();
  });
  ui::Exec(dialogo);
  madre.windowHandle()->removeEventFilter(&altTabAlloSblocco);
  ASSERT_TRUE(altTabAlloSblocco.fatto);
  EXPECT_TRUE(gestore::attendiAttiva(altra.finestra())) << "an Alt+Tab made as the dialog closed stayed in the program";
  EXPECT_TRUE(unTastoVaAllAltra(*madre.txtNome));
}

// The user presses Alt+Tab just as a modal window the program shows with the
// user in it comes on the screen, before the program has read where the user
// is: the manager's switcher goes to the other application (some managers'
// switchers stop on a modal window whatever it says of the keyboard), and the
// window waits there for the user. One modal window has been shown and closed
// before, as in most sessions before an end box: the program has seen then
// what the manager does with a modal state given back.
TEST_F(AccantoAUnAltraApplicazione, UnAltTabMentreLaModaleAppareEsce) {
  unaModaleApertaEChiusa();
  struct AltTabAllaComparsa : QObject {
    bool fatto = false;
    bool eventFilter(QObject* o, QEvent* e) override {
      auto* w = qobject_cast<QWindow*>(o);
      if (e->type() == QEvent::Expose && !fatto && w && w->isExposed() && w->title() == QStringLiteral("Fine")) {
        fatto = true;
        altTab();
        EXPECT_TRUE(gestore::allaPari());
      }
      return false;
    }
  } altTabAllaComparsa;
  // Installed after the program's own rules, it sees the exposure first.
  qApp->installEventFilter(&altTabAllaComparsa);
  mostraModale(Apparsa::Modale, [&](QWidget& w) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return altTabAllaComparsa.fatto; }, kAttesa));
    EXPECT_TRUE(gestore::attendiAttiva(altra.finestra())) << "an Alt+Tab made as the window came stayed in the program";
    scriveAltrove(w);
  });
  qApp->removeEventFilter(&altTabAllaComparsa);
  ASSERT_TRUE(altTabAllaComparsa.fatto);
  EXPECT_TRUE(apertaDopoITasti) << "the keys typed in the other application answered the window";
  EXPECT_EQ(altra.tasti(), 2);
}

// The user comes back from the other application, which stands over the
// main window, to a window opened from the main window, and closes it: the
// main window gets the keyboard and comes to the front, over the other
// application, where the user sees what the keys do.
TEST_F(AccantoAUnAltraApplicazione, LaFinestraACuiSiTornaVieneDavanti) {
  ASSERT_TRUE(gestore::sposta(unsigned(madre.winId()), 0, 0, 400, 300));
  ASSERT_TRUE(gestore::sposta(altra.finestra(), 0, 0, 400, 300));
  Prova figlia(QStringLiteral("Figlia"), &madre, Qt::Window);
  figlia.show();
  ASSERT_TRUE(SchermoReale::attendiAttiva(figlia));
  ASSERT_TRUE(gestore::sposta(unsigned(figlia.winId()), 500, 0, 300, 200));
  // To the other application by the task bar (its window lies under the
  // main window's), back by a click.
  ASSERT_TRUE(gestore::chiediAttivazione(altra.finestra()));
  ASSERT_TRUE(gestore::attendiAttiva(altra.finestra()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !figlia.isActiveWindow(); }, kAttesa));
  ASSERT_TRUE(gestore::clicca(figlia));
  ASSERT_TRUE(SchermoReale::attendiAttiva(figlia));
  ASSERT_TRUE(gestore::sopra(altra.finestra(), unsigned(madre.winId())));
  figlia.close();
  EXPECT_TRUE(SchermoReale::attendiAttiva(madre));
  EXPECT_TRUE(gestore::allaPari());
  EXPECT_TRUE(gestore::sopra(unsigned(madre.winId()), altra.finestra()))
      << "the main window got the keyboard under the other application's window";
}

}  // namespace
