#pragma once
// The message service of a process with nobody in front of it (a test's
// child, a benchmark, a fuzz target, the pictures of the windows): nothing is
// shown, nothing typed or chosen, no dialog accepted, the machine's clock.
// Each such process says what a box and the end of the program are to it.
#include <QDateTime>
#include <QDialog>
#include <QString>
#include <optional>

#include "platform/ui/Ui.h"

class SenzaUtente : public ui::Service {
 public:
  void setWaitCursor(bool) override {}
  void beep() override {}
  bool openUrl(const QString&) override { return true; }
  void showTextFile(const QString&, const QString&) override {}
  std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return std::nullopt; }
  QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
  QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
  QDateTime now() override { return QDateTime::currentDateTime(); }
  void processEvents() override {}
  int execDialog(QDialog&) override { return QDialog::Rejected; }
};
