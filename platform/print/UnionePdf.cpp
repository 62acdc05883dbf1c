/*
 * Parses classic PDF files in memory and produces two results: several parts joined into one PDF,
 * or an existing PDF with new document information appended. Pdf::leggi has to run first, since it
 * loads the bytes and fills the object table that oggetto and the page tree walk rely on; from
 * then on values are handled as offsets into those bytes. A join reads and checks each part whole,
 * gives its objects new numbers and copies them with rinumera rewriting the references. Both
 * results build the information object with corpoInfo, so aggiornaInfoPdf can recognise it by
 * comparing bytes.
 */
#include "platform/print/UnionePdf.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "platform/print/Assemblatore.h"

namespace print {
namespace {

// ---------------------------------------------------------------------------
// A reader of classic PDF files that understands their syntax, not one
// writer's layout: tokens are read as the format defines them (strings with
// their escapes and nesting, hex strings, names, comments), every
// cross-reference section is followed through /Prev, a newer entry hiding an
// older one. What it does not know (cross-reference streams, object streams,
// encryption, an entry that does not point at its object) makes it give up.
// ---------------------------------------------------------------------------

bool spazio(char c) { return c == 0 || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }
// strchr also finds the closing zero of its string, so a zero byte counts as a delimiter here;
// fineToken stops at one anyway, because spazio accepts it too.
bool delimitatore(char c) { return strchr("()<>[]{}/%", c) != nullptr; }

struct Rif {
  int n = 0, g = 0;
};

struct Pdf {
  // The whole file. Spans kept elsewhere are offsets into it, so it must not change once leggi has
  // filled it.
  QByteArray d;
  QByteArray versione;                         // "1.4"
  std::map<int, std::pair<qint64, int>> xref;  // object -> offset, generation (in use only)
  qsizetype trailer = -1;                      // the newest trailer dictionary
  // Where the newest cross-reference section starts; an appended update names it as its /Prev.
  qint64 ultimoXref = 0;
  // /Size of the newest trailer. leggi refuses entries at or above it, so it is also a free number
  // for a new object.
  int size = 0;

  struct Oggetto {
    qsizetype inizio = 0, fine = 0;  // the value after "n g obj", stream included, up to "endobj"
    qsizetype finePrima = 0;         // the end of the value before any stream
  };
  // Objects already parsed. A std::map keeps its elements in place, so pointers handed out by
  // oggetto stay valid while more are added.
  std::map<int, Oggetto> oggetti;

  // Skips white space and comments, which may stand between any two tokens; may answer d.size().
  qsizetype salta(qsizetype p) const {
    while (p < d.size()) {
      if (spazio(d[p])) {
        ++p;
      } else if (d[p] == '%') {
        while (p < d.size() && d[p] != '\n' && d[p] != '\r') ++p;
      } else {
        break;
      }
    }
    return p;
  }

  // The end of the token at `p` (whitespace skipped before); -1 when malformed.
  qsizetype fineToken(qsizetype p) const {
    if (p >= d.size()) return -1;
    const char c = d[p];
    if (c == '(') {
      // Depth of open parentheses; a backslash hides the byte after it. In "(a\)b)" the first ")"
      // is skipped and the second brings the depth back to 0, ending the string.
      int livello = 0;
      for (qsizetype i = p; i < d.size(); ++i) {
        if (d[i] == '\\') {
          ++i;
        } else if (d[i] == '(') {
          ++livello;
        } else if (d[i] == ')' && --livello == 0) {
          return i + 1;
        }
      }
      return -1;
    }
    if (c == '<' && p + 1 < d.size() && d[p + 1] == '<') return p + 2;
    if (c == '>' && p + 1 < d.size() && d[p + 1] == '>') return p + 2;
    if (c == '<') {
      const qsizetype f = d.indexOf('>', p);
      return f < 0 ? -1 : f + 1;
    }
    if (c == '[' || c == ']') return p + 1;
    if (c == ')' || c == '>' || c == '{' || c == '}') return -1;
    // A name, number or keyword. The scan starts one byte on, so that the "/" opening a name does
    // not end it at once.
    qsizetype i = p + 1;
    while (i < d.size() && !spazio(d[i]) && !delimitatore(d[i])) ++i;
    return i;
  }

