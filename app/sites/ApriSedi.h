#pragma once
// The sites window in its two modes, as its openers show it.
class QWidget;

// All the sites of the current Domanda's training body (the main window's
// sites button, cmdCompo): modal, returns when the window closes.
void ApriSediInteressate(QWidget* parent);
// The body's legal seat only (the applicant window's legal-seat button).
void ApriSedeLegale(QWidget* parent);
