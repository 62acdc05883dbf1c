/*
 * Holds what the services share: the table that leads from a name to its handler, access to the
 * decoded fields of a request, ready-made failure answers, the reading of data files and the
 * decoding of form bodies. Handlers take a request and return an answer, and the code here keeps
 * no state between calls beyond the constant table.
 */
#include "tools/authority-standin/Servizi.h"

#include <cctype>
#include <fstream>
#include <sstream>

const std::map<std::string, Gestore>& TabellaServizi() {
  static const std::map<std::string, Gestore> tabella = {
      {"PROVA", ServizioProva},
      {"PAGINA", ServizioPagina},
      {"AGGIORNADB", ServizioAggiornaDB},
      {"ORLIX", ServizioOrlix},
      {"LISTADETERMINE", ServizioListaDetermine},
      {"SERVERCORSI", ServizioServerCorsi},
      {kServizioUpload, ServizioUpload},
      {"NREG", ServizioNReg},
      {"AZIENDE", ServizioAziende},
  };
  return tabella;
}

bool SenzaCredenziali(const std::string& servizio) {
  return servizio == "ORLIX" || servizio == "LISTADETERMINE" || servizio == "SERVERCORSI";
}

// A missing field and an empty one look the same to the caller; valori tells them apart.
std::string Richiesta::campo(const std::string& nome) const {
  const auto it = campi.find(nome);
  return it == campi.end() ? std::string() : it->second;
}

std::vector<std::string> Richiesta::valori(const std::string& nome) const {
  std::vector<std::string> v;
  const auto [a, b] = campi.equal_range(nome);
  for (auto it = a; it != b; ++it) v.push_back(it->second);
  return v;
}

Risposta PaginaErrore(int stato, const std::string& titolo, const std::string& testo) {
  Risposta r;
  r.stato = stato;
  r.tipo = "text/html; charset=windows-1252";
  r.corpo = "<html><head><title>" + titolo + "</title></head>\r\n<body><h1>" + titolo + "</h1>\r\n<p>" + testo +
            "</p></body></html>";
  return r;
}

// The status stays at its default of 200: only the text marks the refusal, unlike PaginaErrore,
// which sets a status.
Risposta RispostaErrore(const std::string& testo) {
  Risposta r;
  r.corpo = "ERRORE: " + testo;
  return r;
}

// A name with "/" or ".." is refused, to keep the path inside the data folder. On failure
// contenuto is left untouched, so ServizioAggiornaDB can ignore the result for optional files and
// go on with an empty string.
bool LeggiFileDati(const Richiesta& r, const std::string& nome, std::string& contenuto) {
  if (r.cartellaDati.empty() || nome.find('/') != std::string::npos || nome.find("..") != std::string::npos)
    return false;
  std::ifstream f(r.cartellaDati + "/" + nome, std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  contenuto = s.str();
  return true;
}

namespace {
std::string decodificaUrl(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
               std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      // The byte is taken as it is, with no change of character set: "%E8" becomes the single byte
      // E8. A "%" without two hex digits after it stays in the text.
      out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}
}  // namespace

std::vector<std::pair<std::string, std::string>> CoppieCorpo(const std::string& corpo) {
  std::vector<std::pair<std::string, std::string>> out;
  std::istringstream in(corpo);
  std::string coppia;
  // Splitting comes before decoding, so an encoded "%26" or "%3D" remains part of its value. Only
  // the first "=" divides: "a=b=c" gives "a" and "b=c".
  while (std::getline(in, coppia, '&')) {
    const size_t uguale = coppia.find('=');
    if (uguale == std::string::npos) continue;
    out.emplace_back(decodificaUrl(coppia.substr(0, uguale)), decodificaUrl(coppia.substr(uguale + 1)));
  }
  return out;
}
