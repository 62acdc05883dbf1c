#pragma once
// The number of the runtime error a call raises; 0 when it returns normally.
#include <functional>

#include "platform/text/VbError.h"

inline long errorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const VbError& e) {
    return e.number;
  }
  return 0;
}
