#pragma once
// The program's main window as the program shows it on a real display: over
// its frame, from the frame's first activation, kept above it, with the
// frame disabled behind it once the user works in the main window.
#include <QWidget>

class MDI_Main;

// Shows `cornice` and, from its activation, `principale` kept above it; the
// user works in the main window by a click on the frame, which is then
// disabled. False when the window manager did not make the main window
// active.
bool MostraSullaCornice(QWidget& principale, MDI_Main& cornice);
