// The connection opened from the settings, the safety copy of the database
// file and its restore, and the current Domanda restored at start.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <optional>

#include "app/exchange/frmBackup_Dati.h"
#include "app/foundation/Avvio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/clsFileINI.h"
#include "app/main/Main.h"
#include "platform/db/Db.h"
#include "platform/file/Sostituzione.h"
#include "tests/foundation_startup/AmbienteAvvio.h"
#include "tests/support/DomandaStampa.h"
#include "tests/support/Macchina.h"
#include "tests/support/NomeCaso.h"
#include "tests/support/Pdf.h"
#include "tests/support/Processi.h"
#include "tests/support/SolaLettura.h"
#include "tests/support/StampaDiUnAltroProcesso.h"

namespace {

class BaseDati : public AmbienteAvvio {
 protected:
  // A started program: settings read, database open, no main window.
  void avvia(const QString& tipo = QStringLiteral("Multiutenza")) {
    percorso = creaBaseDati();
    scriviIni(tipo, percorso, QStringLiteral("SERVER"));
    FileINI().setNomeFile(cartella.file(QStringLiteral("QB63ZAL.INI")));
    Installazione().TipoInstallazione = tipo;
    Inizializza();
  }
  long righe() { return long(DE().CorsiDB->scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiOper")).toLongLong()); }
  void aggiungiOperatore(int codice) {
    DE().CorsiDB->execute(
        QStringLiteral("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES ('A', ?, ?)"),
        {codice, QStringLiteral("ENTE %1").arg(codice)});
  }
  QString percorso;
};

// Damages a page the database's tables use, leaving the file still opening
// with its password: a database that a failure left half-written.
void danneggia(const QString& file) {
  qlonglong pagina = 0;
  {
    auto c = db::Connection::open(file, QString::fromLatin1(kPasswordBaseDati));
    db::Transaction t(*c);
    for (int i = 0; i < 300; ++i)
      c->execute(QStringLiteral("INSERT INTO Comuni (CodComune, Denominazione, Prov) VALUES (?, ?, '001')"),
                 {QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("COMUNE %1").arg(i)});
    t.commit();
    pagina = c->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Comuni'")).toLongLong();
  }
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.seek((pagina - 1) * 1024 + 300));
  f.write(QByteArray(64, 'Z'));
}

TEST_F(BaseDati, ModoDiAperturaDalTipoDiInstallazione) {
  struct Caso {
    const char* tipo;
    db::OpenMode modo;
  } casi[] = {{"StandAlone", db::OpenMode::Exclusive}, {"Multiutenza", db::OpenMode::Shared}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.tipo);
    avvia(QString::fromLatin1(c.tipo));
    ASSERT_TRUE(BaseDatiAperta());
    EXPECT_EQ(DE().CorsiDB->mode(), c.modo);
    // The bulk updates reopen it exclusively whatever the installation.
    EXPECT_TRUE(RiapriBaseDatiEsclusiva(true));
    EXPECT_EQ(DE().CorsiDB->mode(), db::OpenMode::Exclusive);
    ChiudiBaseDati();
    QFile::remove(percorso);
  }
}

TEST_F(BaseDati, AiutoMancanteSoloAvvisa) {
  percorso = creaBaseDati();
  scriviIni(QStringLiteral("Multiutenza"), percorso, QStringLiteral("SERVER"));
  QFile::remove(cartella.file(QStringLiteral("Aiuto/QB63ZAL.htm")));
  FileINI().setNomeFile(cartella.file(QStringLiteral("QB63ZAL.INI")));
  Installazione().TipoInstallazione = QStringLiteral("Multiutenza");
  ui->expectBox(QStringLiteral("Imposta Aiuto"), ui::vbOK, QStringLiteral("File di Aiuto non presente"));
  Inizializza();
  EXPECT_EQ(ui->boxes.back().icon(), ui::vbExclamation);
  EXPECT_TRUE(BaseDatiAperta()) << "the start goes on";
  EXPECT_EQ(Installazione().FileHelp, cartella.path() + QStringLiteral("/Aiuto/QB63ZAL.htm"));
}

TEST_F(BaseDati, EsclusivaRifiutataMentreAltriLaUsano) {
  avvia();
  // Another holder of the file, shared.
  auto altro = db::Connection::open(percorso, QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Shared);
  EXPECT_FALSE(RiapriBaseDatiEsclusiva(false)) << "no message when not asked for";
  ui->expectBox(QStringLiteral("Vindrelo"), ui::vbOK, QStringLiteral("Qualche client potrebbe ancora essere connesso"));
  EXPECT_FALSE(RiapriBaseDatiEsclusiva(true));
  altro.reset();
  EXPECT_TRUE(RiapriBaseDatiEsclusiva(true));
}

// Another copy or station holds the file the other way, or the file cannot be
// written: the start cannot open it and says why, but the settings are not at
// fault and stay as they are, so the next start opens the same database.
TEST_F(BaseDati, AperturaRifiutataNonToccaLeImpostazioni) {
  struct Caso {
    const char* nome;
    const char* tipo;
    std::optional<db::OpenMode> altraPostazione;  // none: the file is read-only
    const char* testo;
  } casi[] = {
      {"another station, shared", "Multiutenza", db::OpenMode::Exclusive, "file già in uso"},
      {"a second copy, stand-alone", "StandAlone", db::OpenMode::Shared, "file già in uso"},
      {"read-only file", "StandAlone", std::nullopt, "di sola lettura"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    percorso = creaBaseDati();
    scriviIni(QLatin1String(c.tipo), percorso, QStringLiteral("SERVER"));
    const QByteArray prima = cartella.read(QStringLiteral("QB63ZAL.INI"));
    FileINI().setNomeFile(cartella.file(QStringLiteral("QB63ZAL.INI")));
    Installazione().TipoInstallazione = QLatin1String(c.tipo);
    std::shared_ptr<db::Connection> altra;
    std::unique_ptr<SolaLettura> solaLettura;
    if (c.altraPostazione) {
      altra = db::Connection::open(percorso, QString::fromLatin1(kPasswordBaseDati), *c.altraPostazione);
    } else {
      solaLettura = std::make_unique<SolaLettura>(percorso);
      ASSERT_TRUE(solaLettura->ok()) << "the file could not be made read-only here";
    }
    ui->expectBox(QStringLiteral("Errore di inizializzazione"), ui::vbOK, QString::fromUtf8(c.testo));
    EXPECT_TRUE(expectProgramEnd([] { Inizializza(); }).has_value());
    EXPECT_FALSE(BaseDatiAperta());
    EXPECT_EQ(cartella.read(QStringLiteral("QB63ZAL.INI")), prima) << "the settings file was touched";
    altra.reset();
    solaLettura.reset();
    QFile::remove(percorso);
  }
}

// A database file that cannot be read as a database is a wrong setting: the
// installation settings are blanked so that the next start asks again.
TEST_F(BaseDati, FileNonLeggibileComeBaseDatiAzzeraLInstallazione) {
  percorso = cartella.file(QStringLiteral("Guasto.mdb"));
  cartella.write(QStringLiteral("Guasto.mdb"), QByteArray(4096, 'x'));
  scriviIni(QStringLiteral("StandAlone"), percorso, QStringLiteral("SERVER"));
  FileINI().setNomeFile(cartella.file(QStringLiteral("QB63ZAL.INI")));
  Installazione().TipoInstallazione = QStringLiteral("StandAlone");
  ui->expectBox(QStringLiteral("Errore di inizializzazione"), ui::vbOK, QStringLiteral("Errore "));
  EXPECT_TRUE(expectProgramEnd([] { Inizializza(); }).has_value());
  attendiInstallazioneAzzerata();
}

TEST_F(BaseDati, IndirizzoSenzaServerAzzeraLInstallazione) {
  percorso = creaBaseDati();
  scriviIni(QStringLiteral("Multiutenza"), percorso, QStringLiteral("SERVER"));
  QByteArray ini = cartella.read(QStringLiteral("QB63ZAL.INI"));
  ini.replace("NREG=http://127.0.0.1:18080/NREG", "NREG=senza-barra");
  cartella.write(QStringLiteral("QB63ZAL.INI"), ini);
  FileINI().setNomeFile(cartella.file(QStringLiteral("QB63ZAL.INI")));
  Installazione().TipoInstallazione = QStringLiteral("Multiutenza");
  ui->expectBox(QStringLiteral("Errore di inizializzazione"), ui::vbOK,
                QStringLiteral("Errore 5\r\nChiamata di routine o argomento non validi"));
  EXPECT_TRUE(expectProgramEnd([] { Inizializza(); }).has_value());
  attendiInstallazioneAzzerata();
}

TEST_F(BaseDati, MessaggiDellaConnessioneUnoPerErrorepoiFine) {
  ui->expectBox(QStringLiteral("Errore di connessione"), ui::vbOK, QStringLiteral("Errore 3146\r\nprimo"))
      .expectBox(QStringLiteral("Errore di connessione"), ui::vbOK, QStringLiteral("Errore -2147467259\r\nsecondo"));
  EXPECT_TRUE(
      expectProgramEnd([] {
        CorsiDB_InfoMessage({VbError(3146, QStringLiteral("primo")), VbError(-2147467259, QStringLiteral("secondo"))});
      }).has_value());
  EXPECT_EQ(ui->boxes.size(), 2u);
}

TEST_F(BaseDati, CopiaDiSicurezzaERipristino) {
  avvia();
  aggiungiOperatore(1);
  // An old copy is replaced.
  cartella.write(QStringLiteral("QB63ZAL.mdb_BAK"), "vecchia copia");
  ASSERT_TRUE(Crea_DB_Backup(percorso));
  ASSERT_TRUE(BaseDatiAperta());
  EXPECT_EQ(cartella.read(QStringLiteral("QB63ZAL.mdb_BAK")).size(), QFile(percorso).size());
  aggiungiOperatore(2);
  EXPECT_EQ(righe(), 2);
  ASSERT_TRUE(Ripristina_DB_Backup(percorso));
  ASSERT_TRUE(BaseDatiAperta());
  EXPECT_EQ(righe(), 1) << "the load after the copy is undone";
  EXPECT_FALSE(cartella.exists(QStringLiteral("QB63ZAL.mdb_BAK"))) << "the copy took the database's name";
}

TEST_F(BaseDati, RipristinoSenzaCopiaNonPerdeNulla) {
  avvia();
  aggiungiOperatore(1);
  ui->expectBox(QStringLiteral("Installazione/Aggiornamento Base Dati"), ui::vbOK,
                QStringLiteral("Ripristina_DB_Backup - 53 - Impossibile trovare il file"));
  EXPECT_FALSE(Ripristina_DB_Backup(percorso));
  ASSERT_TRUE(QFile::exists(percorso)) << "the database file is still there";
  ASSERT_TRUE(BaseDatiAperta()) << "and open again";
  EXPECT_EQ(righe(), 1);
}

TEST_F(BaseDati, CopiaNonRiuscitaRiapreLaConnessione) {
  avvia();
  // A folder in the way of the copy.
  QDir(cartella.path()).mkpath(QStringLiteral("QB63ZAL.mdb_BAK/dentro"));
  ui->expectBox(QStringLiteral("Installazione/Aggiornamento Base Dati"), ui::vbOK, QStringLiteral("Crea_DB_Backup - "));
  EXPECT_FALSE(Crea_DB_Backup(percorso));
  ASSERT_TRUE(BaseDatiAperta());
  EXPECT_EQ(righe(), 0);
}

// A safety copy still beside the database at the start was left by a load
// that did not end. It guards nothing once the database, its interrupted
// transaction rolled back, passes the engine's check; it is kept while the
// database may be damaged or another station may be inside a load.
struct CopiaRimasta {
  const char* nome;
  const char* tipo;
  bool danneggiata;
  bool altraPostazione;
  bool rimossa;
};

void PrintTo(const CopiaRimasta& c, std::ostream* os) { *os << c.nome; }

class CopiaRimastaAllAvvio : public BaseDati, public ::testing::WithParamInterface<CopiaRimasta> {};

TEST_P(CopiaRimastaAllAvvio, RimossaSoloSeLaBaseDatiEIntera) {
  const CopiaRimasta& c = GetParam();
  percorso = creaBaseDati();
  {
    auto db = db::Connection::open(percorso, QString::fromLatin1(kPasswordBaseDati));
    db->execute(
        QStringLiteral("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, CodAreaTerr) "
                       "VALUES (7, 'A', 12, 1, 'X1')"));
  }
  ASSERT_TRUE(QFile::copy(percorso, percorso + QStringLiteral("_BAK")));
  if (c.danneggiata) danneggia(percorso);
  const QByteArray copia = cartella.read(QStringLiteral("QB63ZAL.mdb_BAK"));
  std::shared_ptr<db::Connection> altra;
  if (c.altraPostazione) altra = db::Connection::open(percorso, QString::fromLatin1(kPasswordBaseDati));
  scriviIni(QString::fromLatin1(c.tipo), percorso, QStringLiteral("SERVER"));
  collegaMain();

  AvviaProgramma();
  EXPECT_TRUE(QTest::qWaitFor([] { return MainCaricata() && FormMain().isVisible(); }));
  EXPECT_EQ(!cartella.exists(QStringLiteral("QB63ZAL.mdb_BAK")), c.rimossa);
  if (!c.rimossa) {
    EXPECT_TRUE(cartella.read(QStringLiteral("QB63ZAL.mdb_BAK")) == copia) << "kept as it was";
  }
  EXPECT_EQ(DE().CorsiDB->mode(),
            QLatin1String(c.tipo) == QLatin1String("StandAlone") ? db::OpenMode::Exclusive : db::OpenMode::Shared)
      << "the start goes on in the installation's mode";
  EXPECT_EQ(Contesto().NumDoma, 7);
  EXPECT_TRUE(ui->boxes.empty());
}

const CopiaRimasta kCopieRimaste[] = {
    {"WholeDatabase", "StandAlone", false, false, true},
    {"WholeDatabaseOnASharedInstallation", "Multiutenza", false, false, true},
    {"AnotherStationConnected", "Multiutenza", false, true, false},
    {"DamagedDatabase", "StandAlone", true, false, false},
};

INSTANTIATE_TEST_SUITE_P(Avvio, CopiaRimastaAllAvvio, ::testing::ValuesIn(kCopieRimaste),
                         [](const auto& info) { return std::string(info.param.nome); });

// What a backup, a restore, a print or a draft killed part-way left is
// cleared at the next start: what carries this station's name and a process
// that is over; the page files of a print only while no print of a running
// process or of another station marks the folder; what a restore left
// beside the database only while no other station is connected, since that
// station may be restoring.
struct Avanzo {
  const char* nome;
  const char* file;  // in the program folder; %1 stands for who wrote it: a station and a process
  bool processoInCorso;
  bool altraPostazione;  // another station connected to the database
  bool rimosso;
  const char* scrittoDa = nullptr;  // the station that wrote it (nullptr: this one)
  const char* accanto = nullptr;    // a file of the same writer beside it, there or gone with it
};

void PrintTo(const Avanzo& a, std::ostream* os) { *os << a.nome; }

class AvanziAllAvvio : public BaseDati, public ::testing::WithParamInterface<Avanzo> {
 protected:
  void TearDown() override {
    if (processo.state() != QProcess::NotRunning) {
      processo.kill();
      processo.waitForFinished();
    }
    BaseDati::TearDown();
  }
  QProcess processo;
};

TEST_P(AvanziAllAvvio, RimossiSoloSeNessunAltroLiUsa) {
  const Avanzo& c = GetParam();
  percorso = creaBaseDati();
  // A process of the system, running or over.
  processo.start(QStringLiteral("sleep"), {c.processoInCorso ? QStringLiteral("60") : QStringLiteral("0")});
  ASSERT_TRUE(processo.waitForStarted());
  const qint64 pid = processo.processId();
  if (!c.processoInCorso) {
    ASSERT_TRUE(processo.waitForFinished());
  }
  const QString chi =
      c.scrittoDa ? QStringLiteral("%1-%2").arg(QLatin1String(c.scrittoDa)).arg(pid) : filesicuro::Proprietario(pid);
  auto nome = [&](const char* f) {
    const QString t = QString::fromLatin1(f);
    return t.contains(QLatin1String("%1")) ? t.arg(chi) : t;
  };
  QStringList files = {nome(c.file)};
  if (c.accanto) files << nome(c.accanto);
  for (const QString& file : files) {
    QDir(cartella.path()).mkpath(QFileInfo(cartella.file(file)).path());
    cartella.write(file, "avanzo");
  }
  std::shared_ptr<db::Connection> altra;
  if (c.altraPostazione) altra = db::Connection::open(percorso, QString::fromLatin1(kPasswordBaseDati));
  scriviIni(QStringLiteral("Multiutenza"), percorso, QStringLiteral("SERVER"));
  collegaMain();
  // As the program wires it.
  Passi().RimuoviAvanzi = [] { RimuoviAvanziSalvataggio(Installazione().AppPath, Installazione().Database); };

  AvviaProgramma();
  EXPECT_TRUE(QTest::qWaitFor([] { return MainCaricata() && FormMain().isVisible(); }));
  for (const QString& file : files) EXPECT_EQ(!cartella.exists(file), c.rimosso) << file.toStdString();
  EXPECT_EQ(DE().CorsiDB->mode(), db::OpenMode::Shared);
  EXPECT_TRUE(ui->boxes.empty());
}

const Avanzo kAvanzi[] = {
    {"LibzipsOwnTemporaryArchive", ".~QB63ZAL.zip.%1.tmp.Xa9bQ2", false, false, true},
    {"TemporaryArchiveStillBeingWritten", ".~QB63ZAL.zip.%1.tmp.Xa9bQ2", true, false, false},
    {"TemporaryArchiveOfAnotherStation", ".~QB63ZAL.zip.%1.tmp.Xa9bQ2", false, false, false, "ALTRA-POSTAZIONE"},
    {"CopyBeingArchivedOfAKilledBackup", ".~CopiaBaseDati.%1.tmp", false, false, true, nullptr,
     ".~CopiaBaseDati.%1.tmp-journal"},
    {"CopyBeingArchivedOfAnotherStation", ".~CopiaBaseDati.%1.tmp", false, false, false, "ALTRA-POSTAZIONE"},
    {"KeptCopyNotYetInBackupDB", "BackupDB/.~QB63ZAL.mdb.tmp", false, false, true},
    {"PartOfAKilledPrint", "QB63ZAL-%1-3-parte.pdf.parziale", false, false, true},
    {"JoinOfAKilledPrint", "QB63ZAL-%1-1.pdf.parziale", false, false, true},
    {"PartOfAPrintStillRunning", "QB63ZAL-%1-2-parte.pdf.parziale", true, false, false},
    {"PartOfAPrintOfAnotherStation", "QB63ZAL-%1-2-parte.pdf.parziale", false, false, false, "ALTRA-POSTAZIONE"},
    {"PageFilesOfAKilledPrint", "Pagina2.tmp", false, false, true, nullptr, ".~Pagine.%1.tmp"},
    {"PageFilesOfAPrintThatEndedWithoutItsPdf", "Pagina12.tmp", false, false, true},
    {"PageFilesOfAPrintStillRunning", "Pagina2.tmp", true, false, false, nullptr, ".~Pagine.%1.tmp"},
    {"PageFilesOfAPrintOfAnotherStation", "Pagina2.tmp", false, false, false, "ALTRA-POSTAZIONE", ".~Pagine.%1.tmp"},
    {"OwnPageFilesOfAKilledPrint", ".~Pagina2.tmp.%1.tmp", false, false, true, nullptr, ".~Pagine.%1.tmp"},
    {"OwnPageFilesOfAPrintStillRunning", ".~Pagina2.tmp.%1.tmp", true, false, false, nullptr, ".~Pagine.%1.tmp"},
    {"OwnPageFilesOfAPrintOfAnotherStation", ".~Pagina2.tmp.%1.tmp", false, false, false, "ALTRA-POSTAZIONE"},
    {"DraftOfAKilledRun", ".~BozzaEmergenza-7.pdf.%1.tmp", false, false, true},
    {"DraftStillBeingWritten", ".~BozzaEmergenza-7.pdf.%1.tmp", true, false, false},
    {"RestoredDatabaseNoOtherStation", ".~QB63ZAL.mdb.tmp", false, false, true},
    {"RestoredDatabaseAnotherStationConnected", ".~QB63ZAL.mdb.tmp", false, true, false},
};

INSTANTIATE_TEST_SUITE_P(Avvio, AvanziAllAvvio, ::testing::ValuesIn(kAvanzi),
                         [](const auto& info) { return std::string(info.param.nome); });

// What runs of a station whose host name is long, or no UTF-8 text, leave
// under names that carry the station is cleared at the start as any other
// station's: once its process is over, never while it runs.
class AvanziDiUnaMacchinaStrana : public BaseDati, public ::testing::WithParamInterface<MacchinaStrana> {};

TEST_P(AvanziDiUnaMacchinaStrana, RimossiSoloAProcessoFinito) {
  const MacchinaDiProva macchina(GetParam().host);
  const ProcessiDiProva processi;
  ASSERT_TRUE(processi.pronti());
  percorso = creaBaseDati();
  const char* const avanzi[] = {
      ".~QB63ZAL.zip.%1.tmp.Xa9bQ2",     ".~CopiaBaseDati.%1.tmp", ".~CopiaBaseDati.%1.tmp-journal",
      "QB63ZAL-%1-3-parte.pdf.parziale", ".~Pagine.%1.tmp",        ".~Pagina2.tmp.%1.tmp",
      ".~BozzaEmergenza-7.pdf.%1.tmp",
  };
  struct Scritto {
    QString file;
    bool inCorso;
  };
  std::vector<Scritto> scritti;
  for (const char* avanzo : avanzi)
    for (const bool inCorso : {false, true})
      scritti.push_back(
          {QString::fromLatin1(avanzo).arg(filesicuro::Proprietario(inCorso ? processi.vivo() : processi.morto())),
           inCorso});
  for (const Scritto& f : scritti) cartella.write(f.file, "avanzo");
  scriviIni(QStringLiteral("Multiutenza"), percorso, QStringLiteral("SERVER"));
  collegaMain();
  Passi().RimuoviAvanzi = [] { RimuoviAvanziSalvataggio(Installazione().AppPath, Installazione().Database); };

  AvviaProgramma();
  EXPECT_TRUE(QTest::qWaitFor([] { return MainCaricata() && FormMain().isVisible(); }));
  for (const Scritto& f : scritti) EXPECT_EQ(cartella.exists(f.file), f.inCorso) << f.file.toStdString();
  EXPECT_TRUE(ui->boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Avvio, AvanziDiUnaMacchinaStrana, ::testing::ValuesIn(kMacchineStrane), NomeCaso());

// A print of another copy of the program that starts while this one's start
// clears the program folder (here: from within the clearing, stopped at the
// start of its third page): it finds the mark the start holds there and
// writes page files of its own, which the start leaves; continued, it ends
// with its whole PDF and leaves nothing behind.
TEST_F(BaseDati, UnaStampaCheParteDuranteLAvvioNonPerdeLePagine) {
  percorso = copiaBaseDati(QStringLiteral("QB63ZAL.mdb"), Dati::Consegnati);
  {
    auto c = db::Connection::open(percorso, QString::fromLatin1(kPasswordBaseDati));
    db::Transaction t(*c);
    caricaDomandaStampa(*c);
    t.commit();
  }
  copiaModelli(cartella.path());
  scriviIni(QStringLiteral("Multiutenza"), percorso, QStringLiteral("SERVER"));
  collegaMain();
  StampaDiUnAltroProcesso stampa;
  bool ferma = false;
  Passi().RimuoviAvanzi = [&] {
    RimuoviAvanziSalvataggio(Installazione().AppPath, Installazione().Database);
    ferma = stampa.fermaAllaPagina(cartella.path(), percorso, QStringLiteral("BOZZA"), 3);
  };

  AvviaProgramma();
  EXPECT_TRUE(QTest::qWaitFor([] { return MainCaricata() && FormMain().isVisible(); }));
  ASSERT_TRUE(ferma) << stampa.uscita().toStdString();
  for (const int n : {1, 2}) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(
        cartella.exists(QStringLiteral(".~Pagina%1.tmp.%2.tmp").arg(n).arg(filesicuro::Proprietario(stampa.pid()))))
        << "a print that finds the start's mark writes page files of its own";
    EXPECT_FALSE(cartella.exists(QStringLiteral("Pagina%1.tmp").arg(n)));
  }
  EXPECT_EQ(QDir(cartella.path()).entryList({QStringLiteral(".~Pagine.*")}, QDir::Files | QDir::Hidden).size(), 1)
      << "the start's mark goes once its clearing is done";

  ASSERT_TRUE(stampa.concludi());
  EXPECT_TRUE(stampa.conclusaBene()) << stampa.uscita().toStdString();
  EXPECT_FALSE(stampa.uscita().contains("Errore generico")) << stampa.uscita().toStdString();
  EXPECT_EQ(infoPdf(cartella.file(QStringLiteral("QB63ZAL-A123-VL-Domanda4567.pdf"))).value(QStringLiteral("Pages")),
            QStringLiteral("27"));
  EXPECT_EQ(pagineRimaste(cartella.path()), QStringList());
  EXPECT_EQ(QDir(cartella.path())
                .entryList({QStringLiteral(".~Pagin*"), QStringLiteral("*.parziale")}, QDir::Files | QDir::Hidden),
            QStringList());
  EXPECT_TRUE(ui->boxes.empty());
}

// The station in the names of what runs leave: two host names never give one
// station name (one station would take the other's files for its own), the
// name holds only characters every file system takes, and it is short enough
// for the names built on it, whatever bytes the system gives as host name.
TEST(Postazione, OgniNomeDiMacchinaHaIlSuoNomeDiPostazione) {
  struct Caso {
    QByteArray host;
    const char* nome;
  } const casi[] = {
      {"pc1", "pc1"},
      {"PC-UFFICIO", "PC-UFFICIO"},
      {"pc.1", "pc_2E1"},
      {"pc_1", "pc_5F1"},
      {"pc 1", "pc_201"},
      {"pc/1", "pc_2F1"},
      {"pc_2E1", "pc_5F2E1"},
      {"ufficio.ente.it", "ufficio_2Eente_2Eit"},
      {"B\xc3\xbcro", "B_C3_BCro"},
      {"_", "_5F"},
      {"", "_"},
      // Bytes that are no UTF-8 text stand for themselves.
      {"pc\xff\xfe"
       "1",
       "pc_FF_FE1"},
      {"\xe8\xe9", "_E8_E9"},
      {"\xe0\xe1", "_E0_E1"},
      // Up to 40 characters the name is read whole; beyond, its beginning
      // and a digest of the whole host name.
      {QByteArray(40, 'a'), "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
      {QByteArray(41, 'a'), "aaaaaaaaaaaaaaaaaaaaaa__C0F8BD4DBC2B0C03"},
      {"ufficio.amministrazione.sede.centrale.1", "ufficio_2Eamministrazi__CAF91C43B836C30D"},
      {"ufficio.amministrazione.sede.centrale.2", "ufficio_2Eamministrazi__EBCC1244716BA1E1"},
      {QByteArray(". ").repeated(32), "_2E_20_2E_20_2E_20_2E__836E2D27DB23AD0E"},
      {QByteArray(64, '\xff'), "_FF_FF_FF_FF_FF_FF_FF__8667E718294E9E0D"},
  };
  static const QRegularExpression leggibile(QStringLiteral("^[A-Za-z0-9_-]+$"));
  QSet<QString> nomi;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.host.toHex().toStdString());
    const QString nome = filesicuro::NomePostazione(c.host);
    EXPECT_EQ(nome, QString::fromLatin1(c.nome));
    EXPECT_TRUE(leggibile.match(nome).hasMatch());
    EXPECT_LE(nome.size(), filesicuro::kLunghezzaPostazione);
    nomi.insert(nome);
  }
  EXPECT_EQ(nomi.size(), qsizetype(std::size(casi)));
  // The station's own name: from the system's host name, or the one a test gives.
  EXPECT_EQ(filesicuro::Proprietario(42),
            filesicuro::NomePostazione(filesicuro::NomeDiMacchinaDelSistema()) + QStringLiteral("-42"));
  const MacchinaDiProva macchina("pc.1");
  EXPECT_EQ(filesicuro::Proprietario(42), QStringLiteral("pc_2E1-42"));
}

TEST_F(BaseDati, CopiaRimastaNonSostituitaDaUnaBaseDatiDanneggiata) {
  percorso = creaBaseDati();
  ASSERT_TRUE(QFile::copy(percorso, percorso + QStringLiteral("_BAK")));
  const QByteArray copia = cartella.read(QStringLiteral("QB63ZAL.mdb_BAK"));
  danneggia(percorso);
  scriviIni(QStringLiteral("Multiutenza"), percorso, QStringLiteral("SERVER"));
  FileINI().setNomeFile(cartella.file(QStringLiteral("QB63ZAL.INI")));
  Installazione().TipoInstallazione = QStringLiteral("Multiutenza");
  Inizializza();
  ui->expectBox(QStringLiteral("Installazione/Aggiornamento Base Dati"), ui::vbOK, QStringLiteral("Crea_DB_Backup - "));
  EXPECT_FALSE(Crea_DB_Backup(percorso)) << "no load starts over a damaged database";
  EXPECT_TRUE(cartella.read(QStringLiteral("QB63ZAL.mdb_BAK")) == copia) << "the good copy is kept";
  EXPECT_TRUE(BaseDatiAperta());
}

TEST_F(BaseDati, FileHaRighe) {
  struct Caso {
    const char* nome;
    QByteArray contenuto;
    bool atteso;
  } casi[] = {{"vuoto", "", false}, {"rigaVuota", "\r\n", true}, {"unaRiga", "#A#", true}, {"soloLF", "\n", true}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    cartella.write(QLatin1String(c.nome), c.contenuto);
    EXPECT_EQ(FileHaRighe(cartella.file(QLatin1String(c.nome))), c.atteso);
  }
  try {
    FileHaRighe(cartella.file(QStringLiteral("manca.tx1")));
    ADD_FAILURE() << "a missing file is an error";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number, 53);
  }
}

