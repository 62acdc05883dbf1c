#pragma once
// The split of the estimate over the cost items a) to f) (tab "Sez. 2.5",
// second frame) and the rounding of the training shares, as functions over
// the texts of the window's boxes and labels (VistaEdizione).
//
// Every step reads the texts the step before wrote, so amounts pass through
// their two-decimal texts; that is what makes the remainder land on item b)
// to the cent.
#include <QString>

#include "app/course/VistaEdizione.h"
#include "platform/db/Db.h"

// The split, steps 1 to 7. A text that is no number (an empty box, a lone
// comma being typed) counts as 0. A failure (a zero training total with a
// positive grand total, a database failure of the rounding) throws VbError;
// the boxes keep what the earlier steps wrote.
void CalcolaCorrispettivoPassi(VistaEdizione& v, db::Connection& c);

// The split as the window runs it: a failure shows "Errore in
// Corsi.CalcolaCorrispettivo - n - description"; under the command line
// "DEBUG" the failing run is repeated, at most `tentativiDebug` times.
void CalcolaCorrispettivo(VistaEdizione& v, db::Connection& c, int tentativiDebug = 3);

// True while the estimate has a positive grand total and no training
// expenses, as when the participants or the hours are emptied to type a new
// figure and only the trainees' income is left: the training shares cannot
// be taken of a zero training total, so a changed total is not split yet.
bool RipartizioneInAttesa(const VistaEdizione& v);

// Corrects the four training shares by a cent on the one or two items that
// strayed furthest, so that they total 100 when the percentage column does.
// The run's four rows are written to TempPercFormazione, the connection's
// own table in memory; the items are chosen in memory, ties in item order.
void ArrotondaPercFormaz(VistaEdizione& v, db::Connection& c);

// The text with its first comma turned into a point.
QString VirgolaPunto(const QString& testo);
