// Finding a company by the beginning of its name, then of its fiscal code.
#include <gtest/gtest.h>

#include "app/course/TabAzComm_Dati.h"

namespace {
TEST(TabAzComm, PrimaPerNomePoiPerCodiceFiscale) {
  const std::vector<AziendaCercata> righe{
      {"ALFA SRL", "01234567890"}, {"BETA SPA", "ALF12345678"}, {"L'ORTO SNC", "98765432100"}, {"", "55555555555"}};
  const std::pair<QString, int> casi[] = {
      {"ALF", 0},      // the name wins over a fiscal code that begins the same
      {"beta", 1},     // case does not matter
      {"L'OR", 2},     // an apostrophe is an ordinary character
      {"9876", 2},     // by fiscal code
      {"5555", 3},     // a row without a name
      {"ALFA  ", -1},  // blanks count
      {"A*", -1},      // no wildcards
      {"ZETA", -1},
  };
  for (const auto& [testo, atteso] : casi) EXPECT_EQ(TrovaAzienda(righe, testo), atteso) << testo.toStdString();
  EXPECT_EQ(TrovaAzienda({}, "ALFA"), -1);
}
}  // namespace