TEST_F(BaseDati, ServerDaIndirizzo) {
  EXPECT_EQ(ServerDaIndirizzo(QStringLiteral("http://host.it/servizi/NREG")), QStringLiteral("http://host.it"));
  // The secure scheme is one character longer: the host is still whole.
  EXPECT_EQ(ServerDaIndirizzo(QStringLiteral("https://host.it/NREG")), QStringLiteral("https://host.it"));
  EXPECT_EQ(ServerDaIndirizzo(QStringLiteral("https://u:p@127.0.0.1:8443/a/NREG")),
            QStringLiteral("https://u:p@127.0.0.1:8443"));
  EXPECT_THROW(ServerDaIndirizzo(QStringLiteral("senza-barra")), VbError);
}

// The Domanda restored at start.
struct CasoDomanda {
  const char* nome;
  const char* numDomaIni;
  std::vector<int> domande;
  long attesa;
  const char* scritta;  // [BaseDati] NumDoma afterwards
};

class DomandaCorrente : public BaseDati, public ::testing::WithParamInterface<CasoDomanda> {};

TEST_P(DomandaCorrente, Scelta) {
  const CasoDomanda& c = GetParam();
  avvia();
  for (int n : c.domande)
    DE().CorsiDB->execute(QStringLiteral("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, CodAreaTerr) "
                                         "VALUES (?, 'B', 7, 3, 'T')"),
                          {n});
  FileINI().setSezione(QStringLiteral("BaseDati"));
  FileINI().Scrivi(QStringLiteral("NumDoma"), QString::fromLatin1(c.numDomaIni));
  CaricaDomandaCorrente();
  EXPECT_EQ(Contesto().NumDoma, c.attesa);
  EXPECT_EQ(leggiIni(QStringLiteral("BaseDati"), QStringLiteral("NumDoma")), QString::fromLatin1(c.scritta));
  if (c.attesa != 0 && std::find(c.domande.begin(), c.domande.end(), c.attesa) != c.domande.end()) {
    EXPECT_EQ(Contesto().GrupOpe, QStringLiteral("B"));
    EXPECT_EQ(Contesto().FiltroOperatore, QStringLiteral("GrupOpe='B' AND Operatore=7"));
  } else {
    EXPECT_EQ(Contesto().GrupOpe, QString());
    EXPECT_EQ(Contesto().FiltroOperatore, QString());
  }
}

