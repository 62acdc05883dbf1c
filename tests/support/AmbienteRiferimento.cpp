/*
 * Builds a program folder for each test, with a database copy, a settings file and a help page,
 * and lets Inizializza open the database from them as at program start. The helpers then write and
 * read files of that folder or turn query results into text lines, so that a test can compare the
 * data before and after an operation. SetUp stops the test when no database is open at its end.
 */
#include "tests/support/AmbienteRiferimento.h"

#include <QFile>

#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/clsFileINI.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Lines.h"

void AmbienteRiferimento::SetUp() {
  BaseTest::SetUp();
  Installazione().TipoInstallazione = QStringLiteral("Multiutenza");
  Installazione().Versione = QStringLiteral("SERVER");
  copiaBaseDati();
  QString ini = QStringLiteral(
                    "[BaseDati]\nDatabase=%1\nNFileDB=QB63ZAL.mdb\nNumDoma=0\n[Installazione]\nTipo=Multiutenza\n"
                    "PROVIDER=Microsoft.Jet.OLEDB.4.0\nVersione=SERVER\n[CONNESSIONE]\nPWD=\n"
                    "NREG=http://127.0.0.1:18080/NREG\n%2[Help]\nFILEHELP=Aiuto/QB63ZAL.htm\n")
                    .arg(database(), connessioneExtra);
  // The text is put together with bare LF and converted once here, so connessioneExtra must end
  // each of its lines with LF alone: a CR LF in it would come out as CR CR LF.
  ini.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  cartella.write(QStringLiteral("QB63ZAL.INI"), ini.toLatin1());
  cartella.write(QStringLiteral("Aiuto/QB63ZAL.htm"), "<html><body>Aiuto</body></html>");
  RilasciaFileINI();
  FileINI().setNomeFile(cartella.file(QStringLiteral("QB63ZAL.INI")));
  Inizializza();
  ASSERT_TRUE(BaseDatiAperta());
}

void AmbienteRiferimento::TearDown() {
  ui->clearExpectations();
  ChiudiBaseDati();
  RilasciaFileINI();
  BaseTest::TearDown();
}

db::Connection& AmbienteRiferimento::db() { return DE().ConnessioneAperta(); }

void AmbienteRiferimento::scrivi(const QString& nome, const QStringList& righe) const {
  QString testo;
  for (const QString& r : righe) testo += r + QStringLiteral("\r\n");
  cartella.write(nome, cp1252::encode(testo));
}

QStringList AmbienteRiferimento::leggi(const QString& nome) const {
  QStringList righe;
  textfile::readAllLines(cartella.file(nome), righe);
  return righe;
}

QStringList AmbienteRiferimento::righeDi(const QString& sql) {
  QStringList out;
  for (const auto& r : db().query(sql)) {
    QStringList campi;
    // Null gets a mark of its own to stay distinct from empty text: the row 1, Null, "" gives
    // "1|<null>|".
    for (int i = 0; i < r.columnCount(); ++i) campi << (r.isNull(i) ? QStringLiteral("<null>") : r.value(i).toString());
    out << campi.join(QLatin1Char('|'));
  }
  return out;
}

int AmbienteRiferimento::conta(const QString& tabella) {
  return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabella).toInt();
}

QStringList AmbienteRiferimento::istantanea(const QStringList& tabelle) {
  QStringList out;
  for (const QString& t : tabelle) {
    out << QStringLiteral("== ") + t;
    // The rowid order is the same at each call, so two snapshots of unchanged tables are equal
    // line by line. The heading stays even for an empty table.
    out << righeDi(QStringLiteral("SELECT * FROM ") + t + QStringLiteral(" ORDER BY rowid"));
  }
  return out;
}
