#pragma once
// The doors into printing for the windows of other parts of the program.
#include <QString>

class QWidget;

// The draft of the whole Domanda (the main window's draft button, after its
// checks): the site choice, the print dialog, the runs it confirms.
void ApriStampaBozza(QWidget* parent = nullptr);

// The final print of the current Domanda (the sending window): the same
// dialogs for the original and copy. Answers StampaEseguita as the dialogs
// leave it: true once a final-print run window has been shown and closed,
// whatever the run produced; the caller presets it.
bool StampaDefinitivo(QWidget* parent = nullptr);

// The four pages of one edition (the edition window's draft): the edition of
// site SedeInteressata and code Corso of the current Domanda.
void StampaBozzaCorso(const QString& SedeInteressata, const QString& Corso, QWidget* parent = nullptr);

// The trial print window "Prova stampa modelli".
void ApriProvaStampa(QWidget* parent = nullptr);
