#pragma once
// The server's log: one line on stdout per call of a service, written and
// flushed as the answer goes out, so that whoever walks the program beside
// it (the trial's trial/standin/standin.log) sees what the authority
// received and what it answered:
//   <hh:mm:ss> <service> <method> [<what was asked>] -> <status> <answer in short>
// What was asked is the form's fields as decoded (the upload: the file's
// name); the answer in short is a package's blocks with their lines, the
// title of an HTML page, or the first line of a text. The control requests
// of the tests are not services and are not logged.
#include <map>
#include <string>

// The line, with the time in front, to stdout at once.
void Registra(const std::string& riga);

// What a call asked: its form fields (the body's, else the query's), or for
// the upload the file's name, shortened for one line.
std::string RiassuntoRichiesta(const std::string& servizio, const std::string& corpo,
                               const std::multimap<std::string, std::string>& query);

// An answer in short: "<status> <what it holds>".
std::string RiassuntoRisposta(int stato, const std::string& tipo, const std::string& corpo);

// A text fit for one line of the log: line ends and control characters
// become blanks, and a text longer than `massimo` is cut with "...".
std::string PerRiga(const std::string& testo, size_t massimo = 160);
