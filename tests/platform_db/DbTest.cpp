/*
 * Exercises the database layer on a small encrypted file that the fixture builds anew for each
 * test, from the bytes on disk up to the grid model. Queries go through one connection, and
 * failures come back as db::Error with a kind, a number and a text fit for the user, which the
 * tests compare. Several tests drop the connection first, because they read or spoil the file
 * itself or open it again. Transactions undo their work unless committed, and the table model
 * keeps its query so that it can run it again.
 */
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <functional>
#include <optional>

#include "platform/db/PrimaPagina.h"
#include "tests/support/DbTestSupport.h"
#include "tests/support/SolaLettura.h"

using db::ErrorKind;
namespace code = db::code;

namespace {

// The tests count on the starting rows: operators A/1 "Primo" and B/2 "Secondo", and the one
// municipality H501. The connection is declared after the folder, so it is destroyed first and the
// file is closed before the folder goes.
class DbTest : public ::testing::Test {
 protected:
  void SetUp() override { c = makeDatabase(path()); }
  QString path() const { return dir.file(QStringLiteral("Corsi.db")); }
  TempFolder dir;
  std::shared_ptr<db::Connection> c;
};

// ---------------------------------------------------------------- the key

TEST_F(DbTest, DataOnDiskIsEncryptedAndReadableWithThePassword) {
  const QString marker = QStringLiteral("SEGRETO-7531");
  c->execute(QStringLiteral("INSERT INTO Comuni VALUES (?, ?)"), {QStringLiteral("X001"), marker});
  // Closed so that the row is on disk before the raw bytes are read.
  c.reset();

  QFile f(path());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // Neither the value, nor the text of the schema, nor the usual SQLite heading may show in the
  // bytes.
  EXPECT_FALSE(bytes.contains(marker.toUtf8()));
  EXPECT_FALSE(bytes.contains("CREATE TABLE"));
  EXPECT_FALSE(bytes.startsWith("SQLite format 3"));

  auto again = db::Connection::open(path(), kPassword);
  // Stored as X001 and asked for as x001: the key column ignores case.
  EXPECT_EQ(again->scalar(QStringLiteral("SELECT Descrizione FROM Comuni WHERE CodComune = 'x001'")).toString(),
            marker);
}

// The first page alone, decrypted with the password, states the whole
// file's size, however many pages it has grown to; with another password, or
// from a plain database, it states nothing.
TEST_F(DbTest, FirstPageStatesTheFileSize) {
  {
    db::Transaction t(*c);
    // Two thousand rows push the file past twenty pages, so the size cannot be guessed from the
    // single page read below.
    for (int i = 0; i < 2000; ++i)
      c->execute(QStringLiteral("INSERT INTO Comuni VALUES (?, ?)"),
                 {QStringLiteral("X%1").arg(i), QStringLiteral("COMUNE NUMERO %1").arg(i)});
    t.commit();
  }
  c.reset();
  QFile f(path());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray prima = f.read(db::kPaginaCifrata);
  ASSERT_GT(f.size(), 20 * db::kPaginaCifrata);
  EXPECT_EQ(db::DimensioneDichiarata(prima, kPassword), f.size());
  EXPECT_EQ(db::DimensioneDichiarata(prima, QStringLiteral("un'altra")), std::nullopt);
  QByteArray inChiaro = prima;
  // The sixteen bytes of the plain heading make the page look like an unencrypted database, which
  // must give no size even with the right password.
  inChiaro.replace(0, 16, QByteArray("SQLite format 3\0", 16));
  EXPECT_EQ(db::DimensioneDichiarata(inChiaro, kPassword), std::nullopt);
  // 512 bytes are less than a full page, and a partial page gives no answer either.
  EXPECT_EQ(db::DimensioneDichiarata(prima.left(512), kPassword), std::nullopt);
}

// The password is tested at the open, not at the first query: each wrong one, the empty one
// included, gives the same number and text.
TEST_F(DbTest, WrongOrEmptyPasswordShowsNoTable) {
  c.reset();
  for (const QString& password : {QStringLiteral("qb63zal"), QStringLiteral("altra"), QString()}) {
    SCOPED_TRACE(password.toStdString());
    try {
      auto bad = db::Connection::open(path(), password);
      // Should the open succeed, the tables must still be out of reach.
      EXPECT_THROW(bad->query(QStringLiteral("SELECT * FROM Operatori")), db::Error);
      // Reached when the open did not throw, which is a failure whatever the query above did.
      ADD_FAILURE() << "opened with a wrong password";
    } catch (const db::Error& e) {
      EXPECT_EQ(e.number, code::WrongPassword);
      EXPECT_EQ(e.description, QStringLiteral("Password non valida."));
    }
  }
  // A failed open must not have spoiled the file.
  EXPECT_EQ(
      db::Connection::open(path(), kPassword)->scalar(QStringLiteral("SELECT count(*) FROM Operatori")).toLongLong(),
      2);
}

// SQLite would by default create a file that is not there. Here the open must fail, name the file
// and leave nothing on disk.
TEST_F(DbTest, MissingFileIsReportedAndNotCreated) {
  const QString missing = dir.file(QStringLiteral("Nessuno.db"));
  try {
    db::Connection::open(missing, kPassword);
    ADD_FAILURE() << "opened a missing file";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind, ErrorKind::Other);
    EXPECT_TRUE(e.description.contains(QStringLiteral("Nessuno.db"))) << e.description.toStdString();
  }
  EXPECT_FALSE(QFile::exists(missing));
}

