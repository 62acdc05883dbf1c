// Backup of the database into a zip archive and its restore: the round trip,
// every archive that must be refused with the database untouched, another
// station holding the database, a restore killed part-way, and the window.
#include <signal.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include "app/exchange/frmBackup.h"
#include "app/exchange/frmBackup_Dati.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/clsFileINI.h"
#include "app/main/Main.h"
#include "platform/db/PrimaPagina.h"
#include "platform/file/Sostituzione.h"
#include "platform/zip/Zip.h"
#include "tests/support/BaseTest.h"
#include "tests/support/Foto.h"
#include "tests/support/Macchina.h"
#include "tests/support/Processi.h"

namespace {

QByteArray impronta(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class Backup : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    database = copiaBaseDati(QStringLiteral("QB63ZAL.mdb"), Dati::SoloSchema);
    righe(database, 3);
  }
  // Gives the database `n` municipalities.
  static void righe(const QString& file, int n) {
    auto c = db::Connection::open(file, QString::fromLatin1(kPasswordBaseDati));
    db::Transaction t(*c);
    c->execute(QStringLiteral("DELETE FROM Comuni"));
    db::Statement s =
        c->prepare(QStringLiteral("INSERT INTO Comuni (CodComune, Denominazione, Prov) VALUES (?, ?, '001')"));
    for (int i = 0; i < n; ++i) {
      s.bindText(1, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
      s.bindText(2, QStringLiteral("COMUNE NUMERO %1 DELLA PROVINCIA").arg(i));
      s.execute();
    }
    t.commit();
  }
  static qlonglong conta(const QString& file) {
    auto c = db::Connection::open(file, QString::fromLatin1(kPasswordBaseDati));
    return c->scalar(QStringLiteral("SELECT count(*) FROM Comuni")).toLongLong();
  }
  QString archivio(const QString& nome = QStringLiteral("copia.zip")) const { return cartella.file(nome); }

  QString database;
};

TEST(NomeArchivio, IlNomeDigitatoDiventaQuelloDellArchivio) {
  struct Caso {
    const char* digitato;
    const char* archivio;  // nullptr: error 5
  } const casi[] = {{"/dati/db.bak", "/dati/db.zip"},       {"/tmp/a/QB63ZAL.zip", "/tmp/a/QB63ZAL.zip"},
                    {"/tmp/a.b/x.y.z", "/tmp/a.b/x.y.zip"}, {"copia.ZIP", "copia.zip"},
                    {"/tmp/a/archivio", nullptr},           {"/tmp/a.b/", nullptr}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.digitato);
    if (c.archivio) {
      EXPECT_EQ(NomeArchivioBackup(QString::fromUtf8(c.digitato)), QString::fromUtf8(c.archivio));
      continue;
    }
    try {
      NomeArchivioBackup(QString::fromUtf8(c.digitato));
      ADD_FAILURE() << "a name without a point";
    } catch (const VbError& e) {
      EXPECT_EQ(e.number, 5);
    }
  }
}

TEST(NomeArchivio, VolumiSoloSulDriveA) {
  EXPECT_EQ(GrandezzaVolume(QStringLiteral("A:\\backup")), 1400000);
  EXPECT_EQ(GrandezzaVolume(QStringLiteral("a:")), 1400000);
  EXPECT_EQ(GrandezzaVolume(QStringLiteral("C:\\backup")), 0);
  EXPECT_EQ(GrandezzaVolume(QStringLiteral("/home/a:")), 0);
}

TEST_F(Backup, SalvaERecuperaOgniRiga) {
  cartella.write(QStringLiteral("copia.txt"), "note");
  cartella.write(QStringLiteral("copia.zip"), "un archivio vecchio");
  ASSERT_EQ(EseguiBackup(archivio(), database), Esito::Eseguito);
  EXPECT_FALSE(cartella.exists(QStringLiteral("copia.txt"))) << "the notes of the archive replaced go with it";
  const auto voci = ziparchive::Elenco(archivio());
  ASSERT_TRUE(voci && voci->size() == 1);
  EXPECT_EQ(voci->front().nome, "QB63ZAL.mdb");

  righe(database, 7);
  ASSERT_EQ(EseguiRipristino(archivio(), database, cartella.path(), true), Esito::Eseguito);
  EXPECT_EQ(conta(database), 3);
  EXPECT_EQ(conta(cartella.file(QStringLiteral("BackupDB/QB63ZAL.mdb"))), 7) << "the copy asked for";
  EXPECT_FALSE(cartella.exists(QStringLiteral("DBUnzip")));
  EXPECT_FALSE(cartella.exists(QStringLiteral("QB63ZAL.mdb_BAK")));
}

