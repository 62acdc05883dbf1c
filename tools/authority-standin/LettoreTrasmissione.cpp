/*
 * Reads a transmission file as the receiving side would and returns the first fault found, or an
 * empty string when there is none. An upload body is cut at its first line feed into name and
 * text, and both go through the same check as a saved file. That check splits the whole text into
 * lines, then takes each line through the character test, the split into fields and the rules of
 * its record. The helpers report in the same way, so an empty string must always mean "no fault".
 */
#include "tools/authority-standin/LettoreTrasmissione.h"

#include <cstdio>
#include <map>
#include <regex>
#include <vector>

namespace {

const char* const kTipoFile = "KVR_ALLEGATO_RICH_ATTIV_EDIZIONI_PIANI_IMPRESA_2018";

// Place of each letter in the file and the number of fields of its records.
struct Tipo {
  int posto;
  size_t campi;
};
// The count includes the letter itself, which is field 0. The places only have to stay level or
// rise from one record to the next.
const std::map<std::string, Tipo>& Tipi() {
  static const std::map<std::string, Tipo> tipi = {
      {"Z", {0, 10}}, {"A", {1, 16}}, {"C", {2, 16}}, {"D", {3, 12}}, {"E", {4, 41}},
      {"F", {5, 15}}, {"G", {6, 12}}, {"H", {7, 11}}, {"I", {8, 11}},
  };
  return tipi;
}

std::string Riga(size_t n) { return "riga " + std::to_string(n) + ": "; }

// The lines of the text without their ends, or the fault of a line end.
std::string Righe(const std::string& testo, FineRiga fine, std::vector<std::string>& righe) {
  if (testo.empty()) return "il file \xE8 vuoto";
  size_t inizio = 0;
  while (inizio < testo.size()) {
    const size_t n = righe.size() + 1;
    const size_t lf = testo.find('\n', inizio);
    const size_t cr = testo.find('\r', inizio);
    if (fine == FineRiga::Lf) {
      if (cr != std::string::npos && (lf == std::string::npos || cr < lf))
        return Riga(n) + "ritorno carrello (CR) nel testo inviato: ogni riga deve finire con un solo line feed";
      if (lf == std::string::npos) return Riga(n) + "l'ultima riga non termina con un line feed";
      righe.push_back(testo.substr(inizio, lf - inizio));
      inizio = lf + 1;
      continue;
    }
    if (cr == std::string::npos && lf == std::string::npos) return Riga(n) + "l'ultima riga non termina con CR LF";
    // npos is the largest size_t, so a line feed with no CR anywhere after it also lands here.
    // Both being npos was ruled out just above.
    if (lf < cr) return Riga(n) + "la riga termina con un line feed senza CR (attesi CR LF)";
    // The bound comes first because the CR may be the last byte of the text.
    if (cr + 1 >= testo.size() || testo[cr + 1] != '\n')
      return Riga(n) + "la riga termina con un CR senza line feed (attesi CR LF)";
    righe.push_back(testo.substr(inizio, cr - inizio));
    inizio = cr + 2;
  }
  return {};
}

// Windows-1252 text: no control character, none of the five bytes the code
// page leaves undefined, and no multi-byte UTF-8 sequence (a file saved as
// UTF-8 shows its accented letters so).
std::string Caratteri(const std::string& riga) {
  // The bound makes a sequence cut off by the end of the line count as no sequence.
  const auto continua = [&](size_t i) {
    return i < riga.size() && (static_cast<unsigned char>(riga[i]) & 0xC0) == 0x80;
  };
  for (size_t i = 0; i < riga.size(); ++i) {
    const auto c = static_cast<unsigned char>(riga[i]);
    if (c < 0x20 || c == 0x7F) return "carattere di controllo nel testo";
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) {
      char esa[8];
      std::snprintf(esa, sizeof esa, "0x%02X", c);
      return std::string("byte ") + esa + " non definito in Windows-1252";
    }
    // The lead byte tells how many continuation bytes must follow. C3 A8 (an accented e in UTF-8)
    // expects one and finds it, so the line is refused; E8 followed by a blank, the same letter in
    // Windows-1252, expects two, finds none and passes. As the lead byte is met first, C3 81 is
    // reported as UTF-8 and not as the undefined byte 81.
    const int seguito = (c >= 0xC2 && c <= 0xDF) ? 1 : (c >= 0xE0 && c <= 0xEF) ? 2 : (c >= 0xF0 && c <= 0xF4) ? 3 : 0;
    bool utf8 = seguito > 0;
    for (int k = 1; utf8 && k <= seguito; ++k) utf8 = continua(i + k);
    if (utf8) return "sequenza di byte UTF-8: il file deve essere in Windows-1252";
  }
  return {};
}

// The fields of a "#"-framed line, or the fault of its frame.
std::string Campi(const std::string& riga, std::vector<std::string>& campi) {
  // A lone "#" is both first and last character, so without the length test the subtraction below
  // would wrap around.
  if (riga.size() < 2 || riga.front() != '#' || riga.back() != '#') return "record non racchiuso tra #";
  const std::string dentro = riga.substr(1, riga.size() - 2);
  size_t inizio = 0;
  for (;;) {
    // With the outer # gone, fields are parted by the three characters #,# and a bare comma stays
    // inside its field. "#Z#,#EOF#" becomes "Z#,#EOF" and gives "Z" and "EOF". At least one field
    // is pushed, even for "##", so the caller may read field 0.
    const size_t sep = dentro.find("#,#", inizio);
    campi.push_back(dentro.substr(inizio, sep == std::string::npos ? std::string::npos : sep - inizio));
    if (sep == std::string::npos) break;
    inizio = sep + 3;
  }
  for (size_t k = 0; k < campi.size(); ++k)
    if (campi[k].find('#') != std::string::npos)
      return "il campo " + std::to_string(k + 1) + " contiene il carattere #";
  return {};
}

