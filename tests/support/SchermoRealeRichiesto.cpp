// Compiled into a test executable whose cases need a real display with a
// window manager (qb_add_gtest ... REAL_WINDOWS): the request is made before
// main, which starts the display (SchermoReale.h).
#include "tests/support/SchermoReale.h"

namespace {
[[maybe_unused]] const bool richiesto = (SchermoReale::richiedi(), true);
}  // namespace
