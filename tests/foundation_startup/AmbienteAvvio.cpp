/*
 * Prepares a program folder as the start finds it and reads back what the start leaves there. A
 * test writes the settings file, adds a database copy if it needs one, wires the window hooks,
 * runs the start and then reads keys back. Writing and reading both go through QB63ZAL.INI in
 * cartella, so the checks see the file on disk and not settings held in memory.
 */
#include "tests/foundation_startup/AmbienteAvvio.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "app/foundation/Avvio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/clsFileINI.h"
#include "app/main/Main.h"

void AmbienteAvvio::SetUp() {
  BaseTest::SetUp();
  Installazione().CartellaProgramma.clear();
  QCoreApplication::setApplicationVersion(QStringLiteral("1.0.5"));
}

void AmbienteAvvio::TearDown() {
  ui->clearExpectations();
  ScaricaMain();
  BaseTest::TearDown();
}

void AmbienteAvvio::scriviIni(const QString& tipo, const QString& database, const QString& versione,
                              const QString& extra) {
  QString testo = QStringLiteral(
                      "[BaseDati]\nDatabase=%1\nNFileDB=%2\nNumDoma=0\n[Installazione]\nTipo=%3\n"
                      "PROVIDER=Microsoft.Jet.OLEDB.4.0\nVersione=%4\n[CONNESSIONE]\nPWD=wd05|gj<Ditpgjjc467>F\n"
                      "NREG=http://127.0.0.1:18080/NREG\n[Help]\nFILEHELP=Aiuto/QB63ZAL.htm\n")
                      .arg(database, QFileInfo(database).fileName(), tipo, versione) +
                  extra;
  // Done after extra is appended, so its lines get CR LF too. Extra must use plain LF: a CR LF in
  // it would become CR CR LF.
  testo.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  cartella.write(QStringLiteral("QB63ZAL.INI"), testo.toLatin1());
  // The help pages, so that no start warns about them.
  cartella.write(QStringLiteral("Aiuto/QB63ZAL.htm"), "<html><body>Aiuto</body></html>");
  cartella.write(QStringLiteral("Aiuto/15000.htm"), "<html><body>Impostazioni</body></html>");
}

QString AmbienteAvvio::leggiIni(const QString& sezione, const QString& chiave) const {
  clsFileINI f;
  f.setNomeFile(cartella.file(QStringLiteral("QB63ZAL.INI")));
  f.setSezione(sezione);
  return f.Leggi(chiave, QStringLiteral("<assente>"));
}

void AmbienteAvvio::attendiInstallazioneAzzerata() const {
  // In Qt a null QString equals an empty one, so a blank value passes here, while the default text
  // of leggiIni does not.
  EXPECT_EQ(leggiIni(QStringLiteral("Installazione"), QStringLiteral("Tipo")), QString());
  EXPECT_EQ(leggiIni(QStringLiteral("BaseDati"), QStringLiteral("Database")), QString());
  EXPECT_EQ(leggiIni(QStringLiteral("BaseDati"), QStringLiteral("NFileDB")), QString());
}

QString AmbienteAvvio::creaBaseDati(const QString& nome) { return copiaBaseDati(nome); }

void AmbienteAvvio::collegaMain() {
  Passi().CaricaMain = [](const QString& fileHelp) { CaricaMainConAiuto(fileHelp); };
  Passi().MostraMain = [] { MostraMain(); };
  Passi().ChiudiMain = [] { ChiudiMain(); };
}
