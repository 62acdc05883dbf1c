// The archive files themselves: an archive written over an older one never
// leaves the user without one, and an archive brought back that is not what
// the program's backups hold is refused before it fills the disk.
#include <sys/resource.h>

#include <QCryptographicHash>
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
// Writing an archive over an older one.

struct Sostituzione {
  const char* nome;
  const char* modo;  // how the system treats the new archive's rename
  bool killed;
};

void PrintTo(const Sostituzione& s, std::ostream* os) { *os << s.nome; }

class ArchivioSostituito : public BaseTest, public ::testing::WithParamInterface<Sostituzione> {};

TEST_P(ArchivioSostituito, IlVecchioArchivioRestaFinchéIlNuovoNonHaIlSuoNome) {
  const QString archivio = cartella.file(QStringLiteral("QB63ZAL.zip"));
  const QString dati = cartella.file(QStringLiteral("dati.bin"));
  cartella.write(QStringLiteral("dati.bin"), QByteArray(4096, 'n'));
  ASSERT_TRUE(ziparchive::CreaArchivio(archivio, {{dati, QStringLiteral("QB63ZAL.mdb")}}));
  const QByteArray vecchio = impronta(archivio);
  cartella.write(QStringLiteral("dati.bin"), QByteArray(8192, 'N'));

  QProcess p;
  p.start(QStringLiteral(QB_ARCHIVIO_EXE), {QString::fromLatin1(GetParam().modo), archivio, dati});
  ASSERT_TRUE(p.waitForFinished(30000));
  if (GetParam().killed) {
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
  } else {
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1) << "a backup whose archive could not take its name reports it";
    EXPECT_FALSE(cartella.exists(QStringLiteral(".~QB63ZAL.zip.tmp")));
  }
  EXPECT_EQ(impronta(archivio), vecchio) << "the old archive is there, whole";
  // The next backup writes over whatever the interrupted one left.
  EXPECT_TRUE(ziparchive::CreaArchivio(archivio, {{dati, QStringLiteral("QB63ZAL.mdb")}}));
  EXPECT_FALSE(cartella.exists(QStringLiteral(".~QB63ZAL.zip.tmp")));
  EXPECT_NE(impronta(archivio), vecchio);
}

const Sostituzione kSostituzioni[] = {
    {"RenameRefused", "rifiuta", false},
    {"KilledAtTheRename", "uccidi", true},
};

INSTANTIATE_TEST_SUITE_P(Sostituzioni, ArchivioSostituito, ::testing::ValuesIn(kSostituzioni),
                         [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------
// Archives brought back that are not the program's backups. The restore runs
// in a process that may write no file beyond a few megabytes: one that
// inflated the archive's entry whole would be killed by the system.

constexpr qint64 kPagina = 1024;
constexpr qint64 kLimiteScrittura = 8 << 20;
constexpr qint64 kBomba = 48 << 20;

enum class PrimaPagina { Cifrata, SQLiteInChiaro, Testo };

struct ArchivioOstile {
  const char* nome;
  PrimaPagina pagina;
  qint64 dimensione;  // what the entry holds: the first page, then zeros
  qint64 dichiarata;  // what its headers say (0: the truth)
  qint64 limite;      // the largest database the restore takes (0: the program's own)
};

void PrintTo(const ArchivioOstile& a, std::ostream* os) { *os << a.nome; }

QByteArray primaPagina(PrimaPagina tipo) {
  QByteArray p(kPagina, Qt::Uninitialized);
  switch (tipo) {
    case PrimaPagina::Cifrata:
      for (char& c : p) c = static_cast<char>(QRandomGenerator::global()->bounded(256));
      break;
    case PrimaPagina::SQLiteInChiaro:
      p.fill('\0');
      p.replace(0, 16, QByteArray("SQLite format 3\0", 16));
      break;
    case PrimaPagina::Testo:
      for (qsizetype i = 0; i < p.size(); ++i) p[i] = static_cast<char>('A' + i % 26);
      break;
  }
  return p;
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
  {
    const QString voce = cartella.file(QStringLiteral("voce.bin"));
    QFile f(voce);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(primaPagina(caso.pagina));
    ASSERT_TRUE(f.resize(caso.dimensione));
    f.close();
    ASSERT_TRUE(ziparchive::CreaArchivio(archivio, {{voce, QStringLiteral("QB63ZAL.mdb")}}));
    QFile::remove(voce);
  }
  ASSERT_LT(QFileInfo(archivio).size(), kLimiteScrittura);
  if (caso.dichiarata) dichiara(archivio, static_cast<quint32>(caso.dichiarata));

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
    {"LargerThanTheLargestDatabase", PrimaPagina::Cifrata, kBomba, 0, 4 << 20},
    {"HoldsMoreThanItDeclares", PrimaPagina::Cifrata, kBomba, 64 * kPagina, 0},
    {"PlainDatabase", PrimaPagina::SQLiteInChiaro, kBomba, 0, 0},
    {"FirstPageOfText", PrimaPagina::Testo, kBomba, 0, 0},
    {"NotWholePages", PrimaPagina::Cifrata, kBomba + 100, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Ostili, RipristinoOstile, ::testing::ValuesIn(kOstili),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
