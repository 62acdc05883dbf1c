#include "app/exchange/frmBackup_Dati.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStorageInfo>

#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/schema/Schema.h"
#include "platform/db/Db.h"
#include "platform/db/PrimaPagina.h"
#include "platform/file/Sostituzione.h"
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

// The program's own backups store the database as it is (an encrypted file
// does not compress): an entry whose data in the archive is less than this
// share of what it declares is no backup of the program.
constexpr qint64 kRapportoMinimo = 2;

// The room left on the disk of each folder the restore writes to, summed
// for folders on the same disk: (folder, bytes written there).
bool SpazioPer(const std::vector<std::pair<QString, qint64>>& scritture) {
  QHash<QString, qint64> servono, liberi;
  for (const auto& [cartella, byte] : scritture) {
    const Disco d = SpazioDisco() ? SpazioDisco()(cartella) : DiscoDelSistema(cartella);
    if (d.nome.isEmpty()) return false;
    servono[d.nome] += byte;
    liberi[d.nome] = d.libero;
  }
  for (auto i = servono.cbegin(); i != servono.cend(); ++i)
    if (liberi.value(i.key()) < i.value()) return false;
  return true;
}

// The copy of the database this process archives, in the program folder.
QString copiaDaArchiviare(const QString& cartellaProgramma) {
  return filesicuro::ProvvisorioProprio(QDir(cartellaProgramma).filePath(QStringLiteral("CopiaBaseDati")));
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

Disco DiscoDelSistema(const QString& cartella) {
  const QStorageInfo s(cartella);
  if (!s.isValid()) return {};
  return {s.rootPath() + QLatin1Char('|') + QString::fromUtf8(s.device()), s.bytesAvailable()};
}

std::function<Disco(const QString&)>& SpazioDisco() {
  static std::function<Disco(const QString&)> fonte;
  return fonte;
}

void RimuoviAvanziSalvataggio(const QString& cartellaProgramma, const QString& database) {
  const QDir programma(cartellaProgramma);
  // The copies being archived and the temporary archives carry who writes
  // them: another station's, or a live run's, stay.
  filesicuro::RimuoviAbbandonati(cartellaProgramma);
  QDir(programma.filePath(QStringLiteral("DBUnzip"))).removeRecursively();
  // The kept copy of a restore killed before that copy took its name.
  if (!database.isEmpty())
    QFile::remove(filesicuro::Provvisorio(programma.filePath(QStringLiteral("BackupDB/")) + nomeDi(database)));
}

bool ArchiviaCopiaBaseDati(const QString& archivio, const QString& database) {
  const QString cartellaProgramma = Installazione().AppPath;
  const QString copia = copiaDaArchiviare(cartellaProgramma);
  struct Pulizia {
    QString copia;
    ~Pulizia() {
      QFile::remove(copia);
      QFile::remove(copia + QStringLiteral("-journal"));
    }
  } pulizia{copia};
  {
    auto sorgente = db::Connection::open(database, QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Shared);
    // Only once the database is held: a station restoring holds it alone, so
    // no restore is at work on what a restore leaves.
    RimuoviAvanziSalvataggio(cartellaProgramma, database);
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
  // The new database a restore killed before its rename left beside the old
  // one: cleared only now that no other station can be restoring.
  if (esclusiva) QFile::remove(filesicuro::Provvisorio(database));

  const std::optional<std::vector<ziparchive::Voce>> voci = ziparchive::Elenco(archivio);
  if (!voci || voci->size() != 1) return Esito::Fallito;
  const ziparchive::Voce& voce = voci->front();
  if (voce.cartella || !ziparchive::NomeSemplice(voce.nome) ||
      voce.nome.compare(nomeDi(database), Qt::CaseInsensitive) != 0)
    return Esito::Fallito;
  // An archive that is no backup of the program is refused on what it says
  // of itself and on its first page, before anything of it reaches the disk:
  // a size of whole pages within bounds, data that did not compress, and a
  // first page that decrypts with the program's password to a header stating
  // that very size.
  if (voce.dimensione <= 0 || voce.dimensione % db::kPaginaCifrata != 0 || voce.dimensione > dimensioneMassima ||
      voce.compressa * kRapportoMinimo < voce.dimensione)
    return Esito::Fallito;
  const std::optional<QByteArray> primaPagina = ziparchive::Inizio(archivio, 0, db::kPaginaCifrata);
  if (!primaPagina || db::DimensioneDichiarata(*primaPagina, password) != voce.dimensione) return Esito::Fallito;
  // Room for the extracted file, its copy beside the old database (made when
  // the database lies on another disk) and, when asked for, the copy of the
  // old one.
  std::vector<std::pair<QString, qint64>> scritture = {{cartellaProgramma, voce.dimensione},
                                                       {cartellaDi(database), voce.dimensione}};
  if (conservaCopia && QFileInfo::exists(database))
    scritture.emplace_back(cartellaProgramma, QFileInfo(database).size());
  if (!SpazioPer(scritture)) return Esito::Fallito;

  const QString cartellaEstratti = QDir(cartellaProgramma).filePath(QStringLiteral("DBUnzip"));
  QDir().mkpath(cartellaEstratti);
  const QString estratto = cartellaEstratti + QLatin1Char('/') + nomeDi(database);
  struct Pulizia {
    QString cartella;
    ~Pulizia() { QDir(cartella).removeRecursively(); }
  } pulizia{cartellaEstratti};
  if (!ziparchive::Estrai(archivio, 0, estratto)) return Esito::Fallito;
  // Every page is read and checked before the file takes the place of a good
  // database: a damaged page past the first would otherwise surface only
  // when the program next reads it, with the good database gone. So is the
  // schema: a database that opens with the password but lacks a table or a
  // column of the program's would stop every later start, the restore
  // included.
  try {
    auto nuova = db::Connection::open(estratto, password, db::OpenMode::Shared);
    nuova->checkIntegrity();
    QString diverso;
    if (!schema::SchemaDelProgramma(*nuova, &diverso)) {
      qDebug().noquote() << "restore refused: the archive's database differs from the program's schema at" << diverso;
      return Esito::Fallito;
    }
  } catch (const VbError&) {
    return Esito::Fallito;
  }

  if (conservaCopia && QFileInfo::exists(database)) {
    const QString cartellaCopie = QDir(cartellaProgramma).filePath(QStringLiteral("BackupDB"));
    QDir().mkpath(cartellaCopie);
    if (!filesicuro::CopiaAlPosto(database, cartellaCopie + QLatin1Char('/') + nomeDi(database))) vb::raise(75);
  }

  // A journal left by the old file would be played back into the new one.
  QFile::remove(database + QStringLiteral("-journal"));
  if (!filesicuro::MettiAlPosto(estratto, database)) vb::raise(75);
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
