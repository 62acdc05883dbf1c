#pragma once
// The program that bench_finestre (FinestreBench.cpp) measures, the same in
// its three forms: a main window, and what the driver asks on the standard
// input, one line each, answered on the standard output:
//   inizio      the count starts: requests on every X connection the
//               program opens (the windowing library's own, and the window
//               layer's second one where it has it), and the process's CPU
//               time                                             -> "ok"
//   quiete      waits until those connections are idle          -> "ok"
//   fine        the count ends
//               -> "misura <requests> <layer's requests> <CPU ns>"
//   giri <n>    n rounds of a modal dialog (exec(), then closed), then n of
//               a plain top-level window, each shown and closed:
//               "giro dialogo|finestra <show ns> <show requests> <show
//               layer's requests> <close ns> <close requests> <close layer's
//               requests>" a round, then "fatto"
// A window has the keyboard when the X server says so (a connection of the
// benchmark's own asks it). A failed step answers "errore <why>" and the
// program ends with status 1.
// It ends when its standard input closes.
//
// The requests are counted from inside: each request's cookie carries xcb's
// own count of the connection's requests (32 bits, not the protocol's 16), so
// a cheap request sent before and after (xcb_get_input_focus, its reply
// dropped) gives the number sent in between; the benchmark's own requests
// are left out of every figure.
//
// The connections are idle once a marker sent to the program's own window
// (a client message, through the X server) has come back through the
// windowing library's queue, with every event the server had queued before
// it handled, the program sent nothing meanwhile on either connection but
// the benchmark's own requests, and nothing waits to be read on the layer's
// (the server wrote there whatever it sent before the marker); otherwise the
// wait goes on with another marker.
#include <xcb/xcb.h>

// Runs the program, the application made and the rules (if any) installed;
// `nome` names it in its window's title. `secondaConnessione`, where given,
// names the window layer's own connection once the rules have opened it
// (null: none). Returns the exit status.
int EseguiProgrammaMisurato(const char* nome, xcb_connection_t* (*secondaConnessione)() = nullptr);
