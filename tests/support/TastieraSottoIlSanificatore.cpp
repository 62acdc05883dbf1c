// Compiled into every executable that opens windows on a real X display
// (the test executables of real windows, and the programs they start there).
// Under AddressSanitizer, whose run checks that every string handed to a
// string function ends with its NUL (strict_string_checks): the keyboard
// library of the X platform copies the keymap's names with strndup from
// buffers that carry their length instead, within bounds. Only those calls
// are let through.
extern "C" const char* __asan_default_suppressions() { return "interceptor_via_lib:libxkbcommon-x11.so\n"; }