  // At most n bytes from p, cut at the end of the file. A bad position or a negative length, as
  // from a fineToken of -1, gives an empty view, which fails every comparison and intero.
  QByteArrayView v(qsizetype p, qsizetype n) const {
    if (p < 0 || p >= d.size() || n < 0) return {};
    return QByteArrayView(d).sliced(p, std::min(n, d.size() - p));
  }

  static bool intero(QByteArrayView t) {
    if (t.isEmpty()) return false;
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  }

  // A reference "n g R" at `p`, with its end.
  std::optional<std::pair<Rif, qsizetype>> riferimento(qsizetype p) const {
    p = salta(p);
    const qsizetype f1 = fineToken(p);
    // "12 0 R" gives object 12, generation 0. "12 0 obj" or the numbers "12 0 5" give nothing, and
    // so does "1 0 RG", because the third token is compared whole.
    if (f1 < 0 || !intero(v(p, f1 - p))) return {};
    const qsizetype p2 = salta(f1);
    const qsizetype f2 = fineToken(p2);
    if (f2 < 0 || p2 == f1 || !intero(v(p2, f2 - p2))) return {};
    const qsizetype p3 = salta(f2);
    const qsizetype f3 = fineToken(p3);
    if (f3 < 0 || p3 == f2 || v(p3, f3 - p3) != "R") return {};
    return std::make_pair(Rif{v(p, f1 - p).toInt(), v(p2, f2 - p2).toInt()}, f3);
  }

  // The end of the value at `p`: a reference, a dictionary or array as a
  // whole, or one token; -1 when malformed.
  qsizetype fineValore(qsizetype p) const {
    p = salta(p);
    // References are tried first: read as a single token, "/Parent 2 0 R" would have the value 2,
    // and dizionario would then find "0" where it expects a key.
    if (auto r = riferimento(p)) return r->second;
    const qsizetype f = fineToken(p);
    if (f < 0) return -1;
    const QByteArrayView t = v(p, f - p);
    if (t == "<<" || t == "[") {
      const QByteArrayView chiusa = t == "<<" ? ">>" : "]";
      qsizetype q = salta(f);
      while (q < d.size()) {
        const qsizetype g = fineToken(q);
        if (g < 0) return -1;
        // Only the matching close ends the container. The other kind falls through to fineValore,
        // which refuses it, so "[ 1 >>" is malformed.
        if (v(q, g - q) == chiusa) return g;
        const qsizetype v = fineValore(q);
        if (v < 0) return -1;
        q = salta(v);
      }
      return -1;
    }
    if (t == ">>" || t == "]") return -1;
    return f;
  }

  // The entries of the dictionary at `p`: key -> span of its value.
  std::optional<std::map<QByteArray, std::pair<qsizetype, qsizetype>>> dizionario(qsizetype p) const {
    p = salta(p);
    if (v(p, 2) != "<<") return {};
    std::map<QByteArray, std::pair<qsizetype, qsizetype>> voci;
    qsizetype q = salta(p + 2);
    while (q < d.size()) {
      if (v(q, 2) == ">>") return voci;
      if (d[q] != '/') return {};
      const qsizetype fk = fineToken(q);
      const qsizetype iv = salta(fk);
      const qsizetype fv = fineValore(iv);
      if (fk < 0 || fv < 0) return {};
      // Keys keep their slash, as in "/Size". A key given twice keeps its last value.
      voci[d.mid(q, fk - q)] = {iv, fv};
      q = salta(fv);
    }
    return {};
  }

  std::optional<Rif> rifIn(const std::map<QByteArray, std::pair<qsizetype, qsizetype>>& voci,
                           const char* chiave) const {
    const auto it = voci.find(chiave);
    if (it == voci.end()) return {};
    const auto r = riferimento(it->second.first);
    // The reference must fill the whole span of the value; otherwise the entry does not count as
    // one.
    if (!r || r->second != it->second.second) return {};
    return r->first;
  }

