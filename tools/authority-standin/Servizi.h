#pragma once
// The services of the stand-in server. Each service is a name (the last part
// of the address the program calls, e.g. /AGGIORNADB) and either a handler in
// the table of Servizi.cpp or, without a handler, the file <data>/<NAME>.txt
// served as it is. To add a service: write its handler (its own file, e.g.
// ServizioAggiornaDB.cpp), declare it below, add one line to the table.
#include <map>
#include <string>
#include <utility>
#include <vector>

struct Richiesta {
  std::string servizio;
  std::string metodo;
  std::string corpo;                              // raw body, as received
  std::multimap<std::string, std::string> campi;  // form fields of the body and the query, decoded
  std::string utente;                             // from the credentials
  std::string cartellaDati;                       // the data folder (may be empty)
  std::string modo;                               // the service's mode, when not one of the server's own
  std::string cartellaRicevuti;                   // where accepted uploads are kept ("" keeps none)

  // The first value of a field ("" when missing), and every value in order.
  std::string campo(const std::string& nome) const;
  std::vector<std::string> valori(const std::string& nome) const;
};

struct Risposta {
  int stato = 200;
  std::string corpo;  // bytes as sent (the program reads them as Windows-1252)
  std::string tipo = "text/plain; charset=windows-1252";
  std::string rinvio;  // when set: a redirect (302) to this address
  // What the log says of the answer, in place of its own first words (the
  // upload: the verdict and where the file was kept).
  std::string registro;
};

using Gestore = Risposta (*)(const Richiesta&);

// The pairs of a form body in their order, decoded, repeated pairs included
// (the HTTP library's own parser drops a pair equal to an earlier one); a
// part without "=" is skipped.
std::vector<std::pair<std::string, std::string>> CoppieCorpo(const std::string& corpo);

// Service name -> handler.
const std::map<std::string, Gestore>& TabellaServizi();

// An HTML page as the real server sends on a failure.
Risposta PaginaErrore(int stato, const std::string& titolo, const std::string& testo);
// A service's refusal: a text that holds "ERRORE".
Risposta RispostaErrore(const std::string& testo);
// The bytes of a file of the data folder; false when it cannot be read.
bool LeggiFileDati(const Richiesta& r, const std::string& nome, std::string& contenuto);

// Handlers.
Risposta ServizioProva(const Richiesta& r);
Risposta ServizioPagina(const Richiesta& r);
Risposta ServizioAggiornaDB(const Richiesta& r);
Risposta ServizioOrlix(const Richiesta& r);
Risposta ServizioListaDetermine(const Richiesta& r);
Risposta ServizioServerCorsi(const Richiesta& r);

// Services called without credentials (the header lines of a POST are still
// checked).
bool SenzaCredenziali(const std::string& servizio);
Risposta ServizioUpload(const Richiesta& r);

// The upload of the transmission file: its service name (the last part of its
// address) and the credentials the program puts into that address.
inline constexpr const char* kServizioUpload = "allegati_fp_upload";
inline constexpr const char* kUtenteUpload = "robot";
inline constexpr const char* kPasswordUpload = "#plume#42!";
Risposta ServizioNReg(const Richiesta& r);
Risposta ServizioAziende(const Richiesta& r);
