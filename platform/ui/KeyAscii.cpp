#include "platform/ui/KeyAscii.h"

#include <QKeyEvent>

#include "platform/text/Cp1252.h"

namespace ui {

QList<int> keyAsciiOf(const QKeyEvent& e) {
  const auto mods = e.modifiers();
  const bool ctrl = mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::AltModifier);
  switch (e.key()) {
    case Qt::Key_Backspace:
      return ctrl ? QList<int>{127} : QList<int>{8};
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return {13};
    case Qt::Key_Escape:
      return {27};
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return {};
    default:
      break;
  }
  // Alt with a key is a menu key: no character reaches the box.
  if (mods.testFlag(Qt::AltModifier) && !mods.testFlag(Qt::ControlModifier)) return {};
  if (ctrl) {
    // Ctrl with a letter gives its control code; with the brackets and the
    // backslash the codes 27 to 29, with the blank a blank; with any other key
    // no character at all.
    if (e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z) return {e.key() - Qt::Key_A + 1};
    switch (e.key()) {
      case Qt::Key_BracketLeft:
        return {27};
      case Qt::Key_Backslash:
        return {28};
      case Qt::Key_BracketRight:
        return {29};
      case Qt::Key_Space:
        return {32};
      default:
        return {};
    }
  }
  QList<int> codes;
  for (QChar c : e.text()) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) continue;
    codes << int(cp1252::toByte(c));
  }
  return codes;
}

}  // namespace ui
