// AGGIORNADB: the registry data of the training bodies asked for, as a
// downloaded package. The body names the bodies as repeated pairs
// g=<group>&c=<code>; the answer holds the blocks oper.tx1, compo.tx1,
// sediocc.tx1 and sediutil.tx1, each closed by EOF, cut from the files
// AGGIORNADB_<name> of the data folder to the bodies asked for (the
// occasional sites to those their sites use). In the mode "aggiornamento" the
// files AGGIORNADB_AGG_<name> give an update of the same bodies (new names and
// phone numbers, a new site), and AGGIORNADB_AGG_tabelle.txt (the flag
// aggiorna.tab and ParamPFA.tx1) closes the package as it stands.
#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <utility>

#include "tools/authority-standin/Servizi.h"

namespace {

std::vector<std::string> righe(const std::string& testo) {
  std::vector<std::string> out;
  std::string riga;
  std::istringstream in(testo);
  while (std::getline(in, riga)) {
    while (!riga.empty() && (riga.back() == '\r' || riga.back() == ' ')) riga.pop_back();
    if (!riga.empty()) out.push_back(riga);
  }
  return out;
}

// Field i of a data line #a#,#b#,... ("" when the line has fewer fields).
std::string campo(const std::string& riga, int i) {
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

// The values of a field in body order, repeated pairs included (the
// library's own parser drops a pair equal to an earlier one: two bodies with
// the same code in different groups would lose a code).
std::vector<std::string> valoriCorpo(const Richiesta& r, const std::string& nome) {
  if (r.corpo.empty()) return r.valori(nome);
  std::vector<std::string> out;
  for (auto& [campo, valore] : CoppieCorpo(r.corpo))
    if (campo == nome) out.push_back(std::move(valore));
  return out;
}

bool numerico(const std::string& s) {
  return !s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void blocco(std::string& out, const char* nome, const std::vector<std::string>& linee) {
  out += nome;
  out += "\r\n";
  for (const auto& l : linee) out += l + "\r\n";
  out += "EOF\r\n";
}

}  // namespace

Risposta ServizioAggiornaDB(const Richiesta& r) {
  const auto gruppi = valoriCorpo(r, "g");
  const auto codici = valoriCorpo(r, "c");
  if (gruppi.empty()) return RispostaErrore("nessun operatore indicato nella richiesta.");
  if (gruppi.size() != codici.size()) return RispostaErrore("richiesta non valida.");

  const bool aggiornamento = r.modo == "aggiornamento";
  const std::string prefisso = aggiornamento ? "AGGIORNADB_AGG_" : "AGGIORNADB_";
  std::string oper, compo, sediocc, sediutil, tabelle;
  if (!LeggiFileDati(r, prefisso + "oper.tx1", oper) || !LeggiFileDati(r, prefisso + "compo.tx1", compo))
    return PaginaErrore(500, "Errore interno", "Anagrafe regionale non disponibile.");
  LeggiFileDati(r, prefisso + "sediocc.tx1", sediocc);
  LeggiFileDati(r, prefisso + "sediutil.tx1", sediutil);
  if (aggiornamento) LeggiFileDati(r, "AGGIORNADB_AGG_tabelle.txt", tabelle);

  const auto righeOper = righe(oper);
  std::vector<std::pair<std::string, long>> chiesti;
  std::vector<std::string> outOper;
  for (size_t i = 0; i < gruppi.size(); ++i) {
    const std::string& g = gruppi[i];
    const std::string& c = codici[i];
    if (g.size() != 1 || std::string("ABCD").find(g[0]) == std::string::npos)
      return RispostaErrore("il gruppo " + g + " non \xE8 abilitato allo scarico della base dati.");
    if (!numerico(c)) return RispostaErrore("codice operatore non valido (" + g + " - " + c + ").");
    const long codice = std::stol(c);
    const auto chiave = std::make_pair(g, codice);
    if (std::find(chiesti.begin(), chiesti.end(), chiave) != chiesti.end()) continue;
    const auto it = std::find_if(righeOper.begin(), righeOper.end(), [&](const std::string& l) {
      return campo(l, 0) == g && numerico(campo(l, 1)) && std::stol(campo(l, 1)) == codice;
    });
    if (it == righeOper.end())
      return RispostaErrore("l'operatore " + g + " - " + c + " non risulta registrato all'anagrafe regionale.");
    chiesti.push_back(chiave);
    outOper.push_back(*it);
  }

  auto chiesto = [&](const std::string& l) {
    const std::string c = campo(l, 1);
    return numerico(c) &&
           std::find(chiesti.begin(), chiesti.end(), std::make_pair(campo(l, 0), std::stol(c))) != chiesti.end();
  };
  std::vector<std::string> outCompo, outUtil, outOcc;
  for (const auto& l : righe(compo))
    if (chiesto(l)) outCompo.push_back(l);
  std::set<std::string> occasionali;
  for (const auto& l : righe(sediutil))
    if (chiesto(l)) {
      outUtil.push_back(l);
      occasionali.insert(campo(l, 3));
    }
  for (const auto& l : righe(sediocc))
    if (occasionali.count(campo(l, 0))) outOcc.push_back(l);

  Risposta out;
  blocco(out.corpo, "oper.tx1", outOper);
  blocco(out.corpo, "compo.tx1", outCompo);
  blocco(out.corpo, "sediocc.tx1", outOcc);
  blocco(out.corpo, "sediutil.tx1", outUtil);
  out.corpo += tabelle;
  return out;
}
