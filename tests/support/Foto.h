#pragma once
// A picture of a window, saved only when QB_SCREENSHOTS names a folder (run a
// test under xvfb-run with it set to look at the window as a user would).
#include <QDir>
#include <QTest>
#include <QWidget>

inline void SalvaFoto(QWidget& finestra, const QString& nome) {
  const QString cartella = qEnvironmentVariable("QB_SCREENSHOTS");
  if (cartella.isEmpty()) return;
  QDir().mkpath(cartella);
  finestra.show();
  if (!QTest::qWaitForWindowExposed(&finestra)) return;
  // Texts just changed are laid out before the picture is taken.
  QCoreApplication::sendPostedEvents();
  finestra.grab().save(cartella + QLatin1Char('/') + nome + QStringLiteral(".png"));
}
