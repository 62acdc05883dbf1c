// The archive files themselves: an archive written over an older one never
// leaves the user without one, and an archive brought back that is not what
// the program's backups hold is refused before it fills the disk.
#include <sys/resource.h>
#include <zip.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include "app/exchange/frmBackup_Dati.h"
#include "app/foundation/DE.h"
#include "platform/zip/Zip.h"
#include "tests/support/BaseTest.h"

namespace {

QByteArray impronta(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

// ---------------------------------------------------------------------------
// Writing an archive or the printed PDF over an older one.

struct Sostituzione {
  const char* nome;
  const char* modo;  // how the system treats the new file's rename
  const char* tipo;  // zip or pdf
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
        .entryList({QStringLiteral(".~*"), QStringLiteral("*.parziale")}, QDir::Files | QDir::Hidden | QDir::System);
  }
};

TEST_P(FileSostituito, IlVecchioFileRestaFinchéIlNuovoNonHaIlSuoNome) {
  const Sostituzione& caso = GetParam();
  const bool pdf = QLatin1String(caso.tipo) == QLatin1String("pdf");
  // The names as the system reports them back, links resolved.
  const QString radice = QFileInfo(cartella.path()).canonicalFilePath();
  const QString file = radice + (pdf ? QStringLiteral("/Domanda.pdf") : QStringLiteral("/QB63ZAL.zip"));
  const QString dati = cartella.file(QStringLiteral("dati.bin"));
  cartella.write(QStringLiteral("dati.bin"), QByteArray(4096, 'n'));
  if (pdf)
    cartella.write(QStringLiteral("Domanda.pdf"), "%PDF-1.4 la stampa di prima");
  else
    ASSERT_TRUE(ziparchive::CreaArchivio(file, {{dati, QStringLiteral("QB63ZAL.mdb")}}));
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
    // The new file's data synced before its rename, the folder after it.
    const QList<QByteArray> passi = uscita.split('\n');
    const QByteArray nome = QFile::encodeName(file);
    qsizetype rinomina = -1;
    for (qsizetype i = 0; i < passi.size(); ++i)
      if (passi[i].startsWith("rename ") && passi[i].endsWith(" " + nome)) rinomina = i;
    ASSERT_GE(rinomina, 0) << uscita.toStdString();
    const QByteArray nuovo = passi[rinomina].mid(7, passi[rinomina].size() - 8 - nome.size());
    EXPECT_TRUE(passi.mid(0, rinomina).contains("sync " + nuovo)) << uscita.toStdString();
    EXPECT_TRUE(passi.mid(rinomina).contains("sync " + QFile::encodeName(radice))) << uscita.toStdString();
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
  if (pdf) return;
  // The next backup writes over whatever the interrupted one left, libzip's
  // own temporary archive included.
  EXPECT_TRUE(ziparchive::CreaArchivio(file, {{dati, QStringLiteral("QB63ZAL.mdb")}}));
  EXPECT_TRUE(avanzi().isEmpty()) << avanzi().join(QLatin1Char(' ')).toStdString();
  EXPECT_NE(impronta(file), vecchio);
}

const Sostituzione kSostituzioni[] = {
    {"RenameRefused", "rifiuta", "zip"},
    {"KilledAtTheRename", "uccidi", "zip"},
    {"KilledWhileLibzipWrites", "uccidi-libzip", "zip"},
    {"SyncedAroundTheRename", "registra", "zip"},
    {"PdfRenameRefused", "rifiuta", "pdf"},
    {"PdfKilledAtTheRename", "uccidi", "pdf"},
    {"PdfSyncedAroundTheRename", "registra", "pdf"},
};

INSTANTIATE_TEST_SUITE_P(Sostituzioni, FileSostituito, ::testing::ValuesIn(kSostituzioni),
                         [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------
// Archives brought back that are not the program's backups. The restore runs
// in a process that may write no file beyond a few megabytes: one that
// inflated the archive's entry whole would be killed by the system.

constexpr qint64 kPagina = 1024;
constexpr qint64 kLimiteScrittura = 8 << 20;
constexpr qint64 kBomba = 48 << 20;

// What the entry begins with: random bytes as ciphertext looks, a plain
// database's header, text, or a whole database of the program (the one to
// restore over), followed by zeros or by random bytes.
enum class Inizio { Cifrata, SQLiteInChiaro, Testo, BaseDati };
enum class Seguito { Zeri, Casuali };

struct ArchivioOstile {
  const char* nome;
  Inizio inizio;
  qint64 dimensione;  // what the entry holds (0: the beginning and 64 pages)
  qint64 dichiarata;  // what its headers say (0: the truth; -1: the size of a database beginning)
  qint64 limite;      // the largest database the restore takes (0: the program's own)
  zip_int32_t metodo = ZIP_CM_DEFLATE;
  Seguito seguito = Seguito::Zeri;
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
    case Inizio::BaseDati: {
      QFile f(database);
      if (!f.open(QIODevice::ReadOnly)) return {};
      return f.readAll();
    }
  }
  return p;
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
    const qint64 dimensione = caso.dimensione > 0 ? caso.dimensione : testa.size() + 64 * kPagina;
    if (caso.seguito == Seguito::Casuali) f.write(casuali(dimensione - testa.size()));
    ASSERT_TRUE(f.resize(dimensione));
    f.close();
    ASSERT_TRUE(archivia(archivio, voce, caso.metodo));
    QFile::remove(voce);
  }
  ASSERT_LT(QFileInfo(archivio).size(), kLimiteScrittura);
  if (caso.dichiarata) dichiara(archivio, static_cast<quint32>(caso.dichiarata < 0 ? testa.size() : caso.dichiarata));

  QProcess p;
  p.setChildProcessModifier([] {
    const rlimit file{static_cast<rlim_t>(kLimiteScrittura), static_cast<rlim_t>(kLimiteScrittura)};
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
};

INSTANTIATE_TEST_SUITE_P(Ostili, RipristinoOstile, ::testing::ValuesIn(kOstili),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
