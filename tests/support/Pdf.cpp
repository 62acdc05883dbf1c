#include "tests/support/Pdf.h"

#include <QDir>
#include <QProcess>

namespace {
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
    const qsizetype dp = riga.indexOf(QLatin1Char(':'));
    if (dp > 0) campi.insert(riga.left(dp), riga.mid(dp + 1).trimmed());
  }
  return campi;
}

QStringList testoPagine(const QString& pdf) {
  QStringList pagine = esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                           .split(QLatin1Char('\f'));
  if (!pagine.isEmpty() && pagine.last().trimmed().isEmpty()) pagine.removeLast();
  return pagine;
}

QStringList pagineRimaste(const QString& cartella) {
  return QDir(cartella).entryList({QStringLiteral("Pagina*.tmp")}, QDir::Files, QDir::Name);
}
