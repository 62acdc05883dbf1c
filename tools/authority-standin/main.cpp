// authority-standin: a small server on loopback that stands in for the
// authority's secure server in the tests and in the trial run.
//
//   authority-standin [--http-port N] [--https-port N --cert PEM --key PEM]
//                     [--data DIR] [--user U] [--password P] [--ports-file F]
//                     [--ricevuti DIR]
//   authority-standin --verifica FILE
//
// Port 0 takes any free port; the ports in use are printed on stdout
// ("HTTP <port>", "HTTPS <port>") and written to --ports-file. Then every call
// of a service prints one line of the log on stdout, as it is answered
// (Registro.h). With --ricevuti, each transmission file the upload accepts is
// kept in that folder under its own name (ServizioUpload.cpp). It listens on
// 127.0.0.1 only. SIGTERM ends it whenever it comes, also before it listens;
// so does SIGINT from the start of main. Before that, a SIGINT is lost when
// the launcher left the signal ignored, as a script's & without job control
// does: the tests' fixture and ./run stop the server with SIGTERM.
//
// --verifica reads a transmission file as saved (e.g. the copy the sending
// window keeps) the way the upload service reads what it receives, with CR LF
// line ends; it prints "OK" or the fault and ends with 0 or 1.
//
// Every call but those of the plan download must carry the credentials (Basic, from the user and password the
// program puts into the address) and, for a POST, the three header lines the
// program sends; otherwise it gets 401 or 400 with an HTML page. The upload of
// the transmission file (POST /cgi-bin/fp/upload/allegati_fp_upload) has the
// program's own fixed credentials and no header lines; VERSIONE is also
// answered without credentials.
//
// How a service answers can be changed, per call by the query flag
// ?modo=..., per service by a control request
//   GET /_controllo?servizio=<NAME or *>&modo=<mode>[&ritardo=<ms>][&testo=<t>]
// or by a file <data>/<NAME>.modo holding the mode. Modes: normale, errore (a
// text with "ERRORE"), html500 (an HTML error page with status 500), html (an
// HTML page with status 200), testo500 (a plain text with status 500),
// troncata (half the answer, then the connection is closed), testo (the text
// given with testo=..., as it stands, status 200), ritardo (the
// answer after `ritardo` ms), aggiornamento (AGGIORNADB: the update variant of
// the registry, with the decoding-table files of an update), chiudi (the server stops listening: a closed
// port from then on).
//   GET /_controllo/ultima?servizio=<NAME>  the last request of the service as
//                                             received (method, credentials,
//                                             header lines, body)
//   GET /_controllo/azzera                   back to normal for every service;
//                                             delayed answers still waiting
//                                             are sent at once
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "tools/authority-standin/LettoreTrasmissione.h"
#include "tools/authority-standin/Registro.h"
#include "tools/authority-standin/Servizi.h"

