/*
 * Keeps the single hand-over record, created on first use.
 */
#include "app/foundation/ContestoFinestre.h"

ContestoFinestre& Finestre() {
  static ContestoFinestre c;
  return c;
}
