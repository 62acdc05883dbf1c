// The ten e-mail rules in their order, in the three shapes they are offered.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "app/foundation/ModEmail.h"
#include "tests/support/NomeCaso.h"
#include "tests/support/ScriptedUi.h"

namespace {

// The expected texts are compared by address as well as by content: the silent check below
// recognizes the empty-address case by this very pointer. The table must therefore use these
// constants and not repeat the words.
const char* const kVuoto = "E' indispensabile indicare un indirizzo e-mail.";
const char* const kVirgole = "L'indirizzo e-mail non può contenere virgole.";
const char* const kSpazi = "L'indirizzo e-mail non può contenere spazi all'inizio, alla fine o internamente.";
const char* const kBarra = "L'indirizzo e-mail non può contenere il carattere '/'.";
const char* const kPunti = "L'indirizzo e-mail non può contenere punti consecutivi.";
const char* const kChiocciola = "L'indirizzo e-mail deve contenere il carattere '@'.";
const char* const kPuntoDopo =
    "L'indirizzo di e-mail deve contenere almeno 1 '.' dopo il carattere '@', e non nella forma '@.'";
const char* const kProvider = "Dopo l'ultimo '.' deve essere specificato il provider (es. 'it', 'com', ecc.)";
const char* const kUserName =
    "L'indirizzo e-mail deve iniziare con il proprio user-name (es. 'mario.rossi', 'mrossi', ecc.)";
const char* const kDueChiocciole = "L'indirizzo e-mail non può contenere più di 1 carattere '@'.";

// One address with the verdict expected. `nome` becomes part of the test name, so it must be
// unique and made of letters and digits.
struct Caso {
  const char* nome;
  const char* indirizzo;
  const char* messaggio;  // nullptr: valid
};

const Caso kCasi[] = {
    {"Vuoto", "", kVuoto},
    {"Segnaposto", "Indirizzo e-mail...", kSpazi},
    {"SegnapostoMaiuscolo", "INDIRIZZO E-MAIL...", kSpazi},
    {"VirgolaPrimaDiTutto", ",mario rossi/x..y", kVirgole},
    {"SpazioIniziale", " mario@rossi.it", kSpazi},
    {"SpazioFinale", "mario@rossi.it ", kSpazi},
    {"SpazioInterno", "mario @rossi.it", kSpazi},
    {"Barra", "mario/rossi@x.it", kBarra},
    {"PuntiConsecutivi", "mario..rossi@x.it", kPunti},
    {"SenzaChiocciola", "mario.rossi.x.it", kChiocciola},
    {"NessunPuntoDopoChiocciola", "mario.rossi@xit", kPuntoDopo},
    {"ChiocciolaPunto", "mario@.rossi.it", kPuntoDopo},
    {"PuntoUltimoCarattere", "mario@rossi.", kProvider},
    {"SoloIlPrimoPuntoConta", "mario@rossi.it.", nullptr},
    {"IniziaConChiocciola", "@rossi.it", kUserName},
    {"IniziaConPunto", ".mario@rossi.it", kUserName},
    {"DueChiocciole", "mario@rossi.it@x", kDueChiocciole},
    {"DueChioccioleAttaccate", "a@b@c.it", kDueChiocciole},
    {"Valido", "mario.rossi@esempio.it", nullptr},
};

// Each test below runs once for each row of the table, so a new row is checked in all three
// shapes.
class RegoleEmail : public ::testing::TestWithParam<Caso> {};

TEST_P(RegoleEmail, ControllaEmailMostraLaPrimaRegolaViolata) {
  const Caso& c = GetParam();
  ScopedUi ui;
  // The box is announced before the call that opens it; a valid address announces none.
  if (c.messaggio) ui->expectBox("Indirizzo e-mail", ui::vbOK, QString::fromUtf8(c.messaggio));
  // Left empty on purpose: the check below expects the default title to be written back, for valid
  // addresses too.
  QString titolo;
  EXPECT_EQ(ControllaEmail(QString::fromUtf8(c.indirizzo), titolo), c.messaggio == nullptr);
  EXPECT_EQ(titolo, "Indirizzo e-mail");
  if (c.messaggio) {
    // Stops the test here when there is no box, because the lines after it read the first element.
    ASSERT_EQ(ui->boxes.size(), 1u);
    EXPECT_EQ(ui->boxes[0].text, QString::fromUtf8(c.messaggio));
    EXPECT_EQ(ui->boxes[0].icon(), ui::vbInformation);
    EXPECT_EQ(ui->boxes[0].buttons(), ui::vbOKOnly);
  }
}

TEST_P(RegoleEmail, VerificaEmailRestituisceIlTestoSenzaMostrarlo) {
  const Caso& c = GetParam();
  ScopedUi ui;
  // The silent check has no rule for the empty address: it falls to "@".
  const char* atteso = (c.messaggio == kVuoto) ? kChiocciola : c.messaggio;
  // A valid address gives an empty text, and no box may appear in either case.
  EXPECT_EQ(VerificaEmail(QString::fromUtf8(c.indirizzo)), atteso ? QString::fromUtf8(atteso) : QString());
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_P(RegoleEmail, ControllaEmailCasellaLasciaIlVerdettoEIlFuoco) {
  const Caso& c = GetParam();
  ScopedUi ui;
  if (c.messaggio) ui->expectBox("Indirizzo e-mail", ui::vbOK, QString::fromUtf8(c.messaggio));
  QWidget finestra;
  auto* altra = new QLineEdit(&finestra);
  auto* casella = new QLineEdit(&finestra);
  finestra.show();
  // The focus starts on the other field, so that a move to the checked one can be told from no
  // move at all.
  altra->setFocus();
  casella->setText(QString::fromUtf8(c.indirizzo));
  ModEmail().EmailValida = !(c.messaggio == nullptr);  // the opposite of the verdict to come
  ControllaEmailCasella(casella);
  EXPECT_EQ(ModEmail().EmailValida, c.messaggio == nullptr);
  // Asks the window for its own focus child, which is known even when the window is not the active
  // one. A refused address pulls the focus to its field; a valid one leaves it where it was.
  EXPECT_EQ(finestra.focusWidget(), c.messaggio ? casella : altra);
}

using nome_caso::PrintTo;

// Names each run after its row, so a failure shows which address it was.
INSTANTIATE_TEST_SUITE_P(Casi, RegoleEmail, ::testing::ValuesIn(kCasi),
                         [](const auto& info) { return std::string(info.param.nome); });

// The first point after the "@" beyond the 255th character: judged by the same
// rules, neither refused nor an overflow.
TEST(ControllaEmail, IndirizzoOltreIDuecentocinquantacinqueCaratteri) {
  ScopedUi ui;
  // With 300 letters before it the "@" stands at index 300, and the first point of "@esempio.it"
  // at 308.
  const QString utente(300, QLatin1Char('a'));
  QString titolo;
  EXPECT_TRUE(ControllaEmail(utente + "@esempio.it", titolo));
  // The two texts differ just in the final point: without it the rule on a point after the "@"
  // fails, and with it the rule on what follows the point.
  EXPECT_EQ(VerificaEmail(utente + "@esempio"), QString::fromUtf8(kPuntoDopo));
  EXPECT_EQ(VerificaEmail(utente + "@esempio."), QString::fromUtf8(kProvider));
}

TEST(ControllaEmail, UsaIlTitoloDelChiamante) {
  ScopedUi ui;
  ui->expectBox("Sezione 1.1 - Soggetti Promotori", ui::vbOK, QString::fromUtf8(kVirgole));
  // A title that is already filled in is used for the box and comes back unchanged, unlike the
  // empty one above.
  QString titolo = "Sezione 1.1 - Soggetti Promotori";
  EXPECT_FALSE(ControllaEmail("a,b@c.it", titolo));
  EXPECT_EQ(titolo, "Sezione 1.1 - Soggetti Promotori");
}

}  // namespace
