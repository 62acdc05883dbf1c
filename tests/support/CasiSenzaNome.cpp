// Two tables whose cases show as their bytes, for the check that lists such
// tables (CasiConNome.cmake): a table of cases with no printer, and a table of
// tuples that holds one. Never run as a test of its own.
#include <gtest/gtest.h>

#include <tuple>

namespace {

struct Caso {
  int a;
  double b;
};

class SenzaNome : public ::testing::TestWithParam<Caso> {};
TEST_P(SenzaNome, Vale) { EXPECT_GE(GetParam().a, 0); }
INSTANTIATE_TEST_SUITE_P(Casi, SenzaNome, ::testing::Values(Caso{1, 2.0}));

class TuplaSenzaNome : public ::testing::TestWithParam<std::tuple<Caso, bool>> {};
TEST_P(TuplaSenzaNome, Vale) { EXPECT_GE(std::get<0>(GetParam()).a, 0); }
INSTANTIATE_TEST_SUITE_P(Casi, TuplaSenzaNome, ::testing::Combine(::testing::Values(Caso{1, 2.0}), ::testing::Bool()));

}  // namespace
