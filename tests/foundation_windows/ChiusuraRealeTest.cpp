// A window of the program closing on a real display with a window manager,
// after a message box or not: the window the user goes back to is active, for
// the program and for the manager, and the next key typed on the keyboard
// reaches it, in whichever order the manager's answer to the box's close and
// the window's close come.
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

#include "app/foundation/Aiuto.h"
#include "app/foundation/Finestra.h"
#include "platform/ui/QtService.h"
#include "platform/ui/Ui.h"
#include "tests/support/AltraApplicazione.h"
#include "tests/support/BaseTest.h"
#include "tests/support/NomeCaso.h"
#include "tests/support/SchermoReale.h"

namespace {
// The longest wait for the window manager.
constexpr int kAttesa = 30'000;

// A window with a box, and a button whose handler runs `esci`.
class Prova : public Finestra {
 public:
  Prova(const QString& nome, QWidget* genitore) : Finestra(genitore) {
    setObjectName(nome);
    setWindowTitle(nome);
    txtNome = crea<QLineEdit>(QStringLiteral("txtNome"));
    cmdEsci = crea<QPushButton>(QStringLiteral("cmdEsci"), QStringLiteral("Esci"));
    auto* righe = new QVBoxLayout(this);
    righe->addWidget(txtNome);
    righe->addWidget(cmdEsci);
    collega(cmdEsci, &QPushButton::clicked, [this] { esci(); });
    resize(320, 120);
  }
  QLineEdit* txtNome;
  QPushButton* cmdEsci;
  std::function<void()> esci;
};

// Shows `madre` and makes the user work in it by a click, whatever a case
// before left.
void lavoraIn(QWidget& madre) {
  madre.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&madre, kAttesa));
  ASSERT_TRUE(gestore::clicca(madre));
  ASSERT_TRUE(SchermoReale::attendiAttiva(madre));
}

enum class Ordine {
  SenzaMessaggio,  // the window closes at once
  GestorePrima,    // the manager has given the window back its activation when it closes
  GestoreDopo,     // the manager, held still from the box's answer, meets the close first
};
struct Chiusura {
  const char* nome;
  Ordine ordine;
};
using nome_caso::PrintTo;

class ChiusuraReale : public BaseTest, public ::testing::WithParamInterface<Chiusura> {};

// The window gone back to, modal as "Selezione Componente" is, with the
// focus in its box; the window opened from it closes by its exit button,
// after the message "Corso inserito" or not.
TEST_P(ChiusuraReale, LaFinestraACuiSiTornaEAttivaEPrendeITasti) {
  ASSERT_TRUE(SchermoReale::attivo());
  const Ordine ordine = GetParam().ordine;
  Prova madre(QStringLiteral("Madre"), nullptr);
  madre.setWindowModality(Qt::ApplicationModal);
  ASSERT_NO_FATAL_FAILURE(lavoraIn(madre));
  madre.txtNome->setFocus();

  Prova figlia(QStringLiteral("Figlia"), &madre);
  std::optional<GestoreFermo> fermo;
  figlia.esci = [&] {
    if (ordine != Ordine::SenzaMessaggio) {
      ui::MsgBox(QStringLiteral("Corso inserito"), ui::vbOKOnly, QStringLiteral("Inserimento Corso"));
      if (ordine == Ordine::GestorePrima) {
        ASSERT_TRUE(SchermoReale::attendiAttiva(figlia));
      }
    }
    figlia.reject();
  };
  if (ordine != Ordine::SenzaMessaggio) {
    ui->expectBox(QStringLiteral("Inserimento Corso"), ui::vbOK, QStringLiteral("Corso inserito"));
    if (ordine == Ordine::GestoreDopo) ui->onBox = [&](const ui::MessageBoxCall&) { fermo.emplace(); };
  }
  ui->onDialog(QStringLiteral("Figlia"),
               [](QDialog& d) { QTest::mouseClick(static_cast<Prova&>(d).cmdEsci, Qt::LeftButton); });
  ui::Exec(figlia);
  ASSERT_FALSE(figlia.isVisible());
  fermo.reset();

  ASSERT_TRUE(SchermoReale::attendiAttiva(madre)) << "the window gone back to is active for both";
  SchermoReale::fotografa(QStringLiteral("chiusura-") + QLatin1String(GetParam().nome));
  ASSERT_TRUE(SchermoReale::premi(kLetteraX));
  EXPECT_TRUE(QTest::qWaitFor([&] { return madre.txtNome->text() == "x"; }, kAttesa))
      << "the key typed reached the window's box: \"" << madre.txtNome->text().toStdString() << "\"";
}

const Chiusura kChiusure[] = {
    {"SenzaMessaggio", Ordine::SenzaMessaggio},
    {"DopoUnMessaggioColGestorePrima", Ordine::GestorePrima},
    {"DopoUnMessaggioColGestoreDopo", Ordine::GestoreDopo},
};
INSTANTIATE_TEST_SUITE_P(Casi, ChiusuraReale, ::testing::ValuesIn(kChiusure), NomeCaso());

// A message the program shows once the window the user closed is gone (the
// notice after a store) takes the keyboard, as the user still works in the
// program: the keyboard leaving the window closed says nothing of the user.
class MessaggioDopoLaChiusura : public BaseTest {};

