// The program's start on an executable that does not export the window
// layer's gate: the windowing library calls its own functions, and the
// program says so once, then works on (exit 0 once it has).
#include <QApplication>

#include "platform/ui/Activation.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::InstallActivationRules();
  ui::InstallActivationRules();
  return ui::GateInPlace() ? 1 : 0;
}
