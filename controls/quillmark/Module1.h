#pragma once
// The free functions of the key-filtering text box: the replace-all and the
// three key filters. A key is its 16-bit KeyAscii code; a filter returns the
// code the box should take (0: the key is dropped).
#include <QString>

namespace Module1 {

// Every occurrence of what (exact, case-sensitive) replaced by with.
QString Sostituisci(const QString& text, const QString& what, const QString& with);

// The character upper-cased by the Windows-1252 rules; codes without an
// upper-case form come back unchanged. No sound.
qint16 FiltraMaiuscolo(qint16 KeyAscii);
// Digits give 0; everything else passes. No sound.
qint16 FiltraSoloTesto(qint16 KeyAscii);
// Digits and Backspace pass; Enter gives 0 silently; any other code gives 0
// after the beep.
qint16 FiltraSoloNumeri(qint16 KeyAscii);

}  // namespace Module1