TEST_F(MessaggioDopoLaChiusura, PrendeLaTastiera) {
  ASSERT_TRUE(SchermoReale::attivo());
  Prova madre(QStringLiteral("Madre"), nullptr);
  ASSERT_NO_FATAL_FAILURE(lavoraIn(madre));
  Prova figlia(QStringLiteral("Figlia"), &madre);
  figlia.esci = [&] { figlia.reject(); };
  ui->onDialog(QStringLiteral("Figlia"),
               [](QDialog& d) { QTest::mouseClick(static_cast<Prova&>(d).cmdEsci, Qt::LeftButton); });
  ui::Exec(figlia);
  // The program has heard the keyboard leave the closed window.
  ASSERT_TRUE(SchermoReale::attendiAttiva(madre));

  bool attivo = false;
  QTimer::singleShot(0, [&] {
    QPointer<QWidget> box = QApplication::activeModalWidget();
    if (!box) return ADD_FAILURE() << "no box shown";
    attivo = SchermoReale::attendiAttiva(*box);
    if (attivo) {
      EXPECT_TRUE(SchermoReale::premi(kInvio));
      EXPECT_TRUE(QTest::qWaitFor([&] { return !box || !box->isVisible(); }, kAttesa));
    }
    if (auto* dialogo = qobject_cast<QDialog*>(box.data()); dialogo && dialogo->isVisible()) dialogo->reject();
  });
  ui::QtService programma;
  programma.messageBox({QStringLiteral("Salvataggio effettuato con successo."), {}, ui::vbOKOnly, {}});
  EXPECT_TRUE(attivo) << "the box did not take the keyboard";
}

// A modal window opened from a modal dialog, the dialog opened from the main
// window ("Stampa in corso..." over "Stampa Bozza"), closes: the keyboard goes
// from it to the dialog straight away, the main window never holding it
// between (a manager that gives a window's activation to the modal window
// still over it keeps the keyboard on the one closing, and, once it is gone,
// gives it to a window of its choice, the main window, which the windowing
// library then takes back from it by requests of its own).
class FocusSullaMadre : public QAbstractNativeEventFilter {
 public:
  explicit FocusSullaMadre(const QWidget& madre) : madre_(xcb_window_t(madre.winId())) {
    qApp->installNativeEventFilter(this);
  }
  ~FocusSullaMadre() override { qApp->removeNativeEventFilter(this); }
  FocusSullaMadre(const FocusSullaMadre&) = delete;
  FocusSullaMadre& operator=(const FocusSullaMadre&) = delete;
  int volte = 0;

  bool nativeEventFilter(const QByteArray& tipo, void* messaggio, qintptr*) override {
    if (tipo != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(messaggio);
    if ((e->response_type & 0x7f) != XCB_FOCUS_IN) return false;
    const auto* f = static_cast<const xcb_focus_in_event_t*>(messaggio);
    if (f->event == madre_ && f->detail != XCB_NOTIFY_DETAIL_POINTER && f->mode != XCB_NOTIFY_MODE_GRAB) ++volte;
    return false;
  }

 private:
  xcb_window_t madre_;
};

TEST(ModaleSuUnaModale, LaTastieraTornaAlDialogoSenzaPassareDallaPrincipale) {
  ASSERT_TRUE(SchermoReale::attivo());
  Prova madre(QStringLiteral("Madre"), nullptr);
  ASSERT_NO_FATAL_FAILURE(lavoraIn(madre));
  Prova dialogo(QStringLiteral("Bozza"), &madre);
  dialogo.setWindowModality(Qt::ApplicationModal);
  dialogo.show();
  ASSERT_TRUE(SchermoReale::attendiAttiva(dialogo));
  Prova corso(QStringLiteral("Corso"), &dialogo);
  corso.setWindowModality(Qt::ApplicationModal);
  corso.show();
  ASSERT_TRUE(SchermoReale::attendiAttiva(corso));

  std::optional<FocusSullaMadre> focus(std::in_place, madre);
  corso.hide();
  ASSERT_TRUE(SchermoReale::attendiAttiva(dialogo));
  QTest::qWait(200);
  EXPECT_EQ(focus->volte, 0) << "the main window held the keyboard between";
  focus.reset();
  ASSERT_TRUE(SchermoReale::premi(kLetteraX));
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialogo.txtNome->text() == "x"; }, kAttesa));
  dialogo.hide();
}

// The help viewer opened from a modal window stands alone again when that
// window closes, where it was, and leaves the keyboard to the window gone
// back to.
class AiutoReale : public BaseTest {};

TEST_F(AiutoReale, ApertoDaUnaFinestraModaleLasciaLaTastieraQuandoEssaSiChiude) {
  ASSERT_TRUE(SchermoReale::attivo());
  cartella.write(QStringLiteral("Aiuto/aiuto.htm"), "<html><body>Indice</body></html>");
  Prova madre(QStringLiteral("Madre"), nullptr);
  ASSERT_NO_FATAL_FAILURE(lavoraIn(madre));
  madre.txtNome->setFocus();
  Prova modale(QStringLiteral("Modale"), &madre);
  ui->onDialog(QStringLiteral("Modale"), [&](QDialog& d) {
    ApriAiuto(cartella.file(QStringLiteral("Aiuto/aiuto.htm")), 1);
    ASSERT_TRUE(AiutoAperto());
    ASSERT_TRUE(SchermoReale::attendiAttiva(*AiutoAperto()));
    d.reject();
  });
  ui::Exec(modale);

  ASSERT_TRUE(AiutoAperto() && AiutoAperto()->isVisible()) << "the viewer stays open";
  EXPECT_TRUE(SchermoReale::attendiAttiva(madre)) << "the window gone back to is active for both";
  ASSERT_TRUE(SchermoReale::premi(kLetteraX));
  EXPECT_TRUE(QTest::qWaitFor([&] { return madre.txtNome->text() == "x"; }, kAttesa))
      << "the key typed reached the window gone back to: \"" << madre.txtNome->text().toStdString() << "\"";
  EXPECT_FALSE(AiutoAperto()->isActiveWindow());
  ChiudiAiuto();
}
}  // namespace
