// The first of the three programs bench_finestre measures: Qt Widgets alone,
// without the window layer (this executable does not link it, so it exports
// no gate on the X protocol library's functions). See Programma.h.
#include <QApplication>

#include "bench/finestre/Programma.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return EseguiProgrammaMisurato("Qt Widgets alone");
}
