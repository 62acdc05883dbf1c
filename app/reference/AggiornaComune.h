#pragma once
// What the bulk updates of this folder share: the training-body update and
// the funded-plan load.
//
// Both run every step inside one transaction on CorsiDB, after the safety
// copy of the database file. A step that fails shows its box and answers
// False; the box first rolls the whole update back (MessaggioAggiornamento),
// so no lock is held while the user reads it and the database is already as
// before. The driver then only needs the safety copy when that rollback
// itself failed.
//
// Rows are written by their unique key: found, they are overwritten column by
// column as each step's rules say; not found, they are added.
#include <QString>
#include <QVariant>
#include <map>
#include <optional>
#include <vector>

#include "platform/db/Db.h"

namespace aggiorna {

inline const QString kTitolo = QStringLiteral("Aggiornamento Base Dati");

// The field conversions of the loaders. Each throws the runtime's error: 13
// for an empty or non-numeric text, 6 for a value outside its range.
qint32 lungo(const QString& campo);         // whole number, 32-bit
quint8 byte(const QString& campo);          // whole number 0 to 255
qint16 intero(const QString& campo);        // whole number, 16-bit
QVariant lungoONull(const QString& campo);  // Null for an empty field
// A field's text stored in a numeric column, as the decoding-table loads store
// it: Null when empty, else the number it reads as (error 13 when none).
QVariant testoNumerico(const QString& campo);
// A decimal number read with the comma as separator; a text without a comma
// but with a point has that point read as the comma (PuntoInVirgola).
double decimale(const QString& campo);

// How a column of a found row is written.
enum class Regola {
  Sempre,     // overwritten
  SeVuota,    // only while the stored value is Null or an empty text
  SeNull,     // only while the stored value is Null
  SoloNuova,  // written on an added row only
};

struct Colonna {
  const char* nome;
  QVariant valore;
  Regola regola = Regola::Sempre;
};
using Colonne = std::vector<Colonna>;

// One table written by its unique key, with one prepared statement per shape
// of row (the columns a line writes), reused from line to line.
class ScritturaPerChiave {
 public:
  ScritturaPerChiave(db::Connection& db, QString tabella, std::vector<const char*> chiave);

  // The rowid of the row with these key values; nullopt when none.
  std::optional<qlonglong> trova(const db::Params& chiave);
  // Writes the columns into the row (a found one) or adds a new row.
  void scrivi(std::optional<qlonglong> riga, const Colonne& colonne);
  // Both: the row of the key values written or added. True when added.
  bool scriviPerChiave(const db::Params& chiave, const Colonne& colonne);

 private:
  db::Statement& istruzione(const QString& sql);

  db::Connection& db_;
  QString tabella_;
  std::vector<const char*> chiave_;
  std::optional<db::Statement> cerca_;
  std::map<QString, db::Statement> istruzioni_;
};

// The one transaction of an update. While it lives, MessaggioAggiornamento
// rolls it back before its box shows. Rolled back at the end of its scope
// unless committed.
class AggiornamentoProtetto {
 public:
  explicit AggiornamentoProtetto(db::Connection& db);
  ~AggiornamentoProtetto();
  AggiornamentoProtetto(const AggiornamentoProtetto&) = delete;
  AggiornamentoProtetto& operator=(const AggiornamentoProtetto&) = delete;

  void commit();
  // Rolls back now (once); true when the database is as before the update.
  bool annulla();
  bool annullato() const { return annullato_; }
  bool annullamentoRiuscito() const { return riuscito_; }

 private:
  db::Connection& db_;
  std::optional<db::Transaction> transazione_;
  bool annullato_ = false;
  bool riuscito_ = false;
};

// A step's box: rolls the open update back first.
int MessaggioAggiornamento(const QString& testo, int stile, const QString& titolo);
// "Errore n --> description" + LF CR + what was being loaded, critical icon.
void ErroreAggiornamento(const VbError& e, const QString& cosa, const QString& titolo);

// The connection of a command of DE, re-attached once when CorsiDB was opened
// again since the commands were last attached (error 3709); a second 3709 is
// thrown to the caller's failure path.
db::Connection& ConnessioneAggiornamento(const QString& comando);

// Deletes a file when it exists; a failure is only logged (the update's
// outcome is already decided).
void EliminaSePresente(const QString& percorso);

}  // namespace aggiorna