// A file the program cannot use says why, naming the file, and a file it
// cannot write is refused at the open rather than at the first save.
TEST_F(DbTest, UnusableFileIsToldAtTheOpenNamingIt) {
  // Enough rows that the table's pages lie past the half of the file.
  {
    db::Transaction t(*c);
    // 400 rows of 200 characters make some 80,000 bytes in this table alone.
    for (int i = 0; i < 400; ++i)
      c->execute(QStringLiteral("INSERT INTO Comuni VALUES (?, ?)"),
                 {QStringLiteral("C%1").arg(i), QString(200, QLatin1Char('x'))});
    t.commit();
  }
  c.reset();
  const QString nativo = QDir::toNativeSeparators(path());
  // One way to make the file unusable, with the kind and the text it must lead to. guasta works on
  // a healthy copy put back before each case.
  struct Caso {
    const char* nome;
    std::function<bool(QFile&)> guasta;  // false: the case cannot be made here
    ErrorKind kind;
    QString testo;
  };
  // Declared outside the table because the last case fills it from its lambda, and the file has to
  // stay read-only until the open has been tried.
  std::unique_ptr<SolaLettura> solaLettura;
  const Caso casi[] = {
      {"truncated", [](QFile& f) { return f.resize(f.size() / 2); }, ErrorKind::BadFormat,
       QStringLiteral("Formato di database non riconosciuto '") + nativo + QStringLiteral("'.")},
      {"empty", [](QFile& f) { return f.resize(0); }, ErrorKind::BadFormat,
       QStringLiteral("Formato di database non riconosciuto '") + nativo + QStringLiteral("'.")},
      {"read-only",
       [&](QFile& f) {
         solaLettura = std::make_unique<SolaLettura>(f.fileName());
         return solaLettura->ok();
       },
       ErrorKind::ReadOnly, QStringLiteral("Impossibile aggiornare. Il database o l'oggetto è di sola lettura.")},
  };
  // The healthy bytes, taken once after the connection was closed.
  const QByteArray sano = dir.read(QStringLiteral("Corsi.db"));
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    // The read-only state is lifted before the file is written again, otherwise the healthy copy
    // could not be put back.
    solaLettura.reset();
    dir.write(QStringLiteral("Corsi.db"), sano);
    QFile f(path());
    if (!caso.guasta(f)) {
      ADD_FAILURE() << "the file could not be made so here";
      continue;
    }
    try {
      // The open, or the first read of the table, must fail with the reason.
      auto aperta = db::Connection::open(path(), kPassword, db::OpenMode::Exclusive);
      // The condition on Descrizione forces the rows themselves to be read, so damage in the
      // table's pages cannot hide behind a count.
      aperta->scalar(QStringLiteral("SELECT count(*) FROM Comuni WHERE Descrizione <> ''"));
      ADD_FAILURE() << "the file was used";
    } catch (const db::Error& e) {
      EXPECT_EQ(e.kind, caso.kind);
      // The number is the same for all three cases; the kind and the text tell them apart.
      EXPECT_EQ(e.number, code::GenericFailure);
      EXPECT_EQ(e.description.toStdString(), caso.testo.toStdString());
    }
  }
  solaLettura.reset();
}

