#pragma once
// The parties' windows that the main window opens.
class QWidget;

// The companies of the current Domanda (the main window's companies button,
// cmdAzInt): modal, returns when the window closes. Raises error 429 when the
// key-filtering box's library is not registered.
void ApriAziendeInteressate(QWidget* parent);
