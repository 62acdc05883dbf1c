#include "platform/print/UnionePdf.h"

#include <QFile>
#include <QRegularExpression>
#include <map>

namespace print {
namespace {

// One part as written: its objects by number, as the bytes between
// "n 0 obj" and "endobj", and what its trailer and page tree say.
struct Parte {
  QByteArray intestazione;  // up to the first object
  std::map<int, QByteArray> oggetti;
  int radice = 0, info = 0, albero = 0;
  std::vector<int> fogli;  // the page objects, in order
};

int riferimento(const QByteArray& testo, const char* chiave) {
  static const QRegularExpression re(QStringLiteral("(\\d+)\\s+0\\s+R"));
  const qsizetype i = testo.indexOf(chiave);
  if (i < 0) return 0;
  const auto m = re.match(QString::fromLatin1(testo.mid(i + qsizetype(strlen(chiave)), 32)));
  return m.hasMatch() && m.capturedStart() < 3 ? m.captured(1).toInt() : 0;
}

// The dictionary of an object: all of it, or what stands before its stream.
qsizetype fineDizionario(const QByteArray& corpo) {
  const qsizetype s = corpo.indexOf(">>\nstream\n");
  return s < 0 ? corpo.size() : s + 2;
}

bool leggi(const QString& percorso, Parte& p) {
  QFile f(percorso);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray dati = f.readAll();
  const qsizetype sx = dati.lastIndexOf("startxref");
  const qsizetype tr = dati.lastIndexOf("trailer");
  if (sx < 0 || tr < 0) return false;
  const qsizetype xref = dati.mid(sx + 9, 32).trimmed().split('\n').value(0).toLongLong();
  if (xref <= 0 || !dati.mid(xref).startsWith("xref")) return false;
  // "xref", "0 n", then n entries of 20 bytes.
  qsizetype pos = dati.indexOf('\n', xref) + 1;
  const QList<QByteArray> sezione = dati.mid(pos, dati.indexOf('\n', pos) - pos).trimmed().split(' ');
  const int primo = sezione.value(0).toInt(), quanti = sezione.value(1).toInt();
  pos = dati.indexOf('\n', pos) + 1;
  std::map<qsizetype, int> perPosizione;
  for (int i = 0; i < quanti; ++i, pos += 20) {
    const QByteArray voce = dati.mid(pos, 20);
    if (voce.size() < 18) return false;
    if (voce.at(17) == 'n') perPosizione[voce.left(10).toLongLong()] = primo + i;
  }
  if (perPosizione.empty()) return false;
  p.intestazione = dati.left(perPosizione.begin()->first);
  for (auto it = perPosizione.begin(); it != perPosizione.end(); ++it) {
    const qsizetype fine = std::next(it) == perPosizione.end() ? xref : std::next(it)->first;
    QByteArray oggetto = dati.mid(it->first, fine - it->first);
    const QByteArray apertura = QByteArray::number(it->second) + " 0 obj";
    const qsizetype chiusura = oggetto.lastIndexOf("endobj");
    if (!oggetto.startsWith(apertura) || chiusura < 0) return false;
    p.oggetti[it->second] = oggetto.mid(apertura.size(), chiusura - apertura.size());
  }
  const QByteArray coda = dati.mid(tr, sx - tr);
  p.radice = riferimento(coda, "/Root");
  p.info = riferimento(coda, "/Info");
  if (!p.oggetti.count(p.radice)) return false;
  p.albero = riferimento(p.oggetti[p.radice], "/Pages");
  if (!p.oggetti.count(p.albero)) return false;
  const QByteArray& albero = p.oggetti[p.albero];
  const qsizetype kids = albero.indexOf("/Kids");
  const qsizetype aperta = albero.indexOf('[', kids), chiusa = albero.indexOf(']', kids);
  if (kids < 0 || aperta < 0 || chiusa < aperta) return false;
  static const QRegularExpression ref(QStringLiteral("(\\d+)\\s+0\\s+R"));
  for (auto m = ref.globalMatch(QString::fromLatin1(albero.mid(aperta, chiusa - aperta))); m.hasNext();)
    p.fogli.push_back(m.next().captured(1).toInt());
  return true;
}

// The dictionary part of an object with its references renumbered.
QByteArray rinumera(const QByteArray& corpo, const std::map<int, int>& nuovi) {
  static const QRegularExpression ref(QStringLiteral("(\\d+)(\\s+0\\s+R)"));
  const qsizetype d = fineDizionario(corpo);
  const QString testo = QString::fromLatin1(corpo.left(d));
  QString out;
  qsizetype da = 0;
  for (auto m = ref.globalMatch(testo); m.hasNext();) {
    const auto r = m.next();
    const auto it = nuovi.find(r.captured(1).toInt());
    out += QStringView(testo).mid(da, r.capturedStart() - da);
    out += it == nuovi.end() ? r.captured(0) : QString::number(it->second) + r.captured(2);
    da = r.capturedEnd();
  }
  out += QStringView(testo).mid(da);
  return out.toLatin1() + corpo.mid(d);
}

}  // namespace

bool unisciPdf(const QStringList& parti, const std::vector<int>& ordine, const QString& destinazione) {
  std::vector<Parte> lette(size_t(parti.size()));
  for (int i = 0; i < parti.size(); ++i)
    if (!leggi(parti[i], lette[size_t(i)])) return false;
  if (lette.empty()) return false;

  // New numbers: 1 the catalogue, 2 the page tree, then every object of each
  // part but its own catalogue and page tree.
  constexpr int kCatalogo = 1, kAlbero = 2;
  int prossimo = 3;
  std::vector<std::map<int, int>> nuovi(lette.size());
  // The document information is the first part's; the others' goes.
  auto copiato = [&](size_t i, int n) {
    return n != lette[i].radice && n != lette[i].albero && (i == 0 || n != lette[i].info);
  };
  for (size_t i = 0; i < lette.size(); ++i) {
    nuovi[i][lette[i].albero] = kAlbero;
    for (const auto& [n, corpo] : lette[i].oggetti)
      if (copiato(i, n)) nuovi[i][n] = prossimo++;
  }
  std::vector<int> fogli;
  std::vector<size_t> presi(lette.size(), 0);
  for (int p : ordine) {
    if (p < 0 || size_t(p) >= lette.size() || presi[size_t(p)] >= lette[size_t(p)].fogli.size()) return false;
    fogli.push_back(nuovi[size_t(p)].at(lette[size_t(p)].fogli[presi[size_t(p)]++]));
  }

  QFile f(destinazione);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  std::vector<qint64> posizioni(size_t(prossimo), 0);
  QByteArray out = lette[0].intestazione;
  auto scrivi = [&](int n, const QByteArray& corpo) {
    posizioni[size_t(n)] = f.pos() + out.size();
    out += QByteArray::number(n) + " 0 obj" + corpo + "endobj\n";
    if (out.size() > (1 << 20)) {
      f.write(out);
      out.clear();
    }
  };
  scrivi(kCatalogo, "\n<<\n/Type /Catalog\n/Pages 2 0 R\n>>\n");
  QByteArray kids;
  for (int n : fogli) kids += QByteArray::number(n) + " 0 R\n";
  scrivi(kAlbero, "\n<<\n/Type /Pages\n/Kids \n[\n" + kids + "]\n/Count " +
                      QByteArray::number(qsizetype(fogli.size())) + "\n>>\n");
  for (size_t i = 0; i < lette.size(); ++i)
    for (const auto& [n, corpo] : lette[i].oggetti)
      if (copiato(i, n)) scrivi(nuovi[i].at(n), rinumera(corpo, nuovi[i]));
  const qint64 xref = f.pos() + out.size();
  out += "xref\n0 " + QByteArray::number(prossimo) + "\n0000000000 65535 f \n";
  for (int n = 1; n < prossimo; ++n)
    out += QByteArray::number(posizioni[size_t(n)]).rightJustified(10, '0') + " 00000 n \n";
  out += "trailer\n<<\n/Size " + QByteArray::number(prossimo) + "\n/Root 1 0 R\n";
  if (lette[0].info) out += "/Info " + QByteArray::number(nuovi[0].at(lette[0].info)) + " 0 R\n";
  out += ">>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return f.write(out) == out.size() && f.flush();
}

}  // namespace print
