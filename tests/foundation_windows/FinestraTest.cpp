// The shared window base: the guard around handlers, F1, the activation step,
// Esc and the close box, the read-only switch.
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <stdexcept>

#include "app/foundation/Aiuto.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/Finestra.h"
#include "app/foundation/Inizializza.h"
#include "platform/text/VbRuntime.h"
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

// A window whose close does not happen gives the box back as the user left
// it: entered again, the text as typed before the leaving rule rewrote it,
// the caret and the selection where they were; the next key goes on with
// the typing. The boxes follow rules of the program's shape: an amount
// shown formatted once left (its entering empties a zero, and a change while
// not typing formats it at once), and a text whose leaving writes each "#"
// as "SHARP". Each kind of box is tried with a close refused by the step or
// cancelled at its question, by Esc or by the close box.
struct Ritorno {
  const char* nome;
  bool chiede;  // the step asks, and the user cancels; or it refuses
  bool esc;     // Esc, or the close box
};

class CasellaRestituita : public FinestraTest, public ::testing::WithParamInterface<Ritorno> {
 protected:
  // Shows the window, active, with the focus in `casella`.
  void entra(Prova& f, QWidget* casella) {
    mostra(f);
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isActiveWindow(); }));
    casella->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(casella->hasFocus());
  }
  // The user asks to close from `casella`; the step notes what the box shows
  // when it runs (`leggi`), then asks and is cancelled, or refuses.
  QString chiudiSenzaChiudere(Prova& f, QWidget* casella, const std::function<QString()>& leggi) {
    const Ritorno& k = GetParam();
    QString vistoDalPasso;
    f.chiusura = [&] {
      vistoDalPasso = leggi();
      if (k.chiede) {
        ui->expectBox(QStringLiteral("Prova"), ui::vbCancel, QStringLiteral("Salvare le modifiche ?"));
        ui::MsgBox(QStringLiteral("Salvare le modifiche ?"), ui::vbYesNoCancel, QStringLiteral("Prova"));
      }
      return false;
    };
    if (k.esc)
      QTest::keyClick(casella, Qt::Key_Escape);
    else
      CasellaDiChiusura(f);
    return vistoDalPasso;
  }
};

class ImportoRestituito : public CasellaRestituita {};
class TestoRestituito : public CasellaRestituita {};

// "5071" with the caret before its last digit: the next digit goes there.
TEST_P(ImportoRestituito, LaProssimaCifraContinuaIlNumero) {
  Prova f;
  auto* importo = new QLineEdit(QStringLiteral("0,00"), &f);
  bool digitando = false;
  const auto formattato = [](const QString& t) {
    return vb::IsNumeric(t) ? vb::Format(vb::CDbl(t), QStringLiteral("#,##0.00")) : QStringLiteral("0,00");
  };
  QObject::connect(importo, &QLineEdit::textChanged, [&](const QString& t) {
    if (!digitando && formattato(t) != t) importo->setText(formattato(t));
  });
  SeguiFuoco(
      importo,
      [&] {
        digitando = true;
        if (importo->text() == QLatin1String("0,00")) importo->clear();
      },
      [&] {
        digitando = false;
        importo->setText(formattato(importo->text()));
      });
  entra(f, importo);
  QTest::keyClicks(importo, QStringLiteral("5071"));
  QTest::keyClick(importo, Qt::Key_Left);

  const QString vistoDalPasso = chiudiSenzaChiudere(f, importo, [importo] { return importo->text(); });
  ASSERT_TRUE(f.isVisible());
  EXPECT_EQ(vistoDalPasso, "5.071,00") << "left before the step";
  ASSERT_TRUE(importo->hasFocus());
  EXPECT_TRUE(digitando) << "entered again";
  EXPECT_EQ(importo->text(), "5071");
  EXPECT_EQ(importo->cursorPosition(), 3);
  QTest::keyClicks(importo, QStringLiteral("2"));
  EXPECT_EQ(importo->text(), "50721");
  f.txtNome->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(importo->text(), "50.721,00");
}

// "a#b" with its "b" selected from the end: the next key replaces it.
TEST_P(TestoRestituito, LaProssimaBattutaSostituisceLaSelezione) {
  Prova f;
  auto* testo = new QPlainTextEdit(&f);
  SeguiFuoco(testo, {}, [testo] { testo->setPlainText(testo->toPlainText().replace('#', QStringLiteral("SHARP"))); });
  entra(f, testo);
  QTest::keyClicks(testo, QStringLiteral("a#b"));
  QTest::keyClick(testo, Qt::Key_Left, Qt::ShiftModifier);

  const QString vistoDalPasso = chiudiSenzaChiudere(f, testo, [testo] { return testo->toPlainText(); });
  ASSERT_TRUE(f.isVisible());
  EXPECT_EQ(vistoDalPasso, "aSHARPb") << "left before the step";
  ASSERT_TRUE(testo->hasFocus());
  EXPECT_EQ(testo->toPlainText(), "a#b");
  EXPECT_EQ(testo->textCursor().selectedText(), "b");
  QTest::keyClicks(testo, QStringLiteral("c"));
  EXPECT_EQ(testo->toPlainText(), "a#c");
  f.txtNome->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(testo->toPlainText(), "aSHARPc");
}

