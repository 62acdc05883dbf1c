#pragma once

// In a test process built with AddressSanitizer, OpenSSL's own small blocks
// are reused without waiting in the sanitizer's quarantine (see the source for
// why). Called first thing in main, before OpenSSL allocates; elsewhere it
// does nothing.
void RiusaBlocchiOpenSsl();
