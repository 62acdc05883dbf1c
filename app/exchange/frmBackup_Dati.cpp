#include "app/exchange/frmBackup_Dati.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <cstdio>

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "platform/db/Db.h"
#include "platform/text/VbError.h"
#include "platform/zip/Zip.h"

namespace {

QString cartellaDi(const QString& percorso) {
  const QString p = QDir::fromNativeSeparators(percorso);
  const qsizetype barra = p.lastIndexOf(QLatin1Char('/'));
  return barra < 0 ? QString() : p.left(barra);
}

QString nomeDi(const QString& percorso) {
  const QString p = QDir::fromNativeSeparators(percorso);
  return p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
}

// The name a file is written under beside its destination.
QString accanto(const QString& destinazione) {
  return cartellaDi(destinazione) + QStringLiteral("/.~") + nomeDi(destinazione) + QStringLiteral(".tmp");
}

// Copies a file under a temporary name beside its destination and renames it
// over the destination: at every moment the destination is the old file or
// the new one, whole.
bool copiaSicura(const QString& da, const QString& a) {
  const QString tmp = accanto(a);
  QFile::remove(tmp);
  if (!QFile::copy(da, tmp)) return false;
  if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(a).constData()) != 0) {
    QFile::remove(tmp);
    return false;
  }
  return true;
}

// The program's databases are encrypted page by page in pages of this size.
constexpr qint64 kPaginaBaseDati = 1024;

// What the first page of the program's own backups looks like: the random
// salt and ciphertext of an encrypted database. A plain database begins with
// its format's name; text, zeros or any other structured content repeat a
// few byte values where ciphertext shows nearly all 256.
bool PrimaPaginaCifrata(const QByteArray& pagina) {
  if (pagina.size() != kPaginaBaseDati || pagina.startsWith(QByteArray("SQLite format 3"))) return false;
  bool visti[256] = {};
  int diversi = 0;
  for (const char c : pagina)
    if (!visti[static_cast<unsigned char>(c)]) {
      visti[static_cast<unsigned char>(c)] = true;
      ++diversi;
    }
  return diversi >= 128;
}

// Room for `dimensione` bytes in each of the folders, twice where both lie on
// the same disk.
bool SpazioPer(qint64 dimensione, const QString& cartellaA, const QString& cartellaB) {
  const QStorageInfo a(cartellaA), b(cartellaB);
  if (!a.isValid() || !b.isValid()) return false;
  if (a.rootPath() == b.rootPath() && a.device() == b.device()) return a.bytesAvailable() / 2 >= dimensione;
  return a.bytesAvailable() >= dimensione && b.bytesAvailable() >= dimensione;
}

}  // namespace

QString NomeArchivioBackup(const QString& digitato) {
  const QString nome = nomeDi(digitato);
  const qsizetype punto = nome.lastIndexOf(QLatin1Char('.'));
  if (punto < 0) vb::raise(5);
  const QString cartella = cartellaDi(digitato);
  const QString archivio = nome.left(punto) + QStringLiteral(".zip");
  return cartella.isEmpty() ? archivio : cartella + QLatin1Char('/') + archivio;
}

int GrandezzaVolume(const QString& cartella) { return cartella.left(2).toUpper() == QLatin1String("A:") ? 1400000 : 0; }

void RimuoviAvanziSalvataggio(const QString& cartellaProgramma, const QString& database) {
  const QDir programma(cartellaProgramma);
  const QString copia = programma.filePath(QString::fromLatin1(kCopiaDaArchiviare));
  QFile::remove(copia);
  QFile::remove(copia + QStringLiteral("-journal"));
  for (const QString& archivio :
       programma.entryList({QStringLiteral(".~*.zip.tmp")}, QDir::Files | QDir::Hidden | QDir::System))
    QFile::remove(programma.filePath(archivio));
  QDir(programma.filePath(QStringLiteral("DBUnzip"))).removeRecursively();
  if (!database.isEmpty()) QFile::remove(accanto(database));
}