namespace {

struct Impostazioni {
  int portaHttp = -1;
  int portaHttps = -1;
  std::string cert, chiave, dati, fileporte, ricevuti;
  std::string utente = "qb63zal";
  std::string password = "Borvalle2018";
};

struct Modo {
  std::string nome;  // "" or "normale": the service's own answer
  int ritardoMs = 5000;
  std::string testo;
};

std::mutex mutex_;
std::map<std::string, Modo> modi_;           // per service; "*" for every service
std::map<std::string, std::string> ultime_;  // last request of each service, as text
std::atomic<bool> fermo_{false};
// Moves on at every reset, so that a delayed answer still waiting ends then
// (a test that has given up on it must not keep a server thread).
std::atomic<int> generazione_{0};
Impostazioni imp_;

// The stop, by a stop signal or by the mode "chiudi", may come at any moment
// from the start on. A server can only be stopped once it listens (before,
// the library's stop does nothing and the server would then listen for
// ever), so each one is stopped when it is seen listening; one not yet
// listening is looked at again, and the start goes no further once a stop
// has been asked for.
struct Ascolto {
  httplib::Server* server = nullptr;
  bool fermato = false;
};
std::mutex arresto_;
Ascolto ascolto_[2];   // HTTP, HTTPS, from the moment they may listen
bool finito_ = false;  // main is done with the servers

// Stops what listens; true when nothing is left to stop.
bool FermaQuelliInAscolto() {
  std::lock_guard<std::mutex> lock(arresto_);
  fermo_ = true;
  bool resta = false;
  for (Ascolto& a : ascolto_) {
    if (!a.server || a.fermato) continue;
    if (a.server->is_running()) {
      a.server->stop();
      a.fermato = true;
    } else {
      resta = true;
    }
  }
  return finito_ || !resta;
}

void FermaTutto() {
  while (!FermaQuelliInAscolto()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

std::string Base64Decodifica(const std::string& in) {
  static const std::string alfabeto = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  int val = 0, bits = -8;
  for (unsigned char c : in) {
    const auto pos = alfabeto.find(char(c));
    if (pos == std::string::npos) break;
    val = (val << 6) + int(pos);
    bits += 6;
    if (bits >= 0) {
      out.push_back(char((val >> bits) & 0xFF));
      bits -= 8;
    }
  }
  return out;
}

std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  size_t a = 0;
  while (a < s.size() && (s[a] == ' ' || s[a] == '\t')) ++a;
  return s.substr(a);
}

Modo ModoPer(const httplib::Request& req, const std::string& servizio) {
  Modo m;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = modi_.find(servizio); it != modi_.end())
      m = it->second;
    else if (auto tutti = modi_.find("*"); tutti != modi_.end())
      m = tutti->second;
  }
  if (m.nome.empty() && !imp_.dati.empty()) {
    std::ifstream f(imp_.dati + "/" + servizio + ".modo");
    if (f) std::getline(f, m.nome), m.nome = Trim(m.nome);
  }
  if (req.has_param("modo")) m.nome = req.get_param_value("modo");
  if (req.has_param("ritardo")) m.ritardoMs = std::atoi(req.get_param_value("ritardo").c_str());
  return m;
}

void Invia(httplib::Response& res, const Risposta& r) {
  if (!r.rinvio.empty()) {
    res.set_redirect(r.rinvio.c_str());
    return;
  }
  res.status = r.stato;
  res.set_content(r.corpo, r.tipo.c_str());
}

