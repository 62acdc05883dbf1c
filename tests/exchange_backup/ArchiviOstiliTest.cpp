// The files themselves: an archive, a PDF or a restored database written over
// an older one never leaves the user without one, and an archive brought back
// that is not what the program's backups hold is refused before it fills the
// disk.
#include <sys/resource.h>
#include <zip.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include "app/exchange/frmBackup_Dati.h"
#include "app/foundation/DE.h"
#include "platform/print/Avanzi.h"
#include "platform/print/Canvas.h"
#include "platform/zip/Zip.h"
#include "tests/support/BaseTest.h"

namespace {

QByteArray impronta(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

// ---------------------------------------------------------------------------
// Writing an archive, a PDF or the restored database over an older one.

// Whether `file` took its name through the safe swap, as the child's log
// tells it: the new file's data synced before its rename over `file`, the
// folder after it.
::testing::AssertionResult sincronizzatoAttornoAllaRinomina(const QByteArray& uscita, const QString& file) {
  const QList<QByteArray> passi = uscita.split('\n');
  const QByteArray nome = QFile::encodeName(file);
  qsizetype rinomina = -1;
  for (qsizetype i = 0; i < passi.size(); ++i)
    if (passi[i].startsWith("rename ") && passi[i].endsWith(" " + nome)) rinomina = i;
  if (rinomina < 0)
    return ::testing::AssertionFailure() << "no rename to " << nome.constData() << "\n" << uscita.constData();
  const QByteArray nuovo = passi[rinomina].mid(7, passi[rinomina].size() - 8 - nome.size());
  if (!passi.mid(0, rinomina).contains("sync " + nuovo))
    return ::testing::AssertionFailure() << nuovo.constData() << " not synced before its rename\n"
                                         << uscita.constData();
  if (!passi.mid(rinomina).contains("sync " + QFile::encodeName(QFileInfo(file).absolutePath())))
    return ::testing::AssertionFailure() << "the folder of " << nome.constData() << " not synced after the rename\n"
                                         << uscita.constData();
  return ::testing::AssertionSuccess();
}

struct Sostituzione {
  const char* nome;
  const char* modo;  // how the system treats the new file's rename
  const char* tipo;  // of the child: zip, pdf, pagine or bozza
};

void PrintTo(const Sostituzione& s, std::ostream* os) { *os << s.nome; }

class FileSostituito : public BaseTest, public ::testing::WithParamInterface<Sostituzione> {
 protected:
  // Runs the child that writes the file; its standard output.
  QByteArray scrivi(const QString& destinazione, const QString& dati, QProcess::ExitStatus& stato, int& codice) {
    QProcess p;
    p.start(QStringLiteral(QB_ARCHIVIO_EXE),
            {QString::fromLatin1(GetParam().modo), QString::fromLatin1(GetParam().tipo), destinazione, dati});
    EXPECT_TRUE(p.waitForFinished(30000));
    stato = p.exitStatus();
    codice = p.exitCode();
    return p.readAllStandardOutput();
  }
  // What a write killed part-way may leave beside the file.
  QStringList avanzi() const {
    return QDir(cartella.path())
        .entryList({QStringLiteral(".~*"), QStringLiteral("~*"), QStringLiteral("*.parziale")},
                   QDir::Files | QDir::Hidden | QDir::System);
  }
};

TEST_P(FileSostituito, IlVecchioFileRestaFinchéIlNuovoNonHaIlSuoNome) {
  const Sostituzione& caso = GetParam();
  const QString tipo = QString::fromLatin1(caso.tipo);
  const bool archivio = tipo == QLatin1String("zip");
  // The names as the system reports them back, links resolved.
  const QString radice = QFileInfo(cartella.path()).canonicalFilePath();
  const QString nome = archivio                         ? QStringLiteral("QB63ZAL.zip")
                       : tipo == QLatin1String("bozza") ? QStringLiteral("BozzaEmergenza-7.pdf")
                                                        : QStringLiteral("Domanda.pdf");
  const QString file = radice + QLatin1Char('/') + nome;
  const QString dati = cartella.file(QStringLiteral("dati.bin"));
  cartella.write(QStringLiteral("dati.bin"), QByteArray(4096, 'n'));
  if (archivio)
    ASSERT_TRUE(ziparchive::CreaArchivio(file, {{dati, QStringLiteral("QB63ZAL.mdb")}}));
  else
    cartella.write(nome, "%PDF-1.4 la stampa di prima");
  const QByteArray vecchio = impronta(file);
  cartella.write(QStringLiteral("dati.bin"), QByteArray(8192, 'N'));

  QProcess::ExitStatus stato;
  int codice = 0;
  const QByteArray uscita = scrivi(file, dati, stato, codice);
  const QString modo = QString::fromLatin1(caso.modo);
  if (modo == QLatin1String("registra")) {
    EXPECT_EQ(stato, QProcess::NormalExit);
    EXPECT_EQ(codice, 0);
    EXPECT_NE(impronta(file), vecchio);
    EXPECT_TRUE(sincronizzatoAttornoAllaRinomina(uscita, file));
    EXPECT_TRUE(avanzi().isEmpty()) << avanzi().join(QLatin1Char(' ')).toStdString();
    return;
  }
  if (modo.startsWith(QLatin1String("uccidi"))) {
    EXPECT_EQ(stato, QProcess::CrashExit);
  } else {
    EXPECT_EQ(stato, QProcess::NormalExit);
    EXPECT_EQ(codice, 1) << "a write whose file could not take its name reports it";
    EXPECT_TRUE(avanzi().isEmpty()) << avanzi().join(QLatin1Char(' ')).toStdString();
  }
  EXPECT_EQ(impronta(file), vecchio) << "the old file is there, whole";
  // The next run of the same work clears whatever the interrupted one left:
  // the next backup libzip's own temporary archive too, the next print the
  // PDF its page files were joined into, the next draft its PDF.
  if (archivio) {
    EXPECT_TRUE(ziparchive::CreaArchivio(file, {{dati, QStringLiteral("QB63ZAL.mdb")}}));
    EXPECT_NE(impronta(file), vecchio);
  } else if (tipo == QLatin1String("pagine")) {
    print::RimuoviAvanziStampa(print::PagineInUso(radice));
  } else if (tipo == QLatin1String("bozza")) {
    print::PrinterCanvas(file, true).close();
  } else {
    return;
  }
  EXPECT_TRUE(avanzi().isEmpty()) << avanzi().join(QLatin1Char(' ')).toStdString();
}

const Sostituzione kSostituzioni[] = {
    {"RenameRefused", "rifiuta", "zip"},
    {"KilledAtTheRename", "uccidi", "zip"},
    {"KilledWhileLibzipWrites", "uccidi-libzip", "zip"},
    {"SyncedAroundTheRename", "registra", "zip"},
    {"PdfRenameRefused", "rifiuta", "pdf"},
    {"PdfKilledAtTheRename", "uccidi", "pdf"},
    {"PdfSyncedAroundTheRename", "registra", "pdf"},
    {"PdfOfPageFilesKilledAtTheRename", "uccidi", "pagine"},
    {"DraftRenameRefused", "rifiuta", "bozza"},
    {"DraftKilledAtTheRename", "uccidi", "bozza"},
    {"DraftSyncedAroundTheRename", "registra", "bozza"},
};

INSTANTIATE_TEST_SUITE_P(Sostituzioni, FileSostituito, ::testing::ValuesIn(kSostituzioni),
                         [](const auto& info) { return std::string(info.param.nome); });

// A restore puts the database and the copy kept of the old one in place the
// same way.
class RipristinoSicuro : public BaseTest {};

TEST_F(RipristinoSicuro, LaBaseDatiELaCopiaConservataSincronizzateAttornoAllaRinomina) {
  const QString radice = QFileInfo(cartella.path()).canonicalFilePath();
  const QString database = radice + QStringLiteral("/QB63ZAL.mdb");
  ASSERT_EQ(copiaBaseDati(), cartella.file(QStringLiteral("QB63ZAL.mdb")));
  const QString archivio = cartella.file(QStringLiteral("copia.zip"));
  ASSERT_EQ(EseguiBackup(archivio, database), Esito::Eseguito);
  QProcess p;
  p.start(QStringLiteral(QB_ARCHIVIO_EXE),
          {QStringLiteral("registra"), QStringLiteral("ripristino"), database, archivio});
  ASSERT_TRUE(p.waitForFinished(30000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const QByteArray uscita = p.readAllStandardOutput();
  EXPECT_TRUE(sincronizzatoAttornoAllaRinomina(uscita, database));
  EXPECT_TRUE(sincronizzatoAttornoAllaRinomina(uscita, radice + QStringLiteral("/BackupDB/QB63ZAL.mdb")));
}

// ---------------------------------------------------------------------------
// Archives brought back that are not the program's backups. The restore runs
// in a process that may write no file beyond a few megabytes: one that
// inflated the archive's entry whole would be killed by the system.

constexpr qint64 kPagina = 1024;
constexpr qint64 kLimiteScrittura = 8 << 20;
constexpr qint64 kBomba = 48 << 20;

// What the entry begins with: random bytes as ciphertext looks, a plain
// database's header, text, a whole database of the program (the one to
// restore over), or only the first page of that database, grown to a few
// megabytes first; followed by zeros or by random bytes.
enum class Inizio { Cifrata, SQLiteInChiaro, Testo, BaseDati, PrimaPagina };
enum class Seguito { Zeri, Casuali };

struct ArchivioOstile {
  const char* nome;
  Inizio inizio;
  qint64 dimensione;  // what the entry holds (0: the beginning and 64 pages; -1: the database's size)
  qint64 dichiarata;  // what its headers say (0: the truth; -1: the size of a database beginning)
  qint64 limite;      // the largest database the restore takes (0: the program's own)
  zip_int32_t metodo = ZIP_CM_DEFLATE;
  Seguito seguito = Seguito::Zeri;
  qint64 scrivibili = kLimiteScrittura;  // what the restore may write to a file
};

void PrintTo(const ArchivioOstile& a, std::ostream* os) { *os << a.nome; }

QByteArray casuali(qint64 n) {
  QByteArray p(n, Qt::Uninitialized);
  for (char& c : p) c = static_cast<char>(QRandomGenerator::global()->bounded(256));
  return p;
}

QByteArray inizio(Inizio tipo, const QString& database) {
  QByteArray p(kPagina, Qt::Uninitialized);
  switch (tipo) {
    case Inizio::Cifrata:
      return casuali(kPagina);
    case Inizio::SQLiteInChiaro:
      p.fill('\0');
      p.replace(0, 16, QByteArray("SQLite format 3\0", 16));
      break;
    case Inizio::Testo:
      for (qsizetype i = 0; i < p.size(); ++i) p[i] = static_cast<char>('A' + i % 26);
      break;
    case Inizio::BaseDati:
    case Inizio::PrimaPagina: {
      QFile f(database);
      if (!f.open(QIODevice::ReadOnly)) return {};
      return tipo == Inizio::BaseDati ? f.readAll() : f.read(kPagina);
    }
  }
  return p;
}

// Grows the database with rows to at least `byte` bytes.
void cresci(const QString& database, qint64 byte) {
  auto c = db::Connection::open(database, QString::fromLatin1(kPasswordBaseDati));
  db::Transaction t(*c);
  db::Statement s =
      c->prepare(QStringLiteral("INSERT INTO Comuni (CodComune, Denominazione, Prov) VALUES (?, ?, '001')"));
  for (int i = 0; QFileInfo(database).size() < byte || i % 1000; ++i) {
    s.bindText(1, QString::number(i));
    s.bindText(2, QStringLiteral("COMUNE %1 ").arg(i) + QString(80, QLatin1Char('x')));
    s.execute();
  }
  t.commit();
}

// Writes an archive of one entry named as the database, from `voce`, with
// the compression `metodo`.
bool archivia(const QString& archivio, const QString& voce, zip_int32_t metodo) {
  int errore = 0;
  zip_t* z = zip_open(QFile::encodeName(archivio).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errore);
  if (!z) return false;
  zip_source_t* sorgente = zip_source_file(z, QFile::encodeName(voce).constData(), 0, -1);
  const zip_int64_t i = sorgente ? zip_file_add(z, "QB63ZAL.mdb", sorgente, 0) : -1;
  if (i < 0 || zip_set_file_compression(z, zip_uint64_t(i), metodo, 0) != 0) {
    if (sorgente && i < 0) zip_source_free(sorgente);
    zip_discard(z);
    return false;
  }
  return zip_close(z) == 0;
}

// Sets the entry's uncompressed size in its local header and in the central
// directory, as a hand-edited archive would.
void dichiara(const QString& archivio, quint32 dimensione) {
  QFile f(archivio);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray b = f.readAll();
  auto scrivi = [&](qsizetype at) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((dimensione >> (8 * i)) & 0xFF);
  };
  ASSERT_TRUE(b.startsWith("PK\x03\x04"));
  scrivi(22);
  const qsizetype centrale = b.indexOf(QByteArray("PK\x01\x02", 4));
  ASSERT_GT(centrale, 0);
  scrivi(centrale + 24);
  f.seek(0);
  f.write(b);
}

class RipristinoOstile : public BaseTest, public ::testing::WithParamInterface<ArchivioOstile> {};

TEST_P(RipristinoOstile, RifiutatoPrimaDiRiempireIlDisco) {
  const ArchivioOstile& caso = GetParam();
  const QString database = copiaBaseDati();
  if (caso.inizio == Inizio::PrimaPagina) cresci(database, 3 << 20);
  const QByteArray prima = impronta(database);
  const QString archivio = cartella.file(QStringLiteral("ostile.zip"));
  const QByteArray testa = inizio(caso.inizio, database);
  ASSERT_FALSE(testa.isEmpty());
  {
    const QString voce = cartella.file(QStringLiteral("voce.bin"));
    QFile f(voce);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testa);
    // No size given: the beginning and 64 pages more.
    const qint64 dimensione = caso.dimensione < 0   ? QFileInfo(database).size()
                              : caso.dimensione > 0 ? caso.dimensione
                                                    : testa.size() + 64 * kPagina;
    if (caso.seguito == Seguito::Casuali) f.write(casuali(dimensione - testa.size()));
    ASSERT_TRUE(f.resize(dimensione));
    f.close();
    ASSERT_TRUE(archivia(archivio, voce, caso.metodo));
    QFile::remove(voce);
  }
  ASSERT_LT(QFileInfo(archivio).size(), caso.scrivibili);
  if (caso.dichiarata) dichiara(archivio, static_cast<quint32>(caso.dichiarata < 0 ? testa.size() : caso.dichiarata));

  QProcess p;
  p.setChildProcessModifier([scrivibili = caso.scrivibili] {
    const rlimit file{static_cast<rlim_t>(scrivibili), static_cast<rlim_t>(scrivibili)};
    const rlimit nessunCore{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &file);
    ::setrlimit(RLIMIT_CORE, &nessunCore);
  });
  QStringList argomenti = {QStringLiteral("ripristina"), archivio, database, cartella.path()};
  if (caso.limite) argomenti << QString::number(caso.limite);
  p.start(QStringLiteral(QB_SALVATAGGIO_EXE), argomenti);
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "the restore wrote more than it should have";
  EXPECT_EQ(p.exitCode(), 1) << "refused as an archive that is not a backup";
  EXPECT_EQ(impronta(database), prima);
  EXPECT_FALSE(cartella.exists(QStringLiteral("DBUnzip")));
}

const ArchivioOstile kOstili[] = {
    {"LargerThanTheLargestDatabase", Inizio::Cifrata, kBomba, 0, 4 << 20},
    // A database of the program, zeros after it, and headers that declare
    // only the database: the extraction stops past it.
    {"HoldsMoreThanItDeclares", Inizio::BaseDati, kBomba, -1, 0},
    {"PlainDatabase", Inizio::SQLiteInChiaro, kBomba, 0, 0},
    {"FirstPageOfText", Inizio::Testo, kBomba, 0, 0},
    {"NotWholePages", Inizio::Cifrata, kBomba + 100, 0, 0},
    // A few kilobytes that declare tens of megabytes honestly, whole pages,
    // the first one as random as ciphertext.
    {"SmallArchiveOfALargeDatabase", Inizio::Cifrata, kBomba, 0, 0, ZIP_CM_BZIP2},
    // A database of the program followed by pages its header does not count,
    // stored as the program stores its backups.
    {"MorePagesThanTheDatabaseStates", Inizio::BaseDati, 0, 0, 0, ZIP_CM_STORE, Seguito::Casuali},
    // A database of a few megabytes whose pages after the first are zeros:
    // the first page decrypts and states the size declared, and the whole
    // compresses to a few kilobytes. Refused on that ratio before a byte is
    // written: the restore may write less than the database.
    {"FirstPageOfADatabaseThenZeros", Inizio::PrimaPagina, -1, 0, 0, ZIP_CM_DEFLATE, Seguito::Zeri, 1 << 20},
};

INSTANTIATE_TEST_SUITE_P(Ostili, RipristinoOstile, ::testing::ValuesIn(kOstili),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
