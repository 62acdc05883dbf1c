#pragma once
// The rules a contact e-mail address must satisfy, in three shapes: with a
// box for a plain string, with a box and the focus for a text box, silent for
// a string.
#include <QString>

class QWidget;

struct StatoModEmail {
  // The verdict of the last ControllaEmailCasella (some windows set it
  // themselves).
  bool EmailValida = false;
};

StatoModEmail& ModEmail();

// True when the address is acceptable. An empty title becomes "Indirizzo
// e-mail", and the caller's variable keeps that value.
bool ControllaEmail(const QString& Indirizzo, QString& Titolo);
// Checks the box's text; a refusal shows its message and gives the box the
// focus. Sets ModEmail().EmailValida.
void ControllaEmailCasella(QWidget* Casella);
// The message of the first broken rule, or an empty text when the address is
// acceptable. Shows nothing; the empty address is not refused by its own rule.
QString VerificaEmail(const QString& Indirizzo);
