#include "platform/db/PrimaPagina.h"

#include <openssl/evp.h>

#include <cstring>
#include <memory>

namespace db {

namespace {

// The engine's default encryption: the file's first 16 bytes are the salt
// of the key derivation (PBKDF2 with HMAC-SHA1); each page is AES-256-CBC,
// its last 48 bytes reserved for the page's IV (16 bytes) and HMAC; the
// first page keeps the salt in place of the format's name.
constexpr int kSale = 16;
constexpr int kIterazioni = 64000;
constexpr int kChiave = 32;
constexpr int kRiserva = 48;

quint32 intero(const unsigned char* p) {
  return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

}  // namespace

std::optional<qint64> DimensioneDichiarata(const QByteArray& pagina, const QString& password) {
  constexpr int n = int(kPaginaCifrata);
  if (pagina.size() != n) return std::nullopt;
  const auto* cifrata = reinterpret_cast<const unsigned char*>(pagina.constData());
  const QByteArray segreto = password.toUtf8();
  unsigned char chiave[kChiave];
  if (PKCS5_PBKDF2_HMAC(segreto.constData(), int(segreto.size()), cifrata, kSale, kIterazioni, EVP_sha1(), kChiave,
                        chiave) != 1)
    return std::nullopt;
  unsigned char chiara[n] = {};
  const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int scritti = 0, finali = 0;
  const int lunghezza = n - kRiserva - kSale;
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, chiave, cifrata + n - kRiserva) != 1 ||
      EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1 ||
      EVP_DecryptUpdate(ctx.get(), chiara + kSale, &scritti, cifrata + kSale, lunghezza) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), chiara + kSale + scritti, &finali) != 1 || scritti + finali != lunghezza)
    return std::nullopt;
  // The header: page size (big-endian, 1 for 65536), the reserved bytes, the
  // fixed payload fractions 64, 32, 32; the page count at 28 holds only
  // while the change counter at 24 matches the one at 92.
  qint64 dimensionePagina = (qint64(chiara[16]) << 8) | chiara[17];
  if (dimensionePagina == 1) dimensionePagina = 65536;
  if (dimensionePagina != kPaginaCifrata || chiara[20] != kRiserva || chiara[21] != 64 || chiara[22] != 32 ||
      chiara[23] != 32)
    return std::nullopt;
  if (std::memcmp(chiara + 24, chiara + 92, 4) != 0) return std::nullopt;
  const quint32 pagine = intero(chiara + 28);
  if (pagine == 0) return std::nullopt;
  return qint64(pagine) * dimensionePagina;
}

}  // namespace db
