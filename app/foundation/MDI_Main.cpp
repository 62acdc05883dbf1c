#include "MDI_Main.h"

MDI_Main::MDI_Main(QWidget* parent) : QMainWindow(parent) {
  setObjectName("MDI_Main");
  setWindowTitle(QStringLiteral("EDIZIONI - PIANI FORMATIVI DI IMPRESA 2018"));
  resize(1024, 740);
}