const auto kRitorni = ::testing::Values(
    Ritorno{"ChiusuraRifiutataDaEsc", false, true}, Ritorno{"ChiusuraRifiutataDallaCasellaDiChiusura", false, false},
    Ritorno{"ChiusuraAnnullataDaEsc", true, true}, Ritorno{"ChiusuraAnnullataDallaCasellaDiChiusura", true, false});
INSTANTIATE_TEST_SUITE_P(Finestra, ImportoRestituito, kRitorni, NomeCaso());
INSTANTIATE_TEST_SUITE_P(Finestra, TestoRestituito, kRitorni, NomeCaso());

// What the step does to the box left, and what the user finds afterwards: a
// one-line box whose leaving writes each "#" as "SHARP", typed "a#bc" with
// "bc" selected from the end, the close box refused. The key typed next goes
// to the control that holds the focus.
struct DopoIlPasso {
  const char* nome;
  std::function<void(Prova&, ScriptedUi&)> passo;  // before it refuses
  const char* fuoco;                               // who holds the focus then
  int entrate;                                     // the box's entering rule ran so many times
  const char* testo;                               // the box's text then
  const char* selezione;
  const char* dopoUnaD;  // the box's text once "d" is typed
};
using nome_caso::PrintTo;

class CasellaDopoIlPasso : public FinestraTest, public ::testing::WithParamInterface<DopoIlPasso> {};

TEST_P(CasellaDopoIlPasso, LaRitrovaComeLaLascioSalvoCheIlPassoLAbbiaScrittaOSpostata) {
  const DopoIlPasso& k = GetParam();
  Prova f;
  int entrate = 0;
  SeguiFuoco(
      f.txtNome, [&] { ++entrate; },
      [&f] { f.txtNome->setText(f.txtNome->text().replace('#', QStringLiteral("SHARP"))); });
  mostra(f);
  QApplication::setActiveWindow(&f);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.isActiveWindow(); }));
  f.txtNome->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(f.txtNome->hasFocus());
  f.txtNome->clear();
  QTest::keyClicks(f.txtNome, QStringLiteral("a#bc"));
  QTest::keyClick(f.txtNome, Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(f.txtNome, Qt::Key_Left, Qt::ShiftModifier);
  entrate = 0;

  f.chiusura = [&] {
    k.passo(f, *ui);
    return false;
  };
  CasellaDiChiusura(f);
  ASSERT_TRUE(f.isVisible());
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), k.fuoco);
  EXPECT_EQ(entrate, k.entrate);
  EXPECT_EQ(f.txtNome->text(), k.testo);
  EXPECT_EQ(f.txtNome->selectedText(), k.selezione);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("d"));
  EXPECT_EQ(f.txtNome->text(), k.dopoUnaD);
}

// The check of a close: its message, then the focus into the box it refused.
void ControlloCheRifiuta(QWidget* casella, ScriptedUi& ui) {
  ui.expectBox(QStringLiteral("Prova"), ui::vbOK, QStringLiteral("non valido"));
  ui::MsgBox(QStringLiteral("Indirizzo non valido."), ui::vbOKOnly, QStringLiteral("Prova"));
  casella->setFocus();
}

INSTANTIATE_TEST_SUITE_P(
    Finestra, CasellaDopoIlPasso,
    ::testing::Values(DopoIlPasso{"IlPassoNonLaTocca", [](Prova&, ScriptedUi&) {}, "txtNome", 1, "a#bc", "bc", "a#d"},
                      DopoIlPasso{"IlControlloLeRidaIlFuoco",
                                  [](Prova& f, ScriptedUi& ui) { ControlloCheRifiuta(f.txtNome, ui); }, "txtNome", 1,
                                  "a#bc", "bc", "a#d"},
                      DopoIlPasso{"IlPassoLaScrive",
                                  [](Prova& f, ScriptedUi&) { f.txtNome->setText(QStringLiteral("scritto")); },
                                  "txtNome", 1, "scritto", "", "scrittod"},
                      DopoIlPasso{"IlControlloLaScriveELeRidaIlFuoco",
                                  [](Prova& f, ScriptedUi& ui) {
                                    f.txtNome->setText(QStringLiteral("scritto"));
                                    ControlloCheRifiuta(f.txtNome, ui);
                                  },
                                  "txtNome", 1, "scritto", "", "scrittod"},
                      DopoIlPasso{"IlControlloDaIlFuocoAUnAltro",
                                  [](Prova& f, ScriptedUi& ui) { ControlloCheRifiuta(f.chkScelta, ui); }, "chkScelta",
                                  0, "aSHARPbc", "", "aSHARPbc"}),
    NomeCaso());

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
