// The normal end of the program: the rotating copies of the database file on
// a server station.
#include <QDir>

#include "app/foundation/Contesto.h"
#include "app/foundation/Immagini.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/MDI_Main.h"
#include "app/foundation/clsFileINI.h"
#include "app/main/Main.h"
#include "tests/foundation_startup/AmbienteAvvio.h"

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

// Closing the parent window is a normal way out: the main window unloads and
// its exit sequence runs.
TEST_F(Uscita, ChiusuraDellaFinestraMadreEsceComeEsci) {
  prepara(QStringLiteral("SERVER"));
  FileINI().setNomeFile(cartella.file(QStringLiteral("QB63ZAL.INI")));
  collegaMain();
  FormMain();
  MDI_Main::Forma().close();
  EXPECT_TRUE(ui->endedWith.has_value()) << "the exit sequence ends the program";
  EXPECT_TRUE(cartella.exists(QStringLiteral("backup.001")));
  EXPECT_EQ(marcatori(), QStringList{QStringLiteral("001.lst")});
}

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
