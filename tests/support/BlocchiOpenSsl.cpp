#include "tests/support/BlocchiOpenSsl.h"

#if defined(__SANITIZE_ADDRESS__)
#include <openssl/crypto.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>

// Under AddressSanitizer a freed block waits in a quarantine before its memory
// is handed out again. Each open of an encrypted database derives its key in
// hundreds of thousands of rounds, and OpenSSL allocates and frees a digest
// state in every round: through the quarantine each of those is fresh memory,
// page faults that made up most of the time of a database test. OpenSSL's
// small blocks are kept here and reused instead; the blocks of the program and
// of the tests keep the whole quarantine.
namespace {
constexpr std::size_t kTesta = alignof(std::max_align_t);  // the block's size, in front of it
constexpr std::size_t kClassi = 64;                        // reused sizes: up to 1 KiB
constexpr std::size_t kPerClasse = 64;

struct Classe {
  std::array<void*, kPerClasse> blocchi{};
  std::size_t quanti = 0;
};
std::mutex guardia;
std::array<Classe, kClassi + 1> liberi;

std::size_t& dimensione(void* p) { return *reinterpret_cast<std::size_t*>(static_cast<char*>(p) - kTesta); }

void* prendi(std::size_t n, const char*, int) {
  const std::size_t classe = n == 0 ? 1 : (n + kTesta - 1) / kTesta;
  if (classe <= kClassi) {
    std::lock_guard<std::mutex> l(guardia);
    Classe& c = liberi[classe];
    if (c.quanti > 0) return c.blocchi[--c.quanti];
  }
  const std::size_t capienza = classe <= kClassi ? classe * kTesta : n;
  auto* b = static_cast<char*>(std::malloc(kTesta + capienza));
  if (!b) return nullptr;
  *reinterpret_cast<std::size_t*>(b) = capienza;
  return b + kTesta;
}

void libera(void* p, const char*, int) {
  if (!p) return;
  const std::size_t capienza = dimensione(p);
  // Only the blocks of a reused size are that small, each a whole number of
  // header widths.
  if (capienza <= kClassi * kTesta) {
    std::lock_guard<std::mutex> l(guardia);
    Classe& c = liberi[capienza / kTesta];
    if (c.quanti < kPerClasse) {
      c.blocchi[c.quanti++] = p;
      return;
    }
  }
  std::free(static_cast<char*>(p) - kTesta);
}

void* rialloca(void* p, std::size_t n, const char* file, int riga) {
  if (!p) return prendi(n, file, riga);
  if (n == 0) {
    libera(p, file, riga);
    return nullptr;
  }
  const std::size_t capienza = dimensione(p);
  if (n <= capienza) return p;
  void* q = prendi(n, file, riga);
  if (!q) return nullptr;
  std::memcpy(q, p, capienza);
  libera(p, file, riga);
  return q;
}
}  // namespace

void RiusaBlocchiOpenSsl() {
  // Refused once OpenSSL has allocated anything: the tests then only run slower.
  CRYPTO_set_mem_functions(prendi, rialloca, libera);
}
#else
void RiusaBlocchiOpenSsl() {}
#endif
