// Compiled into a test executable whose cases need a real display with a
// window manager (qb_add_gtest ... REAL_WINDOWS): the request is made before
// main, which starts the display (SchermoReale.h).
#include "tests/support/SchermoReale.h"

namespace {
[[maybe_unused]] const bool richiesto = (SchermoReale::richiedi(), true);
}  // namespace

// Under AddressSanitizer, whose run checks that every string handed to a
// string function ends with its NUL (strict_string_checks): the keyboard
// library of the X platform copies the keymap's names with strndup from
// buffers that carry their length instead, within bounds. Only those calls
// are let through.
extern "C" const char* __asan_default_suppressions() { return "interceptor_via_lib:libxkbcommon-x11.so\n"; }
