#pragma once
// The registration of a new Domanda: the NREG request's body, the rule an
// answer must meet to be a registration number, the certificate page named in
// the failure message, and the new Domande row with the body's legal seat.
#include <QString>
#include <optional>

namespace db {
class Connection;
}

// "gruppo=A&codice=123&compo=&applicativo=QB63ZAL&email=..."; the e-mail's
// "%", "&", "+" and "=" are percent-encoded, so that the address reaches the
// server as one field.
QString CorpoNREG(const QString& gruppo, long operatore, const QString& email);

// The registration number an answer gives: digits only, with blanks, CR and LF
// around them, from 1 to 2,147,483,647, and no "ERRORE" in the answer.
// Anything else is the server's error (0 would mean "no Domanda").
std::optional<long> NumeroRegistrazione(const QString& risposta);

// The certificate page on the server of the NREG address.
QString IndirizzoCertificato(const QString& indirizzoNREG);

// What the new Domanda is made of.
struct NuovaDomanda {
  long NumDoma = 0;
  QString GrupOpe;
  long Operatore = 0;
  long IdPiano = 0;
  int Fase = 0;
  int Sottofase = 0;
  QString CodAreaTerr;
};

// True when the body has a legal seat (a CorsiCompo row of TipoCompo 'SL').
bool HaSedeLegale(db::Connection& c, const QString& gruppo, long operatore);
// The body's next progressive number: its highest Domanda + 1, or 1.
long ProssimaDomanda(db::Connection& c, const QString& gruppo, long operatore);
// Adds the Domande row with the body's legal-seat data, in one transaction.
// A key already in Domande raises the duplicate-key error; a body without a
// legal seat raises the "no current row" error (3021); either way nothing is
// written.
void InserisciDomanda(db::Connection& c, const NuovaDomanda& d);

// The messages of the registration window.
QString MessaggioConnessioneFallita(const QString& server, const QString& servizio);
QString MessaggioCertificato(const QString& server, const QString& indirizzoCertificato);
QString MessaggioErroreServer(const QString& server, const QString& servizio);
QString MessaggioNumeroNonValido(const QString& server, const QString& servizio);
