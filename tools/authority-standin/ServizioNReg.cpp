// NREG: the registration number of a new Domanda. The program posts
// gruppo, codice, compo (empty), applicativo=QB63ZAL and email; the answer is
// the next number of the server's own, in digits. A request without the body
// or the e-mail gets the service's "ERRORE" text.
//
// The last number given is kept in <data>/NREG.ultimo, so that a server
// started again (the trial run) never gives a number twice.
#include <algorithm>
#include <fstream>
#include <mutex>
#include <string>

#include "tools/authority-standin/Servizi.h"

namespace {
std::mutex mutex_;
long long ultimoInMemoria_ = 100000;
}  // namespace

Risposta ServizioNReg(const Richiesta& r) {
  if (r.campo("applicativo") != "QB63ZAL" || r.campo("gruppo").size() != 1 || r.campo("codice").empty())
    return RispostaErrore("richiesta di registrazione incompleta");
  if (r.campo("email").find('@') == std::string::npos) return RispostaErrore("indirizzo e-mail mancante");

  std::lock_guard<std::mutex> lock(mutex_);
  long long ultimo = ultimoInMemoria_;
  std::string salvato;
  if (LeggiFileDati(r, "NREG.ultimo", salvato)) {
    try {
      ultimo = std::max(ultimo, std::stoll(salvato));
    } catch (...) {
    }
  }
  ultimoInMemoria_ = ultimo + 1;
  if (!r.cartellaDati.empty()) std::ofstream(r.cartellaDati + "/NREG.ultimo") << ultimoInMemoria_ << "\n";
  Risposta out;
  out.corpo = std::to_string(ultimoInMemoria_);
  return out;
}
