#pragma once
// What a window and the window manager tell each other through the window's
// properties on the real display (SchermoReale.h), as `xprop` shows them: the
// hints the window gives, the actions and the frame the manager allows it.
#include <QStringList>
#include <cstdint>
#include <vector>

class QWidget;

// The values of the 32-bit property `nome` of `finestra`'s window (empty when
// the window has none, or on another platform).
std::vector<std::uint32_t> ValoriDellaProprieta(const QWidget& finestra, const char* nome);
// The names of the atoms that the property `nome` of `finestra`'s window lists
// (_NET_WM_ALLOWED_ACTIONS).
QStringList AtomiDellaProprieta(const QWidget& finestra, const char* nome);
// Asks the window manager to close `finestra`, as its close box or its
// keyboard shortcut does (_NET_CLOSE_WINDOW): the manager passes the request on
// to the window.
void ChiudiPerIlGestore(const QWidget& finestra);
