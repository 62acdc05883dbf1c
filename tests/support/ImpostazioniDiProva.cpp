/*
 * Gives a test process its own settings folder through XDG_CONFIG_HOME and hands the folder to the
 * caller.
 */
#include "tests/support/ImpostazioniDiProva.h"

#include <QFile>
#include <algorithm>

#include "tests/support/CartellaDelloSchermo.h"
#include "tests/support/CartellaTemporanea.h"

std::unique_ptr<QTemporaryDir> ImpostazioniDiProva(int argc, char** argv) {
  // The flag's name is 31 characters long, so it matches whatever value follows.
  const bool figlioDiUnTestDiMorte = std::any_of(
      argv, argv + argc, [](const char* a) { return qstrncmp(a, "--gtest_internal_run_death_test", 31) == 0; });
  if (figlioDiUnTestDiMorte && !qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME")) return nullptr;
  std::unique_ptr<QTemporaryDir> cartella = CartellaDelProcesso(QLatin1String(kNomeCartellaImpostazioni));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(cartella->path()));
  return cartella;
}
