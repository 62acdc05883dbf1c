// Where the draft puts things: texts on whole twips (half to even, 16 bits),
// the header, lines and pictures unrounded, check boxes 58 twips a millimetre.
#include <gtest/gtest.h>

#include "app/draftprint/BozzaEmergenza.h"
#include "platform/text/VbError.h"
#include "tests/support/NomeCaso.h"

namespace {

// The origin is in millimetres too and is added before the conversion: -8 + 234 is 226 mm, or
// 12814.2 twips, rounded to 12814.
struct CasoTesto {
  double origine;
  double mm;
  int twip;
};

class PosizioneTesto : public ::testing::TestWithParam<CasoTesto> {};

TEST_P(PosizioneTesto, ArrotondaMetaAlPari) {
  EXPECT_EQ(TwipTesto(GetParam().origine, GetParam().mm), GetParam().twip);
}

// GoogleTest finds this function by the type of its argument and uses it to show a case in a
// failure message.
void PrintTo(const CasoTesto& c, std::ostream* os) { *os << c.origine << " + " << c.mm << " mm"; }

// The halves go both ways: 1417.5 rises to 1418, while 850.5 falls to 850 and 6520.5 to 6520.
// Plain rounding up would fail the last two.
INSTANTIATE_TEST_SUITE_P(Draft, PosizioneTesto,
                         ::testing::Values(CasoTesto{0, 25, 1418},     // 1417.5
                                           CasoTesto{0, 15, 850},      // 850.5
                                           CasoTesto{0, 105, 5954},    // 5953.5
                                           CasoTesto{0, 115, 6520},    // 6520.5
                                           CasoTesto{0, 47, 2665},     // 2664.9
                                           CasoTesto{0, 100, 5670},    // page number x
                                           CasoTesto{0, 280, 15876},   // page number y
                                           CasoTesto{-8, 234, 12814},  // an origin moved up
                                           CasoTesto{16, 162, 10093}),
                         NomeCaso(&CasoTesto::mm));

TEST(Posizioni, TestoOltre577mmEOverflow) {
  try {
    // 578 * 56.7 is 32772.6, past the range. The line after it is reached only when nothing is
    // thrown.
    TwipTesto(0, 578);
    ADD_FAILURE() << "578 mm is past 32767 twips";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number, 6);
  }
  // 577.9 * 56.7 is 32766.93, which rounds to the highest value that still fits.
  EXPECT_EQ(TwipTesto(0, 577.9), 32767);
}

TEST(Posizioni, IntestazioneLineeECaselleNonArrotondate) {
  EXPECT_FLOAT_EQ(TwipIntestazione(0, 47), 2664.9f);
  EXPECT_FLOAT_EQ(TwipIntestazione(0, 187), 10602.9f);
  EXPECT_FLOAT_EQ(TwipLinea(92), 5216.4f);
  EXPECT_FLOAT_EQ(TwipLinea(15), 850.5f);
  // Check boxes use 58 twips a millimetre downwards: 79 * 58 is 4582, and -12 + 110 leaves 98,
  // which gives 5684.
  EXPECT_FLOAT_EQ(TwipCasella(79), 4582.f);
  EXPECT_FLOAT_EQ(TwipCasella(-12 + 110), 5684.f);
}

}  // namespace
