#pragma once
// The postal addresses of the offices a Domanda's cover letter is addressed
// to: street, number, postcode and city, in capitals, on one line. Fixed by
// the program; the printed cover letters and the emergency draft share them.
inline constexpr const char* kIndirizzoUfficioRegione = "VIA DEI MILLE 22 - 10123 BORVALLE";
inline constexpr const char* kIndirizzoUfficioCittaMetropolitana = "CORSO INGHILTERRA 7 - 10138 VELLARO";
