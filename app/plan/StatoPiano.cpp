/*
 * Holds the one StatoPiano, built at the first Piano() call.
 */
#include "app/plan/StatoPiano.h"

StatoPiano& Piano() {
  static StatoPiano s;
  return s;
}
