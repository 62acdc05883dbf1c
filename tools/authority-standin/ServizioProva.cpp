// PROVA: the sample service of the tests. It answers "OK", the body it
// received, and `righe` data lines (so that an answer can span many chunks),
// in Windows-1252.
#include <cstdlib>

#include "tools/authority-standin/Servizi.h"

Risposta ServizioProva(const Richiesta& r) {
  Risposta out;
  out.corpo = "OK\r\ncorpo=" + r.corpo + "\r\n";
  // "Perché città" in Windows-1252: the answer's code page reaches the program.
  out.corpo += "Perch\xE9 citt\xE0\r\n";
  const int righe = std::atoi(r.campo("righe").c_str());
  for (int i = 0; i < righe; ++i) out.corpo += "#" + std::to_string(i) + "#,#riga di prova#\r\n";
  return out;
}

// PAGINA: the sample page of the page reader's tests. With rinvia=N it
// redirects N times before it shows the page.
Risposta ServizioPagina(const Richiesta& r) {
  Risposta out;
  const int rinvii = std::atoi(r.campo("rinvia").c_str());
  if (rinvii > 0) {
    out.rinvio = "/PAGINA?rinvia=" + std::to_string(rinvii - 1);
    return out;
  }
  out.tipo = "text/html; charset=windows-1252";
  out.corpo = "<html><head><title>Pagina</title></head><body><p>RISPOSTA: OK;A;12;citt\xE0</p></body></html>";
  return out;
}
