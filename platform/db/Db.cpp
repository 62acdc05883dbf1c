/*
 * Runs SQL on a SQLCipher database file through the SQLite C interface and reports failures as
 * db::Error. Connection::open takes a lock file, opens the engine, sets the key and reads a page
 * before it hands out the connection. From there a call prepares one Statement, binds its
 * parameters, steps it and copies the results into Row objects that no longer depend on the
 * engine. Engine return codes pass through throwFrom, which picks the error kind, number and text.
 * Transaction brackets such calls and uses the connection's own state to tell an outermost
 * transaction from a nested one.
 */
#include "platform/db/Db.h"

#include <fcntl.h>
#include <sqlcipher/sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringEncoder>
#include <QTime>
#include <atomic>
#include <cerrno>
#include <cstring>

Q_LOGGING_CATEGORY(lcDb, "qb.db")

namespace db {

namespace {

// The texts of the database layer for each class of failure.
const char* const kDuplicateText =
    "Impossibile apportare le modifiche richieste alla tabella. Valori duplicati nell'indice, nella chiave "
    "primaria o nella relazione. Modificare i dati nel campo o nei campi contenenti valori duplicati, "
    "rimuovere l'indice o ridefinirlo in modo da consentire voci duplicate, quindi riprovare.";
// Holds non-ASCII letters in UTF-8, so these texts must be read with QString::fromUtf8, not as
// Latin-1.
const char* const kTooLongText =
    "Il campo è troppo piccolo per accettare la quantità di dati che si è tentato di aggiungere. Provare a "
    "inserire o incollare una quantità minore di dati.";
const char* const kLockedText = "Impossibile aggiornare; attualmente bloccato.";
const char* const kUnspecifiedText = "Errore non specificato";
const char* const kReadOnlyText = "Impossibile aggiornare. Il database o l'oggetto è di sola lettura.";

QString badFormatText(const QString& path) {
  return QStringLiteral("Formato di database non riconosciuto '%1'.").arg(QDir::toNativeSeparators(path));
}

[[noreturn]] void throwReadOnly(const QString& detail) {
  throw Error(ErrorKind::ReadOnly, code::GenericFailure, QString::fromUtf8(kReadOnlyText), detail);
}

QString fileInUseText(const QString& path) {
  return QStringLiteral("Impossibile utilizzare '%1'; file già in uso.").arg(QDir::toNativeSeparators(path));
}

QString notNullText(const QString& field) {
  return QStringLiteral(
             "Il campo '%1' non può contenere un valore Null perché la proprietà Required di questo campo è "
             "impostata su True. Immettere un valore in questo campo.")
      .arg(field);
}

// The message belongs to the last call made on the handle, so it must be read before anything else
// uses that handle. A null handle gives an empty text.
QString engineMessage(sqlite3* h) { return h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString(); }

// Classifies an engine failure into the error the program shows.
[[noreturn]] void throwFrom(sqlite3* h, int rc, const QString& sql) {
  const QString msg = engineMessage(h);
  QString detail = QStringLiteral("SQLite %1: %2").arg(rc).arg(msg);
  // Joined with + rather than arg(), because SQL may itself contain a percent sign followed by a
  // digit, which a later arg() would replace.
  if (!sql.isEmpty()) detail += QStringLiteral(" [") + sql + QLatin1Char(']');
  qCDebug(lcDb).noquote() << detail;

  // The low byte is the primary code and the higher bits narrow it down: SQLITE_CONSTRAINT_UNIQUE
  // is 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT. Comparing the primary code catches the
  // extended variants of busy, read-only and corrupt as well.
  const int primary = rc & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
    throw Error(ErrorKind::Busy, code::GenericFailure, QString::fromUtf8(kLockedText), detail);
  // With a wrong key the first page does not decrypt to a valid header, so the engine answers "not
  // a database". A file that never was a database gives the same code and so the same error.
  if (primary == SQLITE_NOTADB)
    throw Error(ErrorKind::Other, code::WrongPassword, vb::errorDescription(code::WrongPassword), detail);
  if (primary == SQLITE_READONLY) throwReadOnly(detail);
  if (primary == SQLITE_CORRUPT) {
    // The file name comes from the handle because this function is not given a path; without a
    // handle the text shows an empty name.
    const char* file = h ? sqlite3_db_filename(h, "main") : nullptr;
    throw Error(ErrorKind::BadFormat, code::GenericFailure, badFormatText(QString::fromUtf8(file ? file : "")), detail);
  }
  if (primary == SQLITE_CONSTRAINT) {
    // These comparisons use the full rc, so they match only on a handle with extended result codes
    // on, as Connection::open sets them. A constraint that matches none of the branches, such as a
    // foreign key, ends in the unspecified error at the bottom.
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
      throw Error(ErrorKind::DuplicateKey, code::GenericFailure, QString::fromUtf8(kDuplicateText), detail);
    if (rc == SQLITE_CONSTRAINT_CHECK) {
      // Width limits are the named checks "w_<Column>".
      static const QString prefix = QStringLiteral("CHECK constraint failed: ");
      const QString name = msg.startsWith(prefix) ? msg.mid(prefix.size()).trimmed() : QString();
      // The check's name carries the column: "CHECK constraint failed: w_Nome" gives "w_Nome", and
      // column becomes "Nome". A check named otherwise is not a width limit and falls through to
      // the unspecified error.
      if (name.startsWith(QLatin1String("w_"))) {
        Error e(ErrorKind::FieldTooLong, code::GenericFailure, QString::fromUtf8(kTooLongText), detail);
        e.column = name.mid(2);
        throw e;
      }
    }
    if (rc == SQLITE_CONSTRAINT_NOTNULL) {
      static const QString prefix = QStringLiteral("NOT NULL constraint failed: ");
      // The engine names the field with its table, so "NOT NULL constraint failed: Clienti.Nome"
      // puts "Clienti.Nome" into the text shown. If the prefix is missing, the whole message
      // stands in for the field.
      const QString field = msg.startsWith(prefix) ? msg.mid(prefix.size()).trimmed() : msg;
      throw Error(ErrorKind::Other, code::GenericFailure, notNullText(field), detail);
    }
  }
  throw Error(ErrorKind::Other, code::GenericFailure, QString::fromUtf8(kUnspecifiedText), detail);
}

// Goes by the type of the stored value, not by the column's declared type, since SQLite lets one
// column hold values of different types. Two rows of the same column can therefore give different
// QVariant types.
QVariant columnValue(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
      return QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT: {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
      // The byte count is asked for after the text pointer, so it measures the UTF-8 form. Passing
      // it on keeps text that contains a zero character whole.
      return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(st, i)));
    }
    case SQLITE_BLOB: {
      const auto* p = static_cast<const char*>(sqlite3_column_blob(st, i));
      return QVariant(QByteArray(p, sqlite3_column_bytes(st, i)));
    }
    default:
      // SQLITE_NULL becomes an invalid QVariant, which is what Row::isNull tests for.
      return QVariant();
  }
}

