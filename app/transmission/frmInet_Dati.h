#pragma once
// What the upload window does besides showing itself: the send of the
// Domanda once the e-mail address is accepted (version check, the
// transmission file written anew, its upload to the authority's secure
// server) and the mark of a Domanda the server has taken.
#include <QString>
#include <QUrl>

class Collegamento;

// The upload address: the secure server, the program's fixed credentials,
// the upload path.
QUrl IndirizzoUpload();
// "https://" and the secure server's host, as the messages quote it.
QString ServerUpload();

// What the window does after a send.
enum class EsitoInvio {
  Interrotto,   // the version check or the file said no: the window stays
  Trasmesso,    // the server took the file: the window closes
  Certificato,  // the server's certificate is not trusted: the file is deleted, the window closes
  Fallito,      // any other failure: the file stays, the window stays for another try
};

// Steps after the e-mail check: the version check, CreaFile with the address
// as the contact e-mail, the upload and what follows its answer. The caller
// has set the busy pointer; every path leaves it normal.
EsitoInvio InviaDomanda(Collegamento& inet, const QString& email);

// Sets DomandaTrasmessa of the Domanda; a failure is told to the user, who
// must know that the server has the Domanda although it is not marked.
bool SegnaTrasmessa(long NumDoma);
