// Text and value helpers: results and the runtime errors the callers meet.
#include <gtest/gtest.h>

#include <QLocale>
#include <functional>

#include "app/foundation/General.h"
#include "platform/text/VbError.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/NomeCaso.h"
#include "tests/support/ScriptedUi.h"

namespace {

// Pins down the text and value helpers by example, mostly with inputs at the edge of what they
// accept. Where a helper must fail, errorOf turns the raised error into its Visual Basic number: 5
// for an invalid call, 6 for overflow, 9 for an index out of range, 94 for a Null. The
// default-built QVariant here plays the Null. Only the numeric conversion test needs a ScopedUi,
// as it reports non-numeric text in a box.
const QVariant kNull;

// An empty search text leaves the input as it is instead of matching at every position.
TEST(TestoHelpers, SostituisciTesto) {
  struct {
    const char *testo, *cosa, *con, *atteso;
  } casi[] = {
      {"a#b#c", "#", "SHARP", "aSHARPbSHARPc"},
      {"abc", "x", "y", "abc"},
      {"abc", "", "y", "abc"},
      {"aaa", "aa", "b", "ba"},  // left to right, no overlap
      {"riga1\r\nriga2", "\r\n", " ", "riga1 riga2"},
      {"aAa", "a", "", "A"},  // exact case
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_EQ(SostituisciTesto(c.testo, c.cosa, c.con), c.atteso);
  }
}

// The side is matched in exact case, so "DX" gives an empty text and no error. Text longer than
// the width raises error 5.
TEST(TestoHelpers, AllineaTestoEMarcheDiTroncamento) {
  EXPECT_EQ(AllineaTesto("ab", 5, "dx"), "   ab");
  EXPECT_EQ(AllineaTesto("ab", 5, "sx"), "ab   ");
  EXPECT_EQ(AllineaTesto("ab", 5, "DX"), "");
  EXPECT_EQ(AllineaTesto("ab", 2, "dx"), "ab");
  EXPECT_EQ(errorOf([] { AllineaTesto("abcdef", 5, "sx"); }), 5);  // never cut

  // A length equal to the limit counts as fitting. The one-dot mark returns a blank in that case,
  // so it always fills one column, while the three-dot mark returns nothing.
  EXPECT_EQ(PuntoSeTroncato("0123456789", 10), " ");
  EXPECT_EQ(PuntoSeTroncato("0123456789", 9), ".");
  EXPECT_EQ(PuntiniSeTroncato("0123456789", 10), "");
  EXPECT_EQ(PuntiniSeTroncato("0123456789", 9), "...");
}

TEST(TestoHelpers, RiempimentiDavanti) {
  EXPECT_EQ(AnteponiSpazi(QVariant(12), 5), "   12");
  EXPECT_EQ(AnteponiSpazi(QVariant(QString("12345")), 5), "12345");
  EXPECT_EQ(RiempiZeri(QVariant(qlonglong(7)), 4), "0007");
  EXPECT_EQ(RiempiZeri(QVariant(123456), 4), "123456");  // longer: left as it is
  EXPECT_EQ(errorOf([] { AnteponiSpazi(kNull, 5); }), 94);
  EXPECT_EQ(errorOf([] { RiempiZeri(kNull, 4); }), 94);

  // Blanks for the trimmed length, then the untrimmed text: six characters.
  EXPECT_EQ(AnteponiSpaziTrim(" ab", 5), "    ab");
  EXPECT_EQ(AnteponiSpaziTrim(" ab", 5).size(), 6);
  EXPECT_EQ(errorOf([] { AnteponiSpaziTrim("abcdef", 5); }), 5);
}

TEST(TestoHelpers, RaddoppiaApici) {
  EXPECT_EQ(RaddoppiaApici("l'ape d'oro"), "l''ape d''oro");
  EXPECT_EQ(RaddoppiaApiciVar(QVariant(QString("'"))), "''");
  EXPECT_EQ(RaddoppiaApiciVar(QVariant(5)), "5");
  EXPECT_EQ(errorOf([] { RaddoppiaApiciVar(kNull); }), 94);
  // The longest text accepted is 32767 characters, the top of a signed 16-bit integer; one more
  // raises the overflow error.
  EXPECT_EQ(errorOf([] { RaddoppiaApici(QString(32768, 'x')); }), 6);
  EXPECT_EQ(RaddoppiaApici(QString(32767, 'x')).size(), 32767);
}

// The result starts two places after the first "-", counting from 1, and is trimmed. Without a "-"
// the position counts as 0, so "xy" is read from its second character and gives "y".
TEST(TestoHelpers, TestoDopoTrattino) {
  struct {
    const char *testo, *atteso;
  } casi[] = {
      {"001 - Torino", "Torino"},
      {"A-B-C", "-C"},  // the character after "-" is dropped unseen
      {"", ""},
      {"x", ""},      // one character, no "-"
      {"xy", "y"},    // two characters, no "-": the second
      {"abc -", ""},  // "-" last: nothing after it
      {"12 -  Due spazi ", "Due spazi"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_EQ(TestoDopoTrattino(QVariant(QString(c.testo))), c.atteso);
  }
  EXPECT_EQ(errorOf([] { TestoDopoTrattino(kNull); }), 94);
}

// Fields count from 0, and blanks at the edges make empty fields: " a b " splits into "", "a", "b"
// and "", so index 2 is "b". An empty text gives "" for an index as high as 7, where other texts
// raise error 9.
TEST(TestoHelpers, CampoDiLista) {
  EXPECT_EQ(CampoDiLista("001 - Torino", " - ", 0), "001");
  EXPECT_EQ(CampoDiLista("001 - Torino", " - ", 1), "Torino");
  EXPECT_EQ(CampoDiLista("A  B", "  ", 1), "B");
  EXPECT_EQ(CampoDiLista(" a b ", " ", 2), "b");
  EXPECT_EQ(CampoDiLista("", "-", 7), "");
  EXPECT_EQ(CampoDiLista("a-b", "-", 1), "b");
  EXPECT_EQ(errorOf([] { CampoDiLista("a-b", "-", 2); }), 9);
  EXPECT_EQ(errorOf([] { CampoDiLista("a-b", "-", -1); }), 9);
}

TEST(TestoHelpers, NonNull_Str) {
  // Italian regional settings must not reach the text of a number.
  const QLocale prima;
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  // The default locale is shared by the whole process, so a destructor puts it back however the
  // test is left.
  struct RipristinaLocale {
    QLocale l;
    ~RipristinaLocale() { QLocale::setDefault(l); }
  } ripristina{prima};
  EXPECT_EQ(NonNull_Str(kNull), "");
  EXPECT_EQ(NonNull_Str(QVariant::fromValue(nullptr)), "");
  EXPECT_EQ(NonNull_Str(QVariant(QString("  a b  "))), "  a b  ");
  EXPECT_EQ(NonNull_Str(QVariant(1.5)), "1.5");
  EXPECT_EQ(NonNull_Str(QVariant(-0.5)), "-.5");
  EXPECT_EQ(NonNull_Str(QVariant(1234567.25)), "1234567.25");
  EXPECT_EQ(NonNull_Str(QVariant(qlonglong(42))), "42");
  EXPECT_EQ(NonNull_Str(QVariant(0.1 + 0.2)), ".3");  // the runtime's 15 significant digits
  EXPECT_EQ(NonNull_Str(QVariant(-1234.5)), "-1234.5");
}

struct CasoNum {
  const char* nome;
  QVariant valore;
  long atteso;
  bool anomalia;
};

class NonNullNum : public ::testing::TestWithParam<CasoNum> {};

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Text is read the
// Italian way, so "1.234" is 1234 and "12,5" becomes 12. A Null is quietly 0, while an empty or
// non-numeric text is 0 with an error box.
TEST_P(NonNullNum, ArrotondaMetaAlPari) {
  const CasoNum& c = GetParam();
  ScopedUi ui;
  if (c.anomalia) ui->expectBox("NonNull_Num (debug)", ui::vbOK, "ANOMALIA: parametro non numerico");
  EXPECT_EQ(NonNull_Num(c.valore), c.atteso);
  if (c.anomalia) {
    EXPECT_EQ(ui->boxes[0].icon(), ui::vbCritical);
  }
}

using nome_caso::PrintTo;

INSTANTIATE_TEST_SUITE_P(Casi, NonNullNum,
                         ::testing::Values(CasoNum{"Null", QVariant(), 0, false},
                                           CasoNum{"DueEMezzo", QVariant(2.5), 2, false},
                                           CasoNum{"TreEMezzo", QVariant(3.5), 4, false},
                                           CasoNum{"MenoDueEMezzo", QVariant(-2.5), -2, false},
                                           CasoNum{"Cifre", QVariant(QString("123")), 123, false},
                                           CasoNum{"TestoConVirgola", QVariant(QString("12,5")), 12, false},
                                           CasoNum{"TestoConMigliaia", QVariant(QString("1.234")), 1234, false},
                                           CasoNum{"Lettere", QVariant(QString("abc")), 0, true},
                                           CasoNum{"TestoVuoto", QVariant(QString("")), 0, true}),
                         [](const auto& info) { return std::string(info.param.nome); });

// 3e9 lies above 2147483647, and the call raises the overflow error instead of returning a wrapped
// number.
TEST(TestoHelpers, NonNull_NumFuoriDai32Bit) {
  EXPECT_EQ(errorOf([] { NonNull_Num(QVariant(3e9)); }), 6);
}

}  // namespace
