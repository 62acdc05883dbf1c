// allegati_fp_upload: the upload of a transmission file. The body is the
// file's name, a line feed, then each line of the file followed by a line
// feed. The check is kept simple: a transmission file's name without folder,
// a Z header first, "#Z#,#EOF#" last, and every line in between a "#"-framed
// record. A file that passes gets the success sentence, any other "KO".
#include <sstream>

#include "tools/authority-standin/Servizi.h"

namespace {

bool InizioCon(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

bool FileValido(const std::string& corpo) {
  std::istringstream in(corpo);
  std::string nome, riga;
  if (!std::getline(in, nome)) return false;
  if (nome.find_first_of("/\\") != std::string::npos) return false;
  if (!InizioCon(nome, "QB63ZAL_") && !InizioCon(nome, "DEBUG_QB63ZAL_")) return false;
  std::vector<std::string> righe;
  while (std::getline(in, riga)) righe.push_back(riga);
  if (righe.size() < 2 || !InizioCon(righe.front(), "#Z#,#KVR_") || righe.back() != "#Z#,#EOF#") return false;
  for (const std::string& r : righe)
    if (r.size() < 2 || r.front() != '#' || r.back() != '#' || r.find('\r') != std::string::npos) return false;
  return corpo.back() == '\n';
}

}  // namespace

Risposta ServizioUpload(const Richiesta& r) {
  Risposta out;
  out.corpo = FileValido(r.corpo) ? "OK - Trasmissione completata con successo" : "KO";
  return out;
}