// Takes the leading letters in upper case: "  delete from t" gives "DELETE". Text that starts with
// a comment or a bracket gives an empty word.
QString firstWord(const QString& sql) {
  const QString t = sql.trimmed();
  int n = 0;
  while (n < t.size() && t.at(n).isLetter()) ++n;
  return t.left(n).toUpper();
}

QString quoteLiteral(const QString& s) {
  QString q = s;
  q.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// Shared by all connections of the process, and atomic so that two threads never draw the same
// number.
std::atomic<int> savepointCounter{0};

bool writable(const QString& path) { return ::access(QFile::encodeName(path).constData(), W_OK) == 0; }

// The journal of every write is made beside the database file.
bool writableFolder(const QString& path) { return writable(QFileInfo(path).absolutePath()); }

}  // namespace

// ---------------------------------------------------------------- Error

Error::Error(ErrorKind k, long number, QString description, QString d)
    : VbError(number, std::move(description)), kind(k), detail(std::move(d)) {}

QString debugText(const Error& e) {
  // The last two texts go in with one arg() call, so a "%3" inside the description is not taken
  // for a placeholder.
  return QStringLiteral("Errore %1: %2 (%3)").arg(e.number).arg(e.description, e.detail);
}

// ---------------------------------------------------------------- Row

Row::Row(std::shared_ptr<const QStringList> names, std::vector<QVariant> values)
    : names_(std::move(names)), values_(std::move(values)) {}

