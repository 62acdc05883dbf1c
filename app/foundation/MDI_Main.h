#pragma once
// The parent window of the program: it holds every other window of a session.
#include <QMainWindow>

class MDI_Main : public QMainWindow {
  Q_OBJECT
 public:
  explicit MDI_Main(QWidget* parent = nullptr);
};
