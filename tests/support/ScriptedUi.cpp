#include "tests/support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "tests/support/SchermoReale.h"

ScriptedUi::ScriptedUi() : realActivation(SchermoReale::attivo()) {}

ScriptedUi::~ScriptedUi() {
  for (const auto& attesa : expected_)
    ADD_FAILURE() << "expected box not shown: title \"" << attesa.first.title.toStdString() << "\"";
  for (const auto& d : dialogs_) ADD_FAILURE() << "expected dialog not shown: " << d.first.toStdString();
}

ScriptedUi& ScriptedUi::expectBox(const QString& title, int answer, const QString& textPart) {
  expected_.push_back({{title, answer, textPart}, std::nullopt});
  return *this;
}

ScriptedUi& ScriptedUi::expectBox(const QString& title, const QString& wholeText, int style, int answer) {
  expected_.push_back({{title, answer, {}}, WholeBox{wholeText, style}});
  return *this;
}

ScriptedUi& ScriptedUi::onDialog(const QString& objectName, DialogScript script) {
  dialogs_.emplace_back(objectName, std::move(script));
  return *this;
}

ScriptedUi& ScriptedUi::queueInput(std::optional<QString> answer) {
  inputs_.push_back(std::move(answer));
  return *this;
}
ScriptedUi& ScriptedUi::queueOpenFile(const QString& path) {
  openFiles_.push_back(path);
  return *this;
}
ScriptedUi& ScriptedUi::queueSaveFile(const QString& path) {
  saveFiles_.push_back(path);
  return *this;
}

void ScriptedUi::clearExpectations() {
  expected_.clear();
  dialogs_.clear();
}

int ScriptedUi::messageBox(const ui::MessageBoxCall& call) {
  if (!realActivation) return answerBox(call);
  int answer = 0;
  takeActivation(call, [&] { answer = answerBox(call); });
  return answer;
}

void ScriptedUi::takeActivation(const ui::MessageBoxCall& call, const std::function<void()>& whileShown) {
  // Over the window that is active, as the program's boxes are.
  QDialog box(QApplication::activeWindow());
  box.setObjectName(QStringLiteral("ScriptedBox"));
  box.setWindowTitle(call.title.isEmpty() ? QString::fromLatin1(ui::kProgramTitle) : call.title);
  box.setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(&box);
  layout->addWidget(new QLabel(call.text, &box));
  layout->addWidget(new QPushButton(QStringLiteral("OK"), &box));
  box.show();
  if (!SchermoReale::attendiAttiva(box))
    ADD_FAILURE() << "the window manager did not make the box \"" << call.title.toStdString() << "\" active";
  whileShown();
  box.hide();
}

int ScriptedUi::answerBox(const ui::MessageBoxCall& call) {
  boxes.push_back(call);
  if (onBox) onBox(call);
  if (expected_.empty()) {
    ADD_FAILURE() << "unexpected box: title \"" << call.title.toStdString() << "\" text \"" << call.text.toStdString()
                  << "\"";
    return call.buttons() == ui::vbOKOnly ? ui::vbOK : ui::vbCancel;
  }
  const auto [e, intera] = expected_.front();
  expected_.pop_front();
  EXPECT_EQ(call.title.toStdString(), e.title.toStdString()) << "box text: " << call.text.toStdString();
  if (!e.textPart.isEmpty()) {
    EXPECT_TRUE(call.text.contains(e.textPart))
        << "box text \"" << call.text.toStdString() << "\" lacks \"" << e.textPart.toStdString() << "\"";
  }
  if (intera) {
    EXPECT_EQ(call.text.toStdString(), intera->text.toStdString()) << "title: " << e.title.toStdString();
    ui::MessageBoxCall atteso;
    atteso.style = intera->style;
    EXPECT_EQ(call.buttons(), atteso.buttons()) << "buttons of \"" << call.text.toStdString() << "\"";
    EXPECT_EQ(call.icon(), atteso.icon()) << "icon of \"" << call.text.toStdString() << "\"";
    EXPECT_EQ(call.defaultButton(), atteso.defaultButton())
        << "default button of \"" << call.text.toStdString() << "\"";
  }
  return e.answer;
}

void ScriptedUi::endProgram(int code) {
  endedWith = code;
  if (onEnd) onEnd();
  throw ui::ProgramEnded(code);
}

std::optional<QString> ScriptedUi::inputBox(const QString& prompt, const QString&, const QString&) {
  if (inputs_.empty()) {
    ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
    return std::nullopt;
  }
  auto a = inputs_.front();
  inputs_.pop_front();
  return a;
}

QString ScriptedUi::chooseOpenFile(const QString& title, const QString&, const QString&) {
  if (openFiles_.empty()) {
    ADD_FAILURE() << "unexpected open-file chooser: " << title.toStdString();
    return {};
  }
  QString p = openFiles_.front();
  openFiles_.pop_front();
  return p;
}

QString ScriptedUi::chooseSaveFile(const QString& title, const QString&, const QString&) {
  if (saveFiles_.empty()) {
    ADD_FAILURE() << "unexpected save-file chooser: " << title.toStdString();
    return {};
  }
  QString p = saveFiles_.front();
  saveFiles_.pop_front();
  return p;
}

void ScriptedUi::processEvents() {
  ++processEventsCalls;
  QApplication::processEvents();
}

int ScriptedUi::execDialog(QDialog& dialog) {
  dialogsShown << dialog.objectName();
  if (dialogs_.empty()) {
    ADD_FAILURE() << "unexpected dialog: " << dialog.objectName().toStdString();
    return QDialog::Rejected;
  }
  // A script works the dialog it was written for (it may take it for that
  // form's class): another dialog is refused, and the script waits for its own.
  if (dialog.objectName() != dialogs_.front().first) {
    ADD_FAILURE() << "unexpected dialog: " << dialog.objectName().toStdString() << " (expected "
                  << dialogs_.front().first.toStdString() << ")";
    return QDialog::Rejected;
  }
  auto script = std::move(dialogs_.front().second);
  dialogs_.pop_front();
  // Shown, but without an event loop of its own: the script drives it and the
  // dialog closes itself (accept/reject/done) as it would for a user.
  dialog.setResult(QDialog::Rejected);
  const std::optional<int> primaDellaFinestra = endedWith;
  endedWith.reset();
  // On a real display modal, as exec shows it: the windows under it take no
  // input, and its close leaves the activation as a modal window's does.
  const bool modale = realActivation && !dialog.testAttribute(Qt::WA_ShowModal);
  if (modale) dialog.setAttribute(Qt::WA_ShowModal, true);
  dialog.show();
  QApplication::processEvents();
  // On a real display the user acts on the dialog once it is active.
  if (realActivation && !SchermoReale::attendiAttiva(dialog))
    ADD_FAILURE() << "the window manager did not make the dialog " << dialog.objectName().toStdString() << " active";
  script(dialog);
  if (dialog.isVisible()) dialog.hide();
  if (modale) dialog.setAttribute(Qt::WA_ShowModal, false);
  // A handler's guard stops at an end of the program, but a real end leaves
  // nothing running: what opened the dialog does not go on either.
  if (endedWith) throw ui::ProgramEnded(*endedWith);
  endedWith = primaDellaFinestra;
  return dialog.result();
}

std::optional<int> expectProgramEnd(const std::function<void()>& code) {
  try {
    code();
  } catch (const ui::ProgramEnded& e) {
    return e.code;
  }
  ADD_FAILURE() << "the program was expected to end";
  return std::nullopt;
}
