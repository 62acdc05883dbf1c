#include "platform/print/Assemblatore.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

#include "platform/print/Documento.h"
#include "platform/print/Foglio.h"
#include "platform/text/VbError.h"

namespace print {
namespace {

QByteArray dataPdf(const QDateTime& t) {
  const QDateTime l = t.isValid() ? t : QDateTime::currentDateTime();
  const int offset = l.offsetFromUtc() / 60;
  QByteArray d = "D:" + l.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
  if (offset == 0) return d + "Z";
  const int a = std::abs(offset);
  return d + (offset < 0 ? "-" : "+") + QByteArray::number(a / 60).rightJustified(2, '0') + "'" +
         QByteArray::number(a % 60).rightJustified(2, '0') + "'";
}

// A PDF text string: UTF-16 with its byte-order mark, written in hex.
QByteArray stringaPdf(const QString& s) {
  QByteArray out = "<FEFF";
  for (QChar c : s) out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
  return out + ">";
}

}  // namespace

void assemblaPdf(const QStringList& pagine, const QString& destinazione, const InfoPdf& info) {
  for (const QString& p : pagine)
    if (!QFileInfo(p).isFile()) throw VbError(errore::FileNonTrovato);

  const QString provvisorio = destinazione + QStringLiteral(".parziale");
  QFile::remove(provvisorio);
  {
    QPdfWriter w(provvisorio);
    preparaPdf(w, info);
    QPainter painter;
    if (!painter.begin(&w)) throw VbError(75);
    bool primo = true;
    for (const QString& p : pagine) {
      const PaginaSalvata pagina = leggiPagina(p);
      QTextDocument doc;
      caricaPagina(doc, pagina.html);
      disegnaPagina(w, painter, doc, impagina(doc), pagina.piePagina, pagina.intestazione, primo);
    }
    if (!painter.end()) throw VbError(75);
  }
  mettiAlPosto(provvisorio, destinazione, info);
}

bool aggiornaInfoPdf(const QString& percorso, const InfoPdf& info) {
  QFile f(percorso);
  if (!f.open(QIODevice::ReadWrite)) return false;
  const QByteArray dati = f.readAll();
  const qsizetype trailer = dati.lastIndexOf("trailer");
  const qsizetype start = dati.lastIndexOf("startxref");
  if (trailer < 0 || start < trailer) return false;
  const QByteArray coda = dati.mid(trailer, start - trailer);
  static const QRegularExpression reSize(QStringLiteral("/Size\\s+(\\d+)"));
  static const QRegularExpression reRoot(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
  static const QRegularExpression reInfo(QStringLiteral("/Info\\s+(\\d+)\\s+(\\d+)\\s+R"));
  static const QRegularExpression reXref(QStringLiteral("startxref\\s+(\\d+)"));
  const QString testoCoda = QString::fromLatin1(coda);
  const auto size = reSize.match(testoCoda);
  const auto root = reRoot.match(testoCoda);
  const auto xref = reXref.match(QString::fromLatin1(dati.mid(start, 64)));
  if (!size.hasMatch() || !root.hasMatch() || !xref.hasMatch()) return false;

  // The producer stays the one the writer put in its own information.
  QByteArray produttore;
  const auto vecchiaInfo = reInfo.match(testoCoda);
  if (vecchiaInfo.hasMatch()) {
    const QByteArray intestazione =
        "\n" + vecchiaInfo.captured(1).toLatin1() + " " + vecchiaInfo.captured(2).toLatin1() + " obj";
    const qsizetype o = dati.indexOf(intestazione);
    if (o >= 0) {
      const qsizetype fine = dati.indexOf("endobj", o);
      const QByteArray obj = dati.mid(o, fine - o);
      static const QRegularExpression reProd(
          QStringLiteral("/Producer\\s*(<[0-9A-Fa-f]*>|\\((?:[^()\\\\]|\\\\.)*\\))"));
      const auto p = reProd.match(QString::fromLatin1(obj));
      if (p.hasMatch()) produttore = p.captured(1).toLatin1();
    }
  }

  const int n = size.captured(1).toInt();
  QByteArray agg;
  if (!dati.endsWith('\n')) agg += '\n';
  const qint64 posObj = dati.size() + agg.size();
  agg += QByteArray::number(n) + " 0 obj\n<<\n/Title " + stringaPdf(info.titolo) + "\n/Author " +
         stringaPdf(info.autore) + "\n";
  if (!produttore.isEmpty()) agg += "/Producer " + produttore + "\n";
  agg += "/CreationDate (" + dataPdf(info.creazione) + ")\n>>\nendobj\n";
  const qint64 posXref = dati.size() + agg.size();
  agg += "xref\n" + QByteArray::number(n) + " 1\n" + QByteArray::number(posObj).rightJustified(10, '0') +
         " 00000 n \ntrailer\n<<\n/Size " + QByteArray::number(n + 1) + "\n/Root " + root.captured(1).toLatin1() +
         "\n/Info " + QByteArray::number(n) + " 0 R\n/Prev " + xref.captured(1).toLatin1() + "\n>>\nstartxref\n" +
         QByteArray::number(posXref) + "\n%%EOF\n";
  f.seek(dati.size());
  return f.write(agg) == agg.size() && f.flush();
}

}  // namespace print
