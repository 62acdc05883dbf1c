/*
 * Gives each journey test a fresh program folder, a server of its own and wired subsystems, then
 * undoes this. Setup starts the server first, because its ports and certificate authority go into
 * the environment variables and the settings file. The helpers click buttons by object name and
 * read the database through the program's own open connection, so they see what the windows
 * stored. Process-wide settings changed for a test are put back in teardown.
 */
#include "tests/journey/Viaggio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "app/draftprint/BozzaEmergenza.h"
#include "app/foundation/ChiamataServizio.h"
#include "app/foundation/Contesto.h"
#include "app/foundation/DE.h"
#include "app/foundation/Inizializza.h"
#include "app/main/Main.h"
#include "app/program/Collegamenti.h"
#include "platform/net/Transfer.h"

namespace {

const QString kSorgenti = QStringLiteral(QB_SOURCE_DIR);

// Copies only files directly in the folder, not subfolders; an empty filter list takes them all.
void copiaCartella(const QString& da, const QString& a, const QStringList& filtri) {
  QDir().mkpath(a);
  for (const QString& f : QDir(da).entryList(filtri, QDir::Files)) {
    // QFile::copy refuses to overwrite, so an existing target must go first.
    QFile::remove(a + QLatin1Char('/') + f);
    QFile::copy(da + QLatin1Char('/') + f, a + QLatin1Char('/') + f);
  }
}

}  // namespace

void Viaggio::SetUp() {
  BaseTest::SetUp();
  // As the start finds the program: its folder known, the settings not yet read.
  Installazione().CartellaProgramma.clear();
  QCoreApplication::setApplicationVersion(QStringLiteral("1.0.5"));

  server_ = std::make_unique<StandIn>(kSorgenti + QStringLiteral("/data/standin"));
  ASSERT_TRUE(server_->errore().isEmpty()) << server_->errore().toStdString();
  ca_ = std::make_unique<VariabileAmbiente>("QB63ZAL_EXTRA_CA", server_->ca().toLocal8Bit());
  autorita_ =
      std::make_unique<VariabileAmbiente>("QB63ZAL_AUTORITA", QStringLiteral("https://127.0.0.1:%1 http://127.0.0.1:%2")
                                                                  .arg(server_->portaHttps())
                                                                  .arg(server_->portaHttp())
                                                                  .toLatin1());

  // The settings file as installed, every service at this test's server.
  QFile modello(kSorgenti + QStringLiteral("/data/trial/QB63ZAL.INI.in"));
  ASSERT_TRUE(modello.open(QIODevice::ReadOnly));
  QByteArray ini = modello.readAll();
  ini.replace("127.0.0.1:18443", QByteArray("127.0.0.1:") + QByteArray::number(server_->portaHttps()));
  // The model must have bare LF line ends: a CR LF already there would become CR CR LF.
  ini.replace("\n", "\r\n");
  cartella.write(QStringLiteral("QB63ZAL.INI"), ini);
  copiaCartella(kSorgenti + QStringLiteral("/data/help"), cartella.file(QStringLiteral("Aiuto")), {});
  copiaCartella(kSorgenti + QStringLiteral("/data/templates"), cartella.path(),
                {QStringLiteral("_WU38DEN_*.html"), QStringLiteral("RiepilogoEdizioni.xls")});
  // The workbook model of the editions export: only its presence is read.
  if (!cartella.exists(QStringLiteral("RiepilogoEdizioni.xls")))
    cartella.write(QStringLiteral("RiepilogoEdizioni.xls"), "modello");
  copiaCartella(kSorgenti + QStringLiteral("/data/tables"), cartella.path(),
                {QStringLiteral("*.txt"), QStringLiteral("installa.tab")});
  copiaBaseDati(QStringLiteral("QB63ZAL.mdb"), Dati::Consegnati);

  // Saved before the wiring below, so that teardown restores the earlier values.
  passi_ = Passi();
  apritori_ = Apritori();
  CollegaSottosistemi();
  ChiamateServizio().TimeoutMs = 20000;
}

void Viaggio::TearDown() {
  ui->clearExpectations();
  ScaricaMain();
  OpzioniBozzaEmergenza().SoloPdf = false;
  ChiamateServizio().TimeoutMs = net::Transfer::kDefaultTimeoutMs;
  Passi() = passi_;
  Apritori() = apritori_;
  // Released in reverse order of creation, the server last, since both variables were built from
  // its values.
  autorita_.reset();
  ca_.reset();
  server_.reset();
  BaseTest::TearDown();
}

// Directly connected slots run before click() returns, so expected dialogs and boxes must be
// registered beforehand. A disabled button would ignore the click silently, hence the check.
void Viaggio::clic(QWidget& finestra, const char* nome) {
  auto* b = controllo<QAbstractButton>(finestra, nome);
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->isEnabled()) << nome << " is disabled";
  b->click();
}

void Viaggio::comando(const char* nome) {
  ASSERT_TRUE(MainCaricata());
  clic(FormMain(), nome);
}

// Nulls become "<null>", which keeps them distinct from empty text: A and 12 give "A|12". No rows
// give an empty list.
QStringList Viaggio::righe(const QString& sql, const db::Params& parametri) {
  QStringList r;
  for (const db::Row& riga : DE().ConnessioneAperta().query(sql, parametri)) {
    QStringList campi;
    for (const QVariant& v : riga.values()) campi << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    r << campi.join(QLatin1Char('|'));
  }
  return r;
}

QVariant Viaggio::valore(const QString& sql, const db::Params& parametri) {
  return DE().ConnessioneAperta().scalar(sql, parametri);
}
