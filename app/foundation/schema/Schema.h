#pragma once
// The database as delivered: the tables and saved queries of the schema, and
// the reference tables that ship already filled (economic activities, legal
// forms, purposes, professional areas and sub-areas). The SQL lives under
// data/schema and data/seed and is compiled into the program.
#include <QString>
#include <QStringList>

#include "platform/db/Db.h"

namespace schema {

// The resource paths of the scripts, in the order they run.
QStringList scriptSchema();  // tables, then views
QStringList scriptDati();    // the pre-filled tables

// Runs one script (several statements) on the connection; a failure throws
// db::Error with the engine's message and the script's name in its detail.
void eseguiScript(db::Connection& c, const QString& risorsa);

// Creates every table, index and view on an empty database.
void creaSchema(db::Connection& c);
// Fills the reference tables that the program has no loader for.
void caricaDatiIniziali(db::Connection& c);

// Whether the database on `c` is one the program can run on: every table,
// saved query and index the schema creates is there, as the schema creates
// it (a table's or query's columns in their order, with their types, Not
// Null, defaults and key places, and a table's collations; an index's table,
// uniqueness and columns). The rows, and objects beyond the schema's, are not
// looked at. When it is not, `diverso` receives the first object found
// missing or different.
bool SchemaDelProgramma(db::Connection& c, QString* diverso = nullptr);

// Writes a new database file at `percorso`, encrypted with `password`, holding
// the schema and the pre-filled tables. An existing file is replaced; on a
// failure no partial file is left behind.
void creaBaseDati(const QString& percorso, const QString& password);

}  // namespace schema