TEST_F(Backup, SenzaNoteAccantoIlBackupRiesceComunque) {
  EXPECT_EQ(EseguiBackup(archivio(), database), Esito::Eseguito);
  EXPECT_EQ(EseguiBackup(archivio(), database), Esito::Eseguito) << "no notes beside the archive replaced";
}

TEST_F(Backup, ArchiviCattiviRifiutatiSenzaToccareLaBaseDati) {
  ASSERT_EQ(EseguiBackup(archivio(QStringLiteral("buono.zip")), database), Esito::Eseguito);
  const QString altro = cartella.file(QStringLiteral("altro.mdb"));
  QFile::copy(database, altro);
  const QString testo = cartella.file(QStringLiteral("QB63ZAL.txt"));
  cartella.write(QStringLiteral("QB63ZAL.txt"), "non sono una base dati");
  struct Caso {
    const char* nome;
    std::function<void(const QString&)> crea;
  } const casi[] = {
      {"another file name",
       [&](const QString& a) {
         ziparchive::CreaArchivio(a, {{altro, QStringLiteral("altro.mdb")}});
       }},
      {"an entry going up",
       [&](const QString& a) {
         ziparchive::CreaArchivio(a, {{database, QStringLiteral("../QB63ZAL.mdb")}});
       }},
      {"an absolute entry",
       [&](const QString& a) {
         ziparchive::CreaArchivio(a, {{database, QStringLiteral("/QB63ZAL.mdb")}});
       }},
      {"an entry in a folder",
       [&](const QString& a) {
         ziparchive::CreaArchivio(a, {{database, QStringLiteral("x/QB63ZAL.mdb")}});
       }},
      {"not a database",
       [&](const QString& a) {
         ziparchive::CreaArchivio(a, {{testo, QStringLiteral("QB63ZAL.mdb")}});
       }},
      {"a damaged archive",
       [&](const QString& a) {
         QFile f(a);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write(QByteArray("PK\x03\x04", 4) + QByteArray(500, 'x'));
       }},
      {"two files",
       [&](const QString& a) {
         ziparchive::CreaArchivio(a, {{database, QStringLiteral("QB63ZAL.mdb")}, {testo, QStringLiteral("note.txt")}});
       }},
      {"no archive", [](const QString&) {}},
  };
  righe(database, 5);
  const QByteArray prima = impronta(database);
  int n = 0;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const QString a = archivio(QStringLiteral("cattivo%1.zip").arg(++n));
    c.crea(a);
    EXPECT_EQ(EseguiRipristino(a, database, cartella.path(), false), Esito::Fallito);
    EXPECT_EQ(impronta(database), prima);
    EXPECT_FALSE(QFileInfo::exists(cartella.path() + QStringLiteral("/../QB63ZAL.mdb")));
    EXPECT_FALSE(cartella.exists(QStringLiteral("DBUnzip")));
  }
}

