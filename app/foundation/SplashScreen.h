#pragma once
// The splash window shown while the start runs; one at most
// (SplashScreen::Forma(), loaded with its version on first use).
#include <QLabel>

#include "app/foundation/Finestra.h"

class SplashScreen : public FinestraSemplice, public IstanzaUnica<SplashScreen> {
  Q_OBJECT
 public:
  explicit SplashScreen(QWidget* parent = nullptr);
  QLabel* lblVer;

  // Fills the version label and lets the window paint once.
  void Form_Load();

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// "Ver. " + major + "." + minor + "." + revision of the program, each number in
// decimal without leading zeros.
QString TestoVersione();
