#pragma once
// The splash window shown while the start runs.
#include <QLabel>
#include <QWidget>

class SplashScreen : public QWidget {
  Q_OBJECT
 public:
  explicit SplashScreen(QWidget* parent = nullptr);
  QLabel* lblVer;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// "Ver. " + major + "." + minor + "." + revision of the program, each number in
// decimal without leading zeros.
QString TestoVersione();

// The splash window, loaded (and its version filled) on first use.
SplashScreen& FormSplash();
bool SplashCaricata();
// Unloads it; nothing happens when it is not loaded.
void ScaricaSplash();
