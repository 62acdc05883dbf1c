#pragma once
// The database connection CorsiDB of the data environment: opened from the
// settings at start (Inizializza), opened again shared or exclusive later,
// and the safety copy of the database file around bulk loads.
#include <QString>
#include <vector>

#include "platform/text/VbError.h"

// The installation: where the program lives, its database, its type and role,
// the service's credentials, the help file and the server. Inizializza reads it
// from the settings file; the installation windows change it.
struct StatoInstallazione {
  // The folder of the executable, without trailing separator; the entry point
  // sets it, tests point it at a temporary folder. Everything the program
  // looks for "beside itself" is looked for here.
  QString AppPath;
  QString CartellaProgramma;  // AppPath with a trailing separator, set by Inizializza
  QString Database;
  QString NFileDB;
  QString TipoInstallazione;  // "StandAlone" or "Multiutenza"
  QString Versione;           // "SERVER" or "CLIENT"
  QString PWD;                // service credentials, unscrambled
  QString FileHelp;           // full path of the help file
  QString Server;             // scheme and host of the NREG address
};

StatoInstallazione& Installazione();

// Reads the settings (program folder, database, credentials, help file,
// server), opens CorsiDB in the installation's mode, re-attaches the data
// environment and loads the main window hidden. Every failure ends the
// program after its message; the settings are blanked first where the start
// says so.
void Inizializza();

// Opens CorsiDB again in the installation's mode (the caller has closed it).
// Errors reach the caller.
void ApriBaseDati();

// Closes CorsiDB and opens it exclusively. False when that fails (another
// station has the database open); the message only when mostraMessaggio.
bool RiapriBaseDatiEsclusiva(bool mostraMessaggio);

// Copies the database file to path + "_BAK" with the connection closed, then
// opens it again. False after its message when the copy fails, and when an
// earlier copy is still there while the open database fails the engine's
// integrity check: that copy is then the good one and stays.
bool Crea_DB_Backup(const QString& percorso);
// Puts path + "_BAK" back in place of the database file and opens it again.
// The copy must exist; it takes the database's name in one step, so there is
// no moment without a database file. False after its message otherwise.
bool Ripristina_DB_Backup(const QString& percorso);

// At start: a safety copy still beside the database was left by a load that
// did not end (a finished load removes it). The interrupted transaction has
// been rolled back when the database opened, so a database the engine finds
// whole needs the copy no more and it is removed; a database that fails the
// check keeps it. The new database file a restore killed before its rename
// left beside the database is removed too. On a shared installation this is
// done only when no other station is connected (one may be inside a load or
// a restore); the connection is then back in the installation's mode.
void RimuoviCopiaDiSicurezzaRimasta();

// True when the text file holds at least one line (an empty line counts). A
// missing file throws the runtime's error 53.
bool FileHaRighe(const QString& percorso);

// The handler of the messages the connection reports: each error in list
// order as "Errore " + number + CRLF + description (title "Errore di
// connessione"), then the end of the program.
[[noreturn]] void CorsiDB_InfoMessage(const std::vector<VbError>& errori);

// Closes CorsiDB when it is open.
void ChiudiBaseDati();
bool BaseDatiAperta();

// Lets pending events run (ui::DoEvents). While CorsiDB is closed, or open
// without the data environment's commands attached to it, the user's clicks
// and keys are dropped meanwhile (ui::IgnoreUserInput): a command started then
// would find no database, and its error box would offer only to retry or to
// end the program.
void DoEventsBaseDati();

// The scheme and host of a service address: the part before the first "/"
// after "://" (after the seventh character when the address has no "://");
// the runtime's error 5 when there is none.
QString ServerDaIndirizzo(const QString& indirizzo);

// The provider the settings file must name.
inline constexpr const char* kProvider = "Microsoft.Jet.OLEDB.4.0";