// A linear search that returns the first match, so when a join yields two columns of the same name
// the later one can be reached by index only. A default-constructed row has no names and answers
// -1.
int Row::indexOf(const QString& name) const {
  if (!names_) return -1;
  for (int i = 0; i < names_->size(); ++i)
    if (names_->at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int Row::require(const QString& name) const {
  const int i = indexOf(name);
  if (i < 0) throw Error(ErrorKind::Other, code::ItemNotFound, vb::errorDescription(code::ItemNotFound), name);
  return i;
}

// Relies on names_ and values_ having the same length and order, as Statement::row builds them;
// only the name is checked here.
QVariant Row::value(const QString& name) const { return values_[static_cast<size_t>(require(name))]; }

QVariant Row::value(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= values_.size())
    throw Error(ErrorKind::Other, code::ItemNotFound, vb::errorDescription(code::ItemNotFound), QString::number(index));
  return values_[static_cast<size_t>(index)];
}

bool Row::isNull(const QString& name) const { return value(name).isNull(); }
bool Row::isNull(int index) const { return value(index).isNull(); }
int Row::columnCount() const { return static_cast<int>(values_.size()); }
// Unlike value(), an index out of range gives an empty string and no error.
QString Row::columnName(int index) const { return names_ ? names_->value(index) : QString(); }

// ---------------------------------------------------------------- Statement

Statement::Statement(Connection* owner, sqlite3_stmt* stmt) : owner_(owner), stmt_(stmt) {}

Statement::Statement(Statement&& o) noexcept
    : owner_(o.owner_),
      stmt_(o.stmt_),
      done_(o.done_),
      names_(std::move(o.names_)),
      textBuffers_(std::move(o.textBuffers_)) {
  // Ownership moves with the pointer: the source must hold null, or both destructors would
  // finalize the same statement.
  o.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& o) noexcept {
  if (this != &o) {
    // The old statement is finalized before textBuffers_ is replaced, because its bound texts may
    // still point into those buffers.
    if (stmt_) sqlite3_finalize(stmt_);
    owner_ = o.owner_;
    stmt_ = o.stmt_;
    done_ = o.done_;
    names_ = std::move(o.names_);
    textBuffers_ = std::move(o.textBuffers_);
    o.stmt_ = nullptr;
  }
  return *this;
}

Statement::~Statement() {
  if (stmt_) sqlite3_finalize(stmt_);
}

void Statement::fail(int rc) const { throwFrom(sqlite3_db_handle(stmt_), rc, sql()); }

// SQLite refuses to bind on a statement that has been stepped and not reset. Only a finished run
// is reset here: after next() has returned true and rows remain, call reset() before binding
// again.
void Statement::ensureReady() {
  if (done_) {
    sqlite3_reset(stmt_);
    done_ = false;
  }
}

Statement& Statement::bindNull(int index) {
  ensureReady();
  if (int rc = sqlite3_bind_null(stmt_, index); rc != SQLITE_OK) fail(rc);
  return *this;
}

Statement& Statement::bindInt(int index, std::int64_t value) {
  ensureReady();
  if (int rc = sqlite3_bind_int64(stmt_, index, value); rc != SQLITE_OK) fail(rc);
  return *this;
}

Statement& Statement::bindDouble(int index, double value) {
  ensureReady();
  if (int rc = sqlite3_bind_double(stmt_, index, value); rc != SQLITE_OK) fail(rc);
  return *this;
}

Statement& Statement::bindText(int index, const char* utf8, int bytes) {
  ensureReady();
  // SQLITE_TRANSIENT makes the engine take its own copy, so the caller may reuse its buffer at
  // once. With bytes at -1 the text ends at its first zero byte.
  if (int rc = sqlite3_bind_text(stmt_, index, utf8, bytes, SQLITE_TRANSIENT); rc != SQLITE_OK) fail(rc);
  return *this;
}

Statement& Statement::bindText(int index, const QString& value) {
  ensureReady();
  // Checked before the engine sees it, because the index also sizes textBuffers_ and selects the
  // buffer below.
  if (index < 1 || index > parameterCount())
    throw Error(ErrorKind::Other, code::GenericFailure, QString::fromUtf8(kUnspecifiedText),
                QStringLiteral("parameter %1 out of range [%2]").arg(index).arg(sql()));
  if (textBuffers_.size() < static_cast<size_t>(index)) textBuffers_.resize(static_cast<size_t>(index));
  // The engine keeps a pointer into the buffer (no copy) until the parameter is
  // bound again; QByteArray's heap data stays put when the statement moves.
  QByteArray& buf = textBuffers_[static_cast<size_t>(index - 1)];
  QStringEncoder toUtf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
  // requiredSpace is an upper bound, not the real length. The true count comes from the end
  // pointer: "perché" has 6 characters and takes 7 bytes.
  buf.resize(toUtf8.requiredSpace(value.size()) + 1);
  char* end = toUtf8.appendToBuffer(buf.data(), value);
  const int bytes = static_cast<int>(end - buf.constData());
  // SQLITE_STATIC promises that the bytes stay in place, so nothing else may change this buffer
  // while the parameter is bound to it.
  if (int rc = sqlite3_bind_text(stmt_, index, buf.constData(), bytes, SQLITE_STATIC); rc != SQLITE_OK) fail(rc);
  return *this;
}

Statement& Statement::bind(int index, const QVariant& v) {
  if (!v.isValid() || v.isNull()) return bindNull(index);
  switch (v.typeId()) {
    case QMetaType::Bool:
      return bindInt(index, v.toBool() ? -1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
      return bindInt(index, v.toLongLong());
    case QMetaType::ULongLong:
      return bindInt(index, static_cast<std::int64_t>(v.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
      return bindDouble(index, v.toDouble());
    case QMetaType::QByteArray: {
      ensureReady();
      const QByteArray b = v.toByteArray();
      // Copied by the engine, since b is gone when this case returns.
      if (int rc = sqlite3_bind_blob(stmt_, index, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
          rc != SQLITE_OK)
        fail(rc);
      return *this;
    }
    case QMetaType::QDate:
      return bindText(index, v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case QMetaType::QDateTime:
      // Fractions of a second are dropped and no time zone is written; the fixed-width format
      // makes text order equal time order.
      return bindText(index, v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case QMetaType::QTime:
      return bindText(index, v.toTime().toString(QStringLiteral("HH:mm:ss")));
    default:
      return bindText(index, v.toString());
  }
}

Statement& Statement::bindAll(const Params& params) {
  ensureReady();
  const int expected = parameterCount();
  // Too few values must be refused because SQLite treats an unbound parameter as Null, and on a
  // reused statement an old value would stay in force. A numbered parameter used twice, as in "a =
  // ?1 OR b = ?1", counts once.
  if (static_cast<int>(params.size()) != expected)
    throw Error(ErrorKind::Other, code::GenericFailure, QString::fromUtf8(kUnspecifiedText),
                QStringLiteral("%1 parameters given, %2 expected [%3]").arg(params.size()).arg(expected).arg(sql()));
  for (int i = 0; i < expected; ++i) bind(i + 1, params[static_cast<size_t>(i)]);
  return *this;
}

int Statement::parameterCount() const { return sqlite3_bind_parameter_count(stmt_); }

bool Statement::next() {
  // Without this test another step after the end would restart the query and deliver its first row
  // again.
  if (done_) return false;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  // Set for failures too, so after an error next() answers false until a bind, execute() or
  // reset() makes the statement ready again.
  done_ = true;
  if (rc == SQLITE_DONE) return false;
  sqlite3_reset(stmt_);
  fail(rc);
}

Row Statement::row() const {
  const int n = sqlite3_column_count(stmt_);
  // Column names are read once and shared by the rows of this statement, so a large result does
  // not hold a copy of them per row.
  if (!names_) {
    QStringList names;
    names.reserve(n);
    for (int i = 0; i < n; ++i) names << QString::fromUtf8(sqlite3_column_name(stmt_, i));
    names_ = std::make_shared<const QStringList>(std::move(names));
  }
  std::vector<QVariant> values;
  values.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) values.push_back(columnValue(stmt_, i));
  return Row(names_, std::move(values));
}

// Needs a current row, meaning the last next() returned true, and an index from 0 to columnCount()
// - 1; neither is checked here, unlike in Row::value.
QVariant Statement::value(int index) const { return columnValue(stmt_, index); }
int Statement::columnCount() const { return sqlite3_column_count(stmt_); }
QString Statement::columnName(int index) const { return QString::fromUtf8(sqlite3_column_name(stmt_, index)); }

Statement::Origin Statement::columnOrigin(int index) const {
  // For a computed column the engine returns null pointers, which fromUtf8 turns into empty
  // strings.
  return {QString::fromUtf8(sqlite3_column_table_name(stmt_, index)),
          QString::fromUtf8(sqlite3_column_origin_name(stmt_, index))};
}

int Statement::execute() {
  ensureReady();
  int rc;
  // Rows are stepped over and discarded, because a statement takes full effect only when it is run
  // to its end.
  while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
  }
  done_ = true;
  if (rc != SQLITE_DONE) {
    sqlite3_reset(stmt_);
    fail(rc);
  }
  // The count covers the latest INSERT, UPDATE or DELETE on the connection. Other statements leave
  // it as it was, so after a CREATE TABLE it still shows the previous change.
  return sqlite3_changes(sqlite3_db_handle(stmt_));
}

void Statement::reset() {
  sqlite3_reset(stmt_);
  done_ = false;
}

void Statement::clearBindings() {
  ensureReady();
  sqlite3_clear_bindings(stmt_);
}

QString Statement::sql() const { return stmt_ ? QString::fromUtf8(sqlite3_sql(stmt_)) : QString(); }

// ---------------------------------------------------------------- Connection

// The lock file beside the database: every shared opening holds a shared lock
// on it, an exclusive opening holds the exclusive lock, so each refuses the
// other while any process keeps its connection. The kernel drops the lock when
// a process dies, so a crash never leaves the database closed to others.
struct Connection::Lock {
  int fd = -1;
  ~Lock() {
    if (fd >= 0) ::close(fd);  // closing releases the lock
  }
};

std::shared_ptr<Connection> Connection::open(const QString& path, const QString& password, OpenMode mode, bool create) {
  const QString native = QDir::toNativeSeparators(path);
  // Tested before the lock file is made, so a mistyped path does not leave a stray ".lck" file
  // behind.
  if (path.trimmed().isEmpty() || (!create && !QFileInfo::exists(path)) || QFileInfo(path).isDir())
    throw Error(ErrorKind::Other, code::GenericFailure, QStringLiteral("Impossibile trovare il file '%1'.").arg(native),
                QStringLiteral("no file"));

  // From here on a throw destroys c, and its destructor closes whatever was already opened and
  // releases the lock.
  std::shared_ptr<Connection> c(new Connection());
  c->path_ = path;
  c->mode_ = mode;

  // A file that cannot be written is told as such at the open, not at the
  // first save: the program's work is writing.
  if (!create && QFileInfo::exists(path) && (!writable(path) || !writableFolder(path)))
    throwReadOnly(QStringLiteral("file or folder not writable"));
  // An empty file is no database (the engine would take it for a new one).
  if (!create && QFileInfo(path).size() == 0)
    throw Error(ErrorKind::BadFormat, code::GenericFailure, badFormatText(path), QStringLiteral("empty file"));

  c->lock_ = std::make_unique<Lock>();
  const QByteArray lockPath = QFile::encodeName(path + QStringLiteral(".lck"));
  // O_CLOEXEC keeps the descriptor out of programs started by this process; a child that inherited
  // it would hold the lock after the connection is closed.
  c->lock_->fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (c->lock_->fd < 0) {
    const int why = errno;
    if (why == EACCES || why == EPERM || why == EROFS)
      throwReadOnly(QStringLiteral("lock file: %1").arg(QString::fromLocal8Bit(strerror(why))));
    throw Error(ErrorKind::Other, code::GenericFailure, fileInUseText(path),
                QStringLiteral("lock file: %1").arg(QString::fromLocal8Bit(strerror(why))));
  }
  // LOCK_NB refuses at once and does not wait. Two Shared openings succeed together, and an
  // Exclusive one then gets Busy. Each open has its own lock, so a second connection inside the
  // same process conflicts in the same way.
  if (::flock(c->lock_->fd, (mode == OpenMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0)
    throw Error(ErrorKind::Busy, code::GenericFailure, fileInUseText(path),
                QStringLiteral("lock file held %1 by another connection")
                    .arg(mode == OpenMode::Exclusive ? QStringLiteral("open") : QStringLiteral("exclusively")));

  const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &c->db_, flags, nullptr);
  if (rc != SQLITE_OK) throwFrom(c->db_, rc, {});
  // Needed by throwFrom, which tells a duplicate key from a failed check or a missing value by the
  // extended code.
  sqlite3_extended_result_codes(c->db_, 1);

  auto run = [&](const QString& sql) {
    char* err = nullptr;
    const int r = sqlite3_exec(c->db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
    sqlite3_free(err);
    // The key statement contains the password, so its text is kept out of the error detail and the
    // debug log.
    if (r != SQLITE_OK) throwFrom(c->db_, r, sql.startsWith(QLatin1String("PRAGMA key")) ? QString() : sql);
  };
  // Set before the first read, so that the page read below already waits up to 5 seconds for
  // another station's lock.
  sqlite3_busy_timeout(c->db_, 5000);
  // The key must be given before anything reads a page. An empty password sends no key, and the
  // file is then opened as a plain database.
  if (!password.isEmpty()) run(QStringLiteral("PRAGMA key = ") + quoteLiteral(password));
  // The key is checked only when a page is read: read one now, so a wrong
  // password fails here and not at the first query.
  rc = sqlite3_exec(c->db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throwFrom(c->db_, rc, {});
  // The engine falls back to reading a file it may not write.
  if (sqlite3_db_readonly(c->db_, "main") == 1) throwReadOnly(QStringLiteral("opened read-only by the engine"));
  run(QStringLiteral("PRAGMA temp_store = MEMORY"));
  // Stations share the file over a network folder: a rollback journal, never WAL.
  run(QStringLiteral("PRAGMA journal_mode = DELETE"));
  if (mode == OpenMode::Exclusive) run(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
  return c;
}

Connection::~Connection() {
  if (db_) {
    // Statements still alive can put off the real close, so an open transaction is ended here and
    // does not keep its lock. The lock file is released afterwards, when the members are
    // destroyed.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);  // statements still alive keep the handle until they finish
  }
}

void Connection::fail(int rc, const QString& sql) const { throwFrom(db_, rc, sql); }

void Connection::backupTo(const QString& path, const QString& password) {
  QFile::remove(path);
  sqlite3* copia = nullptr;
  int rc =
      sqlite3_open_v2(QFile::encodeName(path).constData(), &copia, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Closes the copy whatever happens; a copy that failed is removed.
  struct Chiusura {
    sqlite3*& db;
    const QString& path;
    bool riuscita = false;
    ~Chiusura() {
      sqlite3_close_v2(db);
      if (!riuscita) QFile::remove(path);
    }
  } chiusura{copia, path};
  if (rc != SQLITE_OK) throwFrom(copia, rc, {});
  if (!password.isEmpty()) {
    // Runs before the backup starts, so the pages are written with this key. The calls to
    // throwFrom pass no SQL, which keeps the password out of the detail.
    const QByteArray chiave = (QStringLiteral("PRAGMA key = ") + quoteLiteral(password)).toUtf8();
    rc = sqlite3_exec(copia, chiave.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throwFrom(copia, rc, {});
  }
  sqlite3_backup* b = sqlite3_backup_init(copia, "main", db_, "main");
  if (!b) throwFrom(copia, sqlite3_errcode(copia), {});
  // -1 copies all pages in a single step. The source stays read-locked throughout, so no other
  // station's commit can fall between two pages.
  rc = sqlite3_backup_step(b, -1);
  // Called before either result is tested: it frees the backup object, which has to happen before
  // chiusura closes the copy.
  const int fine = sqlite3_backup_finish(b);
  if (rc != SQLITE_DONE) throwFrom(db_, rc, {});
  if (fine != SQLITE_OK) throwFrom(copia, fine, {});
  chiusura.riuscita = true;
}

void Connection::checkIntegrity() {
  // A page that fails its decryption stops the check with the engine's error;
  // damage the check itself finds comes back as rows other than "ok".
  const std::vector<Row> result = query(QStringLiteral("PRAGMA quick_check"));
  // A sound database gives exactly one row holding "ok". Damage can give several rows, and the
  // first goes into the error detail.
  if (result.size() == 1 && result.front().value(0).toString() == QLatin1String("ok")) return;
  throw Error(ErrorKind::BadFormat, code::GenericFailure, badFormatText(path_),
              QStringLiteral("quick_check: %1").arg(result.empty() ? QString() : result.front().value(0).toString()));
}

Statement Connection::prepare(const QString& sql) {
  const QByteArray u = sql.toUtf8();
  sqlite3_stmt* st = nullptr;
  const char* tail = nullptr;
  // tail points into u, behind the first statement, so u must live until the check below is done.
  const int rc = sqlite3_prepare_v2(db_, u.constData(), static_cast<int>(u.size()), &st, &tail);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(st);
    fail(rc, sql);
  }
  // A second statement in the text would be silently skipped: refuse it.
  if (st && tail && !QByteArray(tail).trimmed().isEmpty() && QByteArray(tail).trimmed() != ";") {
    sqlite3_finalize(st);
    throw Error(ErrorKind::Other, code::GenericFailure, QString::fromUtf8(kUnspecifiedText),
                QStringLiteral("more than one statement [%1]").arg(sql));
  }
  // The engine reports success with no statement when the text holds nothing but blanks or
  // comments.
  if (!st)
    throw Error(ErrorKind::Other, code::GenericFailure, QString::fromUtf8(kUnspecifiedText),
                QStringLiteral("empty statement"));
  return Statement(this, st);
}

int Connection::execute(const QString& sql, const Params& params) {
  Statement s = prepare(sql);
  s.bindAll(params);
  return s.execute();
}

int Connection::executeRow(const QString& sql, const Params& params) {
  // Meant for INSERT, UPDATE or DELETE only: for other statements the count is left over from an
  // earlier change and says nothing about this one.
  const int n = execute(sql, params);
  if (n == 0) {
    // Whatever does not begin with DELETE is reported as an update, including a DELETE that starts
    // with a WITH clause.
    const bool isDelete = firstWord(sql) == QLatin1String("DELETE");
    const long number = isDelete ? code::NoCurrentRow : code::RowToUpdateGone;
    throw Error(ErrorKind::RowGone, number, vb::errorDescription(number), QStringLiteral("no row [%1]").arg(sql));
  }
  return n;
}

void Connection::executeScript(const QString& sql) {
  char* err = nullptr;
  // Stops at the first failure. Statements before it stay in effect unless the script or the
  // caller has opened a transaction.
  const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
  sqlite3_free(err);
  if (rc != SQLITE_OK) fail(rc, sql);
}

std::vector<Row> Connection::query(const QString& sql, const Params& params) {
  Statement s = prepare(sql);
  s.bindAll(params);
  std::vector<Row> rows;
  while (s.next()) rows.push_back(s.row());
  return rows;
}

std::optional<Row> Connection::queryOne(const QString& sql, const Params& params) {
  Statement s = prepare(sql);
  s.bindAll(params);
  if (!s.next()) return std::nullopt;
  // The row is copied out before s is destroyed; finalizing s ends the query, so further rows are
  // never read.
  return s.row();
}

QVariant Connection::scalar(const QString& sql, const Params& params) {
  Statement s = prepare(sql);
  s.bindAll(params);
  // No row and a Null in the first column look the same to the caller; use queryOne() where the
  // difference matters.
  if (!s.next() || s.columnCount() == 0) return QVariant();
  return s.value(0);
}

qint64 Connection::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }
// The engine leaves autocommit mode from BEGIN, or an outermost SAVEPOINT, until the matching end,
// so this also sees transactions started with plain SQL.
bool Connection::inTransaction() const { return !sqlite3_get_autocommit(db_); }
// Replaces the previous timeout; zero or less turns waiting off, and a locked file then fails at
// once with Busy.
void Connection::setBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

bool Connection::tableExists(const QString& name) {
  // NOCASE folds ASCII letters only, so "CLIENTI" finds "Clienti" but "CITTÀ" does not find
  // "città". Views count as tables here.
  return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table','view') AND name = ? "
                               "COLLATE NOCASE"),
                {name})
             .toLongLong() > 0;
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Connection& c) : c_(c) {
  if (c_.inTransaction()) {
    // The number keeps nested names apart: with equal names, RELEASE and ROLLBACK TO would act on
    // the innermost one.
    savepoint_ = QStringLiteral("qb_sp%1").arg(++savepointCounter);
    c_.execute(QStringLiteral("SAVEPOINT ") + savepoint_);
  } else {
    // Take the write lock at once: a read that later turns into a write could
    // otherwise fail without waiting when another station writes too.
    c_.execute(QStringLiteral("BEGIN IMMEDIATE"));
  }
}

// An exception leaving a destructor would end the program, often while another error is already on
// its way up, so a failed rollback is only logged.
Transaction::~Transaction() {
  if (!open_) return;
  try {
    rollback();
  } catch (const Error& e) {
    qCWarning(lcDb).noquote() << "rollback failed:" << debugText(e);
  }
}

void Transaction::commit() {
  if (!open_) return;
  // Releasing a savepoint merges its changes into the enclosing transaction; they reach the file
  // only when the outermost one commits, and its rollback still undoes them.
  c_.execute(savepoint_.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + savepoint_);
  // Cleared only after success: if COMMIT fails with Busy, the transaction still counts as open
  // and the destructor rolls it back.
  open_ = false;
}

void Transaction::rollback() {
  if (!open_) return;
  // Cleared first, so that a rollback that throws is not tried again by the destructor.
  open_ = false;
  if (savepoint_.isEmpty()) {
    // A failed statement may already have ended the transaction.
    if (c_.inTransaction()) c_.execute(QStringLiteral("ROLLBACK"));
  } else {
    c_.execute(QStringLiteral("ROLLBACK TO ") + savepoint_);
    // ROLLBACK TO undoes the changes but leaves the savepoint in place, so it has to be released
    // as well; the outer transaction goes on.
    c_.execute(QStringLiteral("RELEASE ") + savepoint_);
  }
}

}  // namespace db
