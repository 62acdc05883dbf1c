/*
 * Replaces text and filters typed keys for the text box, working on plain values and keeping no
 * state.
 */
#include "controls/quillmark/Module1.h"

#include "platform/text/Cp1252.h"
#include "platform/ui/Ui.h"

namespace Module1 {

QString Sostituisci(const QString& text, const QString& what, const QString& with) {
  // An empty search text must stop here: split would cut between all characters and join would put
  // the replacement there.
  if (what.isEmpty() || !text.contains(what, Qt::CaseSensitive)) return text;
  return text.split(what, Qt::KeepEmptyParts, Qt::CaseSensitive).join(with);
}

qint16 FiltraMaiuscolo(qint16 KeyAscii) {
  if (KeyAscii < 0 || KeyAscii > 255) return KeyAscii;
  const QChar ch = cp1252::toChar((unsigned char)KeyAscii);
  const QChar up = ch.toUpper();
  if (up == ch) return KeyAscii;
  const unsigned char b = cp1252::toByte(up);
  // An upper case the code page cannot hold (the micro sign's) leaves the key as it is.
  if (cp1252::toChar(b) != up) return KeyAscii;
  // For example 255 (ÿ) becomes 159 (Ÿ), which plain Latin-1 could not express.
  return qint16(b);
}

qint16 FiltraSoloTesto(qint16 KeyAscii) { return (KeyAscii >= 48 && KeyAscii <= 57) ? qint16(0) : KeyAscii; }

qint16 FiltraSoloNumeri(qint16 KeyAscii) {
  if ((KeyAscii >= 48 && KeyAscii <= 57) || KeyAscii == 8) return KeyAscii;
  if (KeyAscii == 13) return 0;
  ui::Beep();
  return 0;
}

}  // namespace Module1
