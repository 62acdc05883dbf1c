#pragma once
// The tabs of an edition's child lists that the window Corsi gets through its
// extension point: the commissioning companies ("Sez. 2.2"), the partners
// ("Sez. 2.3") and the delegation ("Sez. 2.4"). Each builder fills its page
// and wires its handlers and the load's steps of its grid.
#include <functional>

#include "app/course/Corsi_Delega.h"

class Corsi;
class QPushButton;

void CreaSchedaAziende(Corsi& f);
void CreaSchedaPartner(Corsi& f);
void CreaSchedaDelega(Corsi& f);

// Registers the three builders for every window Corsi made afterwards; a
// second call does nothing.
void RegistraSchedeFigli();

// Connects a button's click to its handler under the window's guard.
void CollegaClic(QPushButton* pulsante, std::function<void()> gestore);

// What the partner and delegation switches need of the window: the edition
// shown, its editor's store and changed mark, and the tab's grid to reload.
AzioniSwitch AzioniDellaScheda(Corsi& f, std::function<void()> ricaricaGriglia);
