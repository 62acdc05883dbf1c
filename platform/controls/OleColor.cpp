#include "platform/controls/OleColor.h"

#include <QApplication>
#include <QPalette>

namespace controls::olecolor {

namespace {
QColor bgr(quint32 v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }

// System colour by its index: the palette role that plays the same part here,
// or the classic default where the palette has none.
QColor systemColour(quint32 index) {
  const QPalette p = QApplication::palette();
  switch (index) {
    case 0x00:
      return bgr(0xC8D0D4);  // scroll bar
    case 0x01:
      return bgr(0x808000);  // desktop
    case 0x02:
      return p.color(QPalette::Highlight);  // active caption
    case 0x03:
      return bgr(0x808080);  // inactive caption
    case 0x04:
      return p.color(QPalette::Window);  // menu
    case 0x05:
      return p.color(QPalette::Base);  // window background
    case 0x06:
      return bgr(0x000000);  // window frame
    case 0x07:
      return p.color(QPalette::WindowText);  // menu text
    case 0x08:
      return p.color(QPalette::Text);  // window text
    case 0x09:
      return p.color(QPalette::HighlightedText);  // caption text
    case 0x0A:
      return p.color(QPalette::Window);  // active border
    case 0x0B:
      return p.color(QPalette::Window);  // inactive border
    case 0x0C:
      return bgr(0x808080);  // application workspace
    case 0x0D:
      return p.color(QPalette::Highlight);
    case 0x0E:
      return p.color(QPalette::HighlightedText);
    case 0x0F:
      return p.color(QPalette::Button);  // button face
    case 0x10:
      return p.color(QPalette::Dark);  // button shadow
    case 0x11:
      return p.color(QPalette::Disabled, QPalette::Text);  // grey text
    case 0x12:
      return p.color(QPalette::ButtonText);
    case 0x13:
      return bgr(0xC8D0D4);  // inactive caption text
    case 0x14:
      return p.color(QPalette::Light);  // button highlight
    case 0x15:
      return p.color(QPalette::Shadow);  // 3-D dark shadow
    case 0x16:
      return p.color(QPalette::Midlight);  // 3-D light
    case 0x17:
      return p.color(QPalette::ToolTipText);
    case 0x18:
      return p.color(QPalette::ToolTipBase);
    default:
      return QColor();
  }
}
}  // namespace

std::optional<QColor> toQColor(quint32 ole) {
  const quint32 high = ole >> 24;
  if (high == 0x00) return bgr(ole);
  if (high == 0x80) {
    if ((ole & 0x00FFFF00) != 0) return std::nullopt;
    QColor c = systemColour(ole & 0xFF);
    if (!c.isValid()) return std::nullopt;
    return c;
  }
  return std::nullopt;
}

}  // namespace controls::olecolor
