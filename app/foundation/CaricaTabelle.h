#pragma once
// The decoding tables (axes, measures, actions, municipalities, provinces,
// periods, cost items and the other reference lists) arrive as one text file
// per table, "<Table>.txt" in the program folder:
//   line 1   "INSTALLAZIONE" or "AGGIORNAMENTO" (exactly; anything else sets
//            nothing and the mode in force stays)
//   line 2-  one row per line, #field#,#field#,... ; field i goes to column i
// A field "NULL" (any case, nothing around it) stores Null; any other field
// stores its first 500 characters, trimmed. The column LOGO is never written.
//
// Install mode empties the table and adds every row; update mode looks each row
// up by its key (the first columns, named by the key expressions) and
// overwrites it or adds it. Each table loads in one transaction through one
// prepared statement (a savepoint, when the start has one transaction open
// for all its loads); a failing row ends the program after the rows before it
// are committed.
#include <QString>
#include <array>
#include <map>
#include <vector>

#include "platform/db/Db.h"

class AvanzamentoCaricamento;

struct StatoCaricamentoTabelle {
  // Load mode of the decoding tables: true empties each table and adds every
  // row, false merges the rows by key. Set by the flag file, then by the header
  // of each table file.
  bool ModoInstallazione = false;
};

StatoCaricamentoTabelle& CaricamentoTabelle();

// Key expressions: slot i is a key column followed by "=" and, for a text key,
// a single quote ("CodAsse='", "CodDest="). The list ends at the first empty slot.
using EspressioniChiave = std::array<QString, 51>;

// Which caller loads: the start-up (progress labels; every failure ends the
// program) or the database update (no labels; under the DEBUG switch the
// failing row is shown and tried once more).
enum class MembroCaricamento { Avvio, Aggiornamento };

// Loads one table file. A missing file does nothing. A file without lines asks
// whether to go on (No ends the program). Any failure shows
// ErroreCaricamentoTabella and ends the program.
void CaricaTabellaDecodifica(db::Connection& db, const QString& file, const QString& tabella, short colonne,
                             const EspressioniChiave& chiavi, MembroCaricamento membro = MembroCaricamento::Avvio,
                             AvanzamentoCaricamento* avanzamento = nullptr);
// The same load for SottoVociSpesa, with field 0 in lower case and field 1
// reduced to its leading number ("007" becomes "7"). It writes no labels.
void CaricaTabellaSottoVociSpesa(db::Connection& db, const QString& file, const QString& tabella, short colonne,
                                 const EspressioniChiave& chiavi, MembroCaricamento membro = MembroCaricamento::Avvio);

// One row of the list of tables that the start loads.
struct TabellaDecodifica {
  QString tabella;
  std::vector<QString> chiavi;
  short colonne;
  bool sottoVociSpesa = false;  // loaded by CaricaTabellaSottoVociSpesa
};
// The 37 tables in their load order.
const std::vector<TabellaDecodifica>& ElencoTabelleDecodifica();
EspressioniChiave EspressioniDi(const TabellaDecodifica& t);

// Loads every table of the list in its order from "<tabella>.txt" (or the
// file `altriFile` names for it), each file moved to "Car" as
// "<tabella>.txt" once loaded; a file that cannot be moved is reported and
// left where it is.
void CaricaElencoTabelle(db::Connection& db, const QString& cartella, const std::vector<TabellaDecodifica>& elenco,
                         MembroCaricamento membro, AvanzamentoCaricamento* avanzamento,
                         const std::map<QString, QString>& altriFile = {});

// The flag files of a load of the decoding tables: true when exactly one of
// "installa.tab" and "aggiorna.tab" lies in the folder; the mode is then set
// from it; the flag itself goes only once the loads are committed
// (CancellaFlagTabelleDopoIlSalvataggio). Both present, or a flag that could
// not be deleted: the message, and false.
bool ControllaFlagTabelle(const QString& cartella);
// The flag file found in the folder goes once the loads are committed (at
// once when no load transaction is open).
void CancellaFlagTabelleDopoIlSalvataggio(const QString& cartella);

// The load at start: runs when exactly one of the flag files "installa.tab"
// (install mode) and "aggiorna.tab" (update mode) lies in the program folder;
// the flag is deleted first, every table file is loaded and moved to "Car".
// `cartella` is the program folder with its trailing separator.
void CaricaTabelleDecodifica(db::Connection& db, const QString& cartella, AvanzamentoCaricamento& avanzamento);
// The same on the program's connection, program folder and start-up window.
void CaricaTabelleDecodifica();

// The message of a failed table load; the program ends after it.
[[noreturn]] void ErroreCaricamentoTabella(long numero, const QString& descrizione, const QString& tabella,
                                           long record);