  // One cross-reference section at `offset` and the trailer after it.
  bool leggiSezione(qint64 offset, std::set<qint64>& viste) {
    // An offset met twice means the /Prev chain loops; it is refused, which also ends the
    // recursion.
    if (offset <= 0 || offset >= d.size() || !viste.insert(offset).second) return false;
    qsizetype p = qsizetype(offset);
    if (v(p, 4) != "xref") return false;
    p = salta(p + 4);
    for (;;) {
      if (v(p, 7) == "trailer") break;
      const qsizetype f1 = fineToken(p);
      const qsizetype p2 = salta(f1);
      const qsizetype f2 = fineToken(p2);
      if (f1 < 0 || f2 < 0 || !intero(v(p, f1 - p)) || !intero(v(p2, f2 - p2))) return false;
      // A subsection header: "4 3" is followed by entries for objects 4, 5 and 6.
      const int primo = v(p, f1 - p).toInt(), quanti = v(p2, f2 - p2).toInt();
      p = f2;
      while (p < d.size() && (d[p] == ' ' || d[p] == '\r' || d[p] == '\n')) ++p;
      for (int i = 0; i < quanti; ++i, p += 20) {
        if (p + 20 > d.size()) return false;
        // An entry is 20 bytes: ten digits of offset, a space at 10, five digits of generation
        // from 11, a space at 16, the type at 17 and two bytes of line end, which are not looked
        // at.
        const QByteArrayView voce = v(p, 18);
        if (voce[10] != ' ' || voce[16] != ' ' || !intero(voce.first(10)) || !intero(voce.sliced(11, 5))) return false;
        const char tipo = voce[17];
        if (tipo != 'n' && tipo != 'f') return false;
        // A newer section, read first, has the say.
        if (tipo == 'n' && !xref.count(primo + i) && !liberi.count(primo + i))
          xref[primo + i] = {voce.first(10).toLongLong(), voce.sliced(11, 5).toInt()};
        else if (tipo == 'f' && !xref.count(primo + i))
          liberi.insert(primo + i);
      }
      p = salta(p);
    }
    const qsizetype t = salta(p + 7);
    const auto voci = dizionario(t);
    if (!voci || voci->count("/XRefStm") || voci->count("/Encrypt")) return false;
    // The newest section is read first, so only its trailer is kept; trailers reached through
    // /Prev serve just to continue the chain.
    if (trailer < 0) {
      trailer = t;
      const auto s = voci->find("/Size");
      if (s == voci->end()) return false;
      size = d.mid(s->second.first, s->second.second - s->second.first).toInt();
    }
    const auto prev = voci->find("/Prev");
    if (prev == voci->end()) return true;
    const QByteArrayView vp = v(prev->second.first, prev->second.second - prev->second.first);
    return intero(vp) && leggiSezione(vp.toLongLong(), viste);
  }
  // Numbers marked free by a section already read. An older section may still list such an object
  // as in use, and this keeps it from coming back.
  std::set<int> liberi;

  bool leggi(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return false;
    d = f.readAll();
    if (!d.startsWith("%PDF-")) return false;
    versione = d.mid(5, 3);
    // "startxref", the offset, "%%EOF" at the very end.
    const qsizetype sx = d.lastIndexOf("startxref");
    if (sx < 0) return false;
    const qsizetype p = salta(sx + 9);
    const qsizetype f1 = fineToken(p);
    qsizetype e = f1;
    while (e < d.size() && spazio(d[e])) ++e;
    if (f1 < 0 || !intero(v(p, f1 - p)) || v(e, 5) != "%%EOF") return false;
    // Kept as written in the file, for the /Prev of an update.
    ultimoXref = v(p, f1 - p).toLongLong();
    std::set<qint64> viste;
    if (!leggiSezione(ultimoXref, viste)) return false;
    // aggiornaInfoPdf gives its new object the number `size`, which must not be taken already.
    for (const auto& [n, voce] : xref)
      if (n >= size) return false;
    return true;
  }

