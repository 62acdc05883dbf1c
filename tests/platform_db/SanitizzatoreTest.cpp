// The sanitizer run sees a fault in a block of OpenSSL's as it sees one in any
// other block: the database key comes from OpenSSL (platform/db/PrimaPagina),
// and the run that exists to find faults must not be handed blocks it cannot
// check. Each probe does one fault in a child process and expects the
// sanitizer's report; a build without AddressSanitizer has nothing to report.
#include <gtest/gtest.h>
#include <openssl/crypto.h>

#include <cstddef>

#include "tests/support/NomeCaso.h"

// GCC says so with a macro of its own, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define QB_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QB_ASAN 1
#endif
#endif

namespace {

struct Sonda {
  const char* nome;
  void (*guasto)();
  const char* rapporto;  // what the sanitizer's report says
};

// Through volatile, so that the compiler keeps every access as written.
volatile char* Blocco(std::size_t n) { return static_cast<volatile char*>(OPENSSL_malloc(n)); }
void Libera(volatile char* p) { OPENSSL_free(const_cast<char*>(p)); }

const Sonda kSonde[] = {
    {"LetturaDopoIlRilascio",
     [] {
       volatile char* p = Blocco(40);
       Libera(p);
       static_cast<void>(p[0]);
     },
     "heap-use-after-free"},
    {"DoppioRilascio",
     [] {
       volatile char* p = Blocco(40);
       Libera(p);
       Libera(p);
     },
     "double-free"},
    // 40 bytes asked for: the 8 after them, which an allocator that rounds
    // sizes to 16 would hand out too, are no one's.
    {"ScritturaOltreLaFine", [] { Blocco(40)[45] = 1; }, "heap-buffer-overflow"},
    {"ScritturaPrimaDellInizio", [] { Blocco(40)[-1] = 1; }, "heap-buffer-overflow"},
};

class BlocchiDiOpenSsl : public ::testing::TestWithParam<Sonda> {};

TEST_P(BlocchiDiOpenSsl, UnGuastoSiVede) {
#if !defined(QB_ASAN)
  GTEST_SKIP() << "only a build with AddressSanitizer reports it";
#else
  // The child starts the test executable afresh: this process has threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(GetParam().guasto(), GetParam().rapporto);
#endif
}

using nome_caso::PrintTo;
INSTANTIATE_TEST_SUITE_P(Sonde, BlocchiDiOpenSsl, ::testing::ValuesIn(kSonde), NomeCaso());

}  // namespace
