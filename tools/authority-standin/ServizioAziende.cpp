// AZIENDE: the companies of the operators asked for, with their sites, as a
// downloaded package of the blocks Operatori.txt and Componenti.txt, each
// closed by EOF, cut from AZIENDE_Operatori.txt and AZIENDE_Componenti.txt of
// the data folder. The body names single operators (g=<group>&c=<code>) and
// runs of codes of one group (grda=<group>&da=<first>&a=<last>). Operators
// the registry does not hold are simply missing from the answer.
//
// Modes of this service (besides the server's own): senzacomponenti (no
// Componenti.txt block), operatorivuoto (an Operatori.txt block without
// lines), senzaeof (the lines without any block end), erroreinnome (the name
// of the first company returned holds "errore").
#include <cctype>
#include <set>
#include <sstream>
#include <utility>

#include "tools/authority-standin/Servizi.h"

namespace {

long numero(const std::string& s) {
  if (s.empty() || s.size() > 9) return -1;
  for (char c : s)
    if (c < '0' || c > '9') return -1;
  return std::stol(s);
}

// Group and code of a data line #g#,#c#,...
std::pair<std::string, long> chiave(const std::string& riga) {
  const size_t fineG = riga.find("#,#");
  if (riga.size() < 2 || riga[0] != '#' || fineG == std::string::npos) return {"", -1};
  const size_t fineC = riga.find('#', fineG + 3);
  return {riga.substr(1, fineG - 1), numero(riga.substr(fineG + 3, fineC - fineG - 3))};
}

std::vector<std::string> righe(const std::string& testo) {
  std::vector<std::string> out;
  std::istringstream in(testo);
  std::string riga;
  while (std::getline(in, riga)) {
    while (!riga.empty() && (riga.back() == '\r' || riga.back() == ' ')) riga.pop_back();
    if (!riga.empty()) out.push_back(riga);
  }
  return out;
}

}  // namespace

Risposta ServizioAziende(const Richiesta& r) {
  std::set<std::pair<std::string, long>> chiesti;
  std::string gruppoRange;
  long da = -1;
  for (const auto& [nome, valore] : CoppieCorpo(r.corpo)) {
    if (nome == "g") {
      gruppoRange = valore;
    } else if (nome == "c") {
      if (numero(valore) < 0) return RispostaErrore("codice operatore non valido (" + valore + ").");
      chiesti.insert({gruppoRange, numero(valore)});
    } else if (nome == "grda") {
      gruppoRange = valore;
    } else if (nome == "da") {
      da = numero(valore);
    } else if (nome == "a") {
      const long a = numero(valore);
      if (da < 0 || a < da || a - da > 100000) return RispostaErrore("intervallo di operatori non valido.");
      for (long c = da; c <= a; ++c) chiesti.insert({gruppoRange, c});
    }
  }
  if (chiesti.empty()) return RispostaErrore("nessun operatore indicato nella richiesta.");

  std::string operatori, componenti;
  if (!LeggiFileDati(r, "AZIENDE_Operatori.txt", operatori) || !LeggiFileDati(r, "AZIENDE_Componenti.txt", componenti))
    return PaginaErrore(500, "Errore interno", "Anagrafe delle aziende non disponibile.");

  const bool senzaEof = r.modo == "senzaeof";
  const char* const fine = senzaEof ? "" : "EOF\r\n";
  Risposta out;
  out.corpo = "Operatori.txt\r\n";
  bool primo = true;
  if (r.modo != "operatorivuoto") {
    for (std::string l : righe(operatori)) {
      if (!chiesti.count(chiave(l))) continue;
      if (primo && r.modo == "erroreinnome") {
        // A company's name that happens to hold the word.
        const size_t nome = l.find("#,#", l.find("#,#") + 3) + 3;
        l.insert(nome, "Terrorem ");
      }
      primo = false;
      out.corpo += l + "\r\n";
    }
  }
  out.corpo += fine;
  if (r.modo != "senzacomponenti") {
    out.corpo += "Componenti.txt\r\n";
    for (const std::string& l : righe(componenti))
      if (chiesti.count(chiave(l))) out.corpo += l + "\r\n";
    out.corpo += fine;
  }
  return out;
}
