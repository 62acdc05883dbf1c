#pragma once
// The data environment DE: the program's one way to the local database. It
// holds the connection CorsiDB and the named commands, one per table or saved
// query that the windows read or write, each resolving to the object it reads
// (its table or view) and to the table that receives its writes: a saved query
// is a view, so what the windows wrote "through" it goes to its base table.
//
// There are no recordsets here: callers run SQL with bound parameters on
// CorsiDB, taking the object names from the commands.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/db/Db.h"

// The database password of the connection CorsiDB.
inline constexpr char kPasswordBaseDati[] = "QB63ZAL";

struct ComandoDE {
  QString Nome;          // "Asse", "QryCorsi", "Query"
  QString Origine;       // table or view read; empty for Query
  QString Destinazione;  // table written; empty where nothing may be written
  // Further tables that columns of a saved query write to (the occasional
  // sites' own data, beside the row of their use).
  QStringList AltreDestinazioni;
  bool Keyset = false;   // declared with a keyset cursor (behaves like the others)
  bool SoloSQL = false;  // Query: a statement composed by the caller, no source
};

// The base table and column that a value written to a command's column lands in.
struct ColonnaScritta {
  QString Tabella;
  QString Colonna;
};

class DataEnvironment {
 public:
  // The connection; null while closed. Whoever opens it again runs
  // RicollegaComandiDE afterwards.
  std::shared_ptr<db::Connection> CorsiDB;

  // The 100 commands in their declared order.
  const std::vector<ComandoDE>& Commands() const;

  // The command by its name or by its recordset's name ("Asse", "rsAsse"),
  // case-insensitive. A name without a command raises the runtime's "item not
  // found" error (3265), as the recordsets collection did.
  const ComandoDE& Comando(const QString& nome) const;
  bool HaComando(const QString& nome) const;

  // The object a command reads, and the table its writes go to. Destinazione
  // of a read-only saved query raises 3265 too: nothing may be written there.
  QString Origine(const QString& nome) const;
  QString Destinazione(const QString& nome) const;

  // Where a write to one column of a command lands ("QryCorsi",
  // "CorsiProp.DenCorso" -> CorsiProp, DenCorso), found from the column the
  // saved query reads, as the engine reports it. A column read from a lookup
  // (a description, a municipality's name), a computed one, or a column the
  // command does not have raises 3265: nothing may be written there. Needs the
  // attached connection (3709 otherwise).
  ColonnaScritta DestinazioneColonna(const QString& nome, const QString& colonna) const;

  // The connection for a command: raises 3709 (the connection cannot be used)
  // when CorsiDB is closed, or was opened again since RicollegaComandiDE last ran.
  db::Connection& Connessione(const QString& nome) const;

  // CorsiDB itself, for statements that go through no command: raises 3709
  // (the connection cannot be used) while it is closed.
  db::Connection& ConnessioneAperta() const;

  // True when every command is attached to the connection now open.
  bool Collegato() const;

 private:
  friend void RicollegaComandiDE();
  std::weak_ptr<db::Connection> collegato_;
};

DataEnvironment& DE();

// Attaches every command to CorsiDB as it is now; run after every opening.
void RicollegaComandiDE();