// Answers a call of a service. Returns what the log says of the answer when
// it has its own words for it ("" for the answer's own first words).
std::string RispondiServizio(const httplib::Request& req, httplib::Response& res, const std::string& servizio) {
  // Credentials and header lines, recorded as received.
  std::string utente, password;
  const std::string auth = req.get_header_value("Authorization");
  if (auth.rfind("Basic ", 0) == 0) {
    const std::string coppia = Base64Decodifica(auth.substr(6));
    const auto duepunti = coppia.find(':');
    utente = coppia.substr(0, duepunti);
    if (duepunti != std::string::npos) password = coppia.substr(duepunti + 1);
  }
  std::ostringstream traccia;
  traccia << "METODO " << req.method << "\r\nPERCORSO " << req.path << "\r\nUTENTE " << utente << "\r\nPASSWORD "
          << password << "\r\n";
  for (const auto& [nome, valore] : req.headers) {
    // The library adds the socket's addresses as headers; they were not sent.
    if (nome == "LOCAL_ADDR" || nome == "LOCAL_PORT" || nome == "REMOTE_ADDR" || nome == "REMOTE_PORT") continue;
    traccia << "INTESTAZIONE " << nome << ": " << valore << "\r\n";
  }
  traccia << "CORPO " << req.body << "\r\n";
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ultime_[servizio] = traccia.str();
  }

  // The upload of the transmission file has credentials of its own and sends
  // no header lines; the version check is also asked without credentials (the
  // upload window calls the configured address as it stands).
  const bool upload = servizio == kServizioUpload;
  const bool aperto = SenzaCredenziali(servizio) || (servizio == "VERSIONE" && utente.empty() && password.empty());
  if (!aperto && (upload ? (utente != kUtenteUpload || password != kPasswordUpload)
                         : (utente != imp_.utente || password != imp_.password))) {
    res.set_header("WWW-Authenticate", "Basic realm=\"QB63ZAL\"");
    Invia(res, PaginaErrore(401, "401 Non autorizzato", "Credenziali mancanti o errate."));
    return {};
  }
  if (req.method == "POST" && !upload) {
    const std::pair<const char*, const char*> attese[] = {
        {"Content-Type", "application/x-www-form-urlencoded"},
        {"Proxy-Connection", "Keep-Alive"},
        {"HTTP", "Protocol Version = HTTP/1.1"},
    };
    for (const auto& [nome, valore] : attese) {
      if (Trim(req.get_header_value(nome)) != valore) {
        Invia(res, PaginaErrore(400, "400 Richiesta non valida", std::string("Intestazione mancante: ") + nome));
        return {};
      }
    }
  }

  const Modo modo = ModoPer(req, servizio);
  if (modo.nome == "chiudi") {
    std::thread(FermaTutto).detach();
    Invia(res, PaginaErrore(503, "503 ChiamateServizio().Servizio sospeso", "Il server si sta fermando."));
    return {};
  }
  if (modo.nome == "errore") {
    Invia(res, RispostaErrore(modo.testo.empty() ? "Dati richiesti non disponibili per il servizio " + servizio
                                                 : modo.testo));
    return {};
  }
  if (modo.nome == "html500") {
    Invia(res, PaginaErrore(500, "500 Errore interno del server",
                            "Il servizio " + servizio + " non ha potuto completare la richiesta."));
    return {};
  }
  if (modo.nome == "testo500") {
    Risposta r;
    r.stato = 500;
    r.corpo = "Servizio temporaneamente non disponibile";
    Invia(res, r);
    return {};
  }
  if (modo.nome == "testo") {
    Risposta r;
    r.corpo = modo.testo;
    Invia(res, r);
    return {};
  }
  if (modo.nome == "html") {
    Invia(res, PaginaErrore(200, "Pagina del server", "Una pagina senza messaggi di errore."));
    return {};
  }
  if (modo.nome == "ritardo") {
    const auto fine = std::chrono::steady_clock::now() + std::chrono::milliseconds(modo.ritardoMs);
    const int generazione = generazione_;
    while (!fermo_ && generazione == generazione_ && std::chrono::steady_clock::now() < fine)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

  Richiesta r;
  r.servizio = servizio;
  r.metodo = req.method;
  r.corpo = req.body;
  r.utente = utente;
  r.cartellaDati = imp_.dati;
  r.modo = modo.nome;
  r.cartellaRicevuti = imp_.ricevuti;
  for (const auto& [k, v] : req.params) r.campi.emplace(k, v);
  if (req.method == "POST" && r.campi.empty() && !req.body.empty()) {
    httplib::Params p;
    httplib::detail::parse_query_text(req.body, p);
    for (const auto& [k, v] : p) r.campi.emplace(k, v);
  }

  Risposta risposta;
  const auto& tabella = TabellaServizi();
  if (auto it = tabella.find(servizio); it != tabella.end()) {
    risposta = it->second(r);
  } else if (!LeggiFileDati(r, servizio + ".txt", risposta.corpo)) {
    risposta = PaginaErrore(404, "404 Non trovato", "Servizio sconosciuto: " + servizio);
  }

  if (modo.nome == "troncata") {
    // The length of the whole answer is announced, half of it is sent, and
    // the connection is closed.
    auto corpo = std::make_shared<std::string>(risposta.corpo);
    res.status = risposta.stato;
    res.set_content_provider(corpo->size(), risposta.tipo.c_str(),
                             [corpo](size_t offset, size_t, httplib::DataSink& sink) {
                               if (offset == 0 && corpo->size() > 1) sink.write(corpo->data(), corpo->size() / 2);
                               return false;
                             });
    return std::to_string(risposta.stato) + " troncata: " + std::to_string(corpo->size() / 2) + " byte di " +
           std::to_string(corpo->size()) + ", poi la connessione chiusa";
  }
  Invia(res, risposta);
  return risposta.registro.empty() ? std::string() : std::to_string(risposta.stato) + " " + risposta.registro;
}

