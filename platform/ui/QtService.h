#pragma once
#include "platform/ui/Ui.h"

namespace ui {

// Makes the program Italian whatever the machine: the default locale, and
// Qt's own Italian texts (buttons "Sì", "Annulla", "Riprova"... of the
// boxes and standard dialogs, and the texts Qt lacks for the file chooser);
// call once after the application object exists. False when the translation
// is not installed.
bool installItalianTexts();

// The production service: real Qt windows, Italian button texts.
class QtService : public Service {
 public:
  int messageBox(const MessageBoxCall& call) override;
  [[noreturn]] void endProgram(int code) override;
  void setWaitCursor(bool on) override;
  void beep() override;
  bool openUrl(const QString& urlOrPath) override;
  void showTextFile(const QString& path, const QString& title) override;
  std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
  QString chooseOpenFile(const QString& title, const QString& filter, const QString& initialFolder) override;
  QString chooseSaveFile(const QString& title, const QString& filter, const QString& initialPath) override;
  QDateTime now() override;
  void processEvents() override;
  int execDialog(QDialog& dialog) override;
  void printerSetup() override;

 private:
  bool waitCursor_ = false;
};

}  // namespace ui
