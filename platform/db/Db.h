#pragma once
// The data layer: one encrypted database file, opened shared or exclusive,
// statements with bound parameters, RAII transactions, rows read by column
// name, a table model for grids, and one classification of failures.
//
// Every failure is a db::Error: a VbError carrying the number and Italian text
// the program shows (the database layer's numbers and texts), plus the
// engine's own message in `detail` for the debug output only.
//
// Values travel as QVariant: a Null is an invalid QVariant (QVariant()) or a
// null one; integers come back as qlonglong, reals as double, texts as QString,
// blobs as QByteArray. A bool parameter is stored as Yes/No columns always were:
// -1 for True, 0 for False. A QDate is stored as "yyyy-MM-dd", a QDateTime as
// "yyyy-MM-dd HH:mm:ss", a QTime as "HH:mm:ss" (text that sorts by time).
#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/text/VbError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace db {

enum class OpenMode { Shared, Exclusive };

enum class ErrorKind {
  DuplicateKey,  // a unique key or index already holds the value
  RowGone,       // an update or delete touched no row: another station deleted it
  Busy,          // the file or a table is locked by another station
  FieldTooLong,  // a text longer than its column's width
  ReadOnly,      // the file (or its folder) cannot be written
  BadFormat,     // the file is damaged: not a database the engine can read
  Other,
};

// Numbers the program shows or tests for.
namespace code {
constexpr long GenericFailure = -2147467259;   // &H80004005: duplicate key, locked, too long, ...
constexpr long RowToUpdateGone = -2147217864;  // &H80040E38: the row to update is gone
constexpr long NoCurrentRow = 3021;            // the row to delete is gone
constexpr long ItemNotFound = 3265;            // no column of that name
constexpr long WrongPassword = -2147217843;    // &H80040E4D: not a valid password
constexpr long ConnectionClosed = 3709;        // the connection cannot be used
}  // namespace code

struct Error : VbError {
  Error(ErrorKind kind, long number, QString description, QString detail = {});
  ErrorKind kind = ErrorKind::Other;
  QString detail;  // engine message and statement; debug output only
  QString column;  // FieldTooLong: the column refused, when known
};

using Params = std::vector<QVariant>;

// One row of a result. Column names are looked up without regard to case; a
// name the row does not have throws the "item not found" error (3265).
class Row {
 public:
  Row() = default;
  Row(std::shared_ptr<const QStringList> names, std::vector<QVariant> values);

  QVariant value(const QString& name) const;
  QVariant value(int index) const;
  bool isNull(const QString& name) const;
  bool isNull(int index) const;
  QVariant operator[](const QString& name) const { return value(name); }

  int columnCount() const;
  QString columnName(int index) const;
  int indexOf(const QString& name) const;  // -1 when absent
  bool contains(const QString& name) const { return indexOf(name) >= 0; }

  const std::vector<QVariant>& values() const { return values_; }

 private:
  int require(const QString& name) const;
  std::shared_ptr<const QStringList> names_;
  std::vector<QVariant> values_;
};

class Connection;

// A prepared statement. Parameters are 1-based. After execute() or once next()
// returns false the statement can be rebound and run again (reset() is implied
// by bind after a run). Bulk loads use the typed binds to skip QVariant.
class Statement {
 public:
  Statement(Statement&&) noexcept;
  Statement& operator=(Statement&&) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  Statement& bind(int index, const QVariant& value);
  Statement& bindAll(const Params& params);
  Statement& bindNull(int index);
  Statement& bindInt(int index, std::int64_t value);
  Statement& bindDouble(int index, double value);
  Statement& bindText(int index, const QString& value);
  Statement& bindText(int index, const char* utf8, int bytes = -1);  // copied
  int parameterCount() const;

  // Steps to the next row; false at the end.
  bool next();
  Row row() const;
  QVariant value(int index) const;  // 0-based column of the current row
  int columnCount() const;
  QString columnName(int index) const;
  // The base table and column a result column reads, through any view; both
  // empty for a computed column.
  struct Origin {
    QString table;
    QString column;
  };
  Origin columnOrigin(int index) const;

