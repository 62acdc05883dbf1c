#pragma once
// Every window fits the screen it shows on: a window larger than the screen's
// free area (without the task bars) is made smaller, and one placed past an
// edge is moved back inside, its frame included.
class QWidget;

// Fits a shown window to its screen's available area.
void AdattaAlloSchermo(QWidget& finestra);