using nome_caso::PrintTo;

INSTANTIATE_TEST_SUITE_P(Avvio, DomandaCorrente,
                         ::testing::Values(CasoDomanda{"ZeroConUnaSola", "0", {5}, 5, "5"},
                                           CasoDomanda{"CancellataConDueRimaste", "9", {5, 6}, 0, "0"},
                                           CasoDomanda{"NumeroSeguitoDaLettere", "12abc", {5, 12}, 12, "12"},
                                           CasoDomanda{"NessunaDomanda", "3", {}, 0, "0"}),
                         [](const ::testing::TestParamInfo<CasoDomanda>& i) { return std::string(i.param.nome); });

TEST_F(BaseDati, SalvaVarINISenzaRigaTieneLaChiave) {
  avvia();
  ContestoDiProva().NumDoma = 44;
  ContestoDiProva().GrupOpe = QStringLiteral("Z");
  SalvaVarINI();
  EXPECT_EQ(Contesto().NumDoma, 44);
  EXPECT_EQ(Contesto().GrupOpe, QString());
  EXPECT_EQ(Contesto().Operatore, 0);
  EXPECT_EQ(leggiIni(QStringLiteral("BaseDati"), QStringLiteral("NumDoma")), QStringLiteral("44"));
}

TEST_F(BaseDati, SalvaVarINIConNullNonScriveLaChiave) {
  avvia();
  DE().CorsiDB->execute(
      QStringLiteral("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, CodAreaTerr) "
                     "VALUES (8, 'C', 1, 1, NULL)"));
  ContestoDiProva().NumDoma = 8;
  ui->expectBox(QStringLiteral("Corsalia"), ui::vbOK, QStringLiteral("Errore in 'SalvaVarINI' - 94 - "));
  SalvaVarINI();
  EXPECT_EQ(Contesto().GrupOpe, QStringLiteral("C")) << "set before the failure";
  EXPECT_EQ(leggiIni(QStringLiteral("BaseDati"), QStringLiteral("NumDoma")), QStringLiteral("0"));
}

}  // namespace