// A call of a service, answered, then its line in the log.
void GestisciServizio(const httplib::Request& req, httplib::Response& res, const std::string& servizio) {
  std::string risposta = RispondiServizio(req, res, servizio);
  if (risposta.empty()) {
    const std::string rinvio = res.get_header_value("Location");
    risposta = rinvio.empty() ? RiassuntoRisposta(res.status, res.get_header_value("Content-Type"), res.body)
                              : std::to_string(res.status) + " rinvio a " + PerRiga(rinvio);
  }
  const std::string chiesto = RiassuntoRichiesta(servizio, req.body, req.params);
  Registra(servizio + " " + req.method + (chiesto.empty() ? "" : " " + chiesto) + " -> " + risposta);
}

void GestisciControllo(const httplib::Request& req, httplib::Response& res) {
  const std::string servizio = req.has_param("servizio") ? req.get_param_value("servizio") : "*";
  Modo m;
  m.nome = req.get_param_value("modo");
  if (m.nome == "normale") m.nome.clear();
  if (req.has_param("ritardo")) m.ritardoMs = std::atoi(req.get_param_value("ritardo").c_str());
  m.testo = req.get_param_value("testo");
  if (m.nome == "chiudi") {
    std::thread(FermaTutto).detach();
  } else {
    std::lock_guard<std::mutex> lock(mutex_);
    modi_[servizio] = m;
  }
  res.set_content("OK\r\n", "text/plain");
}

void Configura(httplib::Server& s) {
  // SO_REUSEADDR alone: a restart may bind while old connections linger, but
  // a port on which another server listens stays refused. The library's own
  // SO_REUSEPORT would let a second stand-in share the port, and calls would
  // then reach either server at random.
  s.set_socket_options([](socket_t sock) {
    int si = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &si, sizeof(si));
  });
  s.Get("/_controllo", GestisciControllo);
  s.Get("/_controllo/azzera", [](const httplib::Request&, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(mutex_);
    modi_.clear();
    ++generazione_;
    res.set_content("OK\r\n", "text/plain");
  });
  s.Get("/_controllo/ultima", [](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = ultime_.find(req.get_param_value("servizio"));
    if (it == ultime_.end()) {
      res.status = 404;
      return;
    }
    res.set_content(it->second, "text/plain");
  });
  auto perNome = [](const httplib::Request& req, httplib::Response& res) {
    GestisciServizio(req, res, req.matches[1]);
  };
  s.Post(R"(/([A-Za-z0-9_]+))", perNome);
  s.Post(R"(/cgi-bin/fp/upload/(allegati_fp_upload))", perNome);
  s.Get(R"(/([A-Za-z0-9_]+))", perNome);
  // The address the identity service gives for a login in another browser.
  s.Get("/zivo_autorlix/autenticazione/login.aht",
        [](const httplib::Request& req, httplib::Response& res) { GestisciServizio(req, res, "ORLIX"); });
  s.set_read_timeout(30, 0);
  s.set_write_timeout(30, 0);
}

int Porta(httplib::Server& s, int richiesta) {
  return richiesta == 0 ? s.bind_to_any_port("127.0.0.1") : (s.bind_to_port("127.0.0.1", richiesta) ? richiesta : -1);
}