// Both ways of opening must give the same settings. The old connection is dropped before each open
// so that an exclusive one does not meet it.
TEST_F(DbTest, RollbackJournalAndMemoryTemporaries) {
  for (auto mode : {db::OpenMode::Exclusive, db::OpenMode::Shared}) {
    c.reset();
    c = db::Connection::open(path(), kPassword, mode);
    EXPECT_EQ(c->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    // 2 is SQLite's value for temporary tables kept in memory.
    EXPECT_EQ(c->scalar(QStringLiteral("PRAGMA temp_store")).toLongLong(), 2);
  }
}

// ---------------------------------------------------------------- classification

struct FailureCase {
  const char* name;
  const char* sql;
  std::vector<QVariant> params;
  bool oneRow;  // through executeRow
  // Empty when the statement is expected to succeed.
  std::optional<ErrorKind> kind;
  long number;
  // The column the error must name, or null when the test does not look at it.
  const char* column;
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

// Gives each case a new database, so a case that changes rows does not disturb the next.
class Classification : public DbTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Classification, MapsEngineFailure) {
  const FailureCase& t = GetParam();
  const QString sql = QString::fromUtf8(t.sql);
  // Both calls return the number of rows touched; executeRow also treats no row as an error.
  auto run = [&] { return t.oneRow ? c->executeRow(sql, t.params) : c->execute(sql, t.params); };
  if (!t.kind) {
    // The cases without a kind each touch exactly one row.
    EXPECT_EQ(run(), 1);
    return;
  }
  try {
    run();
    ADD_FAILURE() << "no error";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind, *t.kind) << db::debugText(e).toStdString();
    EXPECT_EQ(e.number, t.number);
    EXPECT_FALSE(e.description.isEmpty());
    EXPECT_FALSE(e.description.contains(QStringLiteral("SQLite"))) << "engine text reached the user";
    if (t.column) {
      EXPECT_EQ(e.column, QString::fromUtf8(t.column));
    }
  }
}

// Shared by the transaction and grid tests below to add a third operator or a duplicate of the
// first.
const QString kInsOp = QStringLiteral("INSERT INTO Operatori (GrupOpe, Operatore, Denominazione) VALUES (?, ?, ?)");