// Eight digits without separators, years 2000 to 2099; the day is not measured against its month.
bool Data(const std::string& s) {
  return std::regex_match(s, std::regex("20[0-9]{2}(0[1-9]|1[0-2])(0[1-9]|[12][0-9]|3[01])"));
}

}  // namespace

std::string VerificaTrasmissione(const std::string& nome, const std::string& testo, FineRiga fine) {
  std::smatch m;
  static const std::regex kNome("(DEBUG_)?QB63ZAL_([1-9][0-9]*)\\.([A-Za-z])([1-9][0-9]*)");
  if (!std::regex_match(nome, m, kNome)) return "nome del file non valido: " + nome;
  // "DEBUG_QB63ZAL_15.A203" gives number 15, group A and operator 203. They stay strings and are
  // compared as such, so a field "015" does not agree with 15.
  const std::string numero = m[2], gruppo = m[3], operatore = m[4];

  std::vector<std::string> righe;
  // All line ends are checked before any record, so a bad end on the last line is reported ahead
  // of a wrong record on the first.
  if (std::string errore = Righe(testo, fine, righe); !errore.empty()) return errore;

  std::map<std::string, int> conta;
  int ultimoPosto = -1;
  std::string ultimaLettera, data;
  bool chiuso = false;
  for (size_t i = 0; i < righe.size(); ++i) {
    const size_t n = i + 1;
    if (chiuso) return Riga(n) + "righe dopo la chiusura #Z#,#EOF#";
    if (std::string errore = Caratteri(righe[i]); !errore.empty()) return Riga(n) + errore;
    std::vector<std::string> c;
    if (std::string errore = Campi(righe[i], c); !errore.empty()) return Riga(n) + errore;
    const std::string& lettera = c[0];
    if (lettera == "Z" && n > 1) {
      if (c.size() != 2 || c[1] != "EOF") return Riga(n) + "record Z ripetuto: atteso solo #Z#,#EOF# in chiusura";
      chiuso = true;
      continue;
    }
    const auto tipo = Tipi().find(lettera);
    if (tipo == Tipi().end()) return Riga(n) + "tipo di record sconosciuto \"" + lettera + "\"";
    if (n == 1 && lettera != "Z") return Riga(n) + "manca il record Z di testata";
    // An equal place passes, which lets a letter repeat; a D (3) after an E (4) is refused. A
    // skipped letter is not noticed here but in the count after the loop.
    if (tipo->second.posto < ultimoPosto)
      return Riga(n) + "record " + lettera + " fuori ordine (dopo un record " + ultimaLettera + ")";
    if (lettera == "A" && conta[lettera] > 0) return Riga(n) + "record A ripetuto";
    // This must precede the rules below, which index the fields directly; the smallest count in
    // the table is 10, enough for c[9].
    if (c.size() != tipo->second.campi)
      return Riga(n) + "il record " + lettera + " ha " + std::to_string(c.size()) + " campi invece di " +
             std::to_string(tipo->second.campi);
    ultimoPosto = tipo->second.posto;
    ultimaLettera = lettera;
    ++conta[lettera];

    if (lettera == "Z") {
      if (c[1] != kTipoFile) return Riga(n) + "tipo di file sconosciuto \"" + c[1] + "\"";
      if (c[2] != "72" || c[3] != "2018") return Riga(n) + "codice o anno del bando errati";
      if (c[7] != numero) return Riga(n) + "numero domanda " + c[7] + " diverso da " + numero + " del nome del file";
      if (c[4] != gruppo || c[5] != operatore)
        return Riga(n) + "operatore " + c[4] + c[5] + " diverso da " + gruppo + operatore + " del nome del file";
      if (!Data(c[9])) return Riga(n) + "data di creazione non valida";
      // Kept for the later records, each of which must end with this same date.
      data = c[9];
      continue;
    }
    // The other records carry the number in field 1, the header in field 7. Group and operator are
    // compared only in A, C and D.
    if (c[1] != numero) return Riga(n) + "numero domanda " + c[1] + " diverso da " + numero + " del nome del file";
    if (c[2] != "72" || c[3] != "2018") return Riga(n) + "codice o anno del bando errati";
    if ((lettera == "A" || lettera == "C" || lettera == "D") && (c[4] != gruppo || c[5] != operatore))
      return Riga(n) + "operatore " + c[4] + c[5] + " diverso da " + gruppo + operatore + " del nome del file";
    if (c.back() != data) return Riga(n) + "data di creazione diversa da quella della testata";
  }
  if (!chiuso) return "manca la riga di chiusura #Z#,#EOF#";
  for (const char* lettera : {"A", "C", "D", "E", "F"})
    if (conta[lettera] == 0) return std::string("nessun record ") + lettera + " nel file";
  return {};
}

// The name's line is cut off first, so faults count lines from the file's own first line. A CR
// before that line feed would stay in the name and make it fail the name pattern.
std::string VerificaUpload(const std::string& corpo) {
  const size_t lf = corpo.find('\n');
  if (lf == std::string::npos) return "nome del file mancante";
  const std::string nome = corpo.substr(0, lf);
  if (nome.find_first_of("/\\") != std::string::npos) return "nome del file non valido: " + nome;
  return VerificaTrasmissione(nome, corpo.substr(lf + 1), FineRiga::Lf);
}
