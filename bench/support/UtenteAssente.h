#pragma once
// The message service of a benchmark: nobody is there to answer, so a box or
// an end of the program is a failure of the run, and no window is shown.
#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "platform/ui/Ui.h"

class UtenteAssente : public ui::Service {
 public:
  // `cosa`: what the benchmark runs, for the message of an end.
  explicit UtenteAssente(const char* cosa = "the run") : cosa_(cosa) {}
  int messageBox(const ui::MessageBoxCall& c) override { qFatal("unexpected box: %s", qPrintable(c.text)); }
  [[noreturn]] void endProgram(int) override { qFatal("%s ended the program", cosa_); }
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

 private:
  const char* cosa_;
};
