#pragma once
// The processes a test process starts and ends itself (the real display's
// X server and window manager, SchermoReale.h).
//
// Which check asks whether a process is over: FiglioInVita for a child of
// the caller, before anything is sent to it (its number stays its own until
// the caller reaps it); Vive (IdentitaProcesso.h) for any other process,
// known by the number and start time recorded when it ran.
#include <sys/types.h>

// True while `pid` is a child of this process that has not ended. Never
// reaps it: an ended child stays for the wait that follows.
bool FiglioInVita(pid_t pid);

// Ends the child `pid` and reaps it: SIGTERM, and SIGCONT with it (a
// stopped child keeps a SIGTERM pending until it goes on); SIGKILL only when
// it has not ended after `attesaMassimaMs`. Returns its status as waitpid
// gives it, or -1, with nothing sent, when `pid` is no child of this process
// (one that had already ended is only reaped).
int FermaFiglio(pid_t pid, int attesaMassimaMs);
