#pragma once
// The funded-plan download as the main window starts it: the download window
// (a training body, the identity login, its list of decisions), the list
// window (one decision's package into the program folder), then the load of
// the four plan files when all four are there.
class QWidget;

// The plan-download command of the main window, whole: opens FrmScaricoDB
// modally over `genitore`, then loads the plan files (ScaricoDetermine) and
// tells the outcome. Works with or without a current Domanda.
void cmdScaricoDetermine(QWidget* genitore);

// The windows, each opened modally; nothing is handed back.
void ApriFrmScaricoDB(QWidget* genitore);
class FrmScaricoDB;
void ApriListaDetermine(FrmScaricoDB& scarico);
// The alternative login: the answer's id lands in IdOrlix (Orlix2.h).
void ApriFrmMailAggOrlix2(QWidget* genitore);