  // Runs a statement that returns no rows; answers the rows changed.
  int execute();
  void reset();  // ready to run again; bindings stay
  void clearBindings();

  QString sql() const;

 private:
  friend class Connection;
  Statement(Connection* owner, sqlite3_stmt* stmt);
  void ensureReady();
  [[noreturn]] void fail(int rc) const;

  Connection* owner_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  bool done_ = false;  // stepped to the end or executed: reset before the next bind or run
  mutable std::shared_ptr<const QStringList> names_;
  // One UTF-8 buffer per parameter, reused from row to row so that a bulk load
  // neither allocates nor copies a text twice.
  std::vector<QByteArray> textBuffers_;
};

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  // Opens the file with its password as the key. Throws db::Error: a wrong key
  // (WrongPassword), a file held the other way by another process (Busy), a
  // missing file (Other). Never creates a file unless `create` is true.
  static std::shared_ptr<Connection> open(const QString& path, const QString& password,
                                          OpenMode mode = OpenMode::Shared, bool create = false);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  int execute(const QString& sql, const Params& params = {});
  // An UPDATE or DELETE of one known row: touching no row throws RowGone
  // (RowToUpdateGone for an update, NoCurrentRow for a delete).
  int executeRow(const QString& sql, const Params& params = {});
  // Several statements without parameters (a schema script), run in order.
  // The other calls take exactly one statement and refuse a second one.
  void executeScript(const QString& sql);
  std::vector<Row> query(const QString& sql, const Params& params = {});
  std::optional<Row> queryOne(const QString& sql, const Params& params = {});
  QVariant scalar(const QString& sql,
                  const Params& params = {});  // first column of the first row; QVariant() when none
  Statement prepare(const QString& sql);

  qint64 lastInsertId() const;
  bool inTransaction() const;
  // How long a statement waits for another station's lock before it fails
  // with Busy (5 seconds unless set).
  void setBusyTimeout(int milliseconds);
  bool tableExists(const QString& name);
  // Writes a consistent copy of the whole database, as it stands between two
  // transactions, to `path` (replaced when it exists), encrypted with
  // `password`: a copy taken while another station writes is never torn.
  void backupTo(const QString& path, const QString& password);
  // Throws the damaged-file error (BadFormat) unless the engine's quick check
  // finds every page of the database whole.
  void checkIntegrity();

  const QString& path() const { return path_; }
  OpenMode mode() const { return mode_; }
  sqlite3* handle() const { return db_; }

  // Builds the error for a failed engine call (used by Statement as well).
  [[noreturn]] void fail(int rc, const QString& sql = {}) const;

 private:
  Connection() = default;
  struct Lock;
  sqlite3* db_ = nullptr;
  QString path_;
  OpenMode mode_ = OpenMode::Shared;
  std::unique_ptr<Lock> lock_;
};

// Commits only when commit() is called; rolls back when it leaves scope
// uncommitted. Nested use on the same connection runs as a savepoint.
class Transaction {
 public:
  explicit Transaction(Connection& c);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();
  void rollback();

 private:
  Connection& c_;
  QString savepoint_;  // empty for the outermost
  bool open_ = true;
};

// A read-only grid model over a query's rows, loaded at once. Headers are the
// column names unless set. The model does not keep its connection alive: a
// requery after the connection was closed fails with ConnectionClosed (3709),
// as a record set detached from its connection did.
class TableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TableModel(QObject* parent = nullptr);
  void setQuery(Connection& c, const QString& sql, const Params& params = {});
  void setRows(QStringList columns, std::vector<Row> rows);
  void requery();  // runs the last query again
  void clear();

  const Row& rowAt(int row) const { return rows_.at(static_cast<size_t>(row)); }
  int columnIndex(const QString& name) const;  // -1 when absent
  void setHeader(int column, const QString& text);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::weak_ptr<Connection> conn_;
  QString sql_;
  Params params_;
  QStringList columns_;
  QStringList headers_;
  std::vector<Row> rows_;
};

// Lets a test or the debug output see an error's engine detail in one line.
QString debugText(const Error& e);

}  // namespace db