bool ArchiviaCopiaBaseDati(const QString& archivio, const QString& database) {
  const QString cartellaProgramma = Installazione().AppPath;
  RimuoviAvanziSalvataggio(cartellaProgramma, database);
  const QString copia = QDir(cartellaProgramma).filePath(QString::fromLatin1(kCopiaDaArchiviare));
  struct Pulizia {
    QString copia;
    ~Pulizia() {
      QFile::remove(copia);
      QFile::remove(copia + QStringLiteral("-journal"));
    }
  } pulizia{copia};
  {
    auto sorgente = db::Connection::open(database, QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Shared);
    sorgente->backupTo(copia, QString::fromLatin1(kPasswordBaseDati));
  }
  return ziparchive::CreaArchivio(archivio, {{copia, nomeDi(database), true}});
}

Esito EseguiBackup(const QString& archivio, const QString& database) {
  const QString cartella = cartellaDi(archivio);
  const QString base = nomeDi(archivio).chopped(4);
  // The notes some archivers left beside an archive go with the archive they
  // describe.
  if (QFileInfo::exists(archivio)) QFile::remove(cartella + QLatin1Char('/') + base + QStringLiteral(".txt"));
  return ArchiviaCopiaBaseDati(archivio, database) ? Esito::Eseguito : Esito::Fallito;
}

Esito EseguiRipristino(const QString& archivio, const QString& database, const QString& cartellaProgramma,
                       bool conservaCopia, qint64 dimensioneMassima) {
  const QString password = QString::fromLatin1(kPasswordBaseDati);
  // Held to the end: no other station opens the database while it is replaced.
  std::shared_ptr<db::Connection> esclusiva;
  if (QFileInfo::exists(database)) esclusiva = db::Connection::open(database, password, db::OpenMode::Exclusive);
  RimuoviAvanziSalvataggio(cartellaProgramma, database);

  const std::optional<std::vector<ziparchive::Voce>> voci = ziparchive::Elenco(archivio);
  if (!voci || voci->size() != 1) return Esito::Fallito;
  const ziparchive::Voce& voce = voci->front();
  if (voce.cartella || !ziparchive::NomeSemplice(voce.nome) ||
      voce.nome.compare(nomeDi(database), Qt::CaseInsensitive) != 0)
    return Esito::Fallito;
  // An archive that is no backup of the program is refused on what it says
  // of itself and on its first page, before anything of it reaches the disk.
  if (voce.dimensione <= 0 || voce.dimensione % kPaginaBaseDati != 0 || voce.dimensione > dimensioneMassima ||
      !SpazioPer(voce.dimensione, cartellaProgramma, cartellaDi(database)))
    return Esito::Fallito;
  const std::optional<QByteArray> primaPagina = ziparchive::Inizio(archivio, 0, kPaginaBaseDati);
  if (!primaPagina || !PrimaPaginaCifrata(*primaPagina)) return Esito::Fallito;

  const QString cartellaEstratti = QDir(cartellaProgramma).filePath(QStringLiteral("DBUnzip"));
  QDir().mkpath(cartellaEstratti);
  const QString estratto = cartellaEstratti + QLatin1Char('/') + nomeDi(database);
  struct Pulizia {
    QString cartella;
    ~Pulizia() { QDir(cartella).removeRecursively(); }
  } pulizia{cartellaEstratti};
  if (!ziparchive::Estrai(archivio, 0, estratto)) return Esito::Fallito;
  try {
    auto prova = db::Connection::open(estratto, password, db::OpenMode::Shared);
    prova->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
  } catch (const VbError&) {
    return Esito::Fallito;
  }

  if (conservaCopia && QFileInfo::exists(database)) {
    const QString cartellaCopie = QDir(cartellaProgramma).filePath(QStringLiteral("BackupDB"));
    QDir().mkpath(cartellaCopie);
    if (!copiaSicura(database, cartellaCopie + QLatin1Char('/') + nomeDi(database))) vb::raise(75);
  }

  // A journal left by the old file would be played back into the new one.
  QFile::remove(database + QStringLiteral("-journal"));
  if (!copiaSicura(estratto, database)) vb::raise(75);
  return Esito::Eseguito;
}

void RicaricaContestoDopoRecupero() {
  db::Connection& c = DE().ConnessioneAperta();
  const long numDoma = Contesto().NumDoma;
  if (numDoma != 0 &&
      c.queryOne(QStringLiteral("SELECT NumDoma FROM Domande WHERE NumDoma = ?"), {qlonglong(numDoma)})) {
    SalvaVarINI();
    return;
  }
  SalvaVarINI(0);
  if (c.queryOne(QStringLiteral("SELECT GrupOpe FROM CorsiOper"))) CaricaOperatore();
}
