// The normal end of the program: the rotating copies of the database file on
// a server station, and the close boxes that end the program or do not.
#include <QDir>
#include <QTest>

#include "app/exchange/frmBackup.h"
#include "app/foundation/Avvio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Immagini.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/MDI_Main.h"
#include "app/foundation/clsFileINI.h"
#include "app/main/Main.h"
#include "platform/db/Db.h"
#include "tests/foundation_startup/AmbienteAvvio.h"
#include "tests/support/CasellaDiChiusura.h"
#include "tests/support/NomeCaso.h"

namespace {

class Uscita : public AmbienteAvvio {
 protected:
  void prepara(const QString& versione) {
    scriviIni(QStringLiteral("StandAlone"), creaBaseDati(), versione);
    Installazione().CartellaProgramma = cartella.path() + QLatin1Char('/');
    Installazione().Database = cartella.file(QStringLiteral("QB63ZAL.mdb"));
  }
  // One run's end, as the main window's unloading does it.
  void esci() {
    FileINI().setNomeFile(cartella.file(QStringLiteral("QB63ZAL.INI")));
    FormImmagini();
    EXPECT_TRUE(expectProgramEnd([] { SequenzaUscita(); }).has_value());
    EXPECT_FALSE(ImmaginiCaricate());
  }
  QStringList marcatori() const {
    return QDir(cartella.path()).entryList({QStringLiteral("*.lst")}, QDir::Files, QDir::Name);
  }
};

TEST_F(Uscita, QuattroUsciteRuotanoLeCopie) {
  prepara(QStringLiteral("SERVER"));
  const QByteArray originale = cartella.read(QStringLiteral("QB63ZAL.mdb"));
  const char* attese[][2] = {
      {"backup.001", "001.lst"}, {"backup.002", "002.lst"}, {"backup.003", "003.lst"}, {"backup.001", "001.lst"}};
  int n = 0;
  for (const auto& a : attese) {
    SCOPED_TRACE(++n);
    // Each copy is of the database as it is at that exit.
    // The fourth exit replaces the first copy.
    cartella.write(QStringLiteral("QB63ZAL.mdb"), originale + QByteArray::number(n));
    esci();
    EXPECT_EQ(cartella.read(QLatin1String(a[0])), originale + QByteArray::number(n));
    EXPECT_EQ(marcatori(), QStringList{QLatin1String(a[1])});
    EXPECT_EQ(cartella.read(QLatin1String(a[1])), QByteArray("\"ultimo backup\"\r\n"));
  }
}

// The parent window closed by the program itself (the tools that drive it
// end a run so): the main window unloads and its exit sequence runs.
TEST_F(Uscita, ChiusuraDellaFinestraMadreDalProgrammaEsceComeEsci) {
  prepara(QStringLiteral("SERVER"));
  FileINI().setNomeFile(cartella.file(QStringLiteral("QB63ZAL.INI")));
  collegaMain();
  FormMain();
  MDI_Main::Forma().close();
  EXPECT_TRUE(ui->endedWith.has_value()) << "the exit sequence ends the program";
  EXPECT_TRUE(cartella.exists(QStringLiteral("backup.001")));
  EXPECT_EQ(marcatori(), QStringList{QStringLiteral("001.lst")});
}

// A close box the user presses that ends nothing and copies nothing: the
// parent window's, before the main window's first activation as after it, and
// the main window's while the backup window keeps it disabled. The main
// window's close box, once enabled again, ends the program as "Esci" does.
enum class Momento { PrimaDiMain, DopoMain, MainSpenta };
struct ChiusuraRifiutata {
  const char* nome;
  Momento momento;
};
using nome_caso::PrintTo;

class ChiusureRifiutate : public Uscita, public ::testing::WithParamInterface<ChiusuraRifiutata> {};

TEST_P(ChiusureRifiutate, IlProgrammaContinua) {
  const Momento momento = GetParam().momento;
  const QString percorso = creaBaseDati();
  db::Connection::open(percorso, QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Exclusive)
      ->execute(QStringLiteral("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES ('A', 12, 'ENTE')"));
  scriviIni(QStringLiteral("StandAlone"), percorso, QStringLiteral("SERVER"));
  collegaMain();
  // The parent shown, the main window loaded but not shown yet.
  if (momento == Momento::PrimaDiMain) Passi().MostraMain = nullptr;
  AvviaProgramma();
  ASSERT_TRUE(MainCaricata());
  if (momento == Momento::PrimaDiMain) {
    ASSERT_FALSE(FormMain().isVisible());
    ASSERT_TRUE(MDI_Main::Forma().isEnabled());
  } else {
    ASSERT_TRUE(QTest::qWaitFor([] { return FormMain().isVisible() && !MDI_Main::Forma().isEnabled(); }));
  }
  frmBackup* salvataggio = nullptr;
  if (momento == Momento::MainSpenta) {
    salvataggio = new frmBackup(&FormMain());
    salvataggio->show();
    ASSERT_FALSE(FormMain().isEnabled());
  }

  CasellaDiChiusura(momento == Momento::MainSpenta ? static_cast<QWidget&>(FormMain()) : MDI_Main::Forma());
  EXPECT_FALSE(ui->endedWith.has_value()) << "the program goes on";
  EXPECT_FALSE(cartella.exists(QStringLiteral("backup.001"))) << "no rotating copy";
  EXPECT_TRUE(marcatori().isEmpty());
  EXPECT_TRUE(MDI_Main::Forma().isVisible());
  EXPECT_EQ(FormMain().isVisible(), momento != Momento::PrimaDiMain);

  if (salvataggio) salvataggio->close();
  if (momento == Momento::PrimaDiMain) {
    Passi().MostraMain = [] { MostraMain(); };
    MDI_Main::Forma().MDIForm_Activate();
  }
  ASSERT_TRUE(QTest::qWaitFor([] { return FormMain().isVisible() && FormMain().isEnabled(); }));
  EXPECT_TRUE(expectProgramEnd([] { CasellaDiChiusura(FormMain()); }).has_value());
  EXPECT_TRUE(cartella.exists(QStringLiteral("backup.001")));
  EXPECT_EQ(marcatori(), QStringList{QStringLiteral("001.lst")});
}

const ChiusuraRifiutata kChiusureRifiutate[] = {
    {"FinestraMadrePrimaDellaPrimaAttivazioneDiMain", Momento::PrimaDiMain},
    {"FinestraMadreDopoLaPrimaAttivazioneDiMain", Momento::DopoMain},
    {"MainSpentaDalSalvataggio", Momento::MainSpenta},
};
INSTANTIATE_TEST_SUITE_P(Casi, ChiusureRifiutate, ::testing::ValuesIn(kChiusureRifiutate), NomeCaso());

TEST_F(Uscita, NessunaCopiaSeNonServer) {
  prepara(QStringLiteral("CLIENT"));
  for (const char* v : {"CLIENT", "server", ""}) {
    SCOPED_TRACE(v);
    scriviIni(QStringLiteral("StandAlone"), Installazione().Database, QString::fromLatin1(v));
    cartella.write(QStringLiteral("002.lst"), "\"ultimo backup\"\r\n");
    esci();
    EXPECT_FALSE(cartella.exists(QStringLiteral("backup.001")));
    EXPECT_FALSE(cartella.exists(QStringLiteral("backup.003")));
    EXPECT_EQ(marcatori(), QStringList{QStringLiteral("002.lst")});
  }
}

TEST_F(Uscita, ServerImpostatoDuranteLaSessione) {
  // The role is read again at exit, not taken from the start.
  prepara(QStringLiteral("CLIENT"));
  Installazione().Versione = QStringLiteral("CLIENT");
  QByteArray ini = cartella.read(QStringLiteral("QB63ZAL.INI"));
  ini.replace("Versione=CLIENT", "Versione=SERVER");
  cartella.write(QStringLiteral("QB63ZAL.INI"), ini);
  esci();
  EXPECT_TRUE(cartella.exists(QStringLiteral("backup.001")));
}

TEST_F(Uscita, MarcatoreEstraneoContaComeNessuno) {
  prepara(QStringLiteral("SERVER"));
  cartella.write(QStringLiteral("009.lst"), "altro");
  esci();
  EXPECT_TRUE(cartella.exists(QStringLiteral("backup.001")));
  EXPECT_EQ(marcatori(), (QStringList{QStringLiteral("001.lst"), QStringLiteral("009.lst")}));
}

TEST_F(Uscita, CopiaNonRiuscitaAvvisaEToglieIlMarcatore) {
  prepara(QStringLiteral("SERVER"));
  cartella.write(QStringLiteral("001.lst"), "\"ultimo backup\"\r\n");
  QFile::remove(Installazione().Database);
  ui->expectBox(QStringLiteral("Errore nella copia di riserva"), ui::vbOK,
                QStringLiteral("Errore  53 -> Impossibile trovare il file"));
  esci();
  EXPECT_TRUE(marcatori().isEmpty()) << "the old marker went before the copy";
  EXPECT_FALSE(ui->waitCursor);
}

TEST_F(Uscita, CopiaInterrottaLasciaLaGenerazionePrecedente) {
  prepara(QStringLiteral("SERVER"));
  cartella.write(QStringLiteral("001.lst"), "\"ultimo backup\"\r\n");
  cartella.write(QStringLiteral("backup.002"), "generazione precedente");
  // A database that cannot be read to its end: here a folder in its place.
  Installazione().Database = cartella.file(QStringLiteral("illeggibile"));
  QDir(cartella.path()).mkpath(QStringLiteral("illeggibile"));
  ui->expectBox(QStringLiteral("Errore nella copia di riserva"), ui::vbOK, QStringLiteral("Errore  75 -> "));
  esci();
  EXPECT_EQ(cartella.read(QStringLiteral("backup.002")), QByteArray("generazione precedente"));
  EXPECT_FALSE(cartella.exists(QStringLiteral("backup.002.tmp")));
  EXPECT_TRUE(marcatori().isEmpty());
}

}  // namespace