// Denominazione holds ten characters: "Undici lett" has eleven and fails, while ten accented
// letters and signs pass although they take more bytes. A gone row gives one number for an update
// and another for a delete, and the delete is recognised in lower case after blanks. Of two
// statements in one execute neither is silently skipped: the call fails.
INSTANTIATE_TEST_SUITE_P(
    Db, Classification,
    ::testing::Values(
        FailureCase{"DuplicatePrimaryKey",
                    "INSERT INTO Operatori (GrupOpe, Operatore) VALUES (?, ?)",
                    {QStringLiteral("A"), 1},
                    false,
                    ErrorKind::DuplicateKey,
                    code::GenericFailure,
                    nullptr},
        FailureCase{"DuplicateKeyOtherCase",
                    "INSERT INTO Operatori (GrupOpe, Operatore) VALUES (?, ?)",
                    {QStringLiteral("a"), 1},
                    false,
                    ErrorKind::DuplicateKey,
                    code::GenericFailure,
                    nullptr},
        FailureCase{"DuplicateUniqueIndexOtherCase",
                    "INSERT INTO Comuni VALUES (?, ?)",
                    {QStringLiteral("h501"), QStringLiteral("Roma")},
                    false,
                    ErrorKind::DuplicateKey,
                    code::GenericFailure,
                    nullptr},
        FailureCase{"TextOverWidth",
                    "INSERT INTO Operatori (GrupOpe, Operatore, Denominazione) VALUES (?, ?, ?)",
                    {QStringLiteral("C"), 3, QStringLiteral("Undici lett")},
                    false,
                    ErrorKind::FieldTooLong,
                    code::GenericFailure,
                    "Denominazione"},
        FailureCase{"KeyOverWidth",
                    "INSERT INTO Operatori (GrupOpe, Operatore) VALUES (?, ?)",
                    {QStringLiteral("CC"), 3},
                    false,
                    ErrorKind::FieldTooLong,
                    code::GenericFailure,
                    "GrupOpe"},
        FailureCase{"UpdateOverWidth",
                    "UPDATE Operatori SET Denominazione = ? WHERE GrupOpe = 'A'",
                    {QStringLiteral("Troppo lunga")},
                    true,
                    ErrorKind::FieldTooLong,
                    code::GenericFailure,
                    "Denominazione"},
        // The width counts characters, not the bytes of their encoding.
        FailureCase{"AccentedTextAtWidth",
                    "INSERT INTO Operatori (GrupOpe, Operatore, Denominazione) VALUES (?, ?, ?)",
                    {QStringLiteral("C"), 3, QStringLiteral("àèéìòùÀÈ€°")},
                    false,
                    std::nullopt,
                    0,
                    nullptr},
        FailureCase{"OtherCheckIsNotWidth",
                    "INSERT INTO Operatori (GrupOpe, Operatore, Importo) VALUES (?, ?, ?)",
                    {QStringLiteral("C"), 3, -1.5},
                    false,
                    ErrorKind::Other,
                    code::GenericFailure,
                    nullptr},
        FailureCase{"NullInRequiredColumn",
                    "INSERT INTO Operatori (GrupOpe, Operatore) VALUES (?, ?)",
                    {QVariant(), 3},
                    false,
                    ErrorKind::Other,
                    code::GenericFailure,
                    nullptr},
        FailureCase{"UpdateOfGoneRow",
                    "UPDATE Operatori SET Denominazione = ? WHERE GrupOpe = ? AND Operatore = ?",
                    {QStringLiteral("x"), QStringLiteral("Z"), 9},
                    true,
                    ErrorKind::RowGone,
                    code::RowToUpdateGone,
                    nullptr},
        FailureCase{"DeleteOfGoneRow",
                    "  delete FROM Operatori WHERE GrupOpe = ? AND Operatore = ?",
                    {QStringLiteral("Z"), 9},
                    true,
                    ErrorKind::RowGone,
                    code::NoCurrentRow,
                    nullptr},
        FailureCase{"UpdateOfPresentRow",
                    "UPDATE Operatori SET Attivo = ? WHERE GrupOpe = ? AND Operatore = ?",
                    {true, QStringLiteral("b"), 2},
                    true,
                    std::nullopt,
                    0,
                    nullptr},
        FailureCase{"WrongParameterCount",
                    "UPDATE Operatori SET Attivo = ? WHERE GrupOpe = ?",
                    {0},
                    false,
                    ErrorKind::Other,
                    code::GenericFailure,
                    nullptr},
        FailureCase{"SecondStatementNotSkipped",
                    "DELETE FROM Comuni; DELETE FROM Operatori",
                    {},
                    false,
                    ErrorKind::Other,
                    code::GenericFailure,
                    nullptr},
        FailureCase{"UnknownTable", "DELETE FROM Nessuna", {}, false, ErrorKind::Other, code::GenericFailure, nullptr}),
    [](const ::testing::TestParamInfo<FailureCase>& i) { return std::string(i.param.name); });

