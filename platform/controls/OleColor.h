#pragma once
// Colour values as the controls keep them: 0x00BBGGRR for a colour of its
// own, 0x800000nn for the system colour nn (0x80000005 is the window
// background), resolved against the application's palette when painted.
#include <QColor>
#include <QtGlobal>
#include <optional>

namespace controls::olecolor {

inline constexpr quint32 vbWindowBackground = 0x80000005;
inline constexpr quint32 vbWindowText = 0x80000008;
inline constexpr quint32 vbButtonFace = 0x8000000F;

inline constexpr quint32 fromRgb(int r, int g, int b) { return quint32(r) | (quint32(g) << 8) | (quint32(b) << 16); }

// The colour to paint; nullopt for a value that names no colour (the
// runtime's "invalid property value").
std::optional<QColor> toQColor(quint32 ole);
inline bool isValid(quint32 ole) { return toQColor(ole).has_value(); }

}  // namespace controls::olecolor
