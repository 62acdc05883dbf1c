#pragma once
// The message service of a test's child process, where nobody answers: each
// box is written to the standard error as "box <title>: <text>" and let pass
// (No to a yes-or-no question, OK to the rest), and an end of the program
// says so ("fine <code>") and exits with status 3, whatever code it was
// given, so that the test never takes it for a run that ended well.
#include <cstdio>
#include <cstdlib>

#include "platform/ui/Ui.h"
#include "tests/support/SenzaUtente.h"

class UtenteFiglio : public SenzaUtente {
 public:
  int messageBox(const ui::MessageBoxCall& c) override {
    std::fprintf(stderr, "box %s: %s\n", qPrintable(c.title), qPrintable(c.text));
    return c.buttons() == ui::vbYesNo ? ui::vbNo : ui::vbOK;
  }
  [[noreturn]] void endProgram(int code) override {
    std::fprintf(stderr, "fine %d\n", code);
    std::exit(3);
  }
};
