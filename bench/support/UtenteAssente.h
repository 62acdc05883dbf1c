#pragma once
// The message service of a benchmark: nobody is there to answer, so a box or
// an end of the program is a failure of the run, and no window is shown.
#include <QtGlobal>

#include "platform/ui/Ui.h"
#include "tests/support/SenzaUtente.h"

class UtenteAssente : public SenzaUtente {
 public:
  // `cosa`: what the benchmark runs, for the message of an end.
  explicit UtenteAssente(const char* cosa = "the run") : cosa_(cosa) {}
  int messageBox(const ui::MessageBoxCall& c) override { qFatal("unexpected box: %s", qPrintable(c.text)); }
  [[noreturn]] void endProgram(int) override { qFatal("%s ended the program", cosa_); }

 private:
  const char* cosa_;
};