  // Object `n` as its entry says: "n g obj", a value, an optional stream of
  // /Length bytes, "endobj".
  const Oggetto* oggetto(int n) {
    if (const auto it = oggetti.find(n); it != oggetti.end()) return &it->second;
    const auto e = xref.find(n);
    if (e == xref.end()) return nullptr;
    qsizetype p = qsizetype(e->second.first);
    // Consumes the next token if it is the expected one; on a mismatch it answers false.
    const auto fn = [&](const QByteArray& atteso) {
      p = salta(p);
      const qsizetype f = fineToken(p);
      if (f < 0 || v(p, f - p) != atteso) return false;
      p = f;
      return true;
    };
    // The byte before must be white space: an entry for object 2 pointing at the second digit of
    // "12 0 obj" would otherwise read as a good "2 0 obj".
    if (p <= 0 || p >= d.size() || (p > 0 && !spazio(d[p - 1])) || !fn(QByteArray::number(n)) ||
        !fn(QByteArray::number(e->second.second)) || !fn("obj"))
      return nullptr;
    Oggetto o;
    o.inizio = p;
    o.finePrima = fineValore(p);
    if (o.finePrima < 0) return nullptr;
    p = salta(o.finePrima);
    if (v(p, 6) == "stream") {
      const auto voci = dizionario(o.inizio);
      if (!voci || !voci->count("/Length")) return nullptr;
      const auto [lv, lf] = voci->at("/Length");
      QByteArray lunghezza = d.mid(lv, lf - lv);
      // /Length may be a reference to an object holding the number. That object is read through
      // this same method, and an object naming itself is refused, as it would recurse without end.
      if (const auto r = riferimento(lv); r && r->second == lf) {
        if (r->first.n == n) return nullptr;
        const Oggetto* l = oggetto(r->first.n);
        if (!l) return nullptr;
        lunghezza = d.mid(l->inizio, l->finePrima - l->inizio).trimmed();
      }
      if (!intero(lunghezza)) return nullptr;
      // The data starts right after CR LF or LF. A lone CR is refused, since it would be unclear
      // whether a following byte belongs to the data.
      p += 6;
      if (v(p, 2) == "\r\n")
        p += 2;
      else if (v(p, 1) == "\n")
        p += 1;
      else
        return nullptr;
      p += lunghezza.toLongLong();
      if (p > d.size()) return nullptr;
      // Finding "endstream" where the length leads confirms the length; a wrong one makes the
      // object unreadable instead of cutting its data.
      p = salta(p);
      if (v(p, 9) != "endstream") return nullptr;
      p += 9;
    }
    o.fine = p;
    if (!fn("endobj")) return nullptr;
    return &(oggetti[n] = o);
  }
};

// The bytes of a value with every reference renumbered; strings, names and
// stream data as they were.
QByteArray rinumera(const Pdf& pdf, qsizetype da, qsizetype a, const std::map<int, int>& nuovi, bool& ok) {
  // Works token by token, so "1 0 R" inside a string is copied as text. White space and comments
  // between tokens are copied too. The span must stop before any stream, whose bytes are not PDF
  // syntax.
  QByteArray out;
  qsizetype p = da;
  while (p < a) {
    const qsizetype q = pdf.salta(p);
    out.append(pdf.d.constData() + p, q - p);
    if (q >= a) break;
    if (const auto r = pdf.riferimento(q); r && r->second <= a) {
      const auto it = nuovi.find(r->first.n);
      // A reference to an object the part does not have is null, as the format says.
      out += it == nuovi.end() ? QByteArray("null") : QByteArray::number(it->second) + " 0 R";
      p = r->second;
      continue;
    }
    const qsizetype f = pdf.fineToken(q);
    // A malformed token, or one reaching past the span, only sets `ok` to false. It is not set
    // back to true here, so callers can check once after many calls.
    if (f < 0 || f > a) {
      ok = false;
      return {};
    }
    out.append(pdf.d.constData() + q, f - q);
    p = f;
  }
  return out;
}

// The page objects of a part in order, through every level of its page
// tree; the tree's nodes; the attributes a node hands down to its pages.
struct Albero {
  std::vector<int> fogli;
  std::set<int> nodi;
  std::map<int, std::map<QByteArray, std::pair<qsizetype, qsizetype>>> ereditati;  // page -> key -> value span
};

// `eredita` is passed by value: what one node adds reaches its own kids but not its siblings.
bool leggiAlbero(Pdf& pdf, int nodo, std::map<QByteArray, std::pair<qsizetype, qsizetype>> eredita, Albero& a,
                 int profondita) {
  static const QByteArray kEreditabili[] = {"/Resources", "/MediaBox", "/CropBox", "/Rotate"};
  const Pdf::Oggetto* o = pdf.oggetto(nodo);
  if (!o || profondita > 64) return false;
  const auto voci = pdf.dizionario(o->inizio);
  if (!voci || !voci->count("/Type")) return false;
  const auto [tv, tf] = voci->at("/Type");
  const QByteArray tipo = pdf.d.mid(tv, tf - tv);
  // The nearest value wins: a node's own entry replaces the one from above before it goes down to
  // the kids.
  for (const QByteArray& k : kEreditabili)
    if (voci->count(k)) eredita[k] = voci->at(k);
  if (tipo == "/Page") {
    a.fogli.push_back(nodo);
    // Only what the page lacks is noted, so adding it later cannot give the page a key twice.
    for (const auto& [k, v] : eredita)
      if (!voci->count(k)) a.ereditati[nodo][k] = v;
    return true;
  }
  // A tree node reached a second time is refused, which stops a tree that loops back on itself.
  if (tipo != "/Pages" || !voci->count("/Kids") || !a.nodi.insert(nodo).second) return false;
  const auto [kv, kf] = voci->at("/Kids");
  qsizetype p = pdf.salta(kv);
  if (pdf.v(p, 1) != "[") return false;
  p = pdf.salta(p + 1);
  while (p < kf && pdf.d[p] != ']') {
    const auto r = pdf.riferimento(p);
    if (!r || !leggiAlbero(pdf, r->first.n, eredita, a, profondita + 1)) return false;
    p = pdf.salta(r->second);
  }
  // True only when the loop stopped at the closing bracket, inside the span of /Kids.
  return p < kf;
}

QByteArray dataPdf(const QDateTime& t) {
  const QDateTime l = t.isValid() ? t : QDateTime::currentDateTime();
  // Minutes from UTC. At 5 hours 30 ahead this is 330, written as +05'30'; at zero the date ends
  // in Z.
  const int offset = l.offsetFromUtc() / 60;
  QByteArray d = "D:" + l.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
  if (offset == 0) return d + "Z";
  const int a = std::abs(offset);
  return d + (offset < 0 ? "-" : "+") + QByteArray::number(a / 60).rightJustified(2, '0') + "'" +
         QByteArray::number(a % 60).rightJustified(2, '0') + "'";
}

// A PDF text string: UTF-16 with its byte-order mark, written in hex.
QByteArray stringaPdf(const QString& s) {
  // "Aè" becomes <FEFF004100E8>. Hex leaves no parentheses or backslashes to escape, and a
  // character beyond 16 bits goes out as its two surrogates.
  QByteArray out = "<FEFF";
  for (QChar c : s) out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
  return out + ">";
}

// The producer a part's own document information names, as written.
QByteArray produttore(Pdf& pdf) {
  const auto t = pdf.dizionario(pdf.trailer);
  if (!t) return {};
  const auto info = pdf.rifIn(*t, "/Info");
  const Pdf::Oggetto* o = info ? pdf.oggetto(info->n) : nullptr;
  const auto voci = o ? pdf.dizionario(o->inizio) : std::nullopt;
  if (!voci || !voci->count("/Producer")) return {};
  const auto [v, f] = voci->at("/Producer");
  return pdf.d.mid(v, f - v);
}

QByteArray corpoInfo(const InfoPdf& info, const QByteArray& produttore) {
  QByteArray c = "<<\n/Title " + stringaPdf(info.titolo) + "\n/Author " + stringaPdf(info.autore) + "\n";
  if (!produttore.isEmpty()) c += "/Producer " + produttore + "\n";
  return c + "/CreationDate (" + dataPdf(info.creazione) + ")\n>>";
}

}  // namespace

// Reading, checking and numbering finish before the destination is opened, so a part that is
// refused leaves a file already there untouched.
bool unisciPdf(const QStringList& parti, const std::vector<int>& ordine, const QString& destinazione,
               const InfoPdf& info) {
  if (parti.isEmpty()) return false;
  std::vector<Pdf> lette(size_t(parti.size()));
  std::vector<Albero> alberi(lette.size());
  std::vector<int> info0(lette.size(), -1), catalogo(lette.size(), -1);
  for (size_t i = 0; i < lette.size(); ++i) {
    Pdf& pdf = lette[i];
    if (!pdf.leggi(parti[int(i)])) return false;
    const auto t = pdf.dizionario(pdf.trailer);
    const auto radice = t ? pdf.rifIn(*t, "/Root") : std::nullopt;
    if (const auto inf = t ? pdf.rifIn(*t, "/Info") : std::nullopt) info0[i] = inf->n;
    const Pdf::Oggetto* cat = radice ? pdf.oggetto(radice->n) : nullptr;
    const auto voci = cat ? pdf.dizionario(cat->inizio) : std::nullopt;
    const auto pagine = voci ? pdf.rifIn(*voci, "/Pages") : std::nullopt;
    if (!pagine || !leggiAlbero(pdf, pagine->n, {}, alberi[i], 0)) return false;
    // Every listed object is parsed now, whether a page uses it or not. The copying loop below
    // relies on this when it dereferences oggetto without a test.
    catalogo[i] = radice->n;
    for (const auto& [n, voce] : pdf.xref)
      if (!pdf.oggetto(n)) return false;
  }

  // New numbers: 1 the catalogue, 2 the page tree, 3 the document
  // information, then every object of each part but its catalogue, its page
  // tree and its own information.
  constexpr int kCatalogo = 1, kAlbero = 2, kInfo = 3;
  // With a first part of objects 1 catalogue, 2 tree, 3 page, 4 information and 5 page, 3 becomes
  // 4 and 5 stays 5; the next part starts at 6.
  int prossimo = 4;
  std::vector<std::map<int, int>> nuovi(lette.size());
  for (size_t i = 0; i < lette.size(); ++i) {
    nuovi[i][catalogo[i]] = kCatalogo;
    // All tree nodes map to the one new tree, so each page's /Parent comes out as "2 0 R" by plain
    // renumbering.
    for (int nodo : alberi[i].nodi) nuovi[i][nodo] = kAlbero;
    for (const auto& [n, voce] : lette[i].xref)
      if (!nuovi[i].count(n) && n != info0[i]) nuovi[i][n] = prossimo++;
  }
  std::vector<int> fogli;
  // Sheets taken so far from each part. With `ordine` 0, 1, 0 the result has the first sheet of
  // part 0, the first of part 1, then the second of part 0.
  std::vector<size_t> presi(lette.size(), 0);
  for (int p : ordine) {
    if (p < 0 || size_t(p) >= lette.size() || presi[size_t(p)] >= alberi[size_t(p)].fogli.size()) return false;
    fogli.push_back(nuovi[size_t(p)].at(alberi[size_t(p)].fogli[presi[size_t(p)]++]));
  }
  // A sheet left over means `ordine` and the parts disagree, and the join is refused.
  for (size_t i = 0; i < lette.size(); ++i)
    if (presi[i] != alberi[i].fogli.size()) return false;

  QFile f(destinazione);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QByteArray versione = lette[0].versione;
  // The highest version among the parts; comparing the bytes is enough for the form "1.4".
  for (const Pdf& p : lette) versione = std::max(versione, p.versione);
  std::vector<qint64> posizioni(size_t(prossimo), 0);
  QByteArray out = "%PDF-" + versione + "\n%\xE2\xE3\xCF\xD3\n";
  bool ok = true;
  auto scrivi = [&](int n, const QByteArray& corpo) {
    // The final offset of the object: what the file has taken plus what still waits in `out`. It
    // must be noted before the object is appended.
    posizioni[size_t(n)] = f.pos() + out.size();
    out += QByteArray::number(n) + " 0 obj\n" + corpo + "\nendobj\n";
    // Flushed at about 1 MiB, to bound the memory held. After a failed write nothing more is
    // written, but the buffer is still emptied.
    if (out.size() > (1 << 20)) {
      ok = ok && f.write(out) == out.size();
      out.clear();
    }
  };
  scrivi(kCatalogo, "<<\n/Type /Catalog\n/Pages 2 0 R\n>>");
  QByteArray kids;
  for (int n : fogli) kids += QByteArray::number(n) + " 0 R\n";
  scrivi(kAlbero,
         "<<\n/Type /Pages\n/Kids [\n" + kids + "]\n/Count " + QByteArray::number(qsizetype(fogli.size())) + "\n>>");
  scrivi(kInfo, corpoInfo(info, produttore(lette[0])));
  for (size_t i = 0; i < lette.size(); ++i) {
    Pdf& pdf = lette[i];
    for (const auto& [n, voce] : pdf.xref) {
      const auto nn = nuovi[i].find(n);
      // The catalogue and tree nodes were written anew above, and the part's own information
      // object has no number at all.
      if (nn == nuovi[i].end() || nn->second <= kInfo) continue;
      const Pdf::Oggetto& o = *pdf.oggetto(n);
      QByteArray corpo = rinumera(pdf, o.inizio, o.finePrima, nuovi[i], ok);
      // A page takes with it what its tree's nodes handed down.
      if (const auto e = alberi[i].ereditati.find(n); e != alberi[i].ereditati.end()) {
        // The value ends with the page's own dictionary, so the last ">>" closes it and the added
        // entries land at its top level.
        const qsizetype chiusa = corpo.lastIndexOf(">>");
        if (chiusa < 0) {
          ok = false;
          break;
        }
        QByteArray aggiunte;
        for (const auto& [k, v] : e->second)
          aggiunte += k + " " + rinumera(pdf, v.first, v.second, nuovi[i], ok) + "\n";
        corpo.insert(chiusa, aggiunte);
      }
      // The stream, if there is one, is copied byte for byte, so its /Length still holds.
      corpo += pdf.d.mid(o.finePrima, o.fine - o.finePrima);
      scrivi(nn->second, corpo);
    }
  }
  const qint64 xref = f.pos() + out.size();
  // Object 0 heads the free list, so the table has `prossimo` entries; with 8 objects written it
  // starts "0 9" and /Size is 9. Each line must be exactly 20 bytes, hence the space before the
  // line feed.
  out += "xref\n0 " + QByteArray::number(prossimo) + "\n0000000000 65535 f \n";
  for (int n = 1; n < prossimo; ++n)
    out += QByteArray::number(posizioni[size_t(n)]).rightJustified(10, '0') + " 00000 n \n";
  out += "trailer\n<<\n/Size " + QByteArray::number(prossimo) + "\n/Root 1 0 R\n/Info 3 0 R\n>>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
  ok = ok && f.write(out) == out.size() && f.flush();
  f.close();
  if (!ok) QFile::remove(destinazione);
  return ok;
}

bool aggiornaInfoPdf(const QString& percorso, const InfoPdf& info) {
  Pdf pdf;
  if (!pdf.leggi(percorso)) return false;
  const auto t = pdf.dizionario(pdf.trailer);
  const auto radice = t ? pdf.rifIn(*t, "/Root") : std::nullopt;
  if (!radice || !pdf.oggetto(radice->n)) return false;
  const QByteArray prod = produttore(pdf);
  const QByteArray corpo = corpoInfo(info, prod);
  // Made by the join, the PDF has it already.
  if (const auto inf = pdf.rifIn(*t, "/Info")) {
    // `fine` includes the white space before "endobj" and `inizio` that after "obj", so both ends
    // are trimmed before comparing.
    const Pdf::Oggetto* o = pdf.oggetto(inf->n);
    if (o && pdf.d.mid(o->inizio, o->fine - o->inizio).trimmed() == corpo) return true;
  }
  QFile f(percorso);
  if (!f.open(QIODevice::ReadWrite | QIODevice::Append)) return false;
  // The update is appended and the old bytes stay as they are. With /Size 12 the information
  // becomes object 12, the new table lists it alone, /Size becomes 13 and /Prev leads to the older
  // entries.
  const int n = pdf.size;
  QByteArray agg;
  if (!pdf.d.endsWith('\n')) agg += '\n';
  // Offsets count from the start of the file, including the line feed added when the file does not
  // end in one.
  const qint64 posObj = pdf.d.size() + agg.size();
  agg += QByteArray::number(n) + " 0 obj\n" + corpo + "\nendobj\n";
  const qint64 posXref = pdf.d.size() + agg.size();
  agg += "xref\n" + QByteArray::number(n) + " 1\n" + QByteArray::number(posObj).rightJustified(10, '0') +
         " 00000 n \ntrailer\n<<\n/Size " + QByteArray::number(n + 1) + "\n/Root " + QByteArray::number(radice->n) +
         " " + QByteArray::number(radice->g) + " R\n/Info " + QByteArray::number(n) + " 0 R\n/Prev " +
         QByteArray::number(pdf.ultimoXref) + "\n>>\nstartxref\n" + QByteArray::number(posXref) + "\n%%EOF\n";
  // A failure here can leave part of the update at the end of the file; mettiAlPosto then deletes
  // that file.
  return f.write(agg) == agg.size() && f.flush();
}

}  // namespace print
