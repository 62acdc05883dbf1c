#pragma once
// The close box of a window: a close event that comes from the window system,
// as a user's click on it would send.
#include <QApplication>
#include <QCloseEvent>
#include <QSpontaneKeyEvent>
#include <QWidget>

inline void CasellaDiChiusura(QWidget& finestra) {
  QCloseEvent e;
  QSpontaneKeyEvent::setSpontaneous(&e);
  QApplication::instance()->notify(&finestra, &e);
}
