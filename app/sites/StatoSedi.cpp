/*
 * Holds the program's one StatoSedi, created on the first call.
 */
#include "app/sites/StatoSedi.h"

StatoSedi& Sedi() {
  static StatoSedi s;
  return s;
}
