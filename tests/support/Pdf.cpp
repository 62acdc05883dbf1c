/*
 * Runs poppler's tools as child processes and turns their results into Qt values: fields and text
 * come from standard output, grey sheets from PGM files in a temporary folder. The page file
 * names, found or expected, come sorted by name.
 */
#include "tests/support/Pdf.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cctype>

namespace {
// A program that does not start gives an empty text, from which infoPdf makes an empty map and
// testoPagine an empty list.
QString esegui(const QString& programma, const QStringList& argomenti) {
  QProcess p;
  p.start(programma, argomenti);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}
}  // namespace

QMap<QString, QString> infoPdf(const QString& pdf) {
  QMap<QString, QString> campi;
  for (const QString& riga : esegui(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n'))) {
    // Only the first colon splits, so a value such as "10:20:30" stays whole.
    const qsizetype dp = riga.indexOf(QLatin1Char(':'));
    if (dp > 0) campi.insert(riga.left(dp), riga.mid(dp + 1).trimmed());
  }
  return campi;
}

QStringList testoPagine(const QString& pdf) {
  QStringList pagine = esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                           .split(QLatin1Char('\f'));
  // pdftotext ends each page with a form feed: two pages split into three parts, the last one
  // empty.
  if (!pagine.isEmpty() && pagine.last().trimmed().isEmpty()) pagine.removeLast();
  return pagine;
}

QList<FoglioGrigio> fogliGrigi(const QString& pdf, int dpi) {
  QTemporaryDir cartella;
  esegui(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi), pdf,
                                      cartella.filePath(QStringLiteral("foglio"))});
  QList<FoglioGrigio> fogli;
  // Each file is a binary PGM: "P5", width, height, the largest value, then the pixels.
  for (const QString& nome :
       QDir(cartella.path()).entryList({QStringLiteral("foglio*.pgm")}, QDir::Files, QDir::Name)) {
    QFile f(cartella.filePath(nome));
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QByteArray dati = f.readAll();
    QList<QByteArray> campi;
    qsizetype i = 0;
    while (campi.size() < 4 && i < dati.size()) {
      while (i < dati.size() && std::isspace(static_cast<unsigned char>(dati[i]))) ++i;
      const qsizetype inizio = i;
      while (i < dati.size() && !std::isspace(static_cast<unsigned char>(dati[i]))) ++i;
      campi << dati.mid(inizio, i - inizio);
    }
    if (campi.size() < 4 || campi[0] != "P5") continue;
    // Here i stands on the single blank after the largest value; skipping more blanks would lose
    // pixels whose bytes look like them.
    FoglioGrigio foglio{campi[1].toInt(), campi[2].toInt(), dati.mid(i + 1)};
    fogli << foglio;
  }
  return fogli;
}

QStringList pagineRimaste(const QString& cartella) {
  return QDir(cartella).entryList({QStringLiteral("Pagina*.tmp")}, QDir::Files, QDir::Name);
}

QStringList pagineFinoA(int ultima) {
  QStringList pagine;
  for (int n = 1; n <= ultima; ++n) pagine << QStringLiteral("Pagina%1.tmp").arg(n);
  // As text, Pagina10.tmp comes before Pagina2.tmp, unlike the order of the loop.
  pagine.sort();
  return pagine;
}