// Several statements in one text are for executeScript, since execute refuses them. A single query
// may still end with a semicolon.
TEST_F(DbTest, ScriptRunsEveryStatement) {
  c->executeScript(QStringLiteral("DELETE FROM Comuni; DELETE FROM Operatori;"));
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM Operatori;")).toLongLong(), 0);
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM Comuni")).toLongLong(), 0);
}

// The same outcome through executeRow would be a RowGone error; here zero is a plain answer.
TEST_F(DbTest, PlainExecuteOfNoRowAnswersZero) {
  EXPECT_EQ(c->execute(QStringLiteral("DELETE FROM Operatori WHERE GrupOpe = ?"), {QStringLiteral("Z")}), 0);
}

// The duplicate undoes its own insert and no more, so the transaction can still be committed: two
// rows at the start and the third one make 3.
TEST_F(DbTest, FailedStatementKeepsEarlierWorkOfTheTransaction) {
  db::Transaction t(*c);
  c->execute(kInsOp, {QStringLiteral("C"), 3, QStringLiteral("Terzo")});
  EXPECT_THROW(c->execute(kInsOp, {QStringLiteral("A"), 1, QStringLiteral("Doppio")}), db::Error);
  t.commit();
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM Operatori")).toLongLong(), 3);
}

// ---------------------------------------------------------------- values and rows

