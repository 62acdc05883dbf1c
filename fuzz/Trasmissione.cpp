// The stand-in server's reading of an uploaded transmission file: the body of
// the upload (the file's name, a line feed, the file's lines) and the file as
// saved, named by the first line of the input.
//
// Invariant: no crash; a text that is not a transmission file is refused with
// a reason, never taken.
#include <string>

#include "fuzz/support/Ambiente.h"
#include "tools/authority-standin/LettoreTrasmissione.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  const std::string corpo(reinterpret_cast<const char*>(dati), n);
  const std::string esitoUpload = VerificaUpload(corpo);
  const size_t a = corpo.find('\n');
  const std::string nome = a == std::string::npos ? corpo : corpo.substr(0, a);
  const std::string testo = a == std::string::npos ? std::string() : corpo.substr(a + 1);
  const std::string esitoFile = VerificaTrasmissione(nome, testo, FineRiga::CrLf);
  // A file is taken only when it ends with its closing record.
  if (esitoFile.empty())
    FUZZ_ASSERT(testo.size() >= 11 && testo.compare(testo.size() - 11, 11, "#Z#,#EOF#\r\n") == 0,
                QString::fromStdString(nome));
  return 0;
}
