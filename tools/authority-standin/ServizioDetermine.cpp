// The funded-plan download, called without credentials:
//   ORLIX           GET: the identity page's answer "Risposta: OK;<id>;<ms>;Q560"
//                   (also at /zivo_autorlix/autenticazione/login.aht)
//   LISTADETERMINE  POST gruppo, codice, orlix_id: the body's decisions from
//                   LISTADETERMINE.txt (#group#,#code#,#fragment#,#description#),
//                   one "#<fragment>#,#<description>#" line each, then EOF
//   SERVERCORSI     POST gruppo, codice, <fragment iddet=N>, orlix_id: the
//                   package SERVERCORSI_<N>.txt of the data folder
#include <chrono>
#include <sstream>

#include "tools/authority-standin/Servizi.h"

namespace {

// The identity id every login of the stand-in gives.
const char* const kIdOrlix = "4827301956284710365";

// Field i of a line #a#,#b#,... ("" when the line is shorter).
std::string campoRiga(const std::string& riga, int i) {
  size_t inizio = 1;
  for (int k = 0; k < i; ++k) {
    const size_t fine = riga.find('#', inizio);
    if (fine == std::string::npos) return {};
    inizio = fine + 3;
  }
  if (inizio > riga.size()) return {};
  const size_t fine = riga.find('#', inizio);
  return riga.substr(inizio, fine == std::string::npos ? std::string::npos : fine - inizio);
}

bool autenticato(const Richiesta& r) { return r.campo("orlix_id") == kIdOrlix; }

}  // namespace

Risposta ServizioOrlix(const Richiesta&) {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  Risposta out;
  out.corpo = std::string("Risposta: OK;") + kIdOrlix + ";" + std::to_string(ms) + ";Q560";
  return out;
}

Risposta ServizioListaDetermine(const Richiesta& r) {
  Risposta out;
  if (!autenticato(r)) {
    out.corpo = "errore: autenticazione non valida o scaduta.";
    return out;
  }
  std::string elenco;
  if (!LeggiFileDati(r, "LISTADETERMINE.txt", elenco))
    return PaginaErrore(500, "Errore interno", "Elenco delle determine non disponibile.");
  std::istringstream in(elenco);
  std::string riga;
  const std::string gruppo = r.campo("gruppo"), codice = r.campo("codice");
  while (std::getline(in, riga)) {
    if (!riga.empty() && riga.back() == '\r') riga.pop_back();
    if (riga.empty() || campoRiga(riga, 0) != gruppo || campoRiga(riga, 1) != codice) continue;
    out.corpo += "#" + campoRiga(riga, 2) + "#,#" + campoRiga(riga, 3) + "#\r\n";
  }
  if (out.corpo.empty()) {
    out.corpo = "errore: l'operatore " + gruppo + " - " + codice + " non ha determine di finanziamento.";
    return out;
  }
  out.corpo += "EOF";
  return out;
}

Risposta ServizioServerCorsi(const Richiesta& r) {
  if (!autenticato(r)) return RispostaErrore("autenticazione non valida o scaduta.");
  const std::string determina = r.campo("iddet");
  if (determina.empty() || determina.find_first_not_of("0123456789") != std::string::npos)
    return RispostaErrore("determina non indicata.");
  Risposta out;
  if (!LeggiFileDati(r, "SERVERCORSI_" + determina + ".txt", out.corpo))
    return RispostaErrore("determina " + determina + " sconosciuta.");
  return out;
}
