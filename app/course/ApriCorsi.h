#pragma once
// The course editions, as the main window opens them: its course-editions
// button, after its own checks, calls ApriSelComp. The editions window Corsi
// opens only from SelComp's confirmation.
class QWidget;

// Shows SelComp modally over `genitore` and returns when it closes.
void ApriSelComp(QWidget* genitore);

// Shows a fresh window Corsi modally on the site and macro-course chosen in
// ContestoCorsi; when its load is given up, returns without showing it.
void ApriFinestraCorsi(QWidget* genitore);
