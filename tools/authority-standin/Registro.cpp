/*
 * Writes the server's log lines and condenses requests and answers to fit them. An answer is tried
 * as an HTML page by its content type, then as a package of blocks, and failing both is shown by
 * its first non-empty line. Both summaries pass through PerRiga last, so nothing received or sent
 * can break a log line in two. The mutex is the only changing state, and only Registra takes it.
 */
#include "tools/authority-standin/Registro.h"

#include <time.h>

#include <cstdio>
#include <mutex>
#include <regex>
#include <sstream>
#include <vector>

#include "tools/authority-standin/Servizi.h"

namespace {

std::mutex mutex_;

// Takes both CR LF and bare line feeds; empty lines are kept, and the callers skip them.
std::vector<std::string> Righe(const std::string& testo) {
  std::vector<std::string> out;
  std::istringstream in(testo);
  std::string riga;
  while (std::getline(in, riga)) {
    if (!riga.empty() && riga.back() == '\r') riga.pop_back();
    out.push_back(riga);
  }
  return out;
}

std::string Conta(size_t n) { return std::to_string(n) + (n == 1 ? " riga" : " righe"); }

// A downloaded package (blocks of a file's name, its lines and "EOF") as its
// blocks with their lines; "" for a text that is no package.
std::string Pacchetto(const std::vector<std::string>& righe) {
  static const std::regex kNomeFile(R"([A-Za-z0-9_$]+\.[A-Za-z0-9]{2,4})");
  std::string out;
  size_t i = 0;
  while (i < righe.size() && righe[i].empty()) ++i;
  while (i < righe.size()) {
    // One line out of place makes the whole text no package, and the blocks gathered so far are
    // dropped.
    if (!std::regex_match(righe[i], kNomeFile)) return {};
    const std::string nome = righe[i++];
    size_t n = 0;
    while (i < righe.size() && righe[i] != "EOF") n += !righe[i++].empty();
    if (i == righe.size()) return {};  // a block without its end
    ++i;
    // Empty lines are not counted. A block oper.tx1 with two lines and an empty compo.tx1 give
    // "oper.tx1 2 righe, compo.tx1 0 righe".
    out += (out.empty() ? "" : ", ") + nome + " " + Conta(n);
    while (i < righe.size() && righe[i].empty()) ++i;
  }
  return out;
}

}  // namespace

void Registra(const std::string& riga) {
  const time_t adesso = time(nullptr);
  struct tm t {};
  localtime_r(&adesso, &t);
  char ora[16];
  strftime(ora, sizeof ora, "%H:%M:%S", &t);
  // Held over print and flush, so that lines from calls on different threads do not mix.
  std::lock_guard<std::mutex> lock(mutex_);
  std::fprintf(stdout, "%s %s\n", ora, riga.c_str());
  std::fflush(stdout);
}

std::string PerRiga(const std::string& testo, size_t massimo) {
  std::string out;
  // The cast matters where char is signed: accented bytes would be negative, fall below 0x20 and
  // turn into blanks.
  for (char c : testo) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
  if (out.size() > massimo) out = out.substr(0, massimo) + "...";
  return out;
}

std::string RiassuntoRichiesta(const std::string& servizio, const std::string& corpo,
                               const std::multimap<std::string, std::string>& query) {
  // Without a line feed find gives npos and substr takes the whole body, which the limit of 80
  // then cuts.
  if (servizio == kServizioUpload) return PerRiga(corpo.substr(0, corpo.find('\n')), 80);
  std::string out;
  auto aggiungi = [&](const std::string& nome, const std::string& valore) {
    out += (out.empty() ? "" : "&") + nome + "=" + valore;
  };
  if (!corpo.empty())
    for (const auto& [nome, valore] : CoppieCorpo(corpo)) aggiungi(nome, valore);
  else
    for (const auto& [nome, valore] : query) aggiungi(nome, valore);
  return PerRiga(out);
}

std::string RiassuntoRisposta(int stato, const std::string& tipo, const std::string& corpo) {
  std::string cosa;
  // rfind from position 0 is a "starts with" test, so a charset after the type does no harm.
  if (tipo.rfind("text/html", 0) == 0) {
    const size_t inizio = corpo.find("<title>");
    const size_t fine = corpo.find("</title>");
    cosa = inizio != std::string::npos && fine != std::string::npos && fine > inizio
               ? "pagina \"" + corpo.substr(inizio + 7, fine - inizio - 7) + "\""
               : "pagina HTML";
  } else {
    const std::vector<std::string> righe = Righe(corpo);
    cosa = Pacchetto(righe);
    if (cosa.empty()) {
      // The first line, and how many follow it; a closing "EOF" (a list's
      // end) is named, not counted.
      std::vector<std::string> piene;
      for (const auto& r : righe)
        if (!r.empty()) piene.push_back(r);
      // A lone "EOF" is not a closing but the first line itself, and is shown as such.
      const bool chiusa = piene.size() > 1 && piene.back() == "EOF";
      // Four full lines, the last of them "EOF", leave 4 - 1 - 1 = 2 others: the first line is
      // followed by "(+2 righe, EOF)".
      const size_t altre = piene.empty() ? 0 : piene.size() - 1 - (chiusa ? 1 : 0);
      std::string coda = altre > 0 ? "+" + Conta(altre) : "";
      if (chiusa) coda += (coda.empty() ? "" : ", ") + std::string("EOF");
      cosa = piene.empty() ? "(vuota)" : PerRiga(piene.front(), 120) + (coda.empty() ? "" : " (" + coda + ")");
    }
  }
  return std::to_string(stato) + " " + PerRiga(cosa, 200);
}
