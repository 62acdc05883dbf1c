#pragma once
// What a window and the window manager tell each other through the window's
// properties on the real display (SchermoReale.h), as `xprop` shows them: the
// hints the window gives, the actions and the frame the manager allows it;
// and the frame's title bar in the user's hands.
#include <QPoint>
#include <QString>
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
// The name the window manager gives itself on its check window, which the
// root window names (_NET_SUPPORTING_WM_CHECK, _NET_WM_NAME); empty when
// none.
QString NomeDelGestore();
// Asks the window manager to close `finestra`, as its close box or its
// keyboard shortcut does (_NET_CLOSE_WINDOW): the manager passes the request on
// to the window.
void ChiudiPerIlGestore(const QWidget& finestra);
// Where `finestra`'s window stands on the screen, inside the manager's frame:
// its top left corner in the root window's coordinates, as the X server has it
// now (a null point on another platform).
QPoint PostoSulloSchermo(const QWidget& finestra);
// Drags `finestra` by its frame's title bar with the display's pointer, as a
// user does: presses the left button at the middle of the frame's part above
// the window (_NET_FRAME_EXTENTS; its border where the manager draws no
// title), moves the pointer by `spostamento` in a few steps and releases it.
// Returns once the X server has taken the release; false when the window has
// no frame extents or the pointer cannot be worked (no extension for tests).
bool TrascinaPerIlTitolo(const QWidget& finestra, QPoint spostamento);
