#pragma once
// The first step of a test process: per-user settings of its own, never the
// account's, never those of a test run of another checkout beside it.
#include <QTemporaryDir>
#include <memory>

// Makes the process's settings folder and points XDG_CONFIG_HOME at it, or
// stops the process at once with one line that names TMPDIR and the reason
// (CartellaDelProcesso): a test process without one would write the
// account's own settings, since Qt reads an empty XDG_CONFIG_HOME as unset.
// The child of a death test, started afresh by its test process, ends by the
// crash it shows and would never remove a folder of its own: it keeps its
// parent's, and makes none (null).
std::unique_ptr<QTemporaryDir> ImpostazioniDiProva(int argc, char** argv);
