// The second and third of the three programs bench_finestre measures: the
// program's window layer linked in (this executable exports its gate), its
// rules installed or not:
//   bench_finestre_strato senza   the layer without its rules
//   bench_finestre_strato con     the rules installed as the program's entry
//                                 point installs them, in its order
// See Programma.h.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "bench/finestre/Programma.h"
#include "platform/ui/Activation.h"
#include "platform/ui/Stacking.h"
#include "platform/ui/Whereabouts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool conLeRegole = argc == 2 && std::strcmp(argv[1], "con") == 0;
  if (!conLeRegole && !(argc == 2 && std::strcmp(argv[1], "senza") == 0)) {
    std::fputs("usage: bench_finestre_strato con|senza\n", stderr);
    return 2;
  }
  if (conLeRegole) {
    ui::InstallActivationRules();
    ui::InstallStackingRules();
  }
  // With its rules the layer opens a connection of its own, counted as well.
  return EseguiProgrammaMisurato(conLeRegole ? "window layer with its rules" : "window layer without its rules",
                                 conLeRegole ? +[] { return ui::whereabouts().connection(); } : nullptr);
}
