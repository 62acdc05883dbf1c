#include "tests/foundation_install/AmbienteInstallazione.h"

#include <QFile>

#include "platform/text/Cp1252.h"
#include "tools/mkdb/Schema.h"

void AmbienteInstallazione::SetUp() {
  salvato_ = Programma();
  Programma().CartellaProgramma = dir();
  Programma().ModoInstallazione = false;
  Programma().PrimaInstallazione = false;
  Programma().InstallazioneInCorso = false;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, impostazioni_.path());
  db = db::Connection::open(cartella.file(QStringLiteral("prova.mdb")), QStringLiteral("x"), db::OpenMode::Exclusive,
                            true);
  schema::creaSchema(*db);
}

void AmbienteInstallazione::TearDown() { Programma() = salvato_; }

void AmbienteInstallazione::scrivi(const QString& nome, const QStringList& righe) const {
  QString testo;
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
    for (int i = 0; i < r.columnCount(); ++i) campi << (r.isNull(i) ? QStringLiteral("<null>") : r.value(i).toString());
    out << campi.join(QLatin1Char('|'));
  }
  return out;
}

int AmbienteInstallazione::conta(const QString& tabella) const {
  return db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabella).toInt();
}
