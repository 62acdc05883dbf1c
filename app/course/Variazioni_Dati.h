#pragma once
// The programme changes of an edition: instruments added or no longer needed
// (CorsiStrum) and replaced topics (CorsiArgSost), each list by its type
// (1 or 2). Rows of an edition are those of its key; instruments are also the
// Domanda's operator's. Failures are db::Error: an instrument whose
// description the list already holds is DuplicateKey, a row another station
// deleted meanwhile is RowGone.
#include <QString>

#include "app/course/ContestoCorsi.h"
#include "platform/db/Db.h"

enum class ListaVariazioni { Strumenti, Argomenti };

// The description stored for a typed answer: trimmed of blanks, its first 85
// characters, in upper case.
QString DescrizioneStrumento(const QString& risposta);
// True when the trimmed answer is longer than the 85 characters stored.
bool DescrizioneTroppoLunga(const QString& risposta);
// The quantity of a typed answer: the plain decimal number (sign, digits,
// point, decimals, blanks skipped) that begins its first four characters
// after trimming; 0 when no digit is read.
double QuantitaStrumento(const QString& risposta);

long ContaRigheVariazioni(db::Connection& c, ListaVariazioni lista, const ChiaveEdizione& chiave, int tipo);

void AggiungiStrumento(db::Connection& c, const ChiaveEdizione& chiave, int tipo, const QString& descrizione,
                       double quantita);
// Rewrites the instrument stored under `descrizionePrima`.
void ModificaStrumento(db::Connection& c, const ChiaveEdizione& chiave, int tipo, const QString& descrizionePrima,
                       const QString& descrizione, double quantita);
// Deletes every row of the list whose description (instruments) or topic
// (topics) is `testo` trimmed; answers how many.
int EliminaVariazione(db::Connection& c, ListaVariazioni lista, const ChiaveEdizione& chiave, int tipo,
                      const QString& testo);
