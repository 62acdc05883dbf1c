// The database file delivered with the program: encrypted with the database
// password of the data environment, holding the schema and the reference
// tables that the program has no loader for.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "app/foundation/DE.h"
#include "app/foundation/schema/Schema.h"
#include "tests/support/TempFolder.h"

namespace {

const QString kPassword = QString::fromLatin1(kPasswordBaseDati);

class BaseDatiConsegnata : public ::testing::Test {
 protected:
  void SetUp() override {
    percorso = folder.file(QStringLiteral("QB63ZAL.mdb"));
    schema::creaBaseDati(percorso, kPassword);
    // nothing but the database itself is left in the folder
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("QB63ZAL.mdb")});
    c = db::Connection::open(percorso, kPassword);
  }
  long long conta(const char* sql) { return c->scalar(QString::fromLatin1(sql)).toLongLong(); }

  TempFolder folder;
  QString percorso;
  std::shared_ptr<db::Connection> c;
};

TEST_F(BaseDatiConsegnata, SiApreSoloConLaPassword) {
  c.reset();
  for (const QString& sbagliata : {QString(), QStringLiteral("qb63zal"), QStringLiteral("altro")}) {
    SCOPED_TRACE(sbagliata.toStdString());
    try {
      auto x = db::Connection::open(percorso, sbagliata);
      x->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
      ADD_FAILURE() << "opened without the password";
    } catch (const db::Error& e) {
      EXPECT_EQ(e.number, db::code::WrongPassword) << db::debugText(e).toStdString();
    }
  }
  // and its bytes carry no readable schema
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_FALSE(f.readAll().contains("CREATE TABLE"));
}

// The engine's own shell, given no key, lists no table; given the password it
// sees the schema.
TEST_F(BaseDatiConsegnata, LaShellSenzaChiaveNonVedeTabelle) {
  const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
  if (shell.isEmpty()) GTEST_SKIP() << "sqlcipher shell not installed";
  c.reset();
  auto esegui = [&](const QByteArray& comandi) {
    QProcess p;
    p.start(shell, {percorso});
    p.write(comandi);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  };
  EXPECT_EQ(esegui(".tables\nSELECT name FROM sqlite_master;\n"), QString());
  const QString conChiave =
      esegui("PRAGMA key = 'QB63ZAL';\nSELECT count(*) FROM sqlite_master WHERE type = 'table';\n");
  EXPECT_GT(conChiave.split(u'\n').last().toInt(), 80) << conChiave.toStdString();
}

TEST_F(BaseDatiConsegnata, ContieneLeTabellePrecaricateESoloQuelle) {
  EXPECT_GE(conta("SELECT count(*) FROM DB_T_ATECO_2007"), 40);
  EXPECT_GE(conta("SELECT count(*) FROM DB_T_ATECO_LIVELLO4"), 40);
  EXPECT_GE(conta("SELECT count(*) FROM DB_FORMA_GIURIDICA"), 10);
  EXPECT_GE(conta("SELECT count(*) FROM T_AreaProfessionale"), 5);
  EXPECT_GE(conta("SELECT count(*) FROM T_SottoAreaProfessionale"), 10);
  EXPECT_GE(conta("SELECT count(*) FROM T_AreaSottoarea"), 10);
  EXPECT_EQ(conta("SELECT count(*) FROM Finalita"), 3);
  // delivered without applicant, body or Domanda data: the first start installs
  for (const char* t : {"CorsiOper", "CorsiCompo", "Domande", "CorsiProp", "Operatori", "Piani_Macrocorsi"}) {
    SCOPED_TRACE(t);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(t))).toLongLong(), 0);
  }
}

// The transmission file maps these three purpose texts to their codes, so the
// stored descriptions must be exactly these.
TEST_F(BaseDatiConsegnata, LeFinalitaHannoITestiCheLaTrasmissioneRiconosce) {
  auto rows = c->query(QStringLiteral("SELECT CodFin, Descrizione FROM Finalita ORDER BY CodFin"));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].value(1).toString(),
            QStringLiteral("SITUAZIONI CONNESSE A PROCESSI DI RISTRUTTURAZIONE AZIENDALE E/O A NUOVE LOCALIZZAZIONI"));
  EXPECT_EQ(rows[1].value(1).toString(),
            QStringLiteral("ATTIVAZIONE DI PROCESSI O PRODUZIONI INNOVATIVE PARTICOLARMENTE SIGNIFICATIVE PER LO "
                           "SVILUPPO REGIONALE"));
  EXPECT_EQ(rows[2].value(1).toString(),
            QString::fromUtf8("PROGETTI AZIENDALI DI INVESTIMENTO GIA\u2019 APPROVATI E FINANZIATI DA ALTRI FONDI "
                              "STRUTTURALI NELL\u2019AMBITO DELLA PROGRAMMAZIONE COMUNITARIA PERIODO 2014-2020"));
}

// Every scope names an area and sub-area that exist, so the edition window can
// always select the items it derives from a macro-course.
TEST_F(BaseDatiConsegnata, AreeESottoareeSonoCoerenti) {
  EXPECT_EQ(conta("SELECT count(*) FROM T_AreaSottoarea s WHERE NOT EXISTS (SELECT 1 FROM T_SottoAreaProfessionale t "
                  "WHERE t.CodAreaProf = CAST(s.ID_AREA_PROFESSIONALE AS TEXT) "
                  "AND t.CodSottAreaProf = CAST(s.ID_SOTTOAREA AS TEXT))"),
            0);
  EXPECT_EQ(conta("SELECT count(*) FROM T_SottoAreaProfessionale s WHERE NOT EXISTS "
                  "(SELECT 1 FROM T_AreaProfessionale a WHERE a.CodAreaProf = s.CodAreaProf)"),
            0);
  EXPECT_EQ(conta("SELECT max(ID_AMBITO) FROM T_AreaSottoarea") < 100, true);  // read by its first two digits
  // level-4 codes are two digits, a point, two digits (the transmission joins the digits)
  QRegularExpression forma(QStringLiteral("^\\d\\d\\.\\d\\d$"));
  for (const auto& r : c->query(QStringLiteral("SELECT COD_ATECO FROM DB_T_ATECO_LIVELLO4")))
    EXPECT_TRUE(forma.match(r.value(0).toString()).hasMatch()) << r.value(0).toString().toStdString();
  EXPECT_EQ(conta("SELECT count(*) FROM DB_T_ATECO_2007 WHERE length(COD_SEZIONE) <> 1"), 0);
}

// What the program backs up and brings back is its database: the schema
// check takes the delivered file, and names what a changed one lacks.
TEST_F(BaseDatiConsegnata, HaLoSchemaDelProgramma) {
  EXPECT_TRUE(schema::SchemaDelProgramma(*c));
  c->execute(QStringLiteral("DROP INDEX pk_Asse"));
  QString diverso;
  EXPECT_FALSE(schema::SchemaDelProgramma(*c, &diverso));
  EXPECT_EQ(diverso, "pk_Asse");
}

TEST_F(BaseDatiConsegnata, IlFileDellaCompilazioneSiApreConLaPassword) {
  const QString costruito = QStringLiteral(QB_BINARY_DIR "/QB63ZAL.mdb");
  if (!QFile::exists(costruito)) GTEST_SKIP() << "delivered database not built";
  auto d = db::Connection::open(costruito, kPassword);
  EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Finalita")).toLongLong(), 3);
  EXPECT_TRUE(schema::SchemaDelProgramma(*d));
}

}  // namespace