bool LeggiArgomenti(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto valore = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (a == "--http-port")
      imp_.portaHttp = std::atoi(valore().c_str());
    else if (a == "--https-port")
      imp_.portaHttps = std::atoi(valore().c_str());
    else if (a == "--cert")
      imp_.cert = valore();
    else if (a == "--key")
      imp_.chiave = valore();
    else if (a == "--data")
      imp_.dati = valore();
    else if (a == "--user")
      imp_.utente = valore();
    else if (a == "--password")
      imp_.password = valore();
    else if (a == "--ports-file")
      imp_.fileporte = valore();
    else if (a == "--ricevuti")
      imp_.ricevuti = valore();
    else {
      std::cerr << "opzione sconosciuta: " << a << "\n";
      return false;
    }
  }
  if (imp_.portaHttps >= 0 && (imp_.cert.empty() || imp_.chiave.empty())) {
    std::cerr << "--https-port richiede --cert e --key\n";
    return false;
  }
  if (imp_.portaHttp < 0 && imp_.portaHttps < 0) imp_.portaHttp = 0;
  return true;
}

int VerificaFile(const std::string& percorso) {
  std::ifstream f(percorso, std::ios::binary);
  if (!f) {
    std::cerr << "impossibile leggere " << percorso << "\n";
    return 2;
  }
  std::ostringstream testo;
  testo << f.rdbuf();
  const auto barra = percorso.find_last_of('/');
  const std::string motivo = VerificaTrasmissione(barra == std::string::npos ? percorso : percorso.substr(barra + 1),
                                                  testo.str(), FineRiga::CrLf);
  std::cout << (motivo.empty() ? std::string("OK") : motivo) << "\n";
  return motivo.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--verifica") return VerificaFile(argv[2]);

  // The stop signals go to one thread, there from the first moment: a stop
  // asked for while the servers are still being set up is not lost. A script
  // that starts the server with & has it ignore SIGINT; blocked and waited
  // for, it is taken like SIGTERM.
  sigset_t segnali;
  sigemptyset(&segnali);
  sigaddset(&segnali, SIGINT);
  sigaddset(&segnali, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &segnali, nullptr);
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  signal(SIGPIPE, SIG_IGN);
  std::thread([segnali] {
    int s = 0;
    sigwait(&segnali, &s);
    FermaTutto();
  }).detach();

  if (!LeggiArgomenti(argc, argv)) return 2;

  std::unique_ptr<httplib::Server> http;
  std::unique_ptr<httplib::SSLServer> https;
  std::ostringstream porte;
  if (imp_.portaHttp >= 0) {
    http = std::make_unique<httplib::Server>();
    Configura(*http);
    const int p = Porta(*http, imp_.portaHttp);
    if (p <= 0) {
      std::cerr << "porta HTTP " << imp_.portaHttp << " non disponibile (già in uso?)\n";
      return 1;
    }
    porte << "HTTP " << p << "\n";
  }
  if (imp_.portaHttps >= 0) {
    https = std::make_unique<httplib::SSLServer>(imp_.cert.c_str(), imp_.chiave.c_str());
    if (!https->is_valid()) {
      std::cerr << "certificato o chiave non validi\n";
      return 1;
    }
    Configura(*https);
    const int p = Porta(*https, imp_.portaHttps);
    if (p <= 0) {
      std::cerr << "porta HTTPS " << imp_.portaHttps << " non disponibile (già in uso?)\n";
      return 1;
    }
    porte << "HTTPS " << p << "\n";
  }
  {
    std::lock_guard<std::mutex> lock(arresto_);
    if (fermo_) {
      finito_ = true;
      return 0;
    }
    ascolto_[0].server = http.get();
    ascolto_[1].server = https.get();
  }
  // The ports file last: whoever waits for it finds the ports in the output
  // (a trial's log) already.
  std::cout << porte.str() << std::flush;
  if (!imp_.fileporte.empty()) std::ofstream(imp_.fileporte) << porte.str();

  std::vector<std::thread> ascolto;
  if (http) ascolto.emplace_back([&] { http->listen_after_bind(); });
  if (https) ascolto.emplace_back([&] { https->listen_after_bind(); });
  for (auto& t : ascolto) t.join();
  std::lock_guard<std::mutex> lock(arresto_);
  finito_ = true;
  for (Ascolto& a : ascolto_) a.server = nullptr;
  return 0;
}
