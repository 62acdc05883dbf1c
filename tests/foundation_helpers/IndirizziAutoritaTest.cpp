// The fixed addresses of the authority and the one override that points them
// at a stand-in server.
#include <gtest/gtest.h>

#include "app/foundation/IndirizziAutorita.h"
#include "tests/support/NomeCaso.h"

namespace {

// Checks that IndirizzoAutorita joins a path to the fixed base of each site, unless the
// environment variable QB63ZAL_AUTORITA gives another base for that site's scheme. Each row sets
// the variable through a guard object, asks for both sites and compares whole addresses. The
// variable belongs to the whole process, so the guard must outlive the calls and put the earlier
// state back for the tests that follow.
class Sostituti {
 public:
  // Whether the variable existed is recorded apart from its value, because qgetenv returns an
  // empty array both for an unset variable and for an empty one. Both are read before the body
  // overwrites them.
  explicit Sostituti(const char* valore)
      : vecchio_(qgetenv("QB63ZAL_AUTORITA")), c_era_(qEnvironmentVariableIsSet("QB63ZAL_AUTORITA")) {
    if (valore)
      qputenv("QB63ZAL_AUTORITA", valore);
    else
      qunsetenv("QB63ZAL_AUTORITA");
  }
  ~Sostituti() {
    if (c_era_)
      qputenv("QB63ZAL_AUTORITA", vecchio_);
    else
      qunsetenv("QB63ZAL_AUTORITA");
  }

 private:
  QByteArray vecchio_;
  bool c_era_;
};

struct Caso {
  const char* nome;
  const char* variabile;  // nullptr: not set
  // The expected base, scheme to port, without a closing slash: the test appends the path.
  const char* sicuro;
  const char* pubblico;
};

class IndirizziAutoritaTest : public ::testing::TestWithParam<Caso> {};

TEST_P(IndirizziAutoritaTest, EachSiteTakesTheEntryOfItsScheme) {
  const Caso& c = GetParam();
  Sostituti s(c.variabile);
  EXPECT_EQ(IndirizzoAutorita(SitoAutorita::ServerSicuro, "/cgi-bin/x").toString(), QString(c.sicuro) + "/cgi-bin/x");
  EXPECT_EQ(IndirizzoAutorita(SitoAutorita::SitoPubblico, "/p.html").toString(), QString(c.pubblico) + "/p.html");
}

using nome_caso::PrintTo;

// Entries are separated by blanks and matched by scheme, so their order and extra blanks do not
// matter. A site without an entry keeps its fixed address, and an empty variable counts as unset.
// The last row splits into three unusable entries, one with another scheme, one without a host and
// one without a scheme, so both sites fall back.
INSTANTIATE_TEST_SUITE_P(Casi, IndirizziAutoritaTest,
                         ::testing::Values(Caso{"NonImpostata", nullptr, kServerSicuroAutorita, kSitoPubblicoAutorita},
                                           Caso{"Vuota", "", kServerSicuroAutorita, kSitoPubblicoAutorita},
                                           Caso{"Entrambi", "https://127.0.0.1:18443 http://127.0.0.1:18080",
                                                "https://127.0.0.1:18443", "http://127.0.0.1:18080"},
                                           Caso{"OrdineInverso", " http://localhost:1  https://localhost:2 ",
                                                "https://localhost:2", "http://localhost:1"},
                                           Caso{"SoloSicuro", "https://127.0.0.1:9", "https://127.0.0.1:9",
                                                kSitoPubblicoAutorita},
                                           // Only the host and port count: a path or credentials in the entry never
                                           // reach the program's addresses.
                                           Caso{"PercorsoECredenzialiIgnorati", "https://u:p@127.0.0.1:9/altro",
                                                "https://127.0.0.1:9", kSitoPubblicoAutorita},
                                           Caso{"VociNonValide", "ftp://127.0.0.1:21 https:// 127.0.0.1:9",
                                                kServerSicuroAutorita, kSitoPubblicoAutorita}),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

}  // namespace
