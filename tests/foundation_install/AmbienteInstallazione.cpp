/*
 * Gives each test an exclusive connection to a copied database and short ways to put files in the
 * program folder and read tables back as text. SetUp must have run before righeDi and conta, which
 * query through db.
 */
#include "tests/foundation_install/AmbienteInstallazione.h"

#include <QFile>

#include "app/foundation/DE.h"
#include "platform/text/Cp1252.h"

void AmbienteInstallazione::SetUp() {
  BaseTest::SetUp();
  db = db::Connection::open(copiaBaseDati(QStringLiteral("prova.mdb")), QString::fromLatin1(kPasswordBaseDati),
                            db::OpenMode::Exclusive);
}

void AmbienteInstallazione::scrivi(const QString& nome, const QStringList& righe) const {
  QString testo;
  // The last line gets its CR LF too, so a list holding one empty text gives a file of two bytes,
  // not an empty one.
  for (const QString& r : righe) testo += r + QStringLiteral("\r\n");
  cartella.write(nome, cp1252::encode(testo));
}

void AmbienteInstallazione::copiaFixture(const QString& fixture, const QString& nome) const {
  QFile f(QStringLiteral(QB_FIXTURES_DIR "/") + fixture);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << fixture.toStdString();
  cartella.write(nome, f.readAll());
}

QStringList AmbienteInstallazione::righeDi(const QString& sql) const {
  QStringList out;
  for (const auto& r : db->query(sql)) {
    QStringList campi;
    // An empty text leaves nothing between the bars, so a test can tell it from Null.
    for (int i = 0; i < r.columnCount(); ++i) campi << (r.isNull(i) ? QStringLiteral("<null>") : r.value(i).toString());
    out << campi.join(QLatin1Char('|'));
  }
  return out;
}

int AmbienteInstallazione::conta(const QString& tabella) const {
  return db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabella).toInt();
}
