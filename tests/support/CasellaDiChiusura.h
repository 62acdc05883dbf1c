#pragma once
// The close box of a window pressed by the user: a close event that comes
// from the window system. Closing by code (close(), reject()) asks nothing,
// so a test of what the close box does sends this instead.
#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QWidget>

inline void CasellaDiChiusura(QWidget& finestra) {
  QCloseEvent e;
  QSpontaneKeyEvent::setSpontaneous(&e);
  QApplication::instance()->notify(&finestra, &e);  // sendEvent would clear the flag
}
