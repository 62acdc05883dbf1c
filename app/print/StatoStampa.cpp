/*
 * Holds the one print state, built on the first call and shared by reference.
 */
#include "app/print/StatoStampa.h"

StatoStampa& Stampa() {
  static StatoStampa s;
  return s;
}