TEST_F(DbTest, ValuesComeBackWithTheirTypes) {
  // The column has no declared type, so SQLite keeps the kind of value it is given and the test
  // sees what the binding did.
  c->execute(QStringLiteral("CREATE TABLE V (x)"));
  struct Case {
    const char* name;
    QVariant in;
    QVariant out;
  };
  // Integers come back as 64-bit whatever size went in, a boolean as -1 or 0, and a date as text
  // in year-month-day order. The blob holds a zero byte, so its length has to travel with it.
  const Case cases[] = {
      {"True is -1", true, qlonglong(-1)},
      {"False is 0", false, qlonglong(0)},
      {"int", 42, qlonglong(42)},
      {"large", qlonglong(5000000000LL), qlonglong(5000000000LL)},
      {"real", 1234.5, 1234.5},
      {"text", QStringLiteral("Città d'Àosta €"), QStringLiteral("Città d'Àosta €")},
      {"empty text is not null", QString(""), QString("")},
      {"date", QDate(2024, 3, 5), QStringLiteral("2024-03-05")},
      {"blob", QByteArray("\x00\x01\xff", 3), QByteArray("\x00\x01\xff", 3)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c->execute(QStringLiteral("DELETE FROM V"));
    c->execute(QStringLiteral("INSERT INTO V VALUES (?)"), {k.in});
    const QVariant v = c->scalar(QStringLiteral("SELECT x FROM V"));
    // The type is compared as well, because QVariant's equality lets numbers of different types
    // match.
    EXPECT_EQ(v.typeId(), k.out.typeId());
    EXPECT_EQ(v, k.out);
    EXPECT_FALSE(v.isNull());
  }
  // An invalid QVariant and a null of type QString must both be stored as NULL, unlike the empty
  // text above.
  for (const QVariant& null : {QVariant(), QVariant(QMetaType(QMetaType::QString))}) {
    c->execute(QStringLiteral("DELETE FROM V"));
    c->execute(QStringLiteral("INSERT INTO V VALUES (?)"), {null});
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM V WHERE x IS NULL")).toLongLong(), 1);
  }
}

TEST_F(DbTest, RowsByNameWithoutRegardToCase) {
  auto row = c->queryOne(QStringLiteral("SELECT GrupOpe, Operatore, Denominazione, Importo FROM Operatori "
                                        "WHERE GrupOpe = ? AND Operatore = ?"),
                         {QStringLiteral("a"), 1});
  ASSERT_TRUE(row);
  EXPECT_EQ(row->value(QStringLiteral("denominazione")).toString(), QStringLiteral("Primo"));
  EXPECT_EQ(row->value(QStringLiteral("OPERATORE")).toLongLong(), 1);
  EXPECT_TRUE(row->isNull(QStringLiteral("importo")));
  EXPECT_EQ(row->columnCount(), 4);
  EXPECT_EQ(row->columnName(2), QStringLiteral("Denominazione"));
  EXPECT_EQ(row->value(0).toString(), QStringLiteral("A"));

  // The row has columns 0 to 3, so index 4 is just past the end. An unknown name and a bad index
  // give the same error, for isNull too, instead of passing for an empty value.
  for (auto lookUp :
       std::vector<std::function<void()>>{[&] { row->value(QStringLiteral("Nessuna")); },
                                          [&] { row->isNull(QStringLiteral("Nessuna")); }, [&] { row->value(4); }}) {
    try {
      lookUp();
      ADD_FAILURE() << "missing column read";
    } catch (const db::Error& e) {
      EXPECT_EQ(e.number, code::ItemNotFound);
    }
  }
  // No row is not an error: queryOne comes back empty and scalar gives an invalid QVariant.
  EXPECT_FALSE(c->queryOne(QStringLiteral("SELECT * FROM Operatori WHERE GrupOpe = 'Z'")));
  EXPECT_FALSE(c->scalar(QStringLiteral("SELECT Operatore FROM Operatori WHERE GrupOpe = 'Z'")).isValid());
}

// By plain byte order "a100" would come last, after "H501". Ignoring case, it stands between
// "A050" and "B200".
TEST_F(DbTest, KeysSortAndMatchWithoutRegardToCase) {
  c->execute(QStringLiteral("INSERT INTO Comuni VALUES ('a100', 'x'), ('B200', 'y'), ('A050', 'z')"));
  QStringList order;
  for (const auto& r : c->query(QStringLiteral("SELECT CodComune FROM Comuni ORDER BY CodComune")))
    order << r.value(QStringLiteral("CodComune")).toString();
  EXPECT_EQ(order, (QStringList{"A050", "a100", "B200", "H501"}));
}

// A prepared statement is bound and run several times without being prepared anew. Parameters are
// counted from 1.
TEST_F(DbTest, PreparedStatementRebindsAndRuns) {
  auto ins = c->prepare(QStringLiteral("INSERT INTO Comuni VALUES (?, ?)"));
  EXPECT_EQ(ins.parameterCount(), 2);
  for (int i = 0; i < 3; ++i) {
    // The second of the three rows gets a NULL description, the one counted at the end of the
    // test.
    ins.bindText(1, QStringLiteral("K%1").arg(i)).bind(2, i == 1 ? QVariant() : QVariant(QStringLiteral("d")));
    EXPECT_EQ(ins.execute(), 1);
  }
  auto sel =
      c->prepare(QStringLiteral("SELECT CodComune, Descrizione FROM Comuni WHERE CodComune LIKE ? "
                                "ORDER BY CodComune"));
  // The second pass must find the statement ready again, although the first read it to the end.
  for (int pass = 0; pass < 2; ++pass) {  // run again after reading to the end
    SCOPED_TRACE(pass);
    sel.bind(1, QStringLiteral("k%"));
    QStringList seen;
    while (sel.next()) seen << sel.row().value(QStringLiteral("codcomune")).toString();
    EXPECT_EQ(seen, (QStringList{"K0", "K1", "K2"}));
    // Asking again after the last row still answers false and does not start the query over.
    EXPECT_FALSE(sel.next());
  }
  EXPECT_EQ(c->query(QStringLiteral("SELECT * FROM Comuni WHERE Descrizione IS NULL")).size(), 1u);
}

// ---------------------------------------------------------------- transactions

TEST_F(DbTest, TransactionCommitsOnlyWhenAsked) {
  // H501 alone gives 1, so any other count means that a rolled back row has stayed.
  auto count = [&] { return c->scalar(QStringLiteral("SELECT count(*) FROM Comuni")).toLongLong(); };
  {
    db::Transaction t(*c);
    c->execute(QStringLiteral("INSERT INTO Comuni VALUES ('R1', 'r')"));
  }
  EXPECT_EQ(count(), 1) << "left scope uncommitted: rolled back";
  EXPECT_FALSE(c->inTransaction());

  try {
    db::Transaction t(*c);
    c->execute(QStringLiteral("INSERT INTO Comuni VALUES ('R2', 'r')"));
    // Collides with H501 and throws before the commit, so R2 goes too as the transaction is
    // destroyed on the way out.
    c->execute(QStringLiteral("INSERT INTO Comuni VALUES ('h501', 'doppio')"));
    t.commit();
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind, ErrorKind::DuplicateKey);
  }
  EXPECT_EQ(count(), 1) << "an error leaving the block rolls back";

  {
    // An inner transaction undoes its own part: I1 is lost with the first, while I2 is kept by the
    // second and becomes final with the outer commit. O1, written before both, is untouched by the
    // inner rollback.
    db::Transaction outer(*c);
    c->execute(QStringLiteral("INSERT INTO Comuni VALUES ('O1', 'o')"));
    {
      db::Transaction inner(*c);
      c->execute(QStringLiteral("INSERT INTO Comuni VALUES ('I1', 'i')"));
    }
    {
      db::Transaction inner(*c);
      c->execute(QStringLiteral("INSERT INTO Comuni VALUES ('I2', 'i')"));
      inner.commit();
    }
    outer.commit();
  }
  QStringList keys;
  for (const auto& r : c->query(QStringLiteral("SELECT CodComune FROM Comuni ORDER BY CodComune")))
    keys << r.value(0).toString();
  EXPECT_EQ(keys, (QStringList{"H501", "I2", "O1"}));
  c.reset();
  // Read through a new connection, to show that the rows reached the file.
  EXPECT_EQ(db::Connection::open(path(), kPassword)->scalar(QStringLiteral("SELECT count(*) FROM Comuni")).toLongLong(),
            3);
}

