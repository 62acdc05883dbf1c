#include "app/foundation/schema/Schema.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <optional>
#include <vector>

namespace schema {

namespace {

QByteArray leggiRisorsa(const QString& risorsa) {
  QFile f(risorsa);
  if (!f.open(QIODevice::ReadOnly))
    throw db::Error(db::ErrorKind::Other, db::code::GenericFailure, {},
                    QStringLiteral("script not found: %1").arg(risorsa));
  return f.readAll();
}

// The rows of one statement on `db`, each as its columns' texts (a Null as
// an empty text). Nullopt when the engine refuses the statement.
std::optional<std::vector<QStringList>> righe(sqlite3* db, const QString& sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return std::nullopt;
  }
  std::vector<QStringList> r;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    QStringList riga;
    for (int i = 0; i < sqlite3_column_count(st); ++i)
      riga << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
    r.push_back(riga);
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return std::nullopt;
  return r;
}

QString traVirgolette(QString nome) {
  return QLatin1Char('"') + nome.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The objects of the main database, in the order they were made: each name
// with its kind and its table.
struct Oggetto {
  QString nome, tipo, tabella;
};
std::vector<Oggetto> catalogo(sqlite3* db) {
  std::vector<Oggetto> oggetti;
  const auto r = righe(db, QStringLiteral("SELECT name, type, tbl_name FROM main.sqlite_master "
                                          "WHERE type IN ('table', 'view', 'index') AND name NOT LIKE 'sqlite%' "
                                          "ORDER BY rowid"));
  for (const QStringList& o : r.value_or(std::vector<QStringList>{}))
    oggetti.push_back({o.value(0), o.value(1), o.value(2)});
  return oggetti;
}

// How the engine describes the object `o` of the main database: its kind
// and, for a table or a view, one line per column (place, name, declared
// type, Not Null, default, place in the key, and for a table the collation);
// for an index, its table, whether it is unique, and its columns. Empty when
// the engine cannot describe it (a view reading a table that is not there).
// The names only ever come from the program's own schema.
QStringList descrivi(sqlite3* db, const Oggetto& o) {
  QStringList d{o.tipo + QLatin1Char(' ') + o.nome};
  if (o.tipo == QLatin1String("index")) {
    const auto indici = righe(db, QStringLiteral("PRAGMA main.index_list(%1)").arg(traVirgolette(o.tabella)));
    const auto colonne = righe(db, QStringLiteral("PRAGMA main.index_info(%1)").arg(traVirgolette(o.nome)));
    if (!indici || !colonne) return {};
    QString unico;
    for (const QStringList& i : *indici)
      if (i.value(1).compare(o.nome, Qt::CaseInsensitive) == 0) unico = i.value(2);
    d << QStringLiteral("on ") + o.tabella.toLower() + QStringLiteral(" unique ") + unico;
    for (const QStringList& c : *colonne) d << c.value(0) + QLatin1Char(' ') + c.value(2);
    return d;
  }
  const auto colonne = righe(db, QStringLiteral("PRAGMA main.table_info(%1)").arg(traVirgolette(o.nome)));
  if (!colonne || colonne->empty()) return {};
  for (const QStringList& c : *colonne) {
    QString riga = c.join(QLatin1Char('|'));
    const char* collazione = nullptr;
    if (o.tipo == QLatin1String("table") &&
        sqlite3_table_column_metadata(db, "main", o.nome.toUtf8().constData(), c.value(1).toUtf8().constData(), nullptr,
                                      &collazione, nullptr, nullptr, nullptr) == SQLITE_OK &&
        collazione)
      riga += QLatin1Char('|') + QString::fromUtf8(collazione);
    d << riga;
  }
  return d;
}

// The schema as the program creates it, described object by object (its
// name, its description): built once, on a database in memory.
const std::vector<std::pair<QString, QStringList>>& schemaDiRiferimento() {
  static const std::vector<std::pair<QString, QStringList>> riferimento = [] {
    struct Memoria {
      sqlite3* db = nullptr;
      ~Memoria() { sqlite3_close(db); }
    } m;
    auto fallito = [](const QString& perche) {
      return db::Error(db::ErrorKind::Other, db::code::GenericFailure, {}, QStringLiteral("schema: ") + perche);
    };
    if (sqlite3_open(":memory:", &m.db) != SQLITE_OK) throw fallito(QStringLiteral("no database in memory"));
    for (const QString& s : scriptSchema())
      if (sqlite3_exec(m.db, leggiRisorsa(s).constData(), nullptr, nullptr, nullptr) != SQLITE_OK) throw fallito(s);
    std::vector<std::pair<QString, QStringList>> r;
    for (const Oggetto& o : catalogo(m.db)) {
      QStringList d = descrivi(m.db, o);
      if (d.isEmpty()) throw fallito(o.nome);
      r.emplace_back(o.nome, std::move(d));
    }
    if (r.empty()) throw fallito(QStringLiteral("no objects"));
    return r;
  }();
  return riferimento;
}

}  // namespace

QStringList scriptSchema() { return {QStringLiteral(":/schema/tables.sql"), QStringLiteral(":/schema/views.sql")}; }

QStringList scriptDati() {
  QStringList nomi = QDir(QStringLiteral(":/seed")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  QStringList percorsi;
  for (const QString& n : nomi) percorsi << QStringLiteral(":/seed/") + n;
  return percorsi;
}

void eseguiScript(db::Connection& c, const QString& risorsa) {
  QByteArray sql = leggiRisorsa(risorsa);
  char* messaggio = nullptr;
  int rc = sqlite3_exec(c.handle(), sql.constData(), nullptr, nullptr, &messaggio);
  if (rc != SQLITE_OK) {
    QString dettaglio = QStringLiteral("%1: %2").arg(risorsa, QString::fromUtf8(messaggio ? messaggio : ""));
    sqlite3_free(messaggio);
    throw db::Error(db::ErrorKind::Other, db::code::GenericFailure, {}, dettaglio);
  }
}

void creaSchema(db::Connection& c) {
  db::Transaction t(c);
  for (const QString& s : scriptSchema()) eseguiScript(c, s);
  t.commit();
}

void caricaDatiIniziali(db::Connection& c) {
  db::Transaction t(c);
  for (const QString& s : scriptDati()) eseguiScript(c, s);
  t.commit();
}

bool SchemaDelProgramma(db::Connection& c, QString* diverso) {
  // The catalogue is read once; an object of the schema is looked up in it
  // without regard to case, as the engine names objects.
  QHash<QString, Oggetto> oggetti;
  for (Oggetto& o : catalogo(c.handle())) {
    const QString chiave = o.nome.toLower();
    oggetti.insert(chiave, std::move(o));
  }
  for (const auto& [nome, atteso] : schemaDiRiferimento()) {
    const auto o = oggetti.constFind(nome.toLower());
    if (o == oggetti.cend() || descrivi(c.handle(), {nome, o->tipo, o->tabella}) != atteso) {
      if (diverso) *diverso = nome;
      return false;
    }
  }
  return true;
}

void creaBaseDati(const QString& percorso, const QString& password) {
  // Built beside the target under another name, so that a failure never
  // leaves a half-made database where the program would find it.
  const QString provvisorio = percorso + QStringLiteral(".new");
  const QString bloccoProvvisorio = provvisorio + QStringLiteral(".lck");  // left by the data layer
  QFile::remove(provvisorio);
  try {
    {
      auto c = db::Connection::open(provvisorio, password, db::OpenMode::Exclusive, true);
      creaSchema(*c);
      caricaDatiIniziali(*c);
    }
    QFile::remove(bloccoProvvisorio);
    QFile::remove(percorso);
    if (!QFile::rename(provvisorio, percorso))
      throw db::Error(db::ErrorKind::Other, db::code::GenericFailure, {},
                      QStringLiteral("cannot write %1").arg(percorso));
  } catch (...) {
    QFile::remove(provvisorio);
    QFile::remove(bloccoProvvisorio);
    throw;
  }
}

}  // namespace schema
