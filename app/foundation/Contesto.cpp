#include "Contesto.h"

ContestoDomanda& Contesto() {
  static ContestoDomanda c;
  return c;
}

StatoProgramma& Programma() {
  static StatoProgramma s;
  return s;
}
