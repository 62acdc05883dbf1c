#pragma once
// The program's wiring: the steps of the start that live apart from the
// start-up window, the main window's commands to the windows of the later
// subsystems, and the hooks by which one subsystem reaches another. The entry
// point calls it once before the start; a test that walks the whole program
// calls it the same way.

// Fills the start's steps, the main window's openers and the hooks between
// subsystems.
void CollegaProgramma();

// Every window of the program, and the picture store, go while the toolkit
// still stands, whichever way the program ends.
void ChiudiTutto();