// A database that opens with the program's password and is whole page by
// page, but is not the program's: an empty one, or the program's own short of
// a table, a column, a saved query or a key. Put in place, it would stop
// every later start, the restore's included, on what it lacks. It is
// refused, and the database, the program folder and BackupDB stay as they
// were; one that holds only something more than the program's schema is
// restored.
TEST_F(Backup, BaseDatiCheNonEDelProgrammaRifiutata) {
  struct Caso {
    const char* nome;
    const char* sql;  // run on a copy of the program's schema; nullptr: a database with no table
    bool ripristinata;
  } const casi[] = {
      {"an empty database", nullptr, false},
      {"a table dropped", "DROP TABLE CorsiOper", false},
      {"a column missing",
       "DROP TABLE Regioni; CREATE TABLE Regioni (Regione TEXT COLLATE NOCASE NOT NULL); "
       "CREATE UNIQUE INDEX pk_Regioni ON Regioni (Regione)",
       false},
      {"a saved query dropped", "DROP VIEW QryCorsi", false},
      {"a key dropped", "DROP INDEX pk_Comuni", false},
      {"a table of its own besides", "CREATE TABLE Appunti (Testo TEXT)", true},
  };
  righe(database, 5);
  const QByteArray prima = impronta(database);
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const QString fonte = c.sql ? copiaBaseDati(QStringLiteral("fonte.mdb"), Dati::SoloSchema)
                                : cartella.file(QStringLiteral("fonte.mdb"));
    {
      if (!c.sql) QFile::remove(fonte);
      auto f = db::Connection::open(fonte, QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Exclusive, !c.sql);
      f->executeScript(QString::fromLatin1(c.sql ? c.sql : "PRAGMA user_version = 1"));
      f->checkIntegrity();
    }
    const QString a = archivio(QStringLiteral("altro.zip"));
    ASSERT_TRUE(ziparchive::CreaArchivio(a, {{fonte, QStringLiteral("QB63ZAL.mdb"), true}}));
    EXPECT_EQ(EseguiRipristino(a, database, cartella.path(), true), c.ripristinata ? Esito::Eseguito : Esito::Fallito);
    EXPECT_FALSE(cartella.exists(QStringLiteral("DBUnzip")));
    if (c.ripristinata) {
      EXPECT_TRUE(db::Connection::open(database, QString::fromLatin1(kPasswordBaseDati))->tableExists("Appunti"));
    } else {
      EXPECT_EQ(impronta(database), prima);
      EXPECT_FALSE(cartella.exists(QStringLiteral("BackupDB")));
    }
  }
}

TEST_F(Backup, RipristinoRifiutatoMentreUnAltraPostazioneUsaLaBaseDati) {
  ASSERT_EQ(EseguiBackup(archivio(), database), Esito::Eseguito);
  righe(database, 5);
  auto altraPostazione = db::Connection::open(database, QString::fromLatin1(kPasswordBaseDati));
  try {
    EseguiRipristino(archivio(), database, cartella.path(), false);
    ADD_FAILURE() << "the database is in use";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind, db::ErrorKind::Busy);
  }
  altraPostazione.reset();
  EXPECT_EQ(conta(database), 5);
}

