/*
 * Holds the program's single StatoParti, built on the first call.
 */
#include "app/parties/StatoParti.h"

StatoParti& Parti() {
  static StatoParti s;
  return s;
}
