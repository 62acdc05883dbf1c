#pragma once
// What every fuzz target shares: the program's state set up once per process
// (an offscreen application, a message service that answers every box by
// itself, a temporary program folder with the settings file of a SERVER
// installation and a database holding the delivered reference data), put
// back cheaply before each input, and the fingerprints that tell whether an
// input that was refused changed the database or the files.
//
// A broken invariant aborts the process with its reason, so that libFuzzer
// keeps the input and the replay of the corpus fails.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// The offscreen application and the silent message service, once.
void AvviaProcesso();

// What the program folder of an input holds besides its settings file.
enum class Base {
  Nessuna,     // no database
  Schema,      // a database with the schema, every table empty
  Consegnata,  // a database with the reference data as delivered
};

// The program folder, with its trailing separator, emptied and filled again
// for each input: QB63ZAL.INI naming QB63ZAL.mdb of the folder, the database
// copied from a model built once, and CorsiDB opened by the program's own
// start when `apri`.
QString PreparaCartella(Base base = Base::Consegnata, bool apri = true);
// The database file of the folder.
QString BaseDati();
// Closes CorsiDB and resets the program's state after an input.
void Chiudi();

// SHA-256 of a file's bytes (empty when it cannot be read).
QByteArray Impronta(const QString& file);
// Every file under the folder, hidden ones too, with its relative path and
// its bytes' fingerprint, in name order (the database's lock file left out).
QByteArray ImprontaCartella(const QString& cartella);

// The input as a text of the program's single-byte encoding.
QString Testo(const uint8_t* dati, size_t n);
// Writes raw bytes to a file of the program folder.
void Scrivi(const QString& nome, const QByteArray& dati);

// Writes a server's answer to a file of the program folder as the program
// does before it splits a package: one line, Windows-1252, CR LF.
void ScriviRisposta(const QString& nome, const QString& risposta);
// The program's own files of the folder (the settings file, the database,
// the help), which no downloaded package may replace.
QByteArray ImprontaFilePropri();
// What the inputs wrote beside the program folder instead of inside it.
QStringList FuoriDallaCartella();
// Writes the input as the server's answer `nome` and splits it into its files
// as the program does, holding the split to the folder and to files that are
// not the program's own; the answer itself is removed after.
void DividiRisposta(const QString& nome, const uint8_t* dati, size_t n);

[[noreturn]] void Violato(const char* invariante, const QString& dettaglio = {});

}  // namespace fuzz

#define FUZZ_ASSERT(condizione, dettaglio)                      \
  do {                                                          \
    if (!(condizione)) ::fuzz::Violato(#condizione, dettaglio); \
  } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n);
