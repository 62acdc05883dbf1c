/*
 * Names, marks and clears the files that print runs leave in a shared folder. A file's owner is
 * read back from its name, so a process can tell its own files from those of live and dead ones
 * without opening them. A run first constructs PagineInUso, which puts its mark down, then passes
 * it to RimuoviAvanziStampa, whose answer says which form of NomePagina it may use.
 */
#include "platform/print/Avanzi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <atomic>

#include "platform/file/Sostituzione.h"

namespace print {

namespace {

QString segnoPagine(const QString& cartella) {
  return filesicuro::ProvvisorioProprio(QDir(cartella).filePath(QStringLiteral("Pagine")));
}

}  // namespace

QString NomePdfParziale(const QString& cartella, bool parte) {
  // Atomic, so drawing threads asking at once get different numbers; the third call with `parte`
  // ends in "-3-parte.pdf.parziale".
  static std::atomic<int> contatore{0};
  return QDir(cartella).filePath(QStringLiteral("QB63ZAL-%1-%2%3.pdf.parziale")
                                     .arg(filesicuro::Proprietario())
                                     .arg(++contatore)
                                     .arg(parte ? QStringLiteral("-parte") : QString()));
}

void RimuoviPdfParzialiAbbandonati(const QString& cartella) {
  // The group captures only the owner: "QB63ZAL-PC1-420-3-parte.pdf.parziale" gives "PC1-420", and
  // a station name may itself hold hyphens.
  static const QRegularExpression nome(QStringLiteral("^QB63ZAL-(.+-\\d+)-\\d+(-parte)?\\.pdf\\.parziale$"));
  filesicuro::RimuoviScrittiDa(cartella, QStringLiteral("QB63ZAL-*.pdf.parziale"), nome, filesicuro::Abbandonato);
}

QString NomePagina(int numero, bool propria) {
  const QString nome = QStringLiteral("Pagina") + QString::number(numero) + QStringLiteral(".tmp");
  return propria ? QFileInfo(filesicuro::ProvvisorioProprio(nome)).fileName() : nome;
}

PagineInUso::PagineInUso(const QString& cartella) : cartella_(cartella), segno_(segnoPagine(cartella)) {
  // A folder that cannot take the mark cannot take the pages either: the
  // run's own save of its page says so.
  QFile f(segno_);
  (void)f.open(QIODevice::WriteOnly);
}

PagineInUso::~PagineInUso() { QFile::remove(segno_); }

bool RimuoviAvanziStampa(const PagineInUso& inUso) {
  const QString& cartella = inUso.cartella();
  RimuoviPdfParzialiAbbandonati(cartella);
  filesicuro::RimuoviAbbandonati(cartella, QStringLiteral("Pagine"));
  // This process's own page files are of its runs that are over: it runs
  // one print at a time.
  static const QRegularExpression propria(QStringLiteral("^\\.~Pagina\\d+\\.tmp\\.(.+-\\d+)\\.tmp$"));
  const QString proprietario = filesicuro::Proprietario();
  filesicuro::RimuoviScrittiDa(cartella, QStringLiteral(".~Pagina*.tmp"), propria,
                               [&](const QString& chi) { return chi == proprietario || filesicuro::Abbandonato(chi); });
  const QDir d(cartella);
  const QString proprio = QFileInfo(segnoPagine(cartella)).fileName();
  // Marks of dead runs went above, so one still here that is not ours ends the call before a
  // fixed-name page is touched. The names start with a dot, hence QDir::Hidden.
  for (const QString& segno : d.entryList({QStringLiteral(".~Pagine.*.tmp")}, QDir::Files | QDir::Hidden))
    if (segno != proprio) return false;
  static const QRegularExpression pagina(QStringLiteral("^Pagina\\d+\\.tmp$"),
                                         QRegularExpression::CaseInsensitiveOption);
  for (const QString& file : d.entryList({QStringLiteral("*.tmp")}, QDir::Files))
    if (pagina.match(file).hasMatch()) QFile::remove(d.filePath(file));
  return true;
}

}  // namespace print
