#include "platform/ui/QtService.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTranslator>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdlib>

#include "platform/text/Cp1252.h"
#include "platform/text/Lines.h"

namespace ui {
namespace {

struct ButtonSpec {
  QMessageBox::StandardButton button;
  int answer;
};

QList<ButtonSpec> buttonsOf(int buttons) {
  switch (buttons) {
    case vbOKCancel:
      return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
      return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
      return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo:
      return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel:
      return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default:
      return {{QMessageBox::Ok, vbOK}};
  }
}

QMessageBox::Icon iconOf(int icon) {
  switch (icon) {
    case vbCritical:
      return QMessageBox::Critical;
    case vbQuestion:
      return QMessageBox::Question;
    case vbExclamation:
      return QMessageBox::Warning;
    case vbInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// Swallows Esc and the close box of a box that has neither Cancel nor a
// single button.
class EscapeBlocker : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) {
      event->ignore();
      return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) return true;
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

bool installItalianTexts() {
  static QTranslator* translator = nullptr;
  if (translator) return true;
  auto* t = new QTranslator(QCoreApplication::instance());
  if (!t->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete t;
    return false;
  }
  QCoreApplication::installTranslator(t);
  translator = t;
  return true;
}

int QtService::messageBox(const MessageBoxCall& call) {
  QMessageBox box(iconOf(call.icon()), call.title, call.text, QMessageBox::NoButton, QApplication::activeWindow());
  const auto specs = buttonsOf(call.buttons());
  QMessageBox::StandardButtons all;
  for (const auto& s : specs) all |= s.button;
  box.setStandardButtons(all);
  const int def = qBound(0, call.defaultButton() - 1, int(specs.size()) - 1);
  box.setDefaultButton(specs[def].button);
  // The close box answers Cancel where there is one, else the only button.
  const bool hasCancel = std::any_of(specs.begin(), specs.end(), [](auto& s) { return s.answer == vbCancel; });
  box.setEscapeButton(hasCancel ? QMessageBox::Cancel : (specs.size() == 1 ? specs[0].button : QMessageBox::NoButton));
  // Without one, Qt would pick "No" or "Interrompi" for Esc and the close
  // box by itself; the question must be answered with one of its buttons.
  EscapeBlocker blocker;
  if (!hasCancel && specs.size() > 1) box.installEventFilter(&blocker);
  const bool restore = waitCursor_;
  if (restore) QApplication::restoreOverrideCursor();
  box.exec();
  if (restore) QApplication::setOverrideCursor(Qt::WaitCursor);
  auto* clicked = box.clickedButton();
  for (const auto& s : specs)
    if (clicked == box.button(s.button)) return s.answer;
  return hasCancel ? vbCancel : specs[def].answer;
}

void QtService::endProgram(int code) { std::exit(code); }

void QtService::setWaitCursor(bool on) {
  if (on == waitCursor_) return;
  waitCursor_ = on;
  if (on)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void QtService::beep() { QApplication::beep(); }

bool QtService::openUrl(const QString& urlOrPath) {
  QUrl url(urlOrPath);
  if (url.scheme().size() <= 1) url = QUrl::fromLocalFile(QFileInfo(urlOrPath).absoluteFilePath());
  return QDesktopServices::openUrl(url);
}

void QtService::showTextFile(const QString& path, const QString& title) {
  QStringList lines;
  textfile::readAllLines(path, lines);
  QDialog dlg(QApplication::activeWindow());
  dlg.setWindowTitle(title.isEmpty() ? QFileInfo(path).fileName() : title);
  auto* edit = new QPlainTextEdit(&dlg);
  edit->setReadOnly(true);
  edit->setPlainText(lines.join('\n'));
  auto* close = new QPushButton(QStringLiteral("Chiudi"), &dlg);
  QObject::connect(close, &QPushButton::clicked, &dlg, &QDialog::accept);
  auto* layout = new QVBoxLayout(&dlg);
  layout->addWidget(edit);
  layout->addWidget(close, 0, Qt::AlignRight);
  dlg.resize(720, 480);
  dlg.exec();
}

std::optional<QString> QtService::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
  bool ok = false;
  QString s = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, defaultText, &ok);
  if (!ok) return std::nullopt;
  return s;
}

QString QtService::chooseOpenFile(const QString& title, const QString& filter, const QString& initialFolder) {
  return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, initialFolder, filter);
}

QString QtService::chooseSaveFile(const QString& title, const QString& filter, const QString& initialPath) {
  return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, initialPath, filter);
}

QDateTime QtService::now() { return QDateTime::currentDateTime(); }

void QtService::processEvents() { QApplication::processEvents(); }

int QtService::execDialog(QDialog& dialog) { return dialog.exec(); }

void QtService::printerSetup() {
  // A cancelled setup changes nothing; a confirmed one stays with the printer.
  QPageSetupDialog dialogo(&Printer());
  dialogo.exec();
}

}  // namespace ui
