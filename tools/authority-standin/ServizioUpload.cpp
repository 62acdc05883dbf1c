// allegati_fp_upload: the upload of a transmission file. The body is the
// file's name, a line feed, then each line of the file followed by a line
// feed. The file is read as the authority reads it (LettoreTrasmissione): one
// that passes gets the success sentence, any other the service's "ERRORE"
// text with the first fault found, which the program quotes to the user.
//
// With a folder for what is received (--ricevuti), an accepted file is kept
// there under its own name, as the program saved it (every line ends with CR
// LF), replacing one of that name received before; a refused file is never
// kept. The name is the request's, so it is taken only as a bare file name.
// A file that cannot be kept is not reported as received: the answer is the
// server's error page.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tools/authority-standin/LettoreTrasmissione.h"
#include "tools/authority-standin/Servizi.h"

namespace {

// A name that stays inside the folder it is joined to.
bool NomeSemplice(const std::string& nome) {
  return !nome.empty() && nome != "." && nome != ".." && nome.find_first_of("/\\") == std::string::npos &&
         nome.find('\0') == std::string::npos;
}

// Writes the file's text beside its final name, then renames it: a reader of
// the folder never sees half a file. "" when kept, else why not.
std::string Conserva(const std::string& cartella, const std::string& nome, const std::string& testo) {
  if (!NomeSemplice(nome)) return "nome non semplice: " + nome;
  std::error_code e;
  std::filesystem::create_directories(cartella, e);
  if (e) return "cartella " + cartella + " non creata: " + e.message();
  const std::string finale = cartella + "/" + nome;
  const std::string provvisorio = finale + ".parziale";
  {
    std::ofstream f(provvisorio, std::ios::binary | std::ios::trunc);
    f << testo;
    f.close();
    if (!f) {
      std::remove(provvisorio.c_str());
      return provvisorio + " non scritto";
    }
  }
  if (std::rename(provvisorio.c_str(), finale.c_str()) != 0) {
    const std::string motivo = std::strerror(errno);
    std::remove(provvisorio.c_str());
    return finale + " non scritto: " + motivo;
  }
  return {};
}

}  // namespace

Risposta ServizioUpload(const Richiesta& r) {
  const std::string motivo = VerificaUpload(r.corpo);
  if (!motivo.empty()) {
    Risposta rifiuto = RispostaErrore("file di trasmissione rifiutato - " + motivo);
    rifiuto.registro = "rifiutato: " + motivo;
    return rifiuto;
  }
  Risposta out;
  out.corpo = "OK - Trasmissione completata con successo";
  out.registro = "accettato";
  if (r.cartellaRicevuti.empty()) return out;

  // The reading has taken every line with a line feed alone at its end.
  const size_t lf = r.corpo.find('\n');
  const std::string nome = r.corpo.substr(0, lf);
  std::string testo;
  for (size_t i = lf + 1; i < r.corpo.size(); ++i) {
    if (r.corpo[i] == '\n') testo += '\r';
    testo += r.corpo[i];
  }
  if (const std::string errore = Conserva(r.cartellaRicevuti, nome, testo); !errore.empty()) {
    Risposta guasto = PaginaErrore(500, "500 Errore interno del server", "Il file ricevuto non \xE8 stato conservato.");
    guasto.registro = "accettato ma non conservato: " + errore;
    return guasto;
  }
  out.registro = "accettato, conservato in " + r.cartellaRicevuti + "/" + nome;
  return out;
}
