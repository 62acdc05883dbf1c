// Key filters, the thousands reformatter and the required-field check: the
// procedures as the key-press handlers call them, and the installable filter
// on real line edits (typed keys and pasted text).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/foundation/General.h"
#include "tests/support/NomeCaso.h"
#include "tests/support/ScriptedUi.h"

namespace {

// Exercises the key filters at two levels: the plain functions, which take a character code and
// return the code to use, and the filter that FiltroTasti::installa puts on real widgets, fed with
// key clicks, pastes and input-method text. Tables of cases drive the parameterized tests, while
// longer sequences have tests of their own. Tests that may meet a message box hold a ScopedUi: the
// box is announced with expectBox before the action that opens it, and beeps and recorded boxes
// are read afterwards. The last two groups check the thousands reformatter with its cursor, and
// the required-field check with its focus and wait cursor.
enum class Filtro { Cancelletto, Maiuscolo, Numerico };

// One direct call: tasto is the code passed in, atteso the code returned, where 0 means the key is
// swallowed. Codes above 127 are Windows-1252, not Unicode: ÿ is 0xFF and its capital Ÿ is 0x9F,
// not U+0178.
struct CasoTasto {
  const char* nome;
  Filtro filtro;
  int tasto;
  int atteso;
  const char* titoloBox;  // nullptr: no box and no beep
};

// Rows must name these constants and not repeat their text: the key test compares titoloBox with
// kNumerico by pointer to choose the message it expects.
const char* const kNumerico = "Campo Numerico";
const char* const kCancelletto = "Verifica cancelletto";

// The numeric filter passes digits, comma and Backspace, turns a dot into a comma and drops Enter
// without a box. Control codes such as Esc (27) and Ctrl+V (22) count as non-numeric characters,
// so they are refused with a box and a beep. The uppercase filter lets Enter through and refuses
// only "#".
const CasoTasto kTasti[] = {
    {"NumericoCifra", Filtro::Numerico, '7', '7', nullptr},
    {"NumericoVirgola", Filtro::Numerico, ',', ',', nullptr},
    {"NumericoBackspace", Filtro::Numerico, 8, 8, nullptr},
    {"NumericoPuntoDiventaVirgola", Filtro::Numerico, '.', ',', nullptr},
    {"NumericoInvioScartatoInSilenzio", Filtro::Numerico, 13, 0, nullptr},
    {"NumericoMeno", Filtro::Numerico, '-', 0, kNumerico},
    {"NumericoPiu", Filtro::Numerico, '+', 0, kNumerico},
    {"NumericoSpazio", Filtro::Numerico, ' ', 0, kNumerico},
    {"NumericoLettera", Filtro::Numerico, 'a', 0, kNumerico},
    {"NumericoCancellettoNonHaIlSuoMessaggio", Filtro::Numerico, '#', 0, kNumerico},
    {"NumericoEsc", Filtro::Numerico, 27, 0, kNumerico},
    {"NumericoCtrlV", Filtro::Numerico, 22, 0, kNumerico},
    {"MaiuscoloLettera", Filtro::Maiuscolo, 'a', 'A', nullptr},
    {"MaiuscoloAccentata", Filtro::Maiuscolo, 0xE0, 0xC0, nullptr},     // à -> À
    {"MaiuscoloEAccentata", Filtro::Maiuscolo, 0xE9, 0xC9, nullptr},    // é -> É
    {"MaiuscoloSCaron", Filtro::Maiuscolo, 0x9A, 0x8A, nullptr},        // š -> Š
    {"MaiuscoloYDieresi", Filtro::Maiuscolo, 0xFF, 0x9F, nullptr},      // ÿ -> Ÿ
    {"MaiuscoloEsszettResta", Filtro::Maiuscolo, 0xDF, 0xDF, nullptr},  // ß
    {"MaiuscoloGiaMaiuscola", Filtro::Maiuscolo, 'Q', 'Q', nullptr},
    {"MaiuscoloCifra", Filtro::Maiuscolo, '5', '5', nullptr},
    {"MaiuscoloInvioPassa", Filtro::Maiuscolo, 13, 13, nullptr},
    {"MaiuscoloBackspace", Filtro::Maiuscolo, 8, 8, nullptr},
    {"MaiuscoloCancelletto", Filtro::Maiuscolo, '#', 0, kCancelletto},
    {"CancellettoRifiutato", Filtro::Cancelletto, '#', 0, kCancelletto},
    {"CancellettoNonCambiaLeLettere", Filtro::Cancelletto, 'a', 'a', nullptr},
};

class FiltriTasto : public ::testing::TestWithParam<CasoTasto> {};

TEST_P(FiltriTasto, RisultatoBeepEMessaggio) {
  const CasoTasto& c = GetParam();
  ScopedUi ui;
  // The box is announced before the filter is called, because the filter opens it from inside the
  // call.
  if (c.titoloBox)
    ui->expectBox(c.titoloBox, ui::vbOK,
                  c.titoloBox == kNumerico ? "Carattere non numerico" : "Non è possibile inserire il carattere #.");
  // No row expects -1, so a Filtro value without a case in the switch fails the comparison instead
  // of passing for a swallowed key (0).
  int r = -1;
  switch (c.filtro) {
    case Filtro::Cancelletto:
      r = FiltroCancelletto(c.tasto);
      break;
    case Filtro::Maiuscolo:
      r = FiltroMaiuscolo(c.tasto);
      break;
    case Filtro::Numerico:
      r = FiltroNumerico(c.tasto);
      break;
  }
  EXPECT_EQ(r, c.atteso);
  EXPECT_EQ(ui->beeps, c.titoloBox ? 1 : 0);
  if (c.titoloBox) {
    // This has to be an ASSERT: with no box recorded, the lines below would index an empty list.
    ASSERT_EQ(ui->boxes.size(), 1u);
    EXPECT_EQ(ui->boxes[0].icon(), ui::vbInformation);
    EXPECT_EQ(ui->boxes[0].buttons(), ui::vbOKOnly);
  }
}

using nome_caso::PrintTo;

// The names become part of the test names, so each nome must be unique in its table and made of
// letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Casi, FiltriTasto, ::testing::ValuesIn(kTasti),
                         [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------
// The filter installed on a line edit.

// Types a text key by key; characters beyond ASCII as the keyboard sends them.
void digita(QWidget* w, const QString& testo) {
  for (QChar c : testo) {
    // Beyond ASCII the key and the text of the event differ: for "é" the key is that of the
    // capital É, while the text stays "é" as typed. A filter that read the key alone could not
    // tell the two cases apart. The loop sends one UTF-16 unit at a time, so it suits only
    // characters that fit in one.
    if (c.unicode() < 128)
      QTest::keyClick(w, char(c.unicode()));
    else
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key(QString(c).toUpper().at(0).unicode()), QString(c), Qt::NoModifier);
  }
}

// A shown window with one filtered line edit. The box is a child of finestra and is destroyed with
// it, so nobody deletes it. A max of 0, the default, sets no limit on typing.
struct Casella {
  Casella(FiltroTasti::Tipo tipo, int max = 0) {
    box = new QLineEdit(&finestra);
    FiltroTasti::installa(box, tipo, max);
    finestra.show();
    box->setFocus();
  }
  QWidget finestra;
  QLineEdit* box;
};

// Follows one box through accepted, converted, dropped and refused keys, so each step starts from
// the text the previous one left.
TEST(FiltroTastiCasella, NumericoDigitato) {
  ScopedUi ui;
  Casella c(FiltroTasti::Tipo::Numerico);
  QSignalSpy invio(c.box, &QLineEdit::returnPressed);
  QTest::keyClicks(c.box, "12.5");
  EXPECT_EQ(c.box->text(), "12,5");
  QTest::keyClick(c.box, Qt::Key_Return);
  EXPECT_EQ(invio.count(), 0);
  EXPECT_TRUE(ui->boxes.empty());
  // Announced only now, after the check that no box was opened, so the digits, the converted dot
  // and the dropped Enter are shown to be silent.
  ui->expectBox(kNumerico, ui::vbOK, "Carattere non numerico");
  QTest::keyClick(c.box, Qt::Key_Minus);
  EXPECT_EQ(c.box->text(), "12,5");
  EXPECT_EQ(ui->beeps, 1);
  // Editing keys that type nothing still work.
  QTest::keyClick(c.box, Qt::Key_Backspace);
  QTest::keyClick(c.box, Qt::Key_Home);
  QTest::keyClick(c.box, Qt::Key_Delete);
  // Backspace takes the "5" from "12,5", then Home and Delete take the "1", which leaves "2,".
  EXPECT_EQ(c.box->text(), "2,");
}

// The filter keeps Enter from the line edit, which emits no returnPressed, yet the dialog must
// still see the key and click its default button. A filter that simply consumed the event would
// leave Enter dead in every dialog with a numeric box.
TEST(FiltroTastiCasella, InvioScartatoArrivaAlPulsantePredefinito) {
  ScopedUi ui;
  QDialog finestra;
  auto* box = new QLineEdit(&finestra);
  auto* ok = new QPushButton("OK", &finestra);
  ok->setDefault(true);
  FiltroTasti::installa(box, FiltroTasti::Tipo::Numerico);
  QSignalSpy invio(box, &QLineEdit::returnPressed);
  QSignalSpy premuto(ok, &QPushButton::clicked);
  finestra.show();
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(invio.count(), 0);
  EXPECT_EQ(premuto.count(), 1);
  EXPECT_TRUE(ui->boxes.empty());
  EXPECT_EQ(ui->beeps, 0);
}

// Unlike the numeric filter, the uppercase one lets Enter reach the line edit, so returnPressed
// fires once. The refused "#" then leaves the text as it was.
TEST(FiltroTastiCasella, MaiuscoloDigitatoEInvio) {
  ScopedUi ui;
  Casella c(FiltroTasti::Tipo::Maiuscolo);
  QSignalSpy invio(c.box, &QLineEdit::returnPressed);
  digita(c.box, QString::fromUtf8("perché"));
  EXPECT_EQ(c.box->text(), QString::fromUtf8("PERCHÉ"));
  QTest::keyClick(c.box, Qt::Key_Return);
  EXPECT_EQ(invio.count(), 1);
  ui->expectBox(kCancelletto);
  QTest::keyClicks(c.box, "#");
  EXPECT_EQ(c.box->text(), QString::fromUtf8("PERCHÉ"));
  EXPECT_EQ(ui->beeps, 1);
}

// Keys whose character code was once told two ways: the filter takes the
// codes of the one key mapping, in a one-line and in a multi-line box.
struct CasoTastoCasella {
  const char* nome;
  FiltroTasti::Tipo tipo;
  // Key and text are given apart because modifiers make them disagree: Ctrl+Backspace carries
  // "\x7f" and Ctrl+[ carries "\x1b". The row for ő has key 0, so there only the text can tell the
  // filter what was typed.
  int tasto;
  Qt::KeyboardModifiers modificatori;
  const char* testoTasto;
  const char* atteso;     // the box's text afterwards; it starts as "12"
  const char* titoloBox;  // nullptr: no box
};

// A letter with Alt or a digit with Ctrl writes nothing and raises no box, although its event
// carries text. Ctrl and Alt together are AltGr, which does type, so its "#" is refused like a
// plain one. The letter ő (U+0151) has no Windows-1252 code and must still come out as Ő (U+0150).
const CasoTastoCasella kTastiCasella[] = {
    {"AltLetteraNonScrive", FiltroTasti::Tipo::Maiuscolo, Qt::Key_A, Qt::AltModifier, "a", "12", nullptr},
    {"CtrlCifraNonScrive", FiltroTasti::Tipo::Cancelletto, Qt::Key_3, Qt::ControlModifier, "3", "12", nullptr},
    {"CtrlBackspaceNonNumerico", FiltroTasti::Tipo::Numerico, Qt::Key_Backspace, Qt::ControlModifier, "\x7f", "12",
     kNumerico},
    {"CtrlParentesiNonNumerico", FiltroTasti::Tipo::Numerico, Qt::Key_BracketLeft, Qt::ControlModifier, "\x1b", "12",
     kNumerico},
    {"AltGrCancellettoRifiutato", FiltroTasti::Tipo::Cancelletto, Qt::Key_NumberSign,
     Qt::ControlModifier | Qt::AltModifier, "#", "12", kCancelletto},
    {"FuoriCodicePaginaMaiuscolo", FiltroTasti::Tipo::Maiuscolo, 0, Qt::NoModifier, "\u0151", "12\u0150", nullptr},
};

// Each of the six rows runs twice, with false for a line edit and true for a multi-line box:
// twelve tests.
class FiltroTastiTasto : public ::testing::TestWithParam<std::tuple<CasoTastoCasella, bool>> {};

TEST_P(FiltroTastiTasto, InUnaCasellaDiUnaORighe) {
  const auto& [c, multiriga] = GetParam();
  ScopedUi ui;
  QWidget finestra;
  // The cast gives both branches a common type; QPlainTextEdit* and QLineEdit* alone would not
  // compile in one conditional expression.
  QWidget* box = multiriga ? static_cast<QWidget*>(new QPlainTextEdit(QStringLiteral("12"), &finestra))
                           : new QLineEdit(QStringLiteral("12"), &finestra);
  FiltroTasti::installa(box, c.tipo);
  finestra.show();
  box->setFocus();
  // The caret goes to the end with nothing selected. An accepted character then lands after "12",
  // and a Backspace that slipped through would remove the "2" and be noticed, whereas at the start
  // of the text it would change nothing.
  if (auto* le = qobject_cast<QLineEdit*>(box)) le->end(false);
  if (auto* te = qobject_cast<QPlainTextEdit*>(box)) te->moveCursor(QTextCursor::End);
  if (c.titoloBox) ui->expectBox(c.titoloBox);
  QTest::sendKeyEvent(QTest::Click, box, Qt::Key(c.tasto), QString::fromUtf8(c.testoTasto), c.modificatori);
  EXPECT_EQ(TestoCasella(box), QString::fromUtf8(c.atteso));
  EXPECT_EQ(ui->beeps, c.titoloBox ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Casi, FiltroTastiTasto,
                         ::testing::Combine(::testing::ValuesIn(kTastiCasella), ::testing::Bool()),
                         [](const auto& info) {
                           // The suffix keeps the names unique, since every row appears once for
                           // each kind of box.
                           return std::string(std::get<0>(info.param).nome) +
                                  (std::get<1>(info.param) ? "_Multiriga" : "_Riga");
                         });

// A multi-line box: Enter makes a new line where the filter lets it through,
// pasted line breaks stay, and the limit counts the whole text as stored,
// each line break as CR LF.
TEST(FiltroTastiMultiriga, DigitatoIncollatoELimite) {
  ScopedUi ui;
  QWidget finestra;
  auto* maiuscolo = new QPlainTextEdit(&finestra);
  auto* numerico = new QPlainTextEdit(&finestra);
  FiltroTasti::installa(maiuscolo, FiltroTasti::Tipo::Maiuscolo, 14);
  FiltroTasti::installa(numerico, FiltroTasti::Tipo::Numerico);
  finestra.show();
  maiuscolo->setFocus();
  QTest::keyClicks(maiuscolo, "ab");
  QTest::keyClick(maiuscolo, Qt::Key_Return);
  QTest::keyClicks(maiuscolo, "c");
  EXPECT_EQ(maiuscolo->toPlainText(), "AB\nC");
  ui->expectBox(kCancelletto);
  QTest::keyClicks(maiuscolo, "#");
  QApplication::clipboard()->setText("x\ny#");
  ui->expectBox(kCancelletto);
  QTest::keyClick(maiuscolo, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(maiuscolo->toPlainText(), "AB\nC") << "a refused character refuses the whole paste";
  // "AB", a break and "C" already take 5 of the 14 places. "VIA" and its break bring the count to
  // 10 and "ROMA" to 14, so the blank and "LUNGA" are left out.
  QApplication::clipboard()->setText("via\nroma lunga");
  QTest::keyClick(maiuscolo, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(maiuscolo->toPlainText(), "AB\nCVIA\nROMA") << "pasted up to the limit, line break kept";
  QTest::keyClicks(maiuscolo, "z");
  QTest::keyClick(maiuscolo, Qt::Key_Return);
  EXPECT_EQ(maiuscolo->toPlainText(), "AB\nCVIA\nROMA") << "neither a letter nor a line break passes the limit";
  // After Backspace 13 places are taken. A letter would still fit, but a break would make 15, so
  // Enter is refused.
  QTest::keyClick(maiuscolo, Qt::Key_Backspace);
  QTest::keyClick(maiuscolo, Qt::Key_Return);
  EXPECT_EQ(maiuscolo->toPlainText(), "AB\nCVIA\nROM") << "a line break takes two places of the limit";
  // Text set by the program is neither converted nor cut: its 29 characters stay lowercase and
  // pass the limit of 14, because the filter acts on what the user enters.
  maiuscolo->setPlainText("testo messo dal codice, lungo");
  EXPECT_EQ(maiuscolo->toPlainText(), "testo messo dal codice, lungo");

  numerico->setFocus();
  QTest::keyClicks(numerico, "1.5");
  QTest::keyClick(numerico, Qt::Key_Return);
  EXPECT_EQ(numerico->toPlainText(), "1,5") << "the numeric filter drops Enter";
  // The two beeps are the typed and the pasted "#". Input stopped by the limit and the Enter
  // dropped by the numeric filter add none.
  EXPECT_EQ(ui->beeps, 2);
}

// Pasted line ends of every kind become one break each, stored as CR LF and
// counted so under the limit.
TEST(FiltroTastiMultiriga, GliACapoIncollatiContanoComeCrLf) {
  ScopedUi ui;
  QWidget finestra;
  auto* box = new QPlainTextEdit(&finestra);
  FiltroTasti::installa(box, FiltroTasti::Tipo::Maiuscolo, 8);
  finestra.show();
  box->setFocus();
  QApplication::clipboard()->setText("x\r\ny\rzw");
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box->toPlainText(), "X\nY\nZW") << "X CR LF Y CR LF ZW: eight stored characters";
  // The uppercase filter accepts digits as they are, so only the full box can keep these out, and
  // it does so without a message.
  QApplication::clipboard()->setText("123");
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box->toPlainText(), "X\nY\nZW") << "the paste stops at the limit";
}

struct CasoIncolla {
  const char* nome;
  FiltroTasti::Tipo tipo;
  const char* appunti;
  // The whole text of the box after the paste, which starts empty. One refused character rejects
  // everything: "ab#c" leaves "", not "ABC".
  const char* atteso;
  const char* titoloBox;
};

const CasoIncolla kIncolla[] = {
    {"MaiuscoloConverte", FiltroTasti::Tipo::Maiuscolo, "via àlfa", "VIA ÀLFA", nullptr},
    {"MaiuscoloRifiutaCancelletto", FiltroTasti::Tipo::Maiuscolo, "ab#c", "", kCancelletto},
    {"CancellettoRifiutato", FiltroTasti::Tipo::Cancelletto, "x#", "", kCancelletto},
    {"CancellettoLasciaLeMinuscole", FiltroTasti::Tipo::Cancelletto, "abc", "abc", nullptr},
    {"NumericoPuntiInVirgole", FiltroTasti::Tipo::Numerico, "12.5", "12,5", nullptr},
    {"NumericoRifiutaIlMeno", FiltroTasti::Tipo::Numerico, "-12", "", kNumerico},
    {"NumericoRifiutaLettere", FiltroTasti::Tipo::Numerico, "12a", "", kNumerico},
};

class FiltroTastiIncolla : public ::testing::TestWithParam<CasoIncolla> {};

TEST_P(FiltroTastiIncolla, ConIlMenuEConShiftIns) {
  const CasoIncolla& c = GetParam();
  ScopedUi ui;
  Casella casella(c.tipo);
  QApplication::clipboard()->setText(QString::fromUtf8(c.appunti));
  if (c.titoloBox) ui->expectBox(c.titoloBox);
  // Ctrl+V would not do for every row: the numeric filter refuses it as a key, before the
  // clipboard text is looked at.
  QTest::keyClick(casella.box, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(casella.box->text(), QString::fromUtf8(c.atteso));
  EXPECT_EQ(ui->beeps, c.titoloBox ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Casi, FiltroTastiIncolla, ::testing::ValuesIn(kIncolla),
                         [](const auto& info) { return std::string(info.param.nome); });

// The box's own context menu: its "Incolla" goes through the filter too.
TEST(FiltroTastiCasella, IncollaDalMenuContestuale) {
  ScopedUi ui;
  Casella c(FiltroTasti::Tipo::Maiuscolo);
  QApplication::clipboard()->setText("via roma");
  bool trovata = false;
  // Queued before the event is sent, because the test runs no event loop of its own: the lambda
  // has to fire while sendEvent is still busy with the menu. If no menu is open it returns at
  // once, and the check on trovata fails.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* a : menu->actions()) {
      // Compared by its beginning, since Qt may add the shortcut after the label, and through Qt's
      // own translation, so the test does not depend on the language loaded.
      if (a->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste"))) {
        trovata = true;
        a->trigger();
      }
    }
    // Triggering an action from code does not close its menu, so it is closed here to let
    // sendEvent return.
    menu->close();
  });
  QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(2, 2), c.box->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(c.box, &evento);
  ASSERT_TRUE(trovata);
  EXPECT_EQ(c.box->text(), "VIA ROMA");
}

// The clipboard holds only digits, which the filter would accept as a paste. The box stays empty
// because Ctrl+V arrives as character 22 and is refused, as in the NumericoCtrlV row.
TEST(FiltroTastiCasella, CtrlVNelNumericoERifiutatoComeTasto) {
  ScopedUi ui;
  Casella c(FiltroTasti::Tipo::Numerico);
  QApplication::clipboard()->setText("123");
  ui->expectBox(kNumerico);
  QTest::keyClick(c.box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(c.box->text(), "");
}

TEST(FiltroTastiCasella, CtrlVNelMaiuscoloIncollaFiltrato) {
  ScopedUi ui;
  Casella c(FiltroTasti::Tipo::Maiuscolo);
  QApplication::clipboard()->setText("roma");
  QTest::keyClick(c.box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(c.box->text(), "ROMA");
}

// With a limit of 4, six typed letters leave "ABCD" and five pasted ones "XYZW", both without a
// box. The 21 characters set by code stay whole, which QLineEdit's own maxLength would not allow,
// as it also cuts text given to setText.
TEST(FiltroTastiCasella, LimiteFermaDigitazioneEIncollaNonIlCodice) {
  ScopedUi ui;
  Casella c(FiltroTasti::Tipo::Maiuscolo, 4);
  QTest::keyClicks(c.box, "abcdef");
  EXPECT_EQ(c.box->text(), "ABCD");
  c.box->setText("");
  QApplication::clipboard()->setText("xyzwk");
  QTest::keyClick(c.box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(c.box->text(), "XYZW");
  c.box->setText("testo lungo da codice");
  EXPECT_EQ(c.box->text(), "testo lungo da codice");
}

// Text an input method commits arrives without key presses: it is filtered
// character by character, as if typed.
TEST(FiltroTastiCasella, TestoDaMetodoDiInput) {
  ScopedUi ui;
  const auto componi = [](QLineEdit* box, const QString& testo) {
    QInputMethodEvent e;
    e.setCommitString(testo);
    QApplication::sendEvent(box, &e);
  };
  Casella numerico(FiltroTasti::Tipo::Numerico);
  componi(numerico.box, "1.5");
  EXPECT_EQ(numerico.box->text(), "1,5");
  ui->expectBox(kNumerico, ui::vbOK, "Carattere non numerico");
  // Here the characters before a refused one are kept, unlike in a paste: "7" is added to "1,5"
  // and only "ä" is dropped, with one box and one beep.
  componi(numerico.box, QString::fromUtf8("7ä"));
  EXPECT_EQ(numerico.box->text(), "1,57");
  EXPECT_EQ(ui->beeps, 1);

  Casella maiuscolo(FiltroTasti::Tipo::Maiuscolo, 6);
  ui->expectBox(kCancelletto);
  componi(maiuscolo.box, QString::fromUtf8("è#ő"));
  EXPECT_EQ(maiuscolo.box->text(), QString::fromUtf8("ÈŐ"));
  // "ÈŐ" takes two of the six places, so only "ABCD" of the six letters gets in.
  componi(maiuscolo.box, "abcdef");  // the typing limit holds too
  EXPECT_EQ(maiuscolo.box->text(), QString::fromUtf8("ÈŐABCD"));
}

TEST(FiltroTastiCasella, ComboModificabile) {
  ScopedUi ui;
  QComboBox combo;
  // Must come before installa and the typing below: a combo box has a line edit only while it is
  // editable.
  combo.setEditable(true);
  ASSERT_NE(FiltroTasti::installa(&combo, FiltroTasti::Tipo::Maiuscolo), nullptr);
  combo.show();
  QTest::keyClicks(combo.lineEdit(), "ab");
  EXPECT_EQ(combo.currentText(), "AB");
}

// ---------------------------------------------------------------------------

struct CasoFormatta {
  const char* nome;
  const char* testo;
  int cursore;
  const char* atteso;
  int cursoreAtteso;
};

// In every row the cursor keeps its distance from the end of the text: in "12345" at 2 it has
// three digits to its right, and so it has in "12.345" at 3. Dots already present are regrouped,
// so "1.2345" becomes "12.345". Text that is not a number empties the box.
const CasoFormatta kFormatta[] = {
    {"Migliaia", "1234", 4, "1.234", 5},
    {"QuintaCifraDopoIlPunto", "1.2345", 6, "12.345", 6},
    {"Milioni", "1234567", 7, "1.234.567", 9},
    {"SottoMille", "999", 3, "999", 3},
    {"CursoreInMezzo", "12345", 2, "12.345", 3},
    {"NonNumero", "abc", 3, "", 0},
    {"Vuoto", "", 0, "", 0},
};

class FormattaNumeroCasi : public ::testing::TestWithParam<CasoFormatta> {};

TEST_P(FormattaNumeroCasi, TestoECursore) {
  const CasoFormatta& c = GetParam();
  QLineEdit box;
  box.setText(c.testo);
  box.setCursorPosition(c.cursore);
  // In the mask the comma only marks the grouping; the text written to the box groups with dots.
  FormattaNumero(&box, "#,###,##0");
  EXPECT_EQ(box.text(), c.atteso);
  EXPECT_EQ(box.cursorPosition(), c.cursoreAtteso);
}

INSTANTIATE_TEST_SUITE_P(Casi, FormattaNumeroCasi, ::testing::ValuesIn(kFormatta),
                         [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------

struct CasoObbligatorio {
  const char* nome;
  const char* testo;
  bool abilitata;
  bool visibile;
  bool atteso;
  bool prendeIlFuoco;
};

// Blanks count as content, so three spaces pass. An empty field fails with a box even when
// disabled or hidden, but then the focus stays where it was.
const CasoObbligatorio kObbligatori[] = {
    {"Pieno", "x", true, true, true, false},
    {"SoloSpaziContaComePieno", "   ", true, true, true, false},
    {"VuotoPrendeIlFuoco", "", true, true, false, true},
    {"VuotoDisabilitato", "", false, true, false, false},
    {"VuotoNascosto", "", true, false, false, false},
};

class CampoObbligatorio : public ::testing::TestWithParam<CasoObbligatorio> {};

TEST_P(CampoObbligatorio, MessaggioEFuoco) {
  const CasoObbligatorio& c = GetParam();
  ScopedUi ui;
  if (!c.atteso) ui->expectBox("Verifica dati", ui::vbOK, "Indicare la denominazione");
  QWidget finestra;
  // A second field holds the focus first, so that a move to the checked field, or the lack of one,
  // can be seen.
  auto* altra = new QLineEdit(&finestra);
  auto* box = new QLineEdit(&finestra);
  box->setText(c.testo);
  box->setEnabled(c.abilitata);
  box->setVisible(c.visibile);
  finestra.show();
  altra->setFocus();
  // Switched on beforehand so that the check below can tell that a failed control turns the wait
  // cursor off.
  ui::WaitCursor(true);
  EXPECT_EQ(ControllaCampoObbligatorio(box, "Indicare la denominazione"), c.atteso);
  // focusWidget() gives the window's focus child even when the window is not the active one, which
  // hasFocus() would require.
  EXPECT_EQ(finestra.focusWidget(), c.prendeIlFuoco ? box : altra);
  if (!c.atteso) {
    EXPECT_FALSE(ui->waitCursor);
    EXPECT_EQ(ui->boxes[0].icon(), ui::vbCritical);
  }
}

INSTANTIATE_TEST_SUITE_P(Casi, CampoObbligatorio, ::testing::ValuesIn(kObbligatori),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