// ---------------------------------------------------------------- grid model

TEST_F(DbTest, TableModelShowsQueryAndRequeries) {
  // The model keeps the statement and its parameters, so requery needs neither. It reads the rows
  // when told to, which is why the operator added below appears after the call.
  db::TableModel m;
  m.setQuery(*c,
             QStringLiteral("SELECT GrupOpe, Operatore, Denominazione FROM Operatori WHERE Operatore >= ? "
                            "ORDER BY Operatore"),
             {1});
  ASSERT_EQ(m.rowCount(), 2);
  ASSERT_EQ(m.columnCount(), 3);
  EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Denominazione"));
  EXPECT_EQ(m.data(m.index(1, 2)).toString(), QStringLiteral("Secondo"));
  EXPECT_EQ(m.rowAt(0).value(QStringLiteral("grupope")).toString(), QStringLiteral("A"));
  EXPECT_EQ(m.columnIndex(QStringLiteral("OPERATORE")), 1);

  c->execute(kInsOp, {QStringLiteral("C"), 3, QStringLiteral("Terzo")});
  // One modelReset tells an attached view to read everything again; more than one would make it do
  // so for nothing.
  QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
  m.requery();
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(m.rowCount(), 3);
  EXPECT_EQ(m.data(m.index(2, 2)).toString(), QStringLiteral("Terzo"));

  // The model must not drop its rows until the new query has succeeded.
  EXPECT_THROW(m.setQuery(*c, QStringLiteral("SELECT * FROM Nessuna")), db::Error);
  EXPECT_EQ(m.rowCount(), 3) << "a failed query leaves the grid as it was";

  m.setQuery(*c, QStringLiteral("SELECT * FROM Comuni"));
  // The model does not keep the connection alive. Once the owner lets go, requery fails with its
  // own error number and the row already read, H501, stays on show.
  c.reset();
  try {
    m.requery();
    ADD_FAILURE() << "requeried on a closed connection";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.number, code::ConnectionClosed);
  }
  EXPECT_EQ(m.rowCount(), 1);
}

}  // namespace