// A restore writes the extracted file and the new database beside the old
// one and, when asked, the copy of the old one: it starts only with room for
// all of them on their disk.
TEST_F(Backup, RipristinoRifiutatoSenzaSpazioPerOgniCopia) {
  ASSERT_EQ(EseguiBackup(archivio(), database), Esito::Eseguito);
  const auto voci = ziparchive::Elenco(archivio());
  ASSERT_TRUE(voci && voci->size() == 1);
  const qint64 nuova = voci->front().dimensione;
  struct DiscoDelSistemaAllaFine {
    ~DiscoDelSistemaAllaFine() { SpazioDisco() = nullptr; }
  } allaFine;
  struct Caso {
    const char* nome;
    qint64 libero;  // beyond the room for the extracted file and the new database
    bool conservaCopia;
    bool eseguito;
  } const casi[] = {
      {"room for both", 0, false, true},
      {"a byte short", -1, false, false},
      {"a copy kept without room for it", -1024, true, false},
      {"a copy kept with room for it", 0, true, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    righe(database, 5);
    const qint64 vecchia = QFileInfo(database).size();
    const qint64 libero = 2 * nuova + (c.conservaCopia ? vecchia : 0) + c.libero;
    SpazioDisco() = [libero](const QString&) { return Disco{QStringLiteral("un disco"), libero}; };
    const QByteArray prima = impronta(database);
    EXPECT_EQ(EseguiRipristino(archivio(), database, cartella.path(), c.conservaCopia) == Esito::Eseguito, c.eseguito);
    EXPECT_EQ(conta(database), c.eseguito ? 3 : 5);
    if (!c.eseguito) {
      EXPECT_EQ(impronta(database), prima);
    }
    EXPECT_FALSE(cartella.exists(QStringLiteral("DBUnzip")));
  }
}

// A backup on one station while another restores: that station holds the
// database alone and writes the restored file beside it, extracts the
// archive into DBUnzip and copies the old database into BackupDB of the
// program folder they share; the backup leaves all of it alone.
TEST_F(Backup, IlBackupNonToccaIlRipristinoDiUnAltraPostazione) {
  auto altraPostazione =
      db::Connection::open(database, QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Exclusive);
  const QByteArray suo = "la base dati che l'altra postazione sta recuperando";
  const QStringList suoi = {QStringLiteral(".~QB63ZAL.mdb.tmp"), QStringLiteral("DBUnzip/QB63ZAL.mdb"),
                            QStringLiteral("BackupDB/.~QB63ZAL.mdb.tmp")};
  for (const QString& f : suoi) {
    QDir(cartella.path()).mkpath(QFileInfo(cartella.file(f)).path());
    cartella.write(f, suo);
  }
  EXPECT_THROW(EseguiBackup(archivio(), database), db::Error);
  for (const QString& f : suoi) EXPECT_EQ(cartella.read(f), suo) << f.toStdString();
}

// Another station writing its backup into the folder of the shared database,
// or another copy of the program on this station: the temporary archive and
// the copy of the database they are writing stay through this station's
// backup and restore. What a killed run of this station left goes.
TEST_F(Backup, BackupERipristinoLascianoLeCopieInCorsoDiAltri) {
  const ProcessiDiProva processi;
  ASSERT_TRUE(processi.pronti());
  const QString inCorso = filesicuro::Proprietario(processi.vivo());
  const QString ucciso = filesicuro::Proprietario(processi.morto());
  const QString altraPostazione = QStringLiteral("ALTRA-POSTAZIONE-%1").arg(processi.morto());
  struct Avanzo {
    QString nome;
    bool resta;
  } const avanzi[] = {
      {QStringLiteral(".~QB63ZAL.zip.%1.tmp.Ab12Cd").arg(altraPostazione), true},
      {QStringLiteral(".~QB63ZAL.zip.%1.tmp").arg(altraPostazione), true},
      {QStringLiteral(".~CopiaBaseDati.%1.tmp").arg(altraPostazione), true},
      {QStringLiteral(".~QB63ZAL.zip.%1.tmp.Ab12Cd").arg(inCorso), true},
      {QStringLiteral(".~CopiaBaseDati.%1.tmp").arg(inCorso), true},
      {QStringLiteral(".~QB63ZAL.zip.%1.tmp.Ab12Cd").arg(ucciso), false},
      {QStringLiteral(".~CopiaBaseDati.%1.tmp-journal").arg(ucciso), false},
  };
  const QString zip = archivio(QStringLiteral("QB63ZAL.zip"));
  for (const bool ripristino : {false, true}) {
    SCOPED_TRACE(ripristino ? "restore" : "backup");
    for (const Avanzo& a : avanzi) cartella.write(a.nome, "in corso");
    if (ripristino)
      EXPECT_EQ(EseguiRipristino(zip, database, cartella.path(), false), Esito::Eseguito);
    else
      EXPECT_EQ(EseguiBackup(zip, database), Esito::Eseguito);
    for (const Avanzo& a : avanzi) EXPECT_EQ(cartella.exists(a.nome), a.resta) << a.nome.toStdString();
  }
}

// A backup on a station whose host name is long, or no UTF-8 text: the
// names of what it writes on its way carry the station and still leave room
// for an archive name of 160 characters, which a station name as long as the
// host name itself left too.
TEST_F(Backup, IlBackupSuUnaMacchinaDalNomeLungo) {
  const QString zip = archivio(QString(156, QLatin1Char('B')) + QStringLiteral(".zip"));
  for (const MacchinaStrana& m : kMacchineStrane) {
    SCOPED_TRACE(m.nome);
    const MacchinaDiProva macchina(m.host);
    ASSERT_EQ(EseguiBackup(zip, database), Esito::Eseguito);
    const auto voci = ziparchive::Elenco(zip);
    ASSERT_TRUE(voci.has_value());
    ASSERT_EQ(voci->size(), 1u);
    EXPECT_EQ(voci->front().nome, QStringLiteral("QB63ZAL.mdb"));
    EXPECT_EQ(QDir(cartella.path()).entryList({QStringLiteral(".~*")}, QDir::Files | QDir::Hidden), QStringList());
    QFile::remove(zip);
  }
}

TEST_F(Backup, RipristinoUccisoInUnPuntoQualsiasiLasciaUnaBaseDatiIntera) {
  // Big enough that a restore takes a while, so the kills land all along it.
  righe(database, 20000);
  ASSERT_EQ(EseguiBackup(archivio(), database), Esito::Eseguito);
  righe(database, 10);
  // The old file, put back before each kill without the cost of opening it.
  const QString vecchia = cartella.file(QStringLiteral("vecchia.mdb"));
  ASSERT_TRUE(QFile::copy(database, vecchia));
  // One whole restore first: the kills fall anywhere in its length.
  QElapsedTimer tempo;
  tempo.start();
  QProcess p;
  p.start(QStringLiteral(QB_SALVATAGGIO_EXE), {QStringLiteral("ripristina"), archivio(), database, cartella.path()});
  ASSERT_TRUE(p.waitForFinished(30000));
  const int durata = static_cast<int>(tempo.nsecsElapsed() / 1000);
  ASSERT_EQ(p.exitCode(), 0);
  ASSERT_EQ(conta(database), 20000);
  int vecchie = 0, nuove = 0;
  for (int i = 0; i < 50; ++i) {
    QFile::remove(database);
    ASSERT_TRUE(QFile::copy(vecchia, database));
    QProcess r;
    r.start(QStringLiteral(QB_SALVATAGGIO_EXE), {QStringLiteral("ripristina"), archivio(), database, cartella.path()});
    ASSERT_TRUE(r.waitForStarted());
    QThread::usleep(QRandomGenerator::global()->bounded(durata + 1));
    ::kill(static_cast<pid_t>(r.processId()), SIGKILL);
    r.waitForFinished();
    const qlonglong n = conta(database);
    SCOPED_TRACE(i);
    ASSERT_TRUE(n == 10 || n == 20000) << n;
    (n == 10 ? vecchie : nuove)++;
  }
  RecordProperty("old", vecchie);
  RecordProperty("new", nuove);
  std::printf("restore killed 50 times: %d old, %d new\n", vecchie, nuove);
}

// A backup killed while it copies the database, or a restore killed while it
// extracts the archive: what they leave stays in the program folder, and the
// next backup clears it (the start of the program clears it too).
struct Interruzione {
  const char* nome;
  const char* operazione;  // of the child: salva or ripristina
  const char* segno;       // the file (a name pattern) whose appearance in the program folder kills it
};

void PrintTo(const Interruzione& i, std::ostream* os) { *os << i.nome; }

class AvanziInterrotti : public Backup, public ::testing::WithParamInterface<Interruzione> {};

TEST_P(AvanziInterrotti, RestanoNellaCartellaDelProgrammaFinoAlLavoroSuccessivo) {
  const Interruzione& c = GetParam();
  righe(database, 20000);
  ASSERT_EQ(EseguiBackup(archivio(), database), Esito::Eseguito);
  const QString sistema = cartella.file(QStringLiteral("sistema"));
  QDir().mkpath(sistema);
  auto vuota = [](const QString& d) { return QDir(d).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };

  QProcess p;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("TMPDIR"), sistema);
  // The child waits at the mark's first sync, so it cannot end before the
  // kill, however late the test sees the mark.
  ambiente.insert(QStringLiteral("SALVATAGGIO_FERMA"), QString::fromLatin1(c.segno));
  p.setProcessEnvironment(ambiente);
  p.start(QStringLiteral(QB_SALVATAGGIO_EXE),
          {QString::fromLatin1(c.operazione),
           c.operazione == QLatin1String("salva") ? archivio(QStringLiteral("nuovo.zip")) : archivio(), database,
           cartella.path()});
  ASSERT_TRUE(p.waitForStarted());
  const QFileInfo segno(cartella.file(QString::fromLatin1(c.segno)));
  auto comparso = [&] { return !segno.dir().entryList({segno.fileName()}, QDir::Files | QDir::Hidden).isEmpty(); };
  while (vuota(sistema) && !comparso() && !p.waitForFinished(0)) QThread::usleep(100);
  p.kill();
  p.waitForFinished();
  ASSERT_EQ(p.exitStatus(), QProcess::CrashExit) << "finished before it could be killed";
  EXPECT_TRUE(vuota(sistema)) << "nothing of the database outside the program folder";
  QDir(sistema).removeRecursively();

  ASSERT_EQ(EseguiBackup(archivio(), database), Esito::Eseguito);
  QStringList avanzi = QDir(cartella.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  avanzi = avanzi.filter(QRegularExpression(QStringLiteral("^\\.~|^DBUnzip$|_BAK$")));
  EXPECT_TRUE(avanzi.isEmpty()) << avanzi.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(conta(database), 20000);
}

const Interruzione kInterruzioni[] = {
    {"BackupKilledWhileCopying", "salva", ".~CopiaBaseDati.*.tmp"},
    {"RestoreKilledWhileExtracting", "ripristina", "DBUnzip/.~QB63ZAL.mdb.tmp"},
};

INSTANTIATE_TEST_SUITE_P(Interruzioni, AvanziInterrotti, ::testing::ValuesIn(kInterruzioni),
                         [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------
// The window.

class FinestraBackup : public Backup {
 protected:
  void SetUp() override {
    Backup::SetUp();
    FileINI().setNomeFile(cartella.file(QStringLiteral("QB63ZAL.INI")));
    FileINI().setSezione(QStringLiteral("BaseDati"));
    FileINI().Scrivi(QStringLiteral("Database"), database);
    FileINI().setSezione(QStringLiteral("Installazione"));
    FileINI().Scrivi(QStringLiteral("PROVIDER"), QString::fromLatin1(kProvider));
    Installazione().Database = database;
    Installazione().TipoInstallazione = QStringLiteral("StandAlone");
    ApriBaseDati();
    RicollegaComandiDE();
  }
};

TEST_F(FinestraBackup, ApertaChiudeLaConnessioneEDisabilitaLaPrincipale) {
  QWidget principale;
  auto* f = new frmBackup(&principale);
  EXPECT_FALSE(principale.isEnabled());
  EXPECT_FALSE(BaseDatiAperta());
  EXPECT_EQ(f->optSost->isChecked() || f->optAll->isChecked(), false);
  EXPECT_EQ(f->SSTab1->tabText(0), " Salvataggio Dati");
  EXPECT_EQ(f->ContestoAiuto(), 900);
  f->show();
  f->cmdEsci[0]->click();
  EXPECT_TRUE(principale.isEnabled());
  EXPECT_TRUE(BaseDatiAperta());
}

TEST_F(FinestraBackup, SalvaRicordaLArchivioERecuperaDallaStessaCasella) {
  QWidget principale;
  auto* f = new frmBackup(&principale);
  f->show();
  ui->expectBox(QStringLiteral("Errore"), ui::vbOK,
                QStringLiteral("Selezionare prima un nome per l'Archivio di Backup."));
  f->cmdConfermaBak->click();
  f->txtFileBak->setText(cartella.file(QStringLiteral("salvataggio.bak")));
  ui->expectBox(QString::fromUtf8(ui::kProgramTitle), ui::vbOK, QStringLiteral("Backup eseguito con successo."));
  f->cmdConfermaBak->click();
  FileINI().setSezione(QStringLiteral("BaseDati"));
  EXPECT_EQ(FileINI().Leggi(QStringLiteral("FileBackup")), cartella.file(QStringLiteral("salvataggio.zip")));
  f->SSTab1->setCurrentIndex(1);
  EXPECT_EQ(f->txtFileZip->text(), cartella.file(QStringLiteral("salvataggio.zip")));
  righe(database, 9);
  ui->expectBox(QString::fromUtf8(ui::kProgramTitle), ui::vbOK, QStringLiteral("Recupero eseguito con successo"));
  f->cmdConfermaZip->click();
  f->close();
  EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM Comuni")).toInt(), 3);
  EXPECT_EQ(ui->boxes.back().icon(), ui::vbInformation);
}

// A backup whose database was damaged after it was made (100 bytes of a page
// in the middle overwritten, the archive made again as the program stores
// its backups): its first page is whole, and the rest is read only by the
// engine's check of every page. The restore refuses it, whichever way it was
// asked for, and the current database, the program folder and its BackupDB
// stay as they were.
TEST_F(FinestraBackup, RipristinoDiUnaBaseDatiDanneggiataRifiutato) {
  ChiudiBaseDati();
  righe(database, 20000);
  const QString zip = archivio(QStringLiteral("danneggiato.zip"));
  ASSERT_EQ(EseguiBackup(zip, database), Esito::Eseguito);
  const QString estratto = cartella.file(QStringLiteral("estratto/QB63ZAL.mdb"));
  QDir().mkpath(QFileInfo(estratto).path());
  ASSERT_TRUE(ziparchive::Estrai(zip, 0, estratto));
  {
    QFile f(estratto);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GT(f.size(), 100 * db::kPaginaCifrata);
    ASSERT_TRUE(f.seek(f.size() / db::kPaginaCifrata / 2 * db::kPaginaCifrata + 200));
    f.write(QByteArray(100, '\xAB'));
  }
  EXPECT_THROW(db::Connection::open(estratto, QString::fromLatin1(kPasswordBaseDati))->checkIntegrity(), db::Error)
      << "the page overwritten is one the database uses";
  ASSERT_TRUE(ziparchive::CreaArchivio(zip, {{estratto, QStringLiteral("QB63ZAL.mdb"), true}}));
  QDir(QFileInfo(estratto).path()).removeRecursively();
  righe(database, 5);
  ApriBaseDati();

  const QByteArray prima = impronta(database);
  QWidget principale;
  auto* f = new frmBackup(&principale);
  f->show();
  f->SSTab1->setCurrentIndex(1);
  f->txtFileZip->setText(zip);
  for (QRadioButton* modo : {f->optSost, f->optAll}) {
    SCOPED_TRACE(modo->objectName().toStdString());
    modo->setChecked(true);
    ui->expectBox(QString::fromUtf8(ui::kProgramTitle), ui::vbOK, QStringLiteral("Recupero fallito"));
    f->cmdConfermaZip->click();
    EXPECT_EQ(ui->boxes.back().icon(), ui::vbCritical);
    EXPECT_EQ(impronta(database), prima);
    QStringList cartellaProgramma =
        QDir(cartella.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    cartellaProgramma.sort();
    EXPECT_EQ(cartellaProgramma.join(QLatin1Char(' ')),
              QStringLiteral("QB63ZAL.INI QB63ZAL.mdb QB63ZAL.mdb.lck danneggiato.zip"));
  }
  f->close();
  EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM Comuni")).toInt(), 5);
}

// A restore may bring back a database without the current Domanda, or with
// it in another state: when the window closes the context is loaded again
// from the restored database, a Domanda that is gone is no longer current, and
// the main window, open all the while, shows the context as it then is (its
// strip, and its update command, off for a Domanda printed final), as after
// the deletion of the current Domanda. Either way of restoring.
struct DomandaDopoRecupero {
  const char* nome;
  bool conservaCopia;         // "...conservane una copia nella cartella BackupDB" instead of replacing only
  long corrente;              // the Domanda current while the archive is restored
  long attesa;                // current afterwards
  bool stampata;              // its final-print mark afterwards
  const char* gruppo;         // the context's training body afterwards
  const char* codice;         // and its code
  const char* denominazione;  // and the name the strip shows
};

void PrintTo(const DomandaDopoRecupero& d, std::ostream* os) { *os << d.nome; }

class ContestoDopoRecupero : public FinestraBackup, public ::testing::WithParamInterface<DomandaDopoRecupero> {
 protected:
  void SetUp() override {
    FinestraBackup::SetUp();
    FileINI().setSezione(QStringLiteral("Installazione"));
    FileINI().Scrivi(QStringLiteral("Versione"), QStringLiteral("SERVER"));
  }
  void TearDown() override {
    ScaricaMain();
    FinestraBackup::TearDown();
  }
};

TEST_P(ContestoDopoRecupero, RilettoDallaBaseDatiRecuperata) {
  const DomandaDopoRecupero& caso = GetParam();
  sql(QStringLiteral("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES ('B', 5, 'ENTE B')"));
  sql(
      QStringLiteral("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, CodAreaTerr, DomandaStampata) "
                     "VALUES (1, 'A', 12, 1, 'X1', -1)"));
  Main& principale = FormMain();
  auto* salva = new frmBackup(&principale);
  salva->show();
  salva->txtFileBak->setText(archivio());
  ui->expectBox(QString::fromUtf8(ui::kProgramTitle), ui::vbOK, QStringLiteral("Backup eseguito con successo."));
  salva->cmdConfermaBak->click();
  salva->close();
  // Since the backup: Domanda 1 unlocked, Domanda 2 added.
  sql(QStringLiteral("UPDATE Domande SET DomandaStampata = 0 WHERE NumDoma = 1"));
  sql(
      QStringLiteral("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, CodAreaTerr) "
                     "VALUES (2, 'C', 7, 2, 'X2')"));
  SalvaVarINI(caso.corrente);
  ASSERT_FALSE(Contesto().DomandaStampata);
  principale.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return principale.LblNumDoma->text() == QString::number(caso.corrente); }));
  QToolButton* aggiorna = principale.Pulsante(QStringLiteral("cmdAggInst"));
  ASSERT_TRUE(aggiorna->isEnabled());

  auto* f = new frmBackup(&principale);
  f->show();
  f->SSTab1->setCurrentIndex(1);
  f->txtFileZip->setText(archivio());
  (caso.conservaCopia ? f->optAll : f->optSost)->setChecked(true);
  ui->expectBox(QString::fromUtf8(ui::kProgramTitle), ui::vbOK, QStringLiteral("Recupero eseguito con successo"));
  f->cmdConfermaZip->click();
  f->close();

  EXPECT_EQ(Contesto().NumDoma, caso.attesa);
  EXPECT_EQ(Contesto().DomandaStampata, caso.stampata);
  EXPECT_EQ(Contesto().GrupOpe.toStdString(), caso.gruppo);
  FileINI().setSezione(QStringLiteral("BaseDati"));
  EXPECT_EQ(FileINI().Leggi(QStringLiteral("NumDoma")).toStdString(), std::to_string(caso.attesa));
  EXPECT_EQ(cartella.exists(QStringLiteral("BackupDB/QB63ZAL.mdb")), caso.conservaCopia);

  // The strip and the update command follow once the main window is active again.
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return principale.LblNumDoma->text() == QString::number(caso.attesa) && aggiorna->isEnabled() != caso.stampata;
  })) << "the strip and the update command did not follow";
  EXPECT_EQ(principale.LblNumDoma->text().toStdString(), std::to_string(caso.attesa));
  EXPECT_EQ(principale.lblGrOpe->text().toStdString(), caso.gruppo);
  EXPECT_EQ(principale.lblCodOpe->text().toStdString(), caso.codice);
  EXPECT_EQ(principale.lblDenOpe->text().toStdString(), std::string("-  ") + caso.denominazione);
  EXPECT_EQ(aggiorna->isEnabled(), !caso.stampata);
  SalvaFoto(principale, QStringLiteral("MainDopoRecupero-") + QLatin1String(caso.nome));
}

const DomandaDopoRecupero kDopoRecupero[] = {
    {"StillThereInAnotherState", false, 1, 1, true, "A", "12", ""},
    {"StillThereInAnotherStateKeepingACopy", true, 1, 1, true, "A", "12", ""},
    {"GoneWithTheRestore", false, 2, 0, false, "B", "5", "ENTE B"},
    {"GoneWithTheRestoreKeepingACopy", true, 2, 0, false, "B", "5", "ENTE B"},
};

INSTANTIATE_TEST_SUITE_P(Recupero, ContestoDopoRecupero, ::testing::ValuesIn(kDopoRecupero),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
