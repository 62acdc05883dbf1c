/*
 * Builds a private program folder for each test and starts the application on it, so that the
 * tests run against a real database and settings file. SetUp saves the global state, creates the
 * schema, writes the INI file and then lets Inizializza open the database from it; TearDown closes
 * the database before putting the saved state back. The remaining helpers write and read text
 * files in that folder or turn query results into strings that a test can compare.
 */
#include "tests/reference_support/AmbienteRiferimento.h"

#include <QFile>
#include <QSettings>

#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/foundation/clsFileINI.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Lines.h"
#include "tools/mkdb/Schema.h"

void AmbienteRiferimento::SetUp() {
  salvatoProgramma_ = Programma();
  salvatoContesto_ = Contesto();
  impostazioniUtente_ = std::make_unique<TempFolder>();
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, impostazioniUtente_->path());
  Programma() = StatoProgramma{};
  Contesto() = ContestoDomanda{};
  Programma().AppPath = cartella.path();
  Programma().TipoInstallazione = QStringLiteral("Multiutenza");
  Programma().Versione = QStringLiteral("SERVER");
  {
    // The exclusive connection lives in this block alone, so it is gone before Inizializza opens
    // the same file.
    auto c = db::Connection::open(database(), QString::fromLatin1(kPasswordBaseDati), db::OpenMode::Exclusive, true);
    schema::creaSchema(*c);
  }
  QString ini = QStringLiteral(
                    "[BaseDati]\nDatabase=%1\nNFileDB=QB63ZAL.mdb\nNumDoma=0\n[Installazione]\nTipo=Multiutenza\n"
                    "PROVIDER=Microsoft.Jet.OLEDB.4.0\nVersione=SERVER\n[CONNESSIONE]\nPWD=\n"
                    "NREG=http://127.0.0.1:18080/NREG\n%2[Help]\nFILEHELP=Aiuto/QB63ZAL.htm\n")
                    .arg(database(), connessioneExtra);
  // The template and connessioneExtra use bare LF, which becomes CR LF here; an extra line already
  // ending in CR LF would get a second CR.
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
  Programma() = salvatoProgramma_;
  Contesto() = salvatoContesto_;
}

db::Connection& AmbienteRiferimento::db() const { return DE().ConnessioneAperta(); }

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

QStringList AmbienteRiferimento::righeDi(const QString& sql) const {
  QStringList out;
  for (const auto& r : db().query(sql)) {
    QStringList campi;
    // Null and empty text stay distinct: a row of A, Null and an empty string reads "A|<null>|".
    for (int i = 0; i < r.columnCount(); ++i) campi << (r.isNull(i) ? QStringLiteral("<null>") : r.value(i).toString());
    out << campi.join(QLatin1Char('|'));
  }
  return out;
}

int AmbienteRiferimento::conta(const QString& tabella) const {
  return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabella).toInt();
}

QStringList AmbienteRiferimento::istantanea(const QStringList& tabelle) const {
  QStringList out;
  for (const QString& t : tabelle) {
    out << QStringLiteral("== ") + t;
    // The fixed order lets two snapshots be compared line by line.
    out << righeDi(QStringLiteral("SELECT * FROM ") + t + QStringLiteral(" ORDER BY rowid"));
  }
  return out;
}
